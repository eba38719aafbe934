#pragma once

// Starts a tool as the dialog and `vorel` do on Windows: the program's path
// (quoted when it holds a space) and the argument text exactly as
// ToolArgumentList gives it, joined into one command line.

#ifdef _WIN32

#include "platform/process.h"
#include "process_runner.h"

#include <chrono>
#include <string>
#include <vector>

namespace vorel::test {

class NativeCommandRunner : public IProcessRunner {
public:
    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) override {
        std::string argumentText;
        for (const std::string& arg : args) argumentText += (argumentText.empty() ? "" : " ") + arg;
        return RunProcessWithArgumentText(program, argumentText, {}, std::chrono::seconds(60));
    }
};

}  // namespace vorel::test

#endif
