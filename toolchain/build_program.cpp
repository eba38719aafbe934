#include "build_program.h"

#include "platform/utf8_path.h"
#include "translator/conversion.h"

namespace vorel {

BuildOutcome ConvertAndBuild(const BuildRequest& request, IProcessRunner& runner,
                             const ToolStartedCallback& onToolStarted) {
    BuildOutcome outcome;
    outcome.cFilePath = DeriveCFilePath(request.programPath);
    const std::string header =
        request.headerPath.empty() ? ProgramFolder(request.programPath) + kHeaderFileName : request.headerPath;

    const ConversionResult conversion =
        ConvertProgram(PathFromUtf8(header), PathFromUtf8(request.programPath), PathFromUtf8(outcome.cFilePath));
    outcome.warning = conversion.warning;
    if (!conversion.ok) {
        outcome.message = conversion.message;
        return outcome;
    }
    outcome.converted = true;
    if (request.compilerDir.empty()) {
        outcome.message = kCompileYourselfMessage;
        return outcome;
    }

    const ToolChainResult built = RunToolChain(request.compilerDir, outcome.cFilePath, runner, onToolStarted);
    outcome.hexBuilt = built.ok;
    outcome.message = built.message;
    outcome.toolOutput = built.toolOutput;
    if (built.ok) {
        outcome.hexPath = built.hexPath;
    }
    return outcome;
}

}  // namespace vorel
