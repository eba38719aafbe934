#pragma once

#include "build_program.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QThread;

namespace vorel::app {

// Runs ConvertAndBuild on a thread of its own, so the window repaints and
// timer 1 ticks while the program is converted and the tools run. Each
// tool's start and the outcome are handed back on the owner's thread, from
// its event loop. One run at a time.
class BuildJob : public QObject {
public:
    using ToolStarted = std::function<void(const ToolStep& step)>;
    using Finished = std::function<void(const BuildOutcome& outcome)>;

    explicit BuildJob(QObject* parent = nullptr);
    // Stops a run still going and waits for its thread.
    ~BuildJob() override;

    // Starts a run; false (and nothing started) while one is still going.
    bool Start(const BuildRequest& request, ToolStarted onToolStarted, Finished onFinished);
    bool Running() const { return m_thread != nullptr; }
    // Kills the tool that runs and waits for the run's end; nothing more is
    // handed back of it.
    void Stop();

private:
    void Join();
    std::unique_ptr<BuildOutcome> Release();

    QThread* m_thread = nullptr;
    std::uint64_t m_runs = 0;  // which run the callbacks queued belong to
    std::atomic<bool> m_stop{false};
    std::unique_ptr<BuildOutcome> m_outcome;
    ToolStarted m_onToolStarted;
    Finished m_onFinished;
};

}  // namespace vorel::app
