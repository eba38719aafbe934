#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace vorel {

RawKeyboard::RawKeyboard() {
    auto saved = std::make_unique<termios>();
    if (tcgetattr(STDIN_FILENO, saved.get()) != 0) return;
    termios raw = *saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    m_savedTermios = std::move(saved);
    m_restore = true;
}

RawKeyboard::~RawKeyboard() {
    if (m_restore) tcsetattr(STDIN_FILENO, TCSANOW, m_savedTermios.get());
}

std::optional<std::string> WaitForTyped(std::chrono::milliseconds wait) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(std::max<long long>(0, wait.count()))) <= 0) return std::string();
    char bytes[64];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(count));
}

std::optional<std::pair<int, int>> TerminalSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
        return std::pair<int, int>{size.ws_col, size.ws_row};
    return std::nullopt;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace vorel
