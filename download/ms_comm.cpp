#include "ms_comm.h"

#include "platform/serial_port.h"
#include "serial_port_link.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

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

// How long closing waits for what Qt still holds for the port.
constexpr int kDrainOnCloseMs = 200;

std::intptr_t NativeHandle(const QSerialPort& port) {
#ifdef Q_OS_WIN
    return reinterpret_cast<std::intptr_t>(port.handle());
#else
    return static_cast<std::intptr_t>(port.handle());
#endif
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
    return QString::fromStdString(DefaultSerialPortName(port));
}

QString CMSComm::ResolvedPortName() const {
    return PortLocation(QString::fromStdString(ResolvePortName(m_portOverride.toStdString(), m_commPort)));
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
                WaitUntilSent(NativeHandle(m_port), static_cast<std::uint32_t>(std::max<qint32>(m_port.baudRate(), 1)));
            }
            m_port.close();
        }
        m_input.Clear();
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
    m_input.Clear();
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
    m_input.SetThreshold(threshold);
    // Bytes may already wait: readyRead would not say so again.
    ScheduleThresholdCheck();
}

void CMSComm::SetInputLen(short length) {
    m_input.SetInputLen(length);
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
    std::vector<std::uint8_t> taken(maxBytes);
    taken.resize(ReadInput(taken));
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
    OnReadyRead();  // take what the port holds but has not announced yet
    const std::size_t count = m_input.Take(buffer);
    if (!m_input.Empty()) ScheduleThresholdCheck();
    return count;
}

bool CMSComm::IsPseudoTerminal() const {
    return m_port.isOpen() && vorel::IsPseudoTerminal(NativeHandle(m_port));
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
    m_input.Add(std::span(reinterpret_cast<const std::uint8_t*>(arrived.constData()), static_cast<std::size_t>(arrived.size())));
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
    if (m_port.isOpen() && m_input.ThresholdReached()) Raise(kCommEventReceive);
}

void CMSComm::Raise(short code) {
    m_commEvent = code;
    emit OnComm();
}

}  // namespace vorel
