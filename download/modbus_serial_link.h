// A board's Modbus RTU line on a serial port: 8 data bits, the parity the
// board map chose (even, odd, or none with two stop bits). A pseudo-terminal
// keeps no parity: there the bytes go as they are (the simulated board's
// UART does not carry the parity bit either).
#pragma once

#include "serial_byte_link.h"

#include <string>

namespace vorel {

class ModbusSerialLink : public SerialByteLink {
public:
    // `portName` as the download takes it; `parity` 'e', 'o' or 'n'.
    ModbusSerialLink(const std::string& portName, int baud, char parity)
        : SerialByteLink(portName), m_baud(baud), m_parity(parity) {}

    // Opens the port and sets the line; false with the reason in Error().
    bool Open() {
        const std::string rate = std::to_string(m_baud);
        return OpenWith(rate + "," + m_parity + ",8," + (m_parity == 'n' ? "2" : "1"), rate + ",n,8,2");
    }

private:
    int m_baud;
    char m_parity;
};

}  // namespace vorel
