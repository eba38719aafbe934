#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorel {

inline constexpr const char* kHeaderFileName = "PLC_S1.H";

struct ConversionResult {
    bool ok = false;            // the C file was written (possibly ending at a cut-off instruction)
    std::string message;        // the failure text (UTF-8) when !ok, e.g. "PLC_S1.H文件没找到，无法正常打开！"
    bool endWordSeen = false;   // the END word was reached
    bool truncated = false;     // an instruction was cut off by the end of the body
    std::string warning;        // text saying so when truncated (empty otherwise)
};

// Opens the header, the program file and the C file (failures reported in that
// order), copies the header into the C file and translates the program body
// behind it. Read failures and a program shorter than its leading block are
// reported before the C file is created, so they leave it untouched.
ConversionResult ConvertProgram(const std::filesystem::path& headerPath, const std::filesystem::path& programPath,
                                const std::filesystem::path& cFilePath);

// The C file of a program: the path without its extension
// (PathWithoutExtension: a '.' in a folder's name is no extension), followed
// by ".C". Paths are UTF-8.
std::string DeriveCFilePath(std::string_view pmwPath);

// The program's folder: the path up to and including its last separator
// ('/'; on Windows '\\' or '/'), empty if it has none.
std::string ProgramFolder(std::string_view pmwPath);

}  // namespace vorel
