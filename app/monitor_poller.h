// The monitor's reads and writes, on a thread of their own: a board that
// takes its time, or none at all, never holds up the window. The window
// takes a snapshot of what was read as often as it redraws, and queues the
// user's writes, which go before the next read.
#pragma once

#include "fxport/fx_link.h"
#include "monitor/device_values.h"
#include "monitor/read_plan.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorel::app {

class MonitorPoller {
public:
    // Opens the link on the poller's thread (a serial port belongs to the
    // thread that uses it; a simulation takes a while to start). Empty, with
    // `error` set, when it cannot; it is tried again a second later.
    using OpenLink = std::function<std::unique_ptr<fxport::IFxLink>(std::string& error)>;

    struct Snapshot {
        monitor::ByteImage image;  // empty while the board does not answer
        bool linkOpen = false;
        bool answering = false;
        std::string problem;       // why the link cannot be opened or the board does not answer
        std::string lastWrite;     // "置位 M0：完成"
        int readsPerSecond = 0;
        std::uint64_t reads = 0;   // whole refreshes since the start
    };

    static constexpr std::chrono::milliseconds kPeriod{100};

    MonitorPoller(std::vector<monitor::ByteRange> plan, OpenLink open);
    // Stops after the exchange under way, which a link bounds in time.
    ~MonitorPoller();
    MonitorPoller(const MonitorPoller&) = delete;
    MonitorPoller& operator=(const MonitorPoller&) = delete;

    Snapshot Take() const;
    // The link once open, for what only its owner knows (the simulator's inputs); null before.
    fxport::IFxLink* Link() const { return m_link.load(); }

    // `what` names the request in the snapshot's lastWrite.
    void Force(std::uint16_t bitAddress, bool on, std::string what);
    void Write(std::uint16_t address, std::vector<std::uint8_t> bytes, std::string what);
    // A request refused before it was sent ("D5 = x" is no number): said where a write's outcome is.
    void Note(std::string text);

private:
    struct Request {
        bool force = false;
        std::uint16_t address = 0;
        bool on = false;
        std::vector<std::uint8_t> bytes;
        std::string what;
    };
    void Run();
    bool Pause(std::chrono::steady_clock::duration wait);  // false: stopping

    const std::vector<monitor::ByteRange> m_plan;
    const OpenLink m_open;
    std::unique_ptr<fxport::IFxLink> m_owned;
    std::atomic<fxport::IFxLink*> m_link{nullptr};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::deque<Request> m_requests;
    Snapshot m_snapshot;
    // A QThread: the serial port's notifiers need a thread Qt started.
    std::unique_ptr<QThread> m_thread;
};

}  // namespace vorel::app
