#include "build_step.h"

#include "build_program.h"
#include "command_registry.h"
#include "platform/utf8_path.h"
#include "qprocess_runner.h"
#include "settings_file.h"
#include "translator/c_line_steps.h"

#include <iostream>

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

}  // namespace

void AddBuildStepOptions(CLI::App& command, BuildStepOptions& options) {
    command.add_option("PROGRAM", options.program, "Ladder program file (.pmw)")->required();
    command.add_option("--compiler-dir", options.compilerDir,
                       "Folder of C51.exe, BL51.exe and OH51.exe (default: the stored compiler directory)");
    command.add_option("--header", options.header, "Prologue header (default: PLC_S1.H beside PROGRAM)");
}

std::optional<std::string> BuildHexFile(const BuildStepOptions& options, int& exitCode) {
    QProcessRunner runner;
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
