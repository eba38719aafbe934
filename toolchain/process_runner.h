#pragma once

#include <string>
#include <vector>

namespace vorel {

// How one run of an outside program ended.
struct ProcessResult {
    bool started = false;
    int exitCode = -1;   // meaningful when started and `error` is empty
    std::string output;  // console output, standard output and error merged
    std::string error;   // why it could not start, or why it was stopped or crashed
};

// Starts a program directly (never through a command processor) and waits
// for its end.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    virtual ProcessResult Run(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace vorel
