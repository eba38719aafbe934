#pragma once

#include "serial_link.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorel {

// The download owns window timer 1 alone.
inline constexpr unsigned kDownloadTimerId = 1;

// Timer 1: watchdog and pacing clock of the download. Set replaces any
// period still running; every tick calls CDownloadProtocol::OnTimer(1).
class IDownloadTimer {
public:
    virtual ~IDownloadTimer() = default;
    virtual void Set(unsigned milliseconds) = 0;
    virtual void Kill() = 0;
};

// How a download ended.
enum class DownloadEnd {
    Completed,        // every block verified
    VerifyFailed,     // every block answered, but a reply or a block sum was wrong
    TimedOut,         // timer 1 ran out in states 0 to 4
    NoRate,           // no rate accepted after nine sync replies
    ImageLoadFailed,  // LoadHexImage gave nothing
    ImageTooLarge,    // the header cannot describe the image
    SerialError,      // the port could not be opened or failed on the way
    NotStarted,       // no converted file to download
    Cancelled,        // the user broke off the download
};

// What the download needs from its user interface.
class IDownloadHost {
public:
    virtual ~IDownloadHost() = default;
    // Path of the generated C file; empty when nothing has been converted.
    virtual std::string CFilePath() const = 0;
    virtual void SetHint(const std::string& text) = 0;
    // A modal message with an OK button. It may keep the event loop running,
    // so timer ticks and notifications can reach the protocol before it returns.
    virtual void ShowMessage(const std::string& text) = 0;
    // The image of the HEX file beside the C file; empty on failure, after
    // the loader's own message.
    virtual std::vector<std::uint8_t> LoadHexImage() = 0;
    // Progress of the blocks sent and verified, out of `blockCount`.
    virtual void ReportProgress(std::uint32_t /*blocksSent*/, std::uint32_t /*blocksVerified*/,
                                std::uint32_t /*blockCount*/) {}
    // Called once when a download has ended, after its hint or message.
    virtual void DownloadEnded(DownloadEnd /*end*/) {}
};

// The download state machine: wake-up, rate negotiation, header, blocks and
// verification. Everything runs on the caller's thread, driven by the link's
// notifications (OnCommEvent) and the ticks of timer 1 (OnTimer).
class CDownloadProtocol {
public:
    // Values of m_state.
    static constexpr int kStateWakeUp = 0;
    static constexpr int kStateSyncWait = 1;
    static constexpr int kStateReadyWait = 2;
    static constexpr int kStateBlockSend = 3;
    static constexpr int kStateVerify = 4;
    static constexpr int kStateFinished = 10;
    // This value and every one above it: a rate switch is pending, and the
    // next tick of timer 1 sends the next probe. A pause is numbered after the
    // state it interrupts.
    static constexpr int kPause = 100;
    static constexpr int kStateWakeUpPause = kPause + kStateWakeUp;
    static constexpr int kStateRejectPause = kPause + kStateSyncWait;

    // Bytes one receive event takes from the link.
    static constexpr std::size_t kReceiveBufferSize = 500;

    CDownloadProtocol(ISerialLink& comm, IDownloadTimer& timer, IDownloadHost& host);

    void StartDownload();
    void OnCommEvent();
    void OnTimer(unsigned timerId);
    // Breaks off a running download: break off, port closed, timer stopped,
    // image released. Nothing happens when no download runs.
    void Cancel();

    int State() const { return m_state; }
    std::uint32_t RetryCount() const { return m_retryCount; }
    bool SyncSeen() const { return m_syncSeen; }
    std::uint32_t SendOffset() const { return m_sendOffset; }
    std::uint32_t ImageSize() const { return m_imageSize; }
    bool HoldsImage() const { return !m_image.empty(); }

private:
    void OnWakeUp(std::span<const std::uint8_t> bytes);
    void OnSyncReply(std::span<const std::uint8_t> bytes);
    void OnReady(std::span<const std::uint8_t> bytes);
    void OnBlockRequest(std::span<const std::uint8_t> bytes);
    void OnVerifyReply(std::span<const std::uint8_t> bytes);
    void OnFinishedEvent();
    void EndPause();

    // Serial operations that can fail; on failure the download is ended.
    bool Send(std::span<const std::uint8_t> bytes);
    bool Settings(const std::string& settings);
    bool Break(bool on);
    void FailSerial(const std::string& what);

    // A message box may let a tick end this download (or a new one start);
    // returns true when the caller's download is still the running one.
    // Verification replies that arrive meanwhile wait in the link.
    bool ShowMessageAndContinue(const std::string& text);
    // Every end of a download: the port closed (the break taken off first
    // where it may still be on), timer 1 stopped, the image released; then
    // the hint or message of `end` (`text` where it has none of its own) and
    // the host told.
    void Ended(DownloadEnd end, const std::string& text = {});
    void CloseDownload(bool breakOff);

    ISerialLink& m_comm;
    IDownloadTimer& m_timer;
    IDownloadHost& m_host;

    int m_state = kStateWakeUp;
    std::uint32_t m_retryCount = 0;
    bool m_syncSeen = false;
    std::uint32_t m_sendOffset = 0;
    std::uint32_t m_imageSize = 0;
    std::vector<std::uint8_t> m_image;  // empty once released
    // Bumped by every start and every end, so a handler resumed after a
    // message box can tell that its download is gone.
    std::uint64_t m_session = 0;
    // A verification reply is being judged while a message box is open.
    bool m_replyOnHold = false;
    // Blocks of this download whose reply was garbled or whose sum differed.
    std::uint32_t m_blocksFailed = 0;
};

}  // namespace vorel
