#include "platform/serial_port.h"

#include "platform/serial_baud.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sysmacros.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace vorel {
namespace {

struct BaudRate {
    std::uint32_t rate;
    speed_t code;
};
constexpr std::array kBaudRates{
    BaudRate{1200, B1200},     BaudRate{2400, B2400},     BaudRate{4800, B4800},   BaudRate{9600, B9600},
    BaudRate{19200, B19200},   BaudRate{38400, B38400},   BaudRate{57600, B57600}, BaudRate{115200, B115200},
    BaudRate{230400, B230400},
};
static_assert(std::is_sorted(kBaudRates.begin(), kBaudRates.end(),
                             [](const BaudRate& a, const BaudRate& b) { return a.rate < b.rate; }));

constexpr std::array<tcflag_t, 4> kCharacterSizes{CS5, CS6, CS7, CS8};  // 5 to 8 data bits

// How long closing waits for bytes still queued for the device.
constexpr auto kDrainOnClose = std::chrono::milliseconds(200);

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

bool HeldExclusively(int fd) {
#ifdef TIOCGEXCL
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        errno = EBUSY;
        return true;
    }
#else
    (void)fd;
#endif
    return false;
}

}  // namespace

bool SerialPort::Fail(const std::string& what) {
    m_error = what + ": " + std::strerror(errno);
    return false;
}

bool SerialPort::Open(const std::string& name) {
    Close();
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(name);
    // Another program holding the port (or holding it after us) would take
    // bytes meant for this one. Exclusive mode keeps out all but root, the
    // lock also root; a holder that set exclusive mode alone is seen by it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || HeldExclusively(fd) || ::ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error == EWOULDBLOCK ? EBUSY : error;
        return Fail(name);
    }
    termios line{};
    if (::tcgetattr(fd, &line) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return Fail(name);
    }
    ::cfmakeraw(&line);
    line.c_cflag |= CLOCAL | CREAD;
    line.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &line);
    m_handle = fd;
    m_dropsParity = IsPseudoTerminal(m_handle);
    return true;
}

void SerialPort::Close() {
    if (!IsOpen()) return;
    const int fd = Fd(m_handle);
    WaitUntilSent(m_handle, m_baud);
    // Exclusive mode stays with the device while anyone else keeps it open.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    m_handle = -1;
}

bool SerialPort::IsOpen() const { return m_handle >= 0; }

bool SerialPort::Configure(const LineSettings& settings) {
    if (!IsOpen()) return Fail("port not open");
    const auto rate = std::find_if(kBaudRates.begin(), kBaudRates.end(),
                                   [&](const BaudRate& entry) { return entry.rate == settings.baud; });
    if (settings.baud == 0 || settings.dataBits < 5 || settings.dataBits > 8 ||
        settings.parity == Parity::Mark || settings.parity == Parity::Space ||
        settings.stopBits == StopBits::OneAndHalf) {
        m_error = "line settings not supported by this system";
        return false;
    }
    termios line{};
    if (::tcgetattr(Fd(m_handle), &line) != 0) return Fail("reading the line settings");
    // A rate without a constant goes on after the rest of the line is set.
    const speed_t code = rate != kBaudRates.end() ? rate->code : B9600;
    ::cfsetispeed(&line, code);
    ::cfsetospeed(&line, code);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    line.c_cflag |= kCharacterSizes[static_cast<std::size_t>(settings.dataBits - 5)];
    if (settings.parity != Parity::None) line.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) line.c_cflag |= PARODD;
    if (settings.stopBits == StopBits::Two) line.c_cflag |= CSTOPB;
    if (::tcsetattr(Fd(m_handle), TCSANOW, &line) != 0) return Fail("setting the line");
    if (rate == kBaudRates.end() && !SetAnyBaud(Fd(m_handle), settings.baud))
        return Fail("setting " + std::to_string(settings.baud) + " baud");
    m_baud = settings.baud;
    return true;
}

bool SerialPort::SetBreak(bool on) {
    if (!IsOpen()) return Fail("port not open");
    if (::ioctl(Fd(m_handle), on ? TIOCSBRK : TIOCCBRK) != 0) return Fail("setting the break");
    return true;
}

bool SerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) return Fail("port not open");
    while (!bytes.empty()) {
        const ssize_t written = ::write(Fd(m_handle), bytes.data(), bytes.size());
        if (written >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return Fail("writing failed");
        pollfd out{Fd(m_handle), POLLOUT, 0};
        ::poll(&out, 1, -1);
    }
    return true;
}

std::optional<std::size_t> SerialPort::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    if (!IsOpen()) {
        Fail("port not open");
        return std::nullopt;
    }
    pollfd in{Fd(m_handle), POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(std::max<long long>(timeout.count(), 0)));
    if (ready < 0 && errno == EINTR) return 0;
    if (ready < 0) {
        Fail("waiting for input");
        return std::nullopt;
    }
    if (ready == 0) return 0;
    const ssize_t count = ::read(Fd(m_handle), buffer.data(), buffer.size());
    if (count > 0) return static_cast<std::size_t>(count);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    if (count == 0) errno = EIO;  // hung up: the far side of the line is gone
    Fail("reading failed, the device is gone");
    return std::nullopt;
}

std::string DefaultSerialPortName(short port) { return "/dev/ttyS" + std::to_string(port - 1); }

void WaitUntilSent(std::intptr_t handle, std::uint32_t baud) {
    const auto deadline = std::chrono::steady_clock::now() + kDrainOnClose;
    int queued = 0;
    while (::ioctl(Fd(handle), TIOCOUTQ, &queued) == 0 && queued > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The UART's own buffer: two characters of 11 bits.
    std::this_thread::sleep_for(std::chrono::microseconds(2 * 11 * 1'000'000LL / std::max<std::uint32_t>(baud, 1)));
}

bool IsPseudoTerminal(std::intptr_t handle) {
#ifdef __linux__
    // The slave sides of Unix 98 pseudo-terminals have majors 136 to 143.
    constexpr unsigned kFirstPtyMajor = 136;
    constexpr unsigned kLastPtyMajor = 143;
    struct stat status {};
    if (::fstat(Fd(handle), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    return major(status.st_rdev) >= kFirstPtyMajor && major(status.st_rdev) <= kLastPtyMajor;
#else
    (void)handle;
    return false;
#endif
}

}  // namespace vorel
