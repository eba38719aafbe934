// The FX link over the simulated board's UART. The 8051's UART moves 8-bit
// bytes; a 7E1 line's character is 7 data bits with the even parity bit after
// them, which the board's program finds as bit 7. This link adds that bit to
// every character it sends and checks and strips it from every one it
// receives, dropping a character whose parity is wrong as a 7E1 port would.
#pragma once

#include "fxport/fx_link.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorel::sim {

// Eight bits each way: the UART of a simulated 8051.
class EightBitUart {
public:
    virtual ~EightBitUart() = default;
    virtual bool Send(std::span<const std::uint8_t> bytes) = 0;
    // What arrives within `timeoutMs`, returning at the first byte; empty on a timeout or failure.
    virtual std::vector<std::uint8_t> Receive(int timeoutMs) = 0;
    virtual std::string Error() const = 0;
};

class ParityLink : public fxport::IFxLink {
public:
    explicit ParityLink(EightBitUart& uart) : m_uart(uart) {}

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override;
    // Characters dropped for their parity since the link was made.
    std::size_t ParityErrors() const { return m_parityErrors; }

private:
    EightBitUart& m_uart;
    std::size_t m_parityErrors = 0;
};

}  // namespace vorel::sim
