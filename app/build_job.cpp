#include "build_job.h"

#include "qprocess_runner.h"

#include <QThread>

namespace vorel::app {

BuildJob::BuildJob(QObject* parent) : QObject(parent) {}

BuildJob::~BuildJob() {
    m_stop = true;
    if (m_thread) m_thread->wait();
    delete m_thread;
}

bool BuildJob::Start(const BuildRequest& request, ToolStarted onToolStarted, Finished onFinished) {
    if (m_thread) return false;
    m_stop = false;
    m_onToolStarted = std::move(onToolStarted);
    m_onFinished = std::move(onFinished);
    m_outcome = std::make_unique<BuildOutcome>();
    const std::uint64_t run = ++m_runs;
    m_thread = QThread::create([this, run, request, outcome = m_outcome.get()] {
        QProcessRunner tools(QProcessRunner::kDefaultTimeLimit, &m_stop);
        *outcome = ConvertAndBuild(request, tools, [this, run](const ToolStep& step) {
            QMetaObject::invokeMethod(
                this,
                [this, run, step = &step] {
                    if (run == m_runs && m_onToolStarted) m_onToolStarted(*step);
                },
                Qt::QueuedConnection);
        });
    });
    // Queued after every tool's start; a run stopped (and perhaps followed by
    // another) before it arrives is left alone.
    connect(
        m_thread, &QThread::finished, this,
        [this, run] {
            if (run == m_runs) Join();
        },
        Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void BuildJob::Stop() {
    if (!m_thread) return;
    m_stop = true;
    ++m_runs;
    m_onToolStarted = nullptr;
    m_onFinished = nullptr;
    Release();
}

void BuildJob::Join() {
    if (!m_thread) return;
    const std::unique_ptr<BuildOutcome> outcome = Release();
    const Finished onFinished = std::move(m_onFinished);
    m_onFinished = nullptr;
    m_onToolStarted = nullptr;
    if (onFinished) onFinished(*outcome);
}

std::unique_ptr<BuildOutcome> BuildJob::Release() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    return std::move(m_outcome);
}

}  // namespace vorel::app
