// The FX programming port on a serial port: 9600 baud, 7 data bits, even
// parity, 1 stop bit. A pseudo-terminal takes no parity setting, and what
// is on its other side (the simulated board's 8-bit UART) sends the parity
// as bit 7: there the line runs at 8 bits and the parity is made and
// checked here; a character with the wrong parity arrives as a byte above
// 0x7F, which no frame holds.
#pragma once

#include "serial_byte_link.h"

#include <string>

namespace vorel {

class FxSerialLink : public SerialByteLink {
public:
    explicit FxSerialLink(const std::string& portName) : SerialByteLink(portName) {}

    // Opens the port and sets the line; false with the reason in Error().
    bool Open() { return OpenWith("9600,e,7,1", "9600,n,8,1"); }

private:
    void ToLine(std::vector<std::uint8_t>& bytes) const override;
    void FromLine(std::vector<std::uint8_t>& bytes) const override;
};

}  // namespace vorel
