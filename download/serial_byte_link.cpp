#include "serial_byte_link.h"

#include "serial_port_link.h"

#include <array>

namespace vorel {

SerialByteLink::SerialByteLink(const std::string& portName) : m_portName(ResolvePortName(portName)) {}

bool SerialByteLink::OpenWith(const std::string& settings, const std::string& withoutParity) {
    if (!m_port.Open(m_portName)) {
        m_error = "cannot open serial port " + m_portName + ": " + m_port.Error();
        return false;
    }
    m_dropsParity = m_port.DropsParity();
    const std::string& chosen = m_dropsParity ? withoutParity : settings;
    const auto line = ParseLineSettings(chosen);
    if (!line || !m_port.Configure(*line)) {
        m_error = "serial port " + m_portName + " refuses " + chosen + (line ? ": " + m_port.Error() : "");
        return false;
    }
    return true;
}

bool SerialByteLink::Send(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> line(bytes.begin(), bytes.end());
    ToLine(line);
    if (m_port.Write(line)) return true;
    m_error = "writing to " + m_portName + " failed: " + m_port.Error();
    return false;
}

std::vector<std::uint8_t> SerialByteLink::Receive(int timeoutMs) {
    std::array<std::uint8_t, 512> arrived{};
    const auto count = m_port.Read(arrived, std::chrono::milliseconds(timeoutMs));
    if (!count) {
        m_error = "serial port " + m_portName + " failed: " + m_port.Error();
        return {};
    }
    std::vector<std::uint8_t> bytes(arrived.begin(), arrived.begin() + static_cast<std::ptrdiff_t>(*count));
    FromLine(bytes);
    return bytes;
}

}  // namespace vorel
