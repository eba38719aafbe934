#include "build_program.h"

#include "platform/utf8_path.h"
#include "translator/conversion.h"

namespace vorel {
namespace {

// Keeps what the last run of a tool gave, to tell a tool that could not be
// started from one that failed.
class RecordingRunner : public IProcessRunner {
public:
    explicit RecordingRunner(IProcessRunner& runner) : m_runner(runner) {}
    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) override {
        m_last = m_runner.Run(program, args);
        return m_last;
    }
    const ProcessResult& Last() const { return m_last; }

private:
    IProcessRunner& m_runner;
    ProcessResult m_last;
};

}  // namespace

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

    RecordingRunner recording(runner);
    const ToolChainResult built = RunToolChain(request.compilerDir, outcome.cFilePath, recording, onToolStarted);
    outcome.hexBuilt = built.ok;
    outcome.message = built.message;
    outcome.toolOutput = built.toolOutput;
    if (!built.ok && !recording.Last().started) outcome.startFailure = recording.Last().failure;
    if (built.ok) {
        outcome.hexPath = built.hexPath;
    }
    return outcome;
}

}  // namespace vorel
