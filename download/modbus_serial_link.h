// A board's Modbus RTU line on a serial port: 8 data bits, the parity the
// board map chose (even, odd, or none with two stop bits). A pseudo-terminal
// keeps no parity: there the bytes go as they are (the simulated board's
// UART does not carry the parity bit either).
#pragma once

#include "fxport/fx_link.h"
#include "platform/serial_port.h"

#include <string>

namespace vorel {

class ModbusSerialLink : public fxport::IFxLink {
public:
    // `portName` as the download takes it; `parity` 'e', 'o' or 'n'.
    ModbusSerialLink(const std::string& portName, int baud, char parity);

    bool Open();  // false with the reason in Error()
    const std::string& PortName() const { return m_portName; }

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override { return m_error; }

private:
    std::string m_portName;
    int m_baud;
    char m_parity;
    SerialPort m_port;
    std::string m_error;
};

}  // namespace vorel
