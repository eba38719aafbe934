#pragma once

#include "process_runner.h"

#include <map>
#include <string>
#include <vector>

namespace vorel::test {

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
        return found != results_.end() ? found->second : ProcessResult{.started = true, .finished = true, .exitCode = 0};
    }

    std::vector<Call> calls;

private:
    std::map<std::string, ProcessResult> results_;
};

}  // namespace vorel::test
