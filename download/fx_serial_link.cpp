#include "fx_serial_link.h"

#include "fxport/fx_parity.h"
#include "serial_port_link.h"

#include <array>

namespace vorel {

namespace {
// A character whose parity came wrong: no byte a frame of the protocol holds.
constexpr std::uint8_t kNoCharacter = 0xFF;
}  // namespace

FxSerialLink::FxSerialLink(const std::string& portName) : m_portName(ResolvePortName(portName)) {}

bool FxSerialLink::Open() {
    if (!m_port.Open(m_portName)) {
        m_error = "cannot open serial port " + m_portName + ": " + m_port.Error();
        return false;
    }
    m_parityHere = m_port.DropsParity();
    const char* settings = m_parityHere ? "9600,n,8,1" : "9600,e,7,1";
    if (!m_port.Configure(*ParseLineSettings(settings))) {
        m_error = "serial port " + m_portName + " refuses " + settings + ": " + m_port.Error();
        return false;
    }
    return true;
}

bool FxSerialLink::Send(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> line(bytes.begin(), bytes.end());
    if (m_parityHere)
        for (std::uint8_t& byte : line) byte = fxport::WithEvenParity(byte);
    if (m_port.Write(line)) return true;
    m_error = "writing to " + m_portName + " failed: " + m_port.Error();
    return false;
}

std::vector<std::uint8_t> FxSerialLink::Receive(int timeoutMs) {
    std::array<std::uint8_t, 512> arrived{};
    const auto count = m_port.Read(arrived, std::chrono::milliseconds(timeoutMs));
    if (!count) {
        m_error = "serial port " + m_portName + " failed: " + m_port.Error();
        return {};
    }
    std::vector<std::uint8_t> bytes(arrived.begin(), arrived.begin() + static_cast<std::ptrdiff_t>(*count));
    if (m_parityHere)
        for (std::uint8_t& byte : bytes) byte = fxport::WithoutEvenParity(byte).value_or(kNoCharacter);
    return bytes;
}

}  // namespace vorel
