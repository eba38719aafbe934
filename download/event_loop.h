#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <list>

namespace vorel {

// A small event loop on one thread: queued calls, timers, and between them
// a wait on whatever brings input (the serial port), bounded by the next
// timer. Calls and ticks run in the order they became due; nothing runs
// from inside the caller's own operation.
class EventLoop {
public:
    using Clock = std::chrono::steady_clock;

    // What the loop does while nothing is due: waits for input at most this
    // long. Without one the loop sleeps.
    void SetWait(std::function<void(std::chrono::milliseconds)> wait) { m_wait = std::move(wait); }

    // Runs `call` from the loop, after every call queued before it.
    void Post(std::function<void()> call) { m_posted.push_back(std::move(call)); }

    // Runs calls and ticks until Quit.
    void Run();
    void Quit() { m_quit = true; }

private:
    friend class LoopTimer;
    struct TimerState {
        std::function<void()> onTick;
        bool active = false;
        bool repeat = true;
        std::chrono::milliseconds period{0};
        Clock::time_point due;
    };

    // Runs the earliest timer that is due; false when none is.
    bool TickDueTimer();
    std::chrono::milliseconds UntilNextTimer() const;

    std::function<void(std::chrono::milliseconds)> m_wait;
    std::deque<std::function<void()>> m_posted;
    std::list<TimerState*> m_timers;
    bool m_quit = false;
};

// A timer of the loop: periodic like a window timer until stopped or
// started again, or single-shot.
class LoopTimer {
public:
    LoopTimer(EventLoop& loop, std::function<void()> onTick);
    ~LoopTimer();
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

    void Start(std::chrono::milliseconds period, bool repeat = true);
    void Stop() { m_state.active = false; }
    bool IsActive() const { return m_state.active; }

private:
    EventLoop& m_loop;
    EventLoop::TimerState m_state;
};

}  // namespace vorel
