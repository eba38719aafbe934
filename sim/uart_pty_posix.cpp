#include "uart_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vorel::sim {
namespace {

// How often the carrying threads look whether they are to stop.
constexpr int kStopCheckMs = 100;

}  // namespace

std::unique_ptr<UartPty> UartPty::Open(EightBitUart& uart, std::string& error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        if (master >= 0) close(master);
        return nullptr;
    }
    const char* name = ptsname(master);
    const int slave = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0) {
        error = std::string("cannot open the pseudo-terminal's line: ") + std::strerror(errno);
        close(master);
        return nullptr;
    }
    // Byte for byte until the program on the line sets it up as it likes.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    return std::unique_ptr<UartPty>(new UartPty(uart, master, slave, name));
}

UartPty::UartPty(EightBitUart& uart, int master, int slave, std::string path)
    : m_uart(uart), m_master(master), m_slave(slave), m_path(std::move(path)) {
    m_toBoard = std::thread(&UartPty::ToBoard, this);
    m_fromBoard = std::thread(&UartPty::FromBoard, this);
}

UartPty::~UartPty() {
    m_stopping = true;
    m_toBoard.join();
    m_fromBoard.join();
    close(m_slave);
    close(m_master);
}

void UartPty::ToBoard() {
    std::uint8_t buffer[256];
    while (!m_stopping) {
        pollfd ready{m_master, POLLIN, 0};
        if (poll(&ready, 1, kStopCheckMs) <= 0 || !(ready.revents & POLLIN)) continue;
        const ssize_t count = read(m_master, buffer, sizeof buffer);
        if (count > 0) m_uart.Send(std::span(buffer, static_cast<std::size_t>(count)));
    }
}

void UartPty::FromBoard() {
    while (!m_stopping) {
        const std::vector<std::uint8_t> bytes = m_uart.Receive(kStopCheckMs);
        // A failed UART answers at once: the caller learns of it from the UART itself.
        if (bytes.empty() && !m_uart.Error().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(kStopCheckMs));
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t count = write(m_master, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno != EINTR) break;
            if (count > 0) done += static_cast<std::size_t>(count);
        }
    }
}

}  // namespace vorel::sim
