// vorel list PROGRAM: the instructions of a ladder program with their C text.
#include "build_step.h"
#include "command_registry.h"

#include "platform/utf8_path.h"
#include "translator/listing.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

int RunList(const std::string& program) {
    if (vorel::cli::RefuseInstructionList(program)) return vorel::cli::kExitFailure;
    const vorel::ProgramBodyRead read = vorel::ReadProgramBody(vorel::PathFromUtf8(program));
    if (!read.ok) {
        vorel::cli::PrintConversionFailure(read.message, program, {});
        return vorel::cli::kExitFailure;
    }
    const vorel::ProgramListing listing = vorel::ListProgramBody(read.body);
    std::cout << vorel::FormatListing(listing, read.body);
    if (listing.truncated) std::cerr << listing.warning << '\n';
    return vorel::cli::kExitOk;
}

const vorel::cli::RegisterCommand reg{
    20, "list", "List the instructions of a ladder program with their C text",
    [](CLI::App& cmd, int& exitCode) {
        auto program = std::make_shared<std::string>();
        cmd.add_option("PROGRAM", *program, "Ladder program file (.pmw)")->required();
        cmd.callback([program, &exitCode] { exitCode = RunList(*program); });
    }};

}  // namespace
