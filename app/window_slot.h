#pragma once

#include <QLockFile>

#include <memory>

namespace vorel::app {

// Which of the open Vorel windows this one is: 0 for the first, 1 for one
// opened while the first is open, and so on. Each slot is a lock file held
// while its window lives; the slot of a program that died is taken again.
class WindowSlot {
public:
    WindowSlot();
    int Index() const { return m_index; }

private:
    static constexpr int kSlots = 8;
    std::unique_ptr<QLockFile> m_lock;
    int m_index = kSlots;  // all taken: beyond the last
};

}  // namespace vorel::app
