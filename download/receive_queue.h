#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vorel {

// What a serial link keeps of the bytes that arrived until the protocol
// reads them, with the two settings of the communications control that
// govern it: RThreshold (how many must wait before a notification) and
// InputLen (how many one read takes, 0 for all).
class ReceiveQueue {
public:
    void SetThreshold(short threshold) { m_threshold = threshold; }
    void SetInputLen(short length) { m_inputLen = length; }

    void Add(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    // Takes the oldest bytes: as many as `buffer` holds, at most InputLen.
    std::size_t Take(std::span<std::uint8_t> buffer);
    void Clear() { m_bytes.clear(); }
    bool Empty() const { return m_bytes.empty(); }

    // Enough bytes wait for a notification; none is due with no threshold set.
    bool ThresholdReached() const {
        return m_threshold > 0 && m_bytes.size() >= static_cast<std::size_t>(m_threshold);
    }

private:
    short m_threshold = 0;
    short m_inputLen = 0;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace vorel
