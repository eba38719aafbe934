#pragma once

#include "process_runner.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorel::test {

// A run that ended by itself with `exitCode`.
inline ProcessResult Exited(int exitCode, std::string output = {}) {
    ProcessResult run;
    run.started = run.finished = true;
    run.exitCode = exitCode;
    run.output = std::move(output);
    return run;
}

// A run that did not end by itself: not started, crashed or stopped.
inline ProcessResult Unfinished(bool started, int exitCode, std::string output, std::string failure) {
    ProcessResult run;
    run.started = started;
    run.exitCode = exitCode;
    run.output = std::move(output);
    run.failure = std::move(failure);
    return run;
}

struct Call {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
};

// Answers each tool, known by its file name, with a chosen result (status 0
// when none is chosen) and records every call.
class FakeRunner : public IProcessRunner {
public:
    explicit FakeRunner(std::map<std::string, ProcessResult> results = {}) : results_(std::move(results)) {}

    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) override {
        calls.push_back({program, args});
        const auto found = results_.find(program.substr(program.find_last_of('/') + 1));
        return found != results_.end() ? found->second : Exited(0);
    }

    std::vector<Call> calls;

private:
    std::map<std::string, ProcessResult> results_;
};

}  // namespace vorel::test
