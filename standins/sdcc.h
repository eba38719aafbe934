#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The plain name SDCC's files get in the work folder.
inline constexpr std::string_view kWorkName = "plc";
// Same memory model at compile and link time, or the linker refuses.
inline const std::vector<std::string> kModel = {"-mmcs51", "--model-small"};

struct SdccRun {
    int status = 0;
    std::string output;
};

// Runs sdcc with `args` in `workDir` and prints its messages with the work
// file's name `workFile` replaced by the user's `shownName`. When sdcc cannot
// be started or does not finish, says so as `tool` (and what to install) and
// returns nothing.
std::optional<SdccRun> RunSdcc(std::string_view tool, const std::vector<std::string>& args,
                               const std::filesystem::path& workDir, std::string_view workFile,
                               std::string_view shownName);

// SDCC's exit status ignores warnings; the vendor tools report them as 1.
bool HasWarnings(std::string_view output);

// Prints "TOOL: message" to standard error and returns `status`.
int Fail(std::string_view tool, std::string_view message, int status = 2);

}  // namespace standin
