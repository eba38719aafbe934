// The 7E1 characters of the FX programming port on an 8-bit line (the
// 8051's UART, a pseudo-terminal): the even parity rides in bit 7.
#pragma once

#include <cstdint>
#include <optional>

namespace vorel::fxport {

// The 7-bit character with its even parity bit as bit 7.
std::uint8_t WithEvenParity(std::uint8_t character);
// The 7-bit character of a byte whose bit 7 is its even parity; nothing when the parity is wrong.
std::optional<std::uint8_t> WithoutEvenParity(std::uint8_t lineByte);

}  // namespace vorel::fxport
