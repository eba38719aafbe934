// vorel convert PROGRAM [--header FILE] [-o FILE]: the ladder program to C.
#include "build_step.h"
#include "command_registry.h"

#include "platform/utf8_path.h"
#include "translator/conversion.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

struct ConvertOptions {
    std::string program;
    std::string header;
    std::string output;
};

int RunConvert(const ConvertOptions& options) {
    if (vorel::cli::RefuseInstructionList(options.program)) return vorel::cli::kExitFailure;
    const std::string header =
        options.header.empty() ? vorel::ProgramFolder(options.program) + vorel::kHeaderFileName : options.header;
    const std::string cFile = options.output.empty() ? vorel::DeriveCFilePath(options.program) : options.output;

    const vorel::ConversionResult result = vorel::ConvertProgram(vorel::PathFromUtf8(header), vorel::PathFromUtf8(options.program), vorel::PathFromUtf8(cFile));
    if (!result.ok) {
        vorel::cli::PrintConversionFailure(result.message, options.program, options.header);
        return vorel::cli::kExitFailure;
    }
    if (result.truncated) std::cerr << result.warning << '\n';
    std::cout << cFile << '\n';
    return vorel::cli::kExitOk;
}

const vorel::cli::RegisterCommand reg{
    10, "convert", "Translate a ladder program (.pmw) into a C file",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<ConvertOptions>();
        cmd.add_option("PROGRAM", options->program, "Ladder program file (.pmw)")->required();
        cmd.add_option("--header", options->header,
                       std::string("Prologue header copied to the head of the C file (default: ") +
                           vorel::kHeaderFileName + " beside PROGRAM)");
        cmd.add_option("-o,--output", options->output, "C file to write (default: PROGRAM with the extension .C)");
        cmd.callback([options, &exitCode] { exitCode = RunConvert(*options); });
    }};

}  // namespace
