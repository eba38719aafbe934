#include "download_protocol.h"

#include "download_frames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorel {
namespace {

// Texts the download shows, as the user sees them.
constexpr const char* kTextSelectConversion = "请先选择转换操作！";
constexpr const char* kTextRestartBoard = "请重启设备！";
constexpr const char* kTextCannotOpen = "cannot open serial port";
constexpr const char* kTextNoRate = "无法建立正常的串行通讯，下载失败！";
constexpr const char* kTextLoadFailed = "HEX文件转换过程中出现错误";
constexpr const char* kTextDownloading = "下载中...";
constexpr const char* kTextLinkTrouble = "通讯有问题!";
constexpr const char* kTextSumMismatch = "下载的数据校验出错！确定后继续校验！";
constexpr const char* kTextCompleted = "成功完成!";
// The board has taken every block, but not every block was verified: the
// program on the board cannot be trusted.
constexpr const char* kTextVerifyFailed = "下载的数据校验出错！请重新下载！";
constexpr const char* kTextAllDone = "成功完成所有操作，请检查!";
constexpr const char* kTextTimedOut = "通讯超时退出！";

// What to do after a serial failure, below the text that names it.
constexpr const char* kAdviceCannotOpen = "请确认串口存在、没有被其他程序占用，并有使用它的权限。";
constexpr const char* kAdviceLinkLost = "请检查连线和设备电源，重启设备后重新下载。";
constexpr const char* kAdvicePortRefused = "这个串口不能用于下载，请换一个串口。";

// Periods of timer 1, in milliseconds.
constexpr unsigned kWaitForBoardMs = 10000;
constexpr unsigned kReplyTimeoutMs = 1000;
constexpr unsigned kWakeUpPauseMs = 36;
constexpr unsigned kRejectPauseMs = 30;

constexpr short kPortOne = 1;
constexpr std::uint32_t kLastRateRow = kRateTable.size() - 1;

enum class Notice { None, Hint, Message };

// How each end of a running download leaves the line and what it shows.
struct EndRule {
    DownloadEnd end;
    bool breakOff;     // the break is taken off first; the other ends find it off since the wake-up
    Notice notice;
    const char* text;  // nullptr: the text the end is given
};

constexpr std::array kEndRules{
    EndRule{DownloadEnd::Completed, false, Notice::Hint, kTextCompleted},
    EndRule{DownloadEnd::VerifyFailed, false, Notice::Hint, kTextVerifyFailed},
    EndRule{DownloadEnd::TimedOut, true, Notice::Hint, kTextTimedOut},
    EndRule{DownloadEnd::NoRate, false, Notice::Message, kTextNoRate},
    EndRule{DownloadEnd::ImageLoadFailed, true, Notice::Message, kTextLoadFailed},
    EndRule{DownloadEnd::ImageTooLarge, true, Notice::Message, nullptr},
    EndRule{DownloadEnd::SerialError, true, Notice::Message, nullptr},
    EndRule{DownloadEnd::Cancelled, true, Notice::None, nullptr},
};

const EndRule& RuleFor(DownloadEnd end) {
    return *std::find_if(kEndRules.begin(), kEndRules.end(), [end](const EndRule& rule) { return rule.end == end; });
}

}  // namespace

CDownloadProtocol::CDownloadProtocol(ISerialLink& comm, IDownloadTimer& timer, IDownloadHost& host)
    : m_comm(comm), m_timer(timer), m_host(host) {}

void CDownloadProtocol::StartDownload() {
    if (m_host.CFilePath().empty()) {
        m_host.ShowMessage(kTextSelectConversion);
        m_host.DownloadEnded(DownloadEnd::NotStarted);
        return;
    }
    ++m_session;
    if (m_comm.GetPortOpen()) m_comm.SetPortOpen(false);
    m_host.SetHint(kTextRestartBoard);
    m_comm.SetCommPort(kPortOne);
    // A download this start replaces has lost its port with either failure:
    // its timer must not tick on into a time-out or a probe on the closed
    // port, and its image is of no further use.
    if (m_comm.GetPortOpen()) {
        Ended(DownloadEnd::SerialError, kTextCannotOpen);
        return;
    }
    if (!m_comm.SetPortOpen(true)) {
        Ended(DownloadEnd::SerialError, std::string(kTextCannotOpen) + " " + m_comm.PortName() + ": " +
                                            m_comm.LastError() + "\n" + kAdviceCannotOpen);
        return;
    }
    m_timer.Set(kWaitForBoardMs);
    if (!Settings(RateSettings(kRateTable[0].baud))) return;
    m_comm.SetInputMode(kInputModeBinary);
    m_comm.SetRThreshold(2);
    m_comm.SetInputLen(0);
    std::array<std::uint8_t, kReceiveBufferSize> stale{};
    while (m_comm.ReadInput(stale) != 0) {
    }
    if (!Break(true)) return;
    m_state = kStateWakeUp;
    m_retryCount = 0;
    m_syncSeen = false;
}

void CDownloadProtocol::OnCommEvent() {
    const short code = m_comm.GetCommEvent();
    if (code == kCommEventError) {
        // Only a download in progress holds the port open.
        if (m_comm.GetPortOpen()) FailSerial("串口 " + m_comm.PortName() + " 出错：" + m_comm.LastError() + "。\n" + kAdviceLinkLost);
        return;
    }
    if (code != kCommEventReceive) return;

    m_timer.Set(kReplyTimeoutMs);
    // The next reply belongs to the block after the one still being judged:
    // it is read once that one is answered, when the new threshold lets the
    // link notify again.
    if (m_state == kStateVerify && m_replyOnHold) return;
    std::array<std::uint8_t, kReceiveBufferSize> buffer{};
    const std::size_t count = m_comm.ReadInput(buffer);
    if (count == 0) return;
    const std::span<const std::uint8_t> bytes(buffer.data(), std::min(count, buffer.size()));

    switch (m_state) {
        case kStateWakeUp: OnWakeUp(bytes); break;
        case kStateSyncWait: OnSyncReply(bytes); break;
        case kStateReadyWait: OnReady(bytes); break;
        case kStateBlockSend: OnBlockRequest(bytes); break;
        case kStateVerify: OnVerifyReply(bytes); break;
        case kStateFinished: OnFinishedEvent(); break;
        default: break;  // a pause or no download: the bytes are dropped
    }
}

void CDownloadProtocol::OnTimer(unsigned timerId) {
    if (timerId != kDownloadTimerId) return;
    if (m_state >= kPause) EndPause();
    else Ended(DownloadEnd::TimedOut);
}

void CDownloadProtocol::Cancel() {
    // Every end closes the port, so an open port means a download runs.
    if (m_comm.GetPortOpen()) Ended(DownloadEnd::Cancelled);
}

void CDownloadProtocol::OnWakeUp(std::span<const std::uint8_t> bytes) {
    if (!Break(false)) return;
    m_timer.Set(kWakeUpPauseMs);
    m_state = kStateWakeUpPause;
    // Nine wake-up bytes count as the sync reply of the first rate.
    OnSyncReply(bytes);
}

void CDownloadProtocol::OnSyncReply(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kSyncReplySize) return;
    const SyncReply expected = BuildSyncReply(kRateTable[m_retryCount]);
    const bool fullMatch = std::equal(expected.begin(), expected.end(), bytes.begin());

    // A rate is accepted on the second full match only; this test comes
    // before the limit, so a second match at the last row still counts.
    if (fullMatch && m_syncSeen) {
        if (!Send(kAcceptReply)) return;
        m_comm.SetInputLen(0);
        m_comm.SetRThreshold(1);
        m_state = kStateReadyWait;
        return;
    }
    if (m_retryCount >= kLastRateRow) {
        Ended(DownloadEnd::NoRate);
        return;
    }
    ++m_retryCount;
    if (!Send(kRejectReply)) return;
    m_timer.Set(kRejectPauseMs);
    m_state = kStateRejectPause;
    if (fullMatch) m_syncSeen = true;
}

void CDownloadProtocol::EndPause() {
    m_comm.SetInputLen(0);
    if (!Settings(RateSettings(kRateTable[m_retryCount].baud))) return;
    m_comm.SetRThreshold(kSyncReplySize);
    if (!Send(std::array{kSyncProbe})) return;
    m_timer.Set(kReplyTimeoutMs);
    m_state = kStateSyncWait;
}

void CDownloadProtocol::OnReady(std::span<const std::uint8_t> bytes) {
    if (bytes[0] != kReadyByte) return;

    const std::uint64_t session = m_session;
    std::vector<std::uint8_t> image = m_host.LoadHexImage();
    // The loader's message box may have let timer 1 end this download.
    if (session != m_session) return;

    if (image.empty()) {
        Ended(DownloadEnd::ImageLoadFailed);
        return;
    }
    if (image.size() > kMaxDownloadImageSize) {
        Ended(DownloadEnd::ImageTooLarge, "程序映像共 " + std::to_string(image.size()) + " 字节，超过可下载的 " +
                                              std::to_string(kMaxDownloadImageSize) + " 字节，下载取消！");
        return;
    }
    m_imageSize = static_cast<std::uint32_t>(image.size());
    m_image = std::move(image);

    m_comm.SetRThreshold(1);
    if (!Send(BuildImageHeader(m_imageSize))) return;
    m_sendOffset = 0;
    m_comm.SetInputLen(0);
    m_state = kStateBlockSend;
    m_host.ReportProgress(0, 0, BlockCount(m_imageSize));
}

void CDownloadProtocol::OnBlockRequest(std::span<const std::uint8_t> bytes) {
    m_host.SetHint(kTextDownloading);
    if (bytes[0] != kReadyByte) return;

    const std::uint32_t begin = m_sendOffset;
    const std::uint32_t length = std::min<std::uint32_t>(kBlockSize, m_imageSize - begin);
    m_sendOffset += length;
    const std::uint32_t blocksSent = BlockCount(m_sendOffset);
    if (m_sendOffset >= m_imageSize) {
        m_sendOffset = 0;
        m_blocksFailed = 0;
        m_state = kStateVerify;
        m_comm.SetRThreshold(kVerifyReplySize + 1);
    }
    if (!Send(std::span<const std::uint8_t>(m_image).subspan(begin, length))) return;
    m_host.ReportProgress(blocksSent, 0, BlockCount(m_imageSize));
}

void CDownloadProtocol::OnVerifyReply(std::span<const std::uint8_t> bytes) {
    // The first reply has one byte in front, whatever its value.
    const std::size_t skip = m_sendOffset == 0 ? 1 : 0;
    // A shorter delivery cannot hold a reply; like any other bytes that do
    // not fit, it is dropped and timer 1 decides what follows.
    if (bytes.size() < kVerifyReplySize + skip) return;
    const auto reply = bytes.subspan(skip);
    const std::uint16_t sum = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    const std::uint16_t check = static_cast<std::uint16_t>(reply[2] << 8 | reply[3]);

    const bool garbled = (sum | check) != 0xFFFF;
    if (garbled && !ShowMessageAndContinue(kTextLinkTrouble)) return;

    std::uint16_t total = 0;
    const std::uint32_t end = std::min<std::uint32_t>(m_sendOffset + kBlockSize, m_imageSize);
    for (; m_sendOffset < end; ++m_sendOffset) total = static_cast<std::uint16_t>(total + m_image[m_sendOffset]);

    if (sum != total && !ShowMessageAndContinue(kTextSumMismatch)) return;
    if (garbled || sum != total) ++m_blocksFailed;

    if (!Send(std::array{kVerifyAck})) return;
    m_comm.SetRThreshold(kVerifyReplySize);
    const std::uint32_t blockCount = BlockCount(m_imageSize);
    m_host.ReportProgress(blockCount, BlockCount(m_sendOffset), blockCount);
    if (m_sendOffset >= m_imageSize) {
        m_state = kStateFinished;
        Ended(m_blocksFailed == 0 ? DownloadEnd::Completed : DownloadEnd::VerifyFailed);
    }
}

// The download has ended already: this only puts right what a notification
// after the close finds.
void CDownloadProtocol::OnFinishedEvent() {
    CloseDownload(false);
    m_host.ShowMessage(kTextAllDone);
}

bool CDownloadProtocol::Send(std::span<const std::uint8_t> bytes) {
    if (m_comm.SendBytes(bytes)) return true;
    FailSerial("串口 " + m_comm.PortName() + " 发送失败：" + m_comm.LastError() + "。\n" + kAdviceLinkLost);
    return false;
}

bool CDownloadProtocol::Settings(const std::string& settings) {
    if (m_comm.SetSettings(settings)) return true;
    FailSerial("串口 " + m_comm.PortName() + " 不接受设置 " + settings + "：" + m_comm.LastError() + "。\n" +
               kAdvicePortRefused);
    return false;
}

bool CDownloadProtocol::Break(bool on) {
    if (m_comm.SetBreak(on)) return true;
    FailSerial("串口 " + m_comm.PortName() + " 无法发出唤醒用的断开信号：" + m_comm.LastError() + "。\n" +
               kAdvicePortRefused);
    return false;
}

void CDownloadProtocol::FailSerial(const std::string& what) { Ended(DownloadEnd::SerialError, what); }

bool CDownloadProtocol::ShowMessageAndContinue(const std::string& text) {
    const std::uint64_t session = m_session;
    const bool held = std::exchange(m_replyOnHold, true);
    m_host.ShowMessage(text);
    m_replyOnHold = held;
    return session == m_session && HoldsImage() && m_comm.GetPortOpen();
}

void CDownloadProtocol::Ended(DownloadEnd end, const std::string& text) {
    const EndRule& rule = RuleFor(end);
    CloseDownload(rule.breakOff);
    const std::string shown = rule.text != nullptr ? rule.text : text;
    if (rule.notice == Notice::Hint) m_host.SetHint(shown);
    if (rule.notice == Notice::Message) m_host.ShowMessage(shown);
    m_host.DownloadEnded(end);
}

void CDownloadProtocol::CloseDownload(bool breakOff) {
    if (m_comm.GetPortOpen()) {
        if (breakOff) m_comm.SetBreak(false);
        m_comm.SetPortOpen(false);
    }
    m_timer.Kill();
    std::vector<std::uint8_t>().swap(m_image);
    // A handler resumed after a message box sees that its download is gone.
    ++m_session;
}

}  // namespace vorel
