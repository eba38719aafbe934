#pragma once

// Texts the translator reports to the user (UTF-8).

namespace vorel {

inline constexpr const char* kHeaderNotFoundMessage = "PLC_S1.H文件没找到，无法正常打开！";
inline constexpr const char* kProgramOpenFailedMessage = "梯形图文件打开失败！";
inline constexpr const char* kCFileCreateFailedMessage = "创建输出的C源文件失败！";

// A program file must hold at least its 348-byte leading block.
inline constexpr const char* kProgramTooShortMessage = "梯形图文件太短，不是有效的梯形图文件！";
inline constexpr const char* kHeaderReadFailedMessage = "PLC_S1.H文件读取失败！";
inline constexpr const char* kProgramReadFailedMessage = "梯形图文件读取失败！";
inline constexpr const char* kCFileWriteFailedMessage = "写入C源文件失败，C源文件不完整！";
// printf format: word index and instruction word of the cut-off instruction.
inline constexpr const char* kTruncatedWarningFormat = "梯形图文件最后一条指令不完整（第%u字，%#04x），转换到此为止！";

}  // namespace vorel
