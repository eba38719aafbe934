// A byte stream to a board's serial line: a serial port or the UART of the
// simulated board. For the FX programming port (9600 baud, 7 data bits, even
// parity) bytes cross it as 7-bit characters; for the Modbus RTU slave as
// 8-bit bytes. The parity bit is the link's business.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorel::fxport {

class IFxLink {
public:
    virtual ~IFxLink() = default;
    // Every byte of `bytes` on its way, or false (the reason in Error()).
    virtual bool Send(std::span<const std::uint8_t> bytes) = 0;
    // What arrives within `timeoutMs`: returns as soon as at least one byte
    // is there, empty when none came or the link failed (Error() non-empty).
    virtual std::vector<std::uint8_t> Receive(int timeoutMs) = 0;
    virtual std::string Error() const = 0;
};

}  // namespace vorel::fxport
