#include "build_step.h"

#include "build_program.h"
#include "command_registry.h"
#include "platform/utf8_path.h"
#include "settings_file.h"
#include "system_process_runner.h"
#include "translator/assembler.h"
#include "translator/c_line_steps.h"
#include "translator/conversion.h"
#include "translator/translator_messages.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace vorel::cli {
namespace {

// The directory from the command line, or else from the settings file.
std::string CompilerDir(const BuildStepOptions& options) {
    if (options.compilerDir) {
        std::string dir = *options.compilerDir;
        // The tool names are appended directly; on the command line a missing
        // final separator is forgiven.
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
        return dir;
    }
    const SettingLoadResult setting = LoadSetting(CompilerDirSettingsPath());
    if (!setting.error.empty()) std::cerr << "warning: " << setting.error << '\n';
    return setting.text;
}

// Enough of a file's start to tell text from a program file.
constexpr std::size_t kSniffBytes = 4096;

// Why a file cannot be opened for reading, as the system words it.
std::string OpenFailureReason(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
    return std::make_error_code(std::errc::permission_denied).message();
}

}  // namespace

bool RefuseInstructionList(const std::string& program) {
    std::ifstream in(PathFromUtf8(program), std::ios::binary);
    std::vector<std::uint8_t> start(kSniffBytes);
    in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    if (!LooksLikeInstructionList(start)) return false;
    std::cerr << program << ": " << kInstructionListHint << '\n';
    return true;
}

void PrintConversionFailure(const std::string& message, const std::string& program, const std::string& header) {
    std::cerr << message << '\n';
    if (message == kProgramOpenFailedMessage) {
        std::cerr << "  " << program << ": " << OpenFailureReason(PathFromUtf8(program)) << '\n';
    } else if (message == kHeaderNotFoundMessage) {
        const std::string looked = header.empty() ? ProgramFolder(program) + kHeaderFileName : header;
        std::cerr << "  " << looked << ": " << OpenFailureReason(PathFromUtf8(looked)) << '\n'
                  << "  --header FILE takes the header from elsewhere, e.g. the runtime header installed with Vorel "
                     "(share/vorel/runtime/PLC_S1.H under its prefix, /usr for the package)\n";
    }
}

void AddBuildStepOptions(CLI::App& command, BuildStepOptions& options) {
    command.add_option("PROGRAM", options.program, "Ladder program file (.pmw)")->required();
    command.add_option("--compiler-dir", options.compilerDir,
                       "Folder of C51.exe, BL51.exe and OH51.exe (default: the stored compiler directory)");
    command.add_option("--header", options.header, "Prologue header (default: PLC_S1.H beside PROGRAM)");
}

std::optional<std::string> BuildHexFile(const BuildStepOptions& options, int& exitCode) {
    if (RefuseInstructionList(options.program)) {
        exitCode = kExitFailure;
        return std::nullopt;
    }
    SystemProcessRunner runner;
    const BuildOutcome outcome =
        ConvertAndBuild({options.program, options.header, CompilerDir(options)}, runner,
                        [](const ToolStep& step) { std::cerr << "running " << step.fileName << "...\n"; });
    if (!outcome.warning.empty()) std::cerr << "warning: " << outcome.warning << '\n';
    if (outcome.hexBuilt) return outcome.hexPath;

    if (outcome.converted && outcome.message == kCompileYourselfMessage) {
        std::cout << outcome.message << '\n' << outcome.cFilePath << '\n';
        exitCode = kExitOk;
        return std::nullopt;
    }
    if (!outcome.converted) {
        PrintConversionFailure(outcome.message, options.program, options.header);
        exitCode = kExitFailure;
        return std::nullopt;
    }
    std::cerr << outcome.message << '\n';
    if (!outcome.toolOutput.empty()) {
        // Compiler messages about a line of the C file name the ladder step too.
        const std::string output =
            AnnotateToolOutput(outcome.toolOutput, PathFromUtf8(options.program), PathFromUtf8(outcome.cFilePath));
        std::cerr << output;
        if (output.back() != '\n') std::cerr << '\n';
    }
    exitCode = kExitFailure;
    return std::nullopt;
}

}  // namespace vorel::cli
