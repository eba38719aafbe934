#include "modbus_serial_link.h"

#include "serial_port_link.h"

#include <array>

namespace vorel {

ModbusSerialLink::ModbusSerialLink(const std::string& portName, int baud, char parity)
    : m_portName(ResolvePortName(portName)), m_baud(baud), m_parity(parity) {}

bool ModbusSerialLink::Open() {
    if (!m_port.Open(m_portName)) {
        m_error = "cannot open serial port " + m_portName + ": " + m_port.Error();
        return false;
    }
    const char parity = m_port.DropsParity() ? 'n' : m_parity;
    const std::string settings = std::to_string(m_baud) + "," + parity + ",8," + (parity == 'n' ? "2" : "1");
    const auto line = ParseLineSettings(settings);
    if (!line || !m_port.Configure(*line)) {
        m_error = "serial port " + m_portName + " refuses " + settings + (line ? ": " + m_port.Error() : "");
        return false;
    }
    return true;
}

bool ModbusSerialLink::Send(std::span<const std::uint8_t> bytes) {
    if (m_port.Write(bytes)) return true;
    m_error = "writing to " + m_portName + " failed: " + m_port.Error();
    return false;
}

std::vector<std::uint8_t> ModbusSerialLink::Receive(int timeoutMs) {
    std::array<std::uint8_t, 512> arrived{};
    const auto count = m_port.Read(arrived, std::chrono::milliseconds(timeoutMs));
    if (!count) {
        m_error = "serial port " + m_portName + " failed: " + m_port.Error();
        return {};
    }
    return {arrived.begin(), arrived.begin() + static_cast<std::ptrdiff_t>(*count)};
}

}  // namespace vorel
