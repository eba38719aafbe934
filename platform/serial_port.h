#pragma once

// A serial port as the download and the monitor use it: raw bytes, no flow
// control, reads that wait a bounded time. Termios on POSIX, the Win32
// communications API on Windows.

#include "platform/line_settings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorel {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // `name` is a device path ("/dev/ttyUSB0") or, on Windows, a port name
    // ("COM3"). The port is held alone while open; false with the reason in
    // Error() when it cannot be had.
    bool Open(const std::string& name);
    // Bytes still queued for the line leave first (bounded), since the
    // driver may put earlier line settings back on close.
    void Close();
    bool IsOpen() const;

    bool Configure(const LineSettings& settings);
    // true holds the transmit line in the break state until false.
    bool SetBreak(bool on);
    // Every byte on its way to the device.
    bool Write(std::span<const std::uint8_t> bytes);
    // Waits up to `timeout` for input and takes what has arrived, never more
    // than `buffer` holds: 0 when nothing came, nothing when the port failed.
    std::optional<std::size_t> Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);

    // The port does not keep a parity setting (a pseudo-terminal, on Windows
    // also one wine maps a COM port to): a protocol that wants parity makes
    // it itself.
    bool DropsParity() const { return m_dropsParity; }

    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what);

    std::intptr_t m_handle = -1;  // a file descriptor, or a HANDLE on Windows
    std::uint32_t m_baud = 9600;
    bool m_dropsParity = false;
    std::string m_error;
};

// The device port 1, 2, … stands for: "COM1" on Windows, "/dev/ttyS0" elsewhere.
std::string DefaultSerialPortName(short port);

// On an open port's native handle (a file descriptor, or a HANDLE on
// Windows), for a port class of another library (QSerialPort) as well:
// Waits, bounded, until the driver's queue is empty and the UART's own
// buffer has had time to leave at `baud`: closing the port may put earlier
// line settings back at once.
void WaitUntilSent(std::intptr_t handle, std::uint32_t baud);
// A pseudo-terminal, which keeps no parity setting.
bool IsPseudoTerminal(std::intptr_t handle);

}  // namespace vorel
