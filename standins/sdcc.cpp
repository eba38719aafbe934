#include "sdcc.h"

#include <chrono>
#include <regex>

#include "platform/console.h"
#include "platform/process.h"
#include "text.h"

namespace standin {

namespace {

constexpr std::chrono::seconds kSdccTimeLimit{600};

#ifdef _WIN32
constexpr std::string_view kInstallHint = "install SDCC and put its bin folder on PATH";
#else
constexpr std::string_view kInstallHint = "install the Debian package 'sdcc'";
#endif

}  // namespace

std::optional<SdccRun> RunSdcc(std::string_view tool, const std::vector<std::string>& args,
                               const std::filesystem::path& workDir, std::string_view workFile,
                               std::string_view shownName) {
    vorel::ProcessResult run = vorel::RunProcess("sdcc", args, workDir, kSdccTimeLimit);
    vorel::PrintUtf8(ReplaceAll(run.output, workFile, shownName));
    if (!run.started) {
        Fail(tool, "cannot start sdcc (" + run.failure + "); " + std::string(kInstallHint));
        return std::nullopt;
    }
    if (run.timedOut) {
        Fail(tool, "sdcc did not finish within " + std::to_string(kSdccTimeLimit.count()) + " s and was stopped");
        return std::nullopt;
    }
    if (!run.finished) {
        Fail(tool, "sdcc " + run.failure);
        return std::nullopt;
    }
    return SdccRun{run.exitCode, std::move(run.output)};
}

bool HasWarnings(std::string_view output) {
    static const std::regex kWarning(R"(\bwarning\b)", std::regex::icase);
    return std::regex_search(output.begin(), output.end(), kWarning);
}

int Fail(std::string_view tool, std::string_view message, int status) {
    vorel::PrintUtf8Error(std::string(tool) + ": " + std::string(message) + "\n");
    return status;
}

}  // namespace standin
