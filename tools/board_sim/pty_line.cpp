#include "pty_line.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>

namespace vorel::board {

PtyLine::PtyLine() {
    char name[256] = {};
    termios initial{};
    cfmakeraw(&initial);
    cfsetispeed(&initial, B9600);
    cfsetospeed(&initial, B9600);
    initial.c_cflag |= CLOCAL | CREAD;
    if (openpty(&m_master, &m_slave, name, &initial, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    m_slavePath = name;
    // A program started meanwhile must not keep the line up after a hang-up.
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
}

PtyLine::~PtyLine() { HangUp(); }

void PtyLine::ReleaseSlave() {
    if (m_slave >= 0) ::close(m_slave);
    m_slave = -1;
}

void PtyLine::HangUp() {
    if (m_master >= 0) ::close(m_master);
    m_master = -1;
    ReleaseSlave();
}

bool LinkSlave(const std::filesystem::path& link, const std::string& slavePath, const char* program) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(link, error))) fs::remove(link, error);
    if (fs::exists(fs::symlink_status(link, error))) {
        std::cerr << program << ": " << link << " exists and is not a link; not replacing it\n";
        return false;
    }
    fs::create_symlink(slavePath, link, error);
    if (error) {
        std::cerr << program << ": cannot create " << link << ": " << error.message() << '\n';
        return false;
    }
    return true;
}

bool PtyLine::WriteAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace vorel::board
