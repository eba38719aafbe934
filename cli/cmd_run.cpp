// vorel run PROGRAM [--compiler-dir DIR] [--port DEV] [--header FILE]: the
// whole road of the convert-and-download button: convert, build, download.
#include "build_program.h"
#include "cmd_download.h"
#include "command_registry.h"
#include "qprocess_runner.h"
#include "settings_file.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace vorel::cli {
namespace {

struct RunOptions {
    std::string program;
    std::optional<std::string> compilerDir;
    std::string header;
    std::string port;
};

// The directory from the command line (a missing final separator forgiven),
// or else the stored setting.
std::string CompilerDir(const RunOptions& options) {
    if (!options.compilerDir) {
        const SettingLoadResult setting = LoadSetting(CompilerDirSettingsPath());
        if (!setting.error.empty()) std::cerr << "warning: " << setting.error << '\n';
        return setting.text;
    }
    std::string dir = *options.compilerDir;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

int RunAll(const RunOptions& options) {
    QProcessRunner runner;
    const BuildOutcome outcome =
        ConvertAndBuild({options.program, options.header, CompilerDir(options)}, runner,
                        [](const ToolStep& step) { std::cerr << "running " << step.fileName << "...\n"; });
    if (!outcome.warning.empty()) std::cerr << "warning: " << outcome.warning << '\n';
    if (!outcome.hexBuilt) {
        // Without a compiler directory the road ends at the C file, as intended.
        const bool stoppedAtC = outcome.converted && outcome.message == kCompileYourselfMessage;
        (stoppedAtC ? std::cout : std::cerr) << outcome.message << '\n';
        if (!outcome.toolOutput.empty()) std::cerr << outcome.toolOutput << '\n';
        return stoppedAtC ? kExitOk : kExitFailure;
    }
    return DownloadHexFile(outcome.hexPath, options.port);
}

const RegisterCommand reg{
    60, "run", "Convert a ladder program, build it and download it to the board",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<RunOptions>();
        cmd.add_option("PROGRAM", options->program, "Ladder program file (.pmw)")->required();
        cmd.add_option("--compiler-dir", options->compilerDir,
                       "Folder of C51.exe, BL51.exe and OH51.exe (default: the stored compiler directory)");
        cmd.add_option("--port", options->port, "Serial device (default: $VOREL_PORT, else the first serial port)");
        cmd.add_option("--header", options->header, "Prologue header (default: PLC_S1.H beside PROGRAM)");
        cmd.callback([options, &exitCode] { exitCode = RunAll(*options); });
    }};

}  // namespace
}  // namespace vorel::cli
