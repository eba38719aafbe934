#pragma once

// Texts the dialog shows itself, exactly as the user knows them.
namespace vorel::app {

inline constexpr const char* kCaption = "Vorel";
inline constexpr const char* kAboutCaption = "关于 Vorel";
inline constexpr const char* kAboutItem = "关于 Vorel(&A)...";   // string 101
inline constexpr const char* kPortItem = "串口...";
inline constexpr const char* kPortCaption = "串口";
inline constexpr const char* kPortLabel = "下载用的串口：";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";

inline constexpr const char* kChooseProgramFirst = "请先选择梯形图文件再运行！";

// File dialog filters: the names shown are kept unchanged, the patterns in Qt's form.
inline constexpr const char* kProgramFilter = "PMW file(*.pmw);;ALL File(*.*)";
inline constexpr const char* kProgramDefaultSuffix = "pmw";
inline constexpr const char* kCompilerFilter = "可执行文件(*.exe)";
inline constexpr const char* kCompilerDefaultSuffix = "exe";
inline constexpr const char* kCompilerFileName = "C51.exe";

}  // namespace vorel::app
