#include "qt_download_timer.h"

#include <utility>

namespace vorel {

QtDownloadTimer::QtDownloadTimer(std::function<void()> onTick, QObject* parent)
    : QObject(parent), m_onTick(std::move(onTick)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_onTick(); });
}

void QtDownloadTimer::Set(unsigned milliseconds) {
    m_timer.start(static_cast<int>(milliseconds));
}

void QtDownloadTimer::Kill() {
    m_timer.stop();
}

}  // namespace vorel
