#include "tool_chain_job.h"

#include "qprocess_runner.h"

#include <QThread>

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

ToolChainJob::ToolChainJob(QObject* parent) : QObject(parent) {}

ToolChainJob::~ToolChainJob() {
    m_stop = true;
    if (m_thread) m_thread->wait();
    delete m_thread;
}

bool ToolChainJob::Start(const std::string& compilerDir, const std::string& cFilePath, Finished onFinished) {
    if (m_thread) return false;
    m_stop = false;
    m_onFinished = std::move(onFinished);
    m_outcome = std::make_unique<ToolChainOutcome>();
    ToolChainOutcome* outcome = m_outcome.get();
    m_thread = QThread::create([this, outcome, compilerDir, cFilePath] {
        QProcessRunner tools(QProcessRunner::kDefaultTimeLimit, &m_stop);
        RecordingRunner runner(tools);
        outcome->result = RunToolChain(compilerDir, cFilePath, runner);
        outcome->notStarted = !outcome->result.ok && !runner.Last().started;
        if (outcome->notStarted) outcome->startFailure = runner.Last().failure;
    });
    // The thread's end is seen on this object's thread, from its event loop;
    // a run stopped (and perhaps followed by another) before that is left alone.
    connect(
        m_thread, &QThread::finished, this,
        [this, run = ++m_runs] {
            if (run == m_runs) Join();
        },
        Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void ToolChainJob::Stop() {
    if (!m_thread) return;
    m_stop = true;
    ++m_runs;
    m_onFinished = nullptr;
    Release();
}

void ToolChainJob::Join() {
    if (!m_thread) return;
    const std::unique_ptr<ToolChainOutcome> outcome = Release();
    const Finished onFinished = std::move(m_onFinished);
    m_onFinished = nullptr;
    if (onFinished) onFinished(*outcome);
}

std::unique_ptr<ToolChainOutcome> ToolChainJob::Release() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    return std::move(m_outcome);
}

}  // namespace vorel
