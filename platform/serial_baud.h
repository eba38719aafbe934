#pragma once

// Rates that termios has no constant for (28800, 14400 baud).

#include <cstdint>

namespace vorel {

// Sets the line of the open terminal `fd` to `baud` in both directions;
// false where the system cannot.
bool SetAnyBaud(int fd, std::uint32_t baud);

}  // namespace vorel
