// Feeds arbitrary bytes to the HEX loader. Besides the sanitizers' checks
// (no byte written outside the image, no read beyond the text), the result
// must keep its promises to the download.
#include "hex_loader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// The last 16-bit address plus the largest 8-bit length. Records hold at most
// 123 data bytes, but line ends split digits into bytes differently in the
// two passes, so the measuring pass can read a larger length out of text
// that the filling pass reads otherwise.
constexpr std::uint32_t kLargestImage = 0xFFFF + 0xFF;

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vorel::HexLoadResult result = vorel::LoadHexText(std::span(data, size));
    Check(result.image.size() == result.size);
    Check(result.size <= kLargestImage);
    if (result.size != 0) {
        Check(result.message.empty() && result.effect == vorel::HexImageEffect::Replaced);
    } else if (result.effect == vorel::HexImageEffect::Replaced) {
        Check(result.message.empty());  // no data record: nothing to say
    } else {
        Check(!result.message.empty());
    }
    return 0;
}
