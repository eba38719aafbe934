#pragma once

// Starting another program and waiting for its end, on POSIX and Win32.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

// How one run of another program ended; every way of starting one gives this.
struct ProcessResult {
    bool started = false;   // false: the program could not be started at all
    bool finished = false;  // ran to its end by itself: exitCode is its status
    bool timedOut = false;  // stopped at the time limit
    int exitCode = -1;
    std::string output;     // standard output and standard error, merged, as UTF-8
    std::string failure;    // why it was not started or did not finish
};

// Runs `program` (looked up on PATH when it names no folder) with `args` in
// `workDir` (empty: the caller's current folder), without a shell: every argument reaches it unchanged. Stops it
// (on Windows with whatever it started) when it has not ended within
// `timeLimit`.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, std::chrono::milliseconds timeLimit);

#ifdef _WIN32
// The same with the command line's argument text given as it stands, for
// callers whose arguments carry quotes of their own.
ProcessResult RunProcessWithArgumentText(const std::string& program, std::string_view argumentText,
                                         const std::filesystem::path& workDir, std::chrono::milliseconds timeLimit);
#endif

}  // namespace vorel
