// vorel build PROGRAM [--compiler-dir DIR] [--header FILE]: convert, then
// compile, link and convert to HEX with the Keil tools.
#include "command_registry.h"

#include "build_program.h"
#include "qprocess_runner.h"
#include "settings_file.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

struct BuildOptions {
    std::string program;
    std::optional<std::string> compilerDir;
    std::string header;
};

// The directory from the command line, or else from the settings file.
std::string CompilerDir(const BuildOptions& options) {
    if (options.compilerDir) {
        std::string dir = *options.compilerDir;
        // The tool names are appended directly; on the command line a missing
        // final separator is forgiven.
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') {
            dir += '/';
        }
        return dir;
    }
    const vorel::SettingLoadResult setting = vorel::LoadSetting(vorel::CompilerDirSettingsPath());
    if (!setting.error.empty()) {
        std::cerr << "warning: " << setting.error << '\n';
    }
    return setting.text;
}

int RunBuild(const BuildOptions& options) {
    vorel::QProcessRunner runner;
    const vorel::BuildOutcome outcome = vorel::ConvertAndBuild(
        {options.program, options.header, CompilerDir(options)}, runner,
        [](const vorel::ToolStep& step) { std::cerr << "running " << step.fileName << "...\n"; });
    if (!outcome.warning.empty()) {
        std::cerr << "warning: " << outcome.warning << '\n';
    }
    if (outcome.hexBuilt) {
        std::cout << outcome.hexPath << '\n';
        return vorel::cli::kExitOk;
    }
    if (outcome.converted && outcome.message == vorel::kCompileYourselfMessage) {
        std::cout << outcome.message << '\n' << outcome.cFilePath << '\n';
        return vorel::cli::kExitOk;
    }
    std::cerr << outcome.message << '\n';
    if (!outcome.toolOutput.empty()) {
        std::cerr << outcome.toolOutput;
        if (outcome.toolOutput.back() != '\n') {
            std::cerr << '\n';
        }
    }
    return vorel::cli::kExitFailure;
}

const vorel::cli::RegisterCommand reg{
    40, "build", "Convert a ladder program and build its HEX file with the Keil C51 tools",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<BuildOptions>();
        cmd.add_option("PROGRAM", options->program, "Ladder program file (.pmw)")->required();
        cmd.add_option("--compiler-dir", options->compilerDir,
                       "Folder of C51.exe, BL51.exe and OH51.exe (default: the stored compiler directory)");
        cmd.add_option("--header", options->header, "Prologue header (default: PLC_S1.H beside PROGRAM)");
        cmd.callback([options, &exitCode] { exitCode = RunBuild(*options); });
    }};

}  // namespace
