#include "receive_queue.h"

#include <algorithm>

namespace vorel {

std::size_t ReceiveQueue::Take(std::span<std::uint8_t> buffer) {
    std::size_t count = std::min(m_bytes.size(), buffer.size());
    if (m_inputLen > 0) count = std::min<std::size_t>(count, static_cast<std::size_t>(m_inputLen));
    std::copy_n(m_bytes.begin(), count, buffer.begin());
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

}  // namespace vorel
