#include "fx_serial_link.h"

#include "fxport/fx_parity.h"

#include <QEventLoop>
#include <QTimer>

#include <limits>

namespace vorel {

namespace {
// A character whose parity came wrong: no byte a frame of the protocol holds.
constexpr std::uint8_t kNoCharacter = 0xFF;
}  // namespace

FxSerialLink::FxSerialLink(const QString& portName) {
    m_comm.SetPortNameOverride(portName);
    QObject::connect(&m_comm, &CMSComm::OnComm, [this] {
        if (m_comm.GetCommEvent() == kCommEventError) m_failed = true;
    });
}

bool FxSerialLink::Open() {
    if (!m_comm.SetPortOpen(true)) {
        m_error = "cannot open serial port " + m_comm.PortName() + ": " + m_comm.LastError();
        return false;
    }
    m_parityHere = m_comm.IsPseudoTerminal();
    const char* settings = m_parityHere ? "9600,n,8,1" : "9600,e,7,1";
    if (!m_comm.SetSettings(settings)) {
        m_error = "serial port " + m_comm.PortName() + " refuses " + settings + ": " + m_comm.LastError();
        return false;
    }
    m_comm.SetRThreshold(1);
    return true;
}

bool FxSerialLink::Send(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> line(bytes.begin(), bytes.end());
    if (m_parityHere)
        for (std::uint8_t& byte : line) byte = fxport::WithEvenParity(byte);
    if (m_comm.SendBytes(line)) return true;
    m_error = "writing to " + m_comm.PortName() + " failed: " + m_comm.LastError();
    return false;
}

std::vector<std::uint8_t> FxSerialLink::Receive(int timeoutMs) {
    std::vector<std::uint8_t> bytes = m_comm.GetInput(std::numeric_limits<std::size_t>::max());
    if (bytes.empty() && !m_failed) {
        // The port's news comes through the event loop: wait in one of our own.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&m_comm, &CMSComm::OnComm, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        loop.exec();
        bytes = m_comm.GetInput(std::numeric_limits<std::size_t>::max());
    }
    if (m_failed) {
        m_error = "serial port " + m_comm.PortName() + " failed: " + m_comm.LastError();
        return {};
    }
    if (m_parityHere)
        for (std::uint8_t& byte : bytes) byte = fxport::WithoutEvenParity(byte).value_or(kNoCharacter);
    return bytes;
}

}  // namespace vorel
