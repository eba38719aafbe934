#pragma once

#include "qt_download_timer.h"

#include <functional>
#include <optional>

namespace vorel::app {

// Timer 1 of the dialog. A box opened inside the download's handlers holds
// it: while the box is open the download waits for the user, not for the
// board, so no time-out may run out; when the box closes, the period last
// set starts afresh.
class HeldDownloadTimer : public IDownloadTimer {
public:
    explicit HeldDownloadTimer(std::function<void()> onTick);

    void Set(unsigned milliseconds) override;
    void Kill() override;

    // Holds nest; the last release starts the period again.
    void Hold();
    void Release();

private:
    QtDownloadTimer m_timer;
    std::optional<unsigned> m_period;  // running, or waiting for the release
    int m_holds = 0;
};

}  // namespace vorel::app
