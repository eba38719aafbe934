// Linux takes any rate through termios2 (BOTHER). Its header clashes with
// <termios.h>, hence a file of its own.
#include "platform/serial_baud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace vorel {

bool SetAnyBaud(int fd, std::uint32_t baud) {
    termios2 line{};
    if (::ioctl(fd, TCGETS2, &line) != 0) return false;
    line.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
    line.c_cflag |= BOTHER;
    line.c_ispeed = baud;
    line.c_ospeed = baud;
    return ::ioctl(fd, TCSETS2, &line) == 0;
}

}  // namespace vorel
