// The simulated UART's bytes as they are: the Modbus RTU slave's line,
// whose ninth bit (parity or a second stop bit) s51 does not carry.
#pragma once

#include "fxport/fx_link.h"
#include "sim/parity_link.h"

namespace vorel::sim {

class ByteLink : public fxport::IFxLink {
public:
    explicit ByteLink(EightBitUart& uart) : m_uart(uart) {}

    bool Send(std::span<const std::uint8_t> bytes) override { return m_uart.Send(bytes); }
    std::vector<std::uint8_t> Receive(int timeoutMs) override { return m_uart.Receive(timeoutMs); }
    std::string Error() const override { return m_uart.Error(); }

private:
    EightBitUart& m_uart;
};

}  // namespace vorel::sim
