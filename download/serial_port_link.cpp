#include "serial_port_link.h"

#include "platform/line_settings.h"

#include <array>
#include <cstdlib>
#include <thread>

namespace vorel {

std::string ResolvePortName(const std::string& name, short port) {
    if (!name.empty()) return name;
    const char* fromEnvironment = std::getenv("VOREL_PORT");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return DefaultSerialPortName(port);
}

SerialPortLink::SerialPortLink(EventLoop& loop, std::string portName)
    : m_loop(loop), m_portOverride(std::move(portName)) {
    m_loop.SetWait([this](std::chrono::milliseconds wait) { WaitForInput(wait); });
}

std::string SerialPortLink::PortName() const { return ResolvePortName(m_portOverride, m_commPort); }

bool SerialPortLink::SetPortOpen(bool open) {
    m_input.Clear();
    if (!open) {
        m_port.Close();
        return true;
    }
    if (m_port.IsOpen()) return true;
    if (!m_port.Open(PortName())) {
        m_lastError = m_port.Error();
        return false;
    }
    ++m_openCount;
    m_failed = false;
    return true;
}

bool SerialPortLink::SetSettings(const std::string& settings) {
    const auto parsed = ParseLineSettings(settings);
    if (!parsed) {
        m_lastError = "malformed line settings \"" + settings + "\"";
        return false;
    }
    if (m_port.Configure(*parsed)) return true;
    m_lastError = m_port.Error();
    return false;
}

void SerialPortLink::SetRThreshold(short threshold) {
    m_input.SetThreshold(threshold);
    // Bytes may already wait: no arrival would say so again.
    ScheduleThresholdCheck();
}

bool SerialPortLink::SetBreak(bool on) {
    if (m_port.SetBreak(on)) return true;
    m_lastError = m_port.Error();
    return false;
}

bool SerialPortLink::SendBytes(std::span<const std::uint8_t> bytes) {
    if (m_port.Write(bytes)) return true;
    m_lastError = m_port.Error();
    return false;
}

std::size_t SerialPortLink::ReadInput(std::span<std::uint8_t> buffer) {
    WaitForInput(std::chrono::milliseconds(0));  // what the port holds but has not announced yet
    const std::size_t count = m_input.Take(buffer);
    if (!m_input.Empty()) ScheduleThresholdCheck();
    return count;
}

void SerialPortLink::WaitForInput(std::chrono::milliseconds wait) {
    if (!m_port.IsOpen() || m_failed) {
        if (wait.count() > 0) std::this_thread::sleep_for(wait);
        return;
    }
    std::array<std::uint8_t, 512> arrived{};
    const auto count = m_port.Read(arrived, wait);
    if (!count) {
        m_failed = true;
        m_lastError = m_port.Error();
        m_loop.Post([this, openCount = m_openCount] {
            if (m_port.IsOpen() && openCount == m_openCount) Raise(kCommEventError);
        });
        return;
    }
    if (*count == 0) return;
    m_input.Add(std::span(arrived).first(*count));
    ScheduleThresholdCheck();
}

void SerialPortLink::ScheduleThresholdCheck() {
    if (m_checkPending) return;
    m_checkPending = true;
    m_loop.Post([this] {
        m_checkPending = false;
        if (m_port.IsOpen() && m_input.ThresholdReached()) Raise(kCommEventReceive);
    });
}

void SerialPortLink::Raise(short code) {
    m_commEvent = code;
    if (m_onComm) m_onComm();
}

}  // namespace vorel
