#include "tool_chain.h"

#include "toolchain/windows_argument.h"

namespace vorel {

namespace {

bool GoesOn(StatusRule rule, int exitCode) {
    switch (rule) {
        case StatusRule::MustBeZero: return exitCode == 0;
        case StatusRule::AtMostOne: return exitCode <= 1;
    }
    return false;
}

std::string FailedRunOutput(const ProcessResult& run) {
    if (run.error.empty()) {
        return run.output;
    }
    return run.output.empty() ? run.error : run.output + "\n" + run.error;
}

}  // namespace

std::string ToolChainBasePath(std::string_view cFilePath) {
    return std::string(cFilePath.substr(0, cFilePath.rfind('.')));
}

std::vector<std::string> ToolArgumentList(const ToolStep& step, std::string_view cFilePath) {
    const std::string base = ToolChainBasePath(cFilePath);
#ifdef _WIN32
    switch (step.arguments) {
        case ToolArguments::CFile: return {QuoteWindowsArgument(cFilePath)};
        case ToolArguments::Base: return {QuoteWindowsArgument(base)};
        case ToolArguments::LinkerLine:
            return {QuoteWindowsArgument(base + ".obj") + " to " + QuoteWindowsArgument(base, true) + " RAMSIZE(256)"};
    }
#else
    switch (step.arguments) {
        case ToolArguments::CFile: return {std::string(cFilePath)};
        case ToolArguments::Base: return {base};
        case ToolArguments::LinkerLine: return {base + ".obj", "to", base, "RAMSIZE(256)"};
    }
#endif
    return {};
}

ToolChainResult RunToolChain(const std::string& compilerDir, const std::string& cFilePath, IProcessRunner& runner,
                             const ToolStartedCallback& onToolStarted) {
    ToolChainResult result;
    result.hexPath = ToolChainBasePath(cFilePath) + ".HEX";
    for (const ToolStep& step : kToolSteps) {
        if (onToolStarted) {
            onToolStarted(step);
        }
        const ProcessResult run = runner.Run(compilerDir + step.fileName, ToolArgumentList(step, cFilePath));
        if (!run.started || !run.error.empty() || !GoesOn(step.goesOnWhen, run.exitCode)) {
            result.message = step.failureMessage;
            result.toolOutput = FailedRunOutput(run);
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace vorel
