#pragma once

#include "download_protocol.h"
#include "event_loop.h"
#include "serial_port_link.h"
#include "stc_board_map.h"
#include "stc_isp_protocol.h"

#include <chrono>
#include <optional>
#include <string>

namespace vorel {

// Runs one download outside a dialog: the protocol on the serial port and
// timer 1, inside an event loop of its own, until the download ends. The
// user's host gets every hint, message and progress report.
class DownloadRunner : private IDownloadHost {
public:
    // `portName` chooses the device for port 1 (empty: $VOREL_PORT or the system's first port);
    // `method` the board's loader or the STC chip's ROM bootloader, with `stc` for the latter.
    DownloadRunner(IDownloadHost& user, const std::string& portName, DownloadMethod method = DownloadMethod::Loader,
                   StcIspOptions stc = {});

    // The loop the download runs in, for the caller's own timers and calls.
    EventLoop& Loop() { return m_loop; }

    // Starts the download and returns when it has ended. A non-zero `guard`
    // cancels it after that long (timer 1 bounds every step anyway).
    DownloadEnd Run(std::chrono::milliseconds guard = std::chrono::milliseconds::zero());
    // Breaks off the running download (from a timer of the loop).
    void Cancel();

private:
    // Timer 1 on a timer of the loop.
    class Timer1 : public IDownloadTimer {
    public:
        Timer1(EventLoop& loop, std::function<void()> onTick) : m_timer(loop, std::move(onTick)) {}
        void Set(unsigned milliseconds) override { m_timer.Start(std::chrono::milliseconds(milliseconds)); }
        void Kill() override { m_timer.Stop(); }

    private:
        LoopTimer m_timer;
    };

    std::string CFilePath() const override { return m_user.CFilePath(); }
    void SetHint(const std::string& text) override { m_user.SetHint(text); }
    void ShowMessage(const std::string& text) override { m_user.ShowMessage(text); }
    std::vector<std::uint8_t> LoadHexImage() override { return m_user.LoadHexImage(); }
    void ReportProgress(std::uint32_t sent, std::uint32_t verified, std::uint32_t count) override {
        m_user.ReportProgress(sent, verified, count);
    }
    void DownloadEnded(DownloadEnd end) override;

    IDownloadHost& m_user;
    EventLoop m_loop;
    SerialPortLink m_comm;
    Timer1 m_timer;
    DownloadMethod m_method;
    CDownloadProtocol m_protocol;
    CStcIspProtocol m_stc;
    std::optional<DownloadEnd> m_end;
};

}  // namespace vorel
