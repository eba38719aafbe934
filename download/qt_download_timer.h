#pragma once

#include "download_protocol.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace vorel {

// Timer 1 on a QTimer: periodic, like a window timer, until killed or set
// to a new period. Each tick calls `onTick` on the owner's thread.
class QtDownloadTimer : public QObject, public IDownloadTimer {
    Q_OBJECT
public:
    explicit QtDownloadTimer(std::function<void()> onTick, QObject* parent = nullptr);

    void Set(unsigned milliseconds) override;
    void Kill() override;
    bool IsActive() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

}  // namespace vorel
