#include "held_download_timer.h"

namespace vorel::app {

HeldDownloadTimer::HeldDownloadTimer(std::function<void()> onTick) : m_timer(std::move(onTick)) {}

void HeldDownloadTimer::Set(unsigned milliseconds) {
    m_period = milliseconds;
    if (m_holds == 0) m_timer.Set(milliseconds);
}

void HeldDownloadTimer::Kill() {
    m_period.reset();
    m_timer.Kill();
}

void HeldDownloadTimer::Hold() {
    if (m_holds++ == 0) m_timer.Kill();
}

void HeldDownloadTimer::Release() {
    if (--m_holds == 0 && m_period) m_timer.Set(*m_period);
}

}  // namespace vorel::app
