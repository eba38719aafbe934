#pragma once

#include "platform/line_settings.h"
#include "receive_queue.h"
#include "serial_link.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorel {

// The serial communications control on QSerialPort. Bytes that arrive are
// kept until read; a notification (OnComm, code 2) is raised on the owner's
// thread whenever at least RThreshold bytes wait: after an arrival, after the
// threshold is set, and after a read that left enough behind. Port failures
// raise OnComm with kCommEventError. Notifications are always queued, never
// raised from inside an operation of the caller.
class CMSComm : public QObject, public ISerialLink {
    Q_OBJECT
public:
    explicit CMSComm(QObject* parent = nullptr);
    ~CMSComm() override;

    // The device port 1 stands for: `name` if not empty, else $VOREL_PORT,
    // else the system's first port ("COM1" on Windows, "/dev/ttyS0" elsewhere).
    void SetPortNameOverride(const QString& name);
    static QString DefaultPortName(short port);

    bool GetPortOpen() const override;
    bool SetPortOpen(bool open) override;
    void SetCommPort(short port) override;
    bool SetSettings(const std::string& settings) override;
    void SetInputMode(long mode) override;
    void SetRThreshold(short threshold) override;
    void SetInputLen(short length) override;
    bool SetBreak(bool on) override;
    short GetCommEvent() const override;

    // Input: takes the waiting bytes (InputLen of them, or all when 0), at most `maxBytes`.
    std::vector<std::uint8_t> GetInput(std::size_t maxBytes);
    // Output: queues the bytes and pushes them to the device at once.
    bool SetOutput(std::span<const std::uint8_t> bytes);

    bool SendBytes(std::span<const std::uint8_t> bytes) override;
    std::size_t ReadInput(std::span<std::uint8_t> buffer) override;

    bool IsPseudoTerminal() const override;
    std::string PortName() const override;
    std::string LastError() const override;

signals:
    void OnComm();

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void ScheduleThresholdCheck();
    void CheckThreshold();
    void Raise(short code);
    QString ResolvedPortName() const;

    QSerialPort m_port;
    QString m_portOverride;
    short m_commPort = 1;
    short m_commEvent = 0;
    bool m_checkPending = false;
    // Counts the opens, so a failure queued for one open is not raised on the next.
    std::uint64_t m_openCount = 0;
    ReceiveQueue m_input;
    QString m_lastError;
};

}  // namespace vorel
