// libFuzzer target: any bytes as a program body. The translation must stay
// inside the body, account for every word it walks and end every line.
#include "translator/listing.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> body(data, size);
    const vorel::ProgramListing listing = vorel::ListProgramBody(body);

    const std::uint32_t wordCount = static_cast<std::uint32_t>(size / 2);
    std::uint32_t next = 0;
    for (const vorel::InstructionRecord& record : listing.instructions) {
        Check(record.wordIndex == next);
        Check(record.wordCount >= 1);
        Check(record.cText.size() >= 2 && record.cText.ends_with("\r\n"));
        next += record.wordCount;
    }
    Check(next <= wordCount);
    // Without END the walk covers the whole body; a cut-off instruction spans its rest.
    if (!listing.endWordSeen) Check(next == wordCount);
    Check(listing.truncated == !listing.warning.empty());
    Check(!(listing.truncated && listing.endWordSeen));

    const std::string text = vorel::FormatListing(listing, body);
    Check(listing.instructions.empty() == text.empty());
    return 0;
}
