#pragma once

#include "process_runner.h"

#include <chrono>

namespace vorel {

// Runs a tool through the platform layer: program and arguments are handed
// over as they are, so no character of a path means anything to a shell.
// Standard output and error are captured together. On Windows the
// arguments are joined by spaces and passed as the command line's argument
// text unchanged (the linker's output name carries its own quotes).
class SystemProcessRunner : public IProcessRunner {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit = std::chrono::minutes(10);

    explicit SystemProcessRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit) : m_timeLimit(timeLimit) {}

    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) override;

private:
    std::chrono::milliseconds m_timeLimit;
};

}  // namespace vorel
