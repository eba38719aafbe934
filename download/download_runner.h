#pragma once

#include "download_protocol.h"
#include "ms_comm.h"
#include "qt_download_timer.h"
#include "stc_board_map.h"
#include "stc_isp_protocol.h"

#include <QEventLoop>
#include <QString>

#include <chrono>
#include <optional>

namespace vorel {

// Runs one download outside a dialog: the protocol on CMSComm and timer 1,
// inside a local event loop, until the download ends. The user's host gets
// every hint, message and progress report.
class DownloadRunner : private IDownloadHost {
public:
    // `portName` chooses the device for port 1 (empty: $VOREL_PORT or the system's first port);
    // `method` the board's loader or the STC chip's ROM bootloader, with `stc` for the latter.
    DownloadRunner(IDownloadHost& user, const QString& portName, DownloadMethod method = DownloadMethod::Loader,
                   StcIspOptions stc = {});

    // Starts the download and returns when it has ended. A non-zero `guard`
    // cancels it after that long (timer 1 bounds every step anyway).
    DownloadEnd Run(std::chrono::milliseconds guard = std::chrono::milliseconds::zero());
    // Breaks off the running download (from a signal-safe poll or a button).
    void Cancel();

private:
    std::string CFilePath() const override { return m_user.CFilePath(); }
    void SetHint(const std::string& text) override { m_user.SetHint(text); }
    void ShowMessage(const std::string& text) override { m_user.ShowMessage(text); }
    std::vector<std::uint8_t> LoadHexImage() override { return m_user.LoadHexImage(); }
    void ReportProgress(std::uint32_t sent, std::uint32_t verified, std::uint32_t count) override {
        m_user.ReportProgress(sent, verified, count);
    }
    void DownloadEnded(DownloadEnd end) override;

    IDownloadHost& m_user;
    CMSComm m_comm;
    QtDownloadTimer m_timer;
    DownloadMethod m_method;
    CDownloadProtocol m_protocol;
    CStcIspProtocol m_stc;
    QEventLoop m_loop;
    std::optional<DownloadEnd> m_end;
};

}  // namespace vorel
