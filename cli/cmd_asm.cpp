// vorel asm PROGRAM.il [-o PROGRAM.pmw]: an instruction list into a ladder program file.
#include "command_registry.h"

#include "platform/utf8_path.h"
#include "translator/assembler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

namespace {

struct AsmOptions {
    std::string input;
    std::string output;
};

// Writes through a temporary file that is renamed, so the program file is
// either whole or left as it was.
bool WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            reason = "cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        reason = error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

int RunAsm(const AsmOptions& options) {
    const std::filesystem::path inputPath = vorel::PathFromUtf8(options.input);
    std::ifstream in(inputPath, std::ios::binary);
    if (!in) {
        std::cerr << options.input << ": cannot be opened\n";
        return vorel::cli::kExitFailure;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const vorel::Assembly assembly = vorel::AssembleInstructionList(text);
    for (const vorel::AsmError& error : assembly.errors) {
        std::cerr << options.input << ':' << error.line << ':' << error.column << ": error: " << error.message << '\n';
    }
    if (!assembly.errors.empty()) return vorel::cli::kExitFailure;
    if (!assembly.endSeen) std::cerr << options.input << ": warning: no END instruction\n";

    std::filesystem::path outputPath = vorel::PathFromUtf8(options.output);
    if (options.output.empty()) outputPath = std::filesystem::path(inputPath).replace_extension(".pmw");
    std::string reason;
    if (!WriteWhole(outputPath, vorel::ProgramFileBytes(assembly.words), reason)) {
        std::cerr << vorel::Utf8FromPath(outputPath) << ": " << reason << '\n';
        return vorel::cli::kExitFailure;
    }
    std::cout << vorel::Utf8FromPath(outputPath) << '\n';
    return vorel::cli::kExitOk;
}

const vorel::cli::RegisterCommand reg{
    5, "asm", "Assemble an instruction list (.il) into a ladder program (.pmw)",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<AsmOptions>();
        cmd.add_option("PROGRAM", options->input,
                       "Instruction list: one instruction a line as the FX programming software prints it, "
                       "or a listing of vorel list")
            ->required();
        cmd.add_option("-o,--output", options->output, "Program file to write (default: PROGRAM with the extension .pmw)");
        cmd.callback([options, &exitCode] { exitCode = RunAsm(*options); });
    }};

}  // namespace
