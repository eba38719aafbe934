#include "monitor_poller.h"

#include "monitor/fx_client.h"
#include "texts.h"

#include <QString>

namespace vorel::app {
namespace {

using Clock = std::chrono::steady_clock;

std::string Done(const std::string& what, const monitor::Result& result) {
    return QString::fromUtf8(kMonitorWriteResult)
        .arg(QString::fromStdString(what),
             result.ok() ? QString::fromUtf8(kMonitorWriteDone) : QString::fromStdString(result.error))
        .toStdString();
}

}  // namespace

MonitorPoller::MonitorPoller(std::vector<monitor::ByteRange> plan, OpenLink open)
    : m_plan(std::move(plan)), m_open(std::move(open)), m_thread(QThread::create([this] { Run(); })) {
    m_thread->start();
}

MonitorPoller::~MonitorPoller() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread->wait();
}

MonitorPoller::Snapshot MonitorPoller::Take() const {
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void MonitorPoller::Force(std::uint16_t bitAddress, bool on, std::string what) {
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back({true, bitAddress, on, {}, std::move(what)});
    }
    m_wake.notify_all();
}

void MonitorPoller::Write(std::uint16_t address, std::vector<std::uint8_t> bytes, std::string what) {
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back({false, address, false, std::move(bytes), std::move(what)});
    }
    m_wake.notify_all();
}

void MonitorPoller::Note(std::string text) {
    const std::lock_guard lock(m_mutex);
    m_snapshot.lastWrite = std::move(text);
}

bool MonitorPoller::Pause(Clock::duration wait) {
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, wait, [this] { return m_stopping || !m_requests.empty(); });
    return !m_stopping;
}

void MonitorPoller::Run() {
    while (!m_owned) {
        std::string error;
        m_owned = m_open(error);
        if (m_owned) break;
        {
            const std::lock_guard lock(m_mutex);
            m_snapshot.problem = error;
        }
        if (!Pause(std::chrono::seconds(1))) return;
    }
    m_link = m_owned.get();
    {
        const std::lock_guard lock(m_mutex);
        m_snapshot.linkOpen = true;
        m_snapshot.problem.clear();
    }
    // One try per refresh: a board that does not answer is tried again by the next one.
    monitor::FxClient reader(*m_owned, {.attempts = 1});
    monitor::FxClient writer(*m_owned);
    std::deque<Clock::time_point> refreshes;  // those of the last second
    for (;;) {
        const auto start = Clock::now();
        for (;;) {
            Request request;
            {
                const std::lock_guard lock(m_mutex);
                if (m_stopping) return;
                if (m_requests.empty()) break;
                request = std::move(m_requests.front());
                m_requests.pop_front();
            }
            const monitor::Result result =
                request.force ? writer.Force(request.address, request.on) : writer.Write(request.address, request.bytes);
            const std::lock_guard lock(m_mutex);
            m_snapshot.lastWrite = Done(request.what, result);
        }
        monitor::ByteImage image;
        const monitor::Result read = monitor::Refresh(reader, m_plan, image);
        const auto now = Clock::now();
        if (read.ok()) refreshes.push_back(now);
        while (!refreshes.empty() && now - refreshes.front() > std::chrono::seconds(1)) refreshes.pop_front();
        {
            const std::lock_guard lock(m_mutex);
            // Values from before the board fell silent would look live: none are shown instead.
            m_snapshot.image = read.ok() ? std::move(image) : monitor::ByteImage{};
            m_snapshot.answering = read.ok();
            m_snapshot.problem = read.ok() ? std::string() : read.error;
            m_snapshot.readsPerSecond = static_cast<int>(refreshes.size());
            if (read.ok()) ++m_snapshot.reads;
        }
        if (!Pause(kPeriod - (Clock::now() - start))) return;
    }
}

}  // namespace vorel::app
