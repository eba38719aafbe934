#include "ms_comm.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace vorel {
namespace {

QSerialPort::Parity ToQt(Parity parity) {
    switch (parity) {
        case Parity::Even: return QSerialPort::EvenParity;
        case Parity::Odd: return QSerialPort::OddParity;
        case Parity::Mark: return QSerialPort::MarkParity;
        case Parity::Space: return QSerialPort::SpaceParity;
        case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(StopBits stopBits) {
    switch (stopBits) {
        case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
        case StopBits::Two: return QSerialPort::TwoStop;
        case StopBits::One: break;
    }
    return QSerialPort::OneStop;
}

// What went wrong, in words; the system's own text may name a later call.
QString ErrorKind(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError: return QStringLiteral("the device is gone");
        case QSerialPort::ReadError: return QStringLiteral("reading failed");
        case QSerialPort::WriteError: return QStringLiteral("writing failed");
        case QSerialPort::PermissionError: return QStringLiteral("permission denied");
        case QSerialPort::DeviceNotFoundError: return QStringLiteral("no such device");
        case QSerialPort::OpenError: return QStringLiteral("the port is already open");
        case QSerialPort::UnsupportedOperationError: return QStringLiteral("operation not supported");
        default: return QStringLiteral("port error");
    }
}

// How long closing waits for bytes still queued for the device.
constexpr int kDrainOnCloseMs = 200;

// Closing the port puts its earlier line settings back at once; a byte still
// queued in the driver would then leave at the wrong rate. So closing waits,
// bounded, until the driver's queue is empty and the last characters (the
// UART's own buffer) have had time to leave: 11 bit times each.
// Bytes the driver still holds for the line; nothing when it cannot tell.
std::optional<long> QueuedOutputBytes(const QSerialPort& port) {
#if defined(Q_OS_UNIX)
    int queued = 0;
    if (::ioctl(port.handle(), TIOCOUTQ, &queued) != 0) return std::nullopt;
    return queued;
#elif defined(Q_OS_WIN)
    COMSTAT status{};
    DWORD errors = 0;
    if (!ClearCommError(port.handle(), &errors, &status)) return std::nullopt;
    return static_cast<long>(status.cbOutQue);
#else
    Q_UNUSED(port);
    return std::nullopt;
#endif
}

void WaitUntilSent(const QSerialPort& port, int limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (std::optional<long> queued = QueuedOutputBytes(port);
         queued && *queued > 0 && std::chrono::steady_clock::now() < deadline; queued = QueuedOutputBytes(port)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    constexpr int kCharactersInFlight = 2;
    const qint32 baud = std::max<qint32>(port.baudRate(), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(kCharactersInFlight * 11 * 1'000'000LL / baud));
}

// A bare name ("ttyUSB0", "COM3") is the system's port of that name; a name
// with a folder in it is a path, taken from the current directory when
// relative (QSerialPort would look for "dir/tty" under /dev).
QString PortLocation(const QString& name) {
    if (!name.contains(QLatin1Char('/'))) return name;
    return QFileInfo(name).absoluteFilePath();
}

}  // namespace

CMSComm::CMSComm(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &CMSComm::OnReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CMSComm::OnError);
}

CMSComm::~CMSComm() {
    if (m_port.isOpen()) m_port.close();
}

void CMSComm::SetPortNameOverride(const QString& name) {
    m_portOverride = name;
}

QString CMSComm::DefaultPortName(short port) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString CMSComm::ResolvedPortName() const {
    if (!m_portOverride.isEmpty()) return PortLocation(m_portOverride);
    const QString fromEnvironment = qEnvironmentVariable("VOREL_PORT");
    if (!fromEnvironment.isEmpty()) return PortLocation(fromEnvironment);
    return DefaultPortName(m_commPort);
}

bool CMSComm::GetPortOpen() const {
    return m_port.isOpen();
}

bool CMSComm::SetPortOpen(bool open) {
    if (!open) {
        if (m_port.isOpen()) {
            // The last frame (the final ack) must reach the board before the close.
            if (m_port.error() == QSerialPort::NoError) {
                if (m_port.bytesToWrite() > 0) m_port.waitForBytesWritten(kDrainOnCloseMs);
                WaitUntilSent(m_port, kDrainOnCloseMs);
            }
            m_port.close();
        }
        m_input.clear();
        return true;
    }
    if (m_port.isOpen()) return true;
    m_port.setPortName(ResolvedPortName());
    m_port.clearError();
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastError = m_port.errorString();
        m_port.clearError();
        return false;
    }
    ++m_openCount;
    m_input.clear();
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void CMSComm::SetCommPort(short port) {
    m_commPort = port;
}

bool CMSComm::SetSettings(const std::string& settings) {
    const auto parsed = ParseLineSettings(settings);
    if (!parsed) {
        m_lastError = QStringLiteral("malformed line settings \"%1\"").arg(QString::fromStdString(settings));
        return false;
    }
    if (!m_port.isOpen()) {
        m_lastError = QStringLiteral("port not open");
        return false;
    }
    const bool ok = m_port.setBaudRate(static_cast<qint32>(parsed->baud)) &&
                    m_port.setParity(ToQt(parsed->parity)) &&
                    m_port.setDataBits(static_cast<QSerialPort::DataBits>(parsed->dataBits)) &&
                    m_port.setStopBits(ToQt(parsed->stopBits));
    if (!ok) m_lastError = m_port.errorString();
    return ok;
}

void CMSComm::SetInputMode(long /*mode*/) {
    // Input always comes as raw bytes; every byte value passes unchanged.
}

void CMSComm::SetRThreshold(short threshold) {
    m_rThreshold = threshold;
    // Bytes may already wait: readyRead would not say so again.
    ScheduleThresholdCheck();
}

void CMSComm::SetInputLen(short length) {
    m_inputLen = length;
}

bool CMSComm::SetBreak(bool on) {
    if (!m_port.isOpen()) {
        m_lastError = QStringLiteral("port not open");
        return false;
    }
    if (!m_port.setBreakEnabled(on)) {
        m_lastError = m_port.errorString();
        return false;
    }
    return true;
}

short CMSComm::GetCommEvent() const {
    return m_commEvent;
}

std::vector<std::uint8_t> CMSComm::GetInput(std::size_t maxBytes) {
    OnReadyRead();  // take what the port holds but has not announced yet
    std::size_t count = std::min(m_input.size(), maxBytes);
    if (m_inputLen > 0) count = std::min<std::size_t>(count, static_cast<std::size_t>(m_inputLen));
    std::vector<std::uint8_t> taken(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(count));
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(count));
    if (!m_input.empty()) ScheduleThresholdCheck();
    return taken;
}

bool CMSComm::SetOutput(std::span<const std::uint8_t> bytes) {
    if (!m_port.isOpen()) {
        m_lastError = QStringLiteral("port not open");
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (m_port.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        m_lastError = m_port.errorString();
        return false;
    }
    m_port.flush();
    return true;
}

bool CMSComm::SendBytes(std::span<const std::uint8_t> bytes) {
    return SetOutput(bytes);
}

std::size_t CMSComm::ReadInput(std::span<std::uint8_t> buffer) {
    const auto taken = GetInput(buffer.size());
    std::copy(taken.begin(), taken.end(), buffer.begin());
    return taken.size();
}

bool CMSComm::IsPseudoTerminal() const {
#ifdef Q_OS_LINUX
    // The slave sides of Unix 98 pseudo-terminals have majors 136 to 143.
    constexpr unsigned kFirstPtyMajor = 136;
    constexpr unsigned kLastPtyMajor = 143;
    struct stat status {};
    if (!m_port.isOpen() || ::fstat(m_port.handle(), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    const unsigned deviceMajor = major(status.st_rdev);
    return deviceMajor >= kFirstPtyMajor && deviceMajor <= kLastPtyMajor;
#else
    return false;
#endif
}

std::string CMSComm::PortName() const {
    return ResolvedPortName().toStdString();
}

std::string CMSComm::LastError() const {
    return m_lastError.toStdString();
}

void CMSComm::OnReadyRead() {
    if (!m_port.isOpen()) return;
    const QByteArray arrived = m_port.readAll();
    if (arrived.isEmpty()) return;
    m_input.insert(m_input.end(), arrived.begin(), arrived.end());
    ScheduleThresholdCheck();
}

void CMSComm::OnError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
    if (!m_port.isOpen()) return;
    m_lastError = ErrorKind(error) + QStringLiteral(" (") + m_port.errorString() + QLatin1Char(')');
    // Raised later, from the event loop, like every notification, and only
    // while the port that failed is still the one open.
    QMetaObject::invokeMethod(
        this,
        [this, openCount = m_openCount] {
            if (m_port.isOpen() && openCount == m_openCount) Raise(kCommEventError);
        },
        Qt::QueuedConnection);
}

void CMSComm::ScheduleThresholdCheck() {
    if (m_checkPending) return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &CMSComm::CheckThreshold, Qt::QueuedConnection);
}

void CMSComm::CheckThreshold() {
    m_checkPending = false;
    if (!m_port.isOpen() || m_rThreshold <= 0) return;
    if (m_input.size() >= static_cast<std::size_t>(m_rThreshold)) Raise(kCommEventReceive);
}

void CMSComm::Raise(short code) {
    m_commEvent = code;
    emit OnComm();
}

}  // namespace vorel
