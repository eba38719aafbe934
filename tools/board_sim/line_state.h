#pragma once

#include <cstdint>

namespace vorel::board {

// The line settings the PC has put on its side of the pseudo-terminal.
struct LineState {
    std::uint32_t baud = 0;
    int dataBits = 0;
    bool parity = false;
    bool twoStopBits = false;
};

// Reads them through the master side `fd`; false if the terminal cannot be asked.
bool ReadLineState(int fd, LineState& state);

}  // namespace vorel::board
