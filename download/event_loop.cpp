#include "event_loop.h"

#include <algorithm>
#include <thread>

namespace vorel {

// The longest wait without looking at the queue: a call posted from a
// handler is run at once anyway, this only bounds a loop without timers.
constexpr auto kLongestWait = std::chrono::milliseconds(100);

void EventLoop::Run() {
    m_quit = false;
    while (!m_quit) {
        if (!m_posted.empty()) {
            std::function<void()> call = std::move(m_posted.front());
            m_posted.pop_front();
            call();
            continue;
        }
        if (TickDueTimer()) continue;
        const std::chrono::milliseconds wait = std::min(UntilNextTimer(), std::chrono::milliseconds(kLongestWait));
        if (m_wait) m_wait(wait);
        else std::this_thread::sleep_for(wait);
    }
}

bool EventLoop::TickDueTimer() {
    const auto now = Clock::now();
    TimerState* due = nullptr;
    for (TimerState* timer : m_timers)
        if (timer->active && timer->due <= now && (due == nullptr || timer->due < due->due)) due = timer;
    if (due == nullptr) return false;
    if (due->repeat) {
        // A late tick does not bring a burst of ticks after it.
        due->due += due->period;
        if (due->due <= now) due->due = now + due->period;
    } else {
        due->active = false;
    }
    due->onTick();
    return true;
}

std::chrono::milliseconds EventLoop::UntilNextTimer() const {
    const auto now = Clock::now();
    auto next = std::chrono::milliseconds::max();
    for (const TimerState* timer : m_timers) {
        if (!timer->active) continue;
        // Rounded up, so the wait never ends just before the tick is due.
        next = std::min(next, std::chrono::ceil<std::chrono::milliseconds>(timer->due - now));
    }
    return std::max(next, std::chrono::milliseconds(0));
}

LoopTimer::LoopTimer(EventLoop& loop, std::function<void()> onTick) : m_loop(loop) {
    m_state.onTick = std::move(onTick);
    m_loop.m_timers.push_back(&m_state);
}

LoopTimer::~LoopTimer() { m_loop.m_timers.remove(&m_state); }

void LoopTimer::Start(std::chrono::milliseconds period, bool repeat) {
    m_state.period = period;
    m_state.repeat = repeat;
    m_state.due = EventLoop::Clock::now() + period;
    m_state.active = true;
}

}  // namespace vorel
