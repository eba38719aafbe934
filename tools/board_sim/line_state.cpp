#include "line_state.h"

// termios2 carries the rate as a number, which also covers the rates without
// a B-constant (28800, 14400) that the PC sets through BOTHER.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace vorel::board {

bool ReadLineState(int fd, LineState& state) {
    struct termios2 settings {};
    if (ioctl(fd, TCGETS2, &settings) != 0) return false;
    state.baud = settings.c_ospeed;
    switch (settings.c_cflag & CSIZE) {
        case CS5: state.dataBits = 5; break;
        case CS6: state.dataBits = 6; break;
        case CS7: state.dataBits = 7; break;
        default: state.dataBits = 8; break;
    }
    state.parity = (settings.c_cflag & PARENB) != 0;
    state.twoStopBits = (settings.c_cflag & CSTOPB) != 0;
    return true;
}

}  // namespace vorel::board
