#include "monitor/read_plan.h"

#include <algorithm>

namespace vorel::monitor {

std::vector<ByteRange> PlanReads(std::span<const std::uint16_t> addresses, int maxBytes) {
    std::vector<std::uint16_t> sorted(addresses.begin(), addresses.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<ByteRange> plan;
    for (std::uint16_t address : sorted) {
        if (!plan.empty()) {
            ByteRange& last = plan.back();
            const int end = last.first + last.count;  // one past the last byte read
            if (address - end <= kMergeGap && address - last.first < maxBytes) {
                last.count = address - last.first + 1;
                continue;
            }
        }
        plan.push_back({address, 1});
    }
    return plan;
}

int LineChars(std::span<const ByteRange> plan) {
    int chars = 0;
    for (const ByteRange& range : plan) chars += kReadRequestChars + ReadReplyChars(range.count);
    return chars;
}

}  // namespace vorel::monitor
