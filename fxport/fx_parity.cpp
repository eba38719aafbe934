#include "fxport/fx_parity.h"

#include <bit>

namespace vorel::fxport {

std::uint8_t WithEvenParity(std::uint8_t character) {
    const auto data = static_cast<std::uint8_t>(character & 0x7F);
    return static_cast<std::uint8_t>(data | (std::popcount(data) % 2 ? 0x80 : 0));
}

std::optional<std::uint8_t> WithoutEvenParity(std::uint8_t lineByte) {
    if (std::popcount(lineByte) % 2) return std::nullopt;
    return static_cast<std::uint8_t>(lineByte & 0x7F);
}

}  // namespace vorel::fxport
