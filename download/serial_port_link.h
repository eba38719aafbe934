#pragma once

#include "event_loop.h"
#include "receive_queue.h"
#include "serial_link.h"
#include "platform/serial_port.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vorel {

// The serial link of the download on the platform's serial port, in an
// event loop of our own. Bytes that arrive are kept until read; a
// notification (code 2) is raised whenever at least RThreshold bytes wait:
// after an arrival, after the threshold is set, and after a read that left
// enough behind. A port that fails raises kCommEventError once. Like every
// notification it is queued on the loop, never raised from inside an
// operation of the caller.
class SerialPortLink : public ISerialLink {
public:
    // `portName` chooses the device for every port number when not empty;
    // else $VOREL_PORT, else the system's port of SetCommPort's number.
    SerialPortLink(EventLoop& loop, std::string portName);
    ~SerialPortLink() override { m_loop.SetWait(nullptr); }
    SerialPortLink(const SerialPortLink&) = delete;
    SerialPortLink& operator=(const SerialPortLink&) = delete;

    // Called on every notification; GetCommEvent() says which.
    void SetOnComm(std::function<void()> onComm) { m_onComm = std::move(onComm); }

    bool GetPortOpen() const override { return m_port.IsOpen(); }
    bool SetPortOpen(bool open) override;
    void SetCommPort(short port) override { m_commPort = port; }
    bool SetSettings(const std::string& settings) override;
    void SetInputMode(long /*mode*/) override {}  // input always comes as raw bytes
    void SetRThreshold(short threshold) override;
    void SetInputLen(short length) override { m_input.SetInputLen(length); }
    bool SetBreak(bool on) override;
    short GetCommEvent() const override { return m_commEvent; }
    bool SendBytes(std::span<const std::uint8_t> bytes) override;
    std::size_t ReadInput(std::span<std::uint8_t> buffer) override;
    bool IsPseudoTerminal() const override { return m_port.DropsParity(); }
    std::string PortName() const override;
    std::string LastError() const override { return m_lastError; }

private:
    // The loop's wait: input that arrives within `wait` is taken.
    void WaitForInput(std::chrono::milliseconds wait);
    void ScheduleThresholdCheck();
    void Raise(short code);

    EventLoop& m_loop;
    SerialPort m_port;
    std::string m_portOverride;
    std::function<void()> m_onComm;
    short m_commPort = 1;
    short m_commEvent = 0;
    bool m_checkPending = false;
    bool m_failed = false;
    // Counts the opens, so a failure queued for one open is not raised on the next.
    std::uint64_t m_openCount = 0;
    ReceiveQueue m_input;
    std::string m_lastError;
};

// The device a port choice resolves to: `name` when not empty, else
// $VOREL_PORT, else the system's port `port`. A name with a folder in it is
// a path (relative ones from the current folder).
std::string ResolvePortName(const std::string& name, short port = 1);

}  // namespace vorel
