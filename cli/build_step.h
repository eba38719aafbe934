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

}  // namespace vorel::cli
