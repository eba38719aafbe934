#include "window_slot.h"

#include <QDir>

namespace vorel::app {

WindowSlot::WindowSlot() {
    // The user's own runtime folder where there is one, else the temporary folder.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) folder = QDir::tempPath();
    for (int index = 0; index < kSlots; ++index) {
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("vorel-window-%1.lock").arg(index)));
        // A window lives for hours: only a lock whose program is gone is stale.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            m_index = index;
            return;
        }
    }
}

}  // namespace vorel::app
