// vorel run PROGRAM [--compiler-dir DIR] [--port DEV] [--header FILE]: the
// whole road of the convert-and-download button: convert, build, download.
#include "build_step.h"
#include "cmd_download.h"
#include "command_registry.h"
#include "platform/utf8_path.h"
#include "translator/conversion.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace vorel::cli {
namespace {

struct RunOptions {
    BuildStepOptions build;
    std::string port;
};

// The download the board map asks for: the header given, or PLC_S1.H beside the program.
BoardDownload BoardMapDownload(const BuildStepOptions& build) {
    const std::string header =
        build.header.empty() ? ProgramFolder(build.program) + kHeaderFileName : build.header;
    std::ifstream in(PathFromUtf8(header), std::ios::binary);
    return ReadBoardDownload(std::string(std::istreambuf_iterator<char>(in), {}));
}

const RegisterCommand reg{
    60, "run", "Convert a ladder program, build it and download it to the board",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<RunOptions>();
        AddBuildStepOptions(cmd, options->build);
        cmd.add_option("--port", options->port, "Serial device (default: $VOREL_PORT, else the first serial port)");
        cmd.callback([options, &exitCode] {
            const auto hexPath = BuildHexFile(options->build, exitCode);
            if (!hexPath) return;
            const BoardDownload board = BoardMapDownload(options->build);
            if (!board.error.empty()) {
                std::cerr << board.error << '\n';
                exitCode = kExitFailure;
                return;
            }
            StcIspOptions stc;
            if (stc::FindChipByName(board.chip)) stc.expectedChip = board.chip;
            stc.targetClockHz = board.clockHz;
            exitCode = DownloadHexFile(*hexPath, options->port, board.method, stc);
        });
    }};

}  // namespace
}  // namespace vorel::cli
