// The FX programming port on a serial port: 9600 baud, 7 data bits, even
// parity, 1 stop bit. A pseudo-terminal takes no parity setting, and what
// is on its other side (the simulated board's 8-bit UART) sends the parity
// as bit 7: there the line runs at 8 bits and the parity is made and
// checked here; a character with the wrong parity arrives as a byte above
// 0x7F, which no frame holds.
#pragma once

#include "fxport/fx_link.h"
#include "platform/serial_port.h"

#include <string>

namespace vorel {

class FxSerialLink : public fxport::IFxLink {
public:
    // `portName` as the download takes it: empty means $VOREL_PORT, else the system's first port.
    explicit FxSerialLink(const std::string& portName);

    // Opens the port and sets the line; false with the reason in Error().
    bool Open();
    const std::string& PortName() const { return m_portName; }

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override { return m_error; }

private:
    std::string m_portName;
    SerialPort m_port;
    bool m_parityHere = false;
    std::string m_error;
};

}  // namespace vorel
