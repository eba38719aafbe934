// vorel run PROGRAM [--compiler-dir DIR] [--port DEV] [--header FILE]: the
// whole road of the convert-and-download button: convert, build, download.
#include "build_step.h"
#include "cmd_download.h"
#include "command_registry.h"

#include <memory>
#include <string>

namespace vorel::cli {
namespace {

struct RunOptions {
    BuildStepOptions build;
    std::string port;
};

const RegisterCommand reg{
    60, "run", "Convert a ladder program, build it and download it to the board",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<RunOptions>();
        AddBuildStepOptions(cmd, options->build);
        cmd.add_option("--port", options->port, "Serial device (default: $VOREL_PORT, else the first serial port)");
        cmd.callback([options, &exitCode] {
            if (const auto hexPath = BuildHexFile(options->build, exitCode)) {
                exitCode = DownloadHexFile(*hexPath, options->port);
            }
        });
    }};

}  // namespace
}  // namespace vorel::cli
