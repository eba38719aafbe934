#pragma once

#include "download_frames.h"
#include "download_protocol.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vorel::test {

std::string Hex(std::span<const std::uint8_t> bytes);

// Everything the protocol does to the link, timer 1 and the user, in order.
using Trace = std::vector<std::string>;

// A serial link that records every operation and hands out bytes the test delivers.
class FakeLink : public ISerialLink {
public:
    explicit FakeLink(Trace& trace) : m_trace(trace) {}

    void Deliver(std::span<const std::uint8_t> bytes);
    void RaiseError(const std::string& reason);
    std::size_t Pending() const { return m_pending.size(); }

    bool failOpen = false;
    bool reportOpenAfterClose = false;
    int sendsBeforeRefusal = -1;  // -1: never refuse
    std::vector<std::vector<std::uint8_t>> frames;  // every send that went out, in order

    bool GetPortOpen() const override { return m_open; }
    bool SetPortOpen(bool open) override;
    void SetCommPort(short port) override;
    bool SetSettings(const std::string& settings) override;
    void SetInputMode(long mode) override;
    void SetRThreshold(short threshold) override;
    void SetInputLen(short length) override;
    bool SetBreak(bool on) override;
    short GetCommEvent() const override { return m_event; }
    bool SendBytes(std::span<const std::uint8_t> bytes) override;
    std::size_t ReadInput(std::span<std::uint8_t> buffer) override;
    std::string PortName() const override { return "/dev/ttyFAKE"; }
    std::string LastError() const override { return m_lastError; }

private:
    Trace& m_trace;
    bool m_open = false;
    short m_event = 0;
    std::deque<std::uint8_t> m_pending;
    std::string m_lastError;
};

class FakeTimer : public IDownloadTimer {
public:
    explicit FakeTimer(Trace& trace) : m_trace(trace) {}
    void Set(unsigned milliseconds) override;
    void Kill() override;
    unsigned period = 0;  // 0: stopped

private:
    Trace& m_trace;
};

class FakeHost : public IDownloadHost {
public:
    explicit FakeHost(Trace& trace) : m_trace(trace) {}

    std::string cFilePath = "lamp.C";
    std::vector<std::uint8_t> image;
    // Runs while a message box would be open (the event loop keeps going).
    std::function<void()> duringMessage;
    std::function<void()> duringLoad;
    std::vector<DownloadEnd> ends;

    std::string CFilePath() const override { return cFilePath; }
    void SetHint(const std::string& text) override { m_trace.push_back("hint " + text); }
    void ShowMessage(const std::string& text) override;
    std::vector<std::uint8_t> LoadHexImage() override;
    void DownloadEnded(DownloadEnd end) override { ends.push_back(end); }

private:
    Trace& m_trace;
};

// A protocol wired to fakes that share one trace.
struct DownloadRig {
    Trace trace;
    FakeLink link{trace};
    FakeTimer timer{trace};
    FakeHost host{trace};
    CDownloadProtocol protocol{link, timer, host};
};

// The sum S and check word C the board returns for block `block`.
std::vector<std::uint8_t> VerifyReply(const std::vector<std::uint8_t>& image, std::size_t block,
                                      std::uint16_t checkXor = 0xFFFF);

// An image whose bytes differ from block to block.
std::vector<std::uint8_t> PatternImage(std::size_t size);

}  // namespace vorel::test
