#include "tool_chain.h"

#include "hex_loader.h"
#include "platform/path_text.h"
#include "platform/windows_argument.h"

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
    if (run.failure.empty()) {
        return run.output;
    }
    return run.output.empty() ? run.failure : run.output + "\n" + run.failure;
}

}  // namespace

std::string ToolChainBasePath(std::string_view cFilePath) {
    return PathWithoutExtension(cFilePath);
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
    result.hexPath = HexPathForCFile(cFilePath);
    for (const ToolStep& step : kToolSteps) {
        if (onToolStarted) {
            onToolStarted(step);
        }
        const ProcessResult run = runner.Run(compilerDir + step.fileName, ToolArgumentList(step, cFilePath));
        if (!run.finished || !GoesOn(step.goesOnWhen, run.exitCode)) {
            result.message = step.failureMessage;
            result.toolOutput = FailedRunOutput(run);
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace vorel
