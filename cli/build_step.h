#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace vorel::cli {

// What `vorel build` and `vorel run` are told about the program to build.
struct BuildStepOptions {
    std::string program;
    std::optional<std::string> compilerDir;  // unset: the stored compiler directory
    std::string header;                      // empty: PLC_S1.H beside the program
};

void AddBuildStepOptions(CLI::App& command, BuildStepOptions& options);

// Converts the program and runs the tool chain, reporting progress, warnings
// and failures on the console. Returns the HEX file's path when it was built;
// otherwise nothing, with `exitCode` set: 0 when the road ends at the C file
// for want of a compiler directory, 1 on failure.
std::optional<std::string> BuildHexFile(const BuildStepOptions& options, int& exitCode);

// True, after saying so on the console, when the program file is plainly
// text: an instruction list that `vorel asm` turns into a program file.
bool RefuseInstructionList(const std::string& program);

// Prints a conversion's failure message and, below it, what the console can
// add that the dialog's message lacks: the path and the system's reason for
// a program that cannot be opened, where the header was looked for and the
// option that points elsewhere.
void PrintConversionFailure(const std::string& message, const std::string& program, const std::string& header);

}  // namespace vorel::cli
