#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vorel {

// Notification codes (CommEvent) of the serial link.
inline constexpr short kCommEventReceive = 2;   // at least RThreshold bytes wait
inline constexpr short kCommEventError = 1000;  // the port failed (unplugged, I/O error); see LastError()

// Input mode 1: input comes as raw bytes.
inline constexpr long kInputModeBinary = 1;

// The serial operations the download needs: the properties of the
// communications control plus the two helpers standing on them. Operations
// that can fail return false and leave the system's reason in LastError().
// Notifications are delivered on the owner's thread by whoever implements
// this (the Qt link emits a signal); the download protocol is called back
// through its OnCommEvent.
class ISerialLink {
public:
    virtual ~ISerialLink() = default;

    virtual bool GetPortOpen() const = 0;
    // Opening takes the port chosen by SetCommPort; closing always succeeds.
    virtual bool SetPortOpen(bool open) = 0;
    // 1 = the first serial port of the system; set while the port is closed.
    virtual void SetCommPort(short port) = 0;
    // "115200,n,8,2": baud rate, parity, data bits, stop bits; effective at once.
    virtual bool SetSettings(const std::string& settings) = 0;
    virtual void SetInputMode(long mode) = 0;
    // A receive notification is raised once at least this many bytes wait.
    virtual void SetRThreshold(short threshold) = 0;
    // 0 = a read takes every waiting byte (up to the caller's buffer).
    virtual void SetInputLen(short length) = 0;
    // true holds the transmit line in the break state until false.
    virtual bool SetBreak(bool on) = 0;
    virtual short GetCommEvent() const = 0;

    // Sends the bytes in order without waiting for an answer.
    virtual bool SendBytes(std::span<const std::uint8_t> bytes) = 0;
    // Moves waiting bytes into `buffer`, never more than it holds; bytes
    // beyond that stay waiting and raise another notification. Returns the
    // number of bytes copied (0 when nothing waits).
    virtual std::size_t ReadInput(std::span<std::uint8_t> buffer) = 0;

    // The open port is a pseudo-terminal, which takes no parity setting; a
    // protocol that wants parity goes on without it there.
    virtual bool IsPseudoTerminal() const { return false; }

    // The device the port choice resolves to, for messages.
    virtual std::string PortName() const = 0;
    virtual std::string LastError() const = 0;
};

}  // namespace vorel
