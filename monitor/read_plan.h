// Which reads refresh a set of bytes: neighbouring addresses share one read,
// and a gap is read through when that costs fewer characters on the line
// than a request of its own; no read asks for more than kMaxReadBytes.
#pragma once

#include "monitor/fx_frames.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vorel::monitor {

// A small board answers from a small buffer: the longest read asked of it.
inline constexpr int kMaxReadBytes = 32;
// A separate read costs its request and its reply's framing; a byte read
// through costs two hex digits. Gaps up to this many bytes are read through.
inline constexpr int kMergeGap = (kReadRequestChars + kReadReplyFramingChars) / 2;

struct ByteRange {
    std::uint16_t first = 0;
    int count = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

std::vector<ByteRange> PlanReads(std::span<const std::uint16_t> addresses, int maxBytes = kMaxReadBytes);

// Characters both ways on the line for the reads of a plan.
int LineChars(std::span<const ByteRange> plan);

}  // namespace vorel::monitor
