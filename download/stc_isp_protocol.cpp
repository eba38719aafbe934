#include "stc_isp_protocol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vorel {
namespace {

using namespace stc;

// Texts the download shows, as the user sees them.
constexpr const char* kTextSelectConversion = "请先选择转换操作！";
constexpr const char* kTextPowerOn = "请给设备重新上电！";
constexpr const char* kTextLoadFailed = "HEX文件转换过程中出现错误";
constexpr const char* kTextErasing = "擦除中...";
constexpr const char* kTextDownloading = "下载中...";
constexpr const char* kTextOptions = "写入选项...";
constexpr const char* kTextCompleted = "成功完成!";
constexpr const char* kTextTimedOut = "通讯超时退出！";
constexpr const char* kTextFailed = "下载失败！";
constexpr const char* kTextCannotOpen = "cannot open serial port";
// After the erase, a failure leaves no program worth running.
constexpr const char* kTextHalfWritten = "\n芯片中原来的程序已被擦除，新程序没有完整写入，请重新下载。";
constexpr const char* kAdviceCannotOpen = "请确认串口存在、没有被其他程序占用，并有使用它的权限。";
constexpr const char* kAdviceLinkLost = "请检查连线和设备电源，重新上电后重新下载。";
constexpr const char* kAdviceNoChip =
    "\n请检查：\n"
    "1. 同步期间给板子断电再上电（芯片只在上电时进入 ROM 中的下载程序）；\n"
    "2. 串口选得对（%s）；\n"
    "3. 适配器的 TXD 接芯片的 RXD（P3.0），适配器的 RXD 接芯片的 TXD（P3.1），两边的地相连；\n"
    "4. USB 串口适配器没有经 TXD/RXD 脚给芯片供电：断电后芯片若仍有电，就不会重新启动"
    "（可在适配器 TXD 上串一只 1 kΩ 电阻或二极管）。";

constexpr unsigned kMsPerSecond = 1000;
constexpr short kPortOne = 1;

struct StepText {
    Step step;
    const char* name;
};
constexpr StepText kStepNames[] = {
    {Step::Start, "速率握手"}, {Step::Test, "速率测试"},   {Step::Switch, "切换速率"},   {Step::Ping, "握手"},
    {Step::Trim1, "时钟校准"}, {Step::Trim2, "时钟校准"},  {Step::Prepare, "准备擦除"}, {Step::Erase, "擦除"},
    {Step::Write, "写入"},     {Step::Finish, "结束写入"}, {Step::Options, "写入选项"},  {Step::End, "退出下载"},
};

std::string Hex2(unsigned value, int digits = 2) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The measured clock of each challenge in a trim answer: 00, count, then a
// 16-bit count per challenge.
std::optional<std::vector<double>> TrimClocks(const std::vector<std::uint8_t>& payload, std::size_t expected,
                                              std::uint32_t baud) {
    if (payload.size() < 2 + 2 * expected || payload[1] != expected) return std::nullopt;
    std::vector<double> hz;
    for (std::size_t i = 0; i < expected; ++i)
        hz.push_back(TrimCountToHz(static_cast<std::uint16_t>(payload[2 + 2 * i] << 8 | payload[3 + 2 * i]), baud));
    return hz;
}

// The challenge among [first, first + count) whose clock is nearest `targetHz`.
std::size_t Nearest(const std::vector<double>& hz, std::size_t first, std::size_t count, double targetHz) {
    std::size_t best = first;
    for (std::size_t i = first; i < first + count; ++i)
        if (std::abs(hz[i] - targetHz) < std::abs(hz[best] - targetHz)) best = i;
    return best;
}

}  // namespace

CStcIspProtocol::CStcIspProtocol(ISerialLink& comm, IDownloadTimer& timer, IDownloadHost& host, StcIspOptions options)
    : m_comm(comm), m_timer(timer), m_host(host), m_options(std::move(options)) {}

void CStcIspProtocol::StartDownload() {
    if (m_host.CFilePath().empty()) {
        m_host.ShowMessage(kTextSelectConversion);
        m_host.DownloadEnded(DownloadEnd::NotStarted);
        return;
    }
    if (Running()) End(DownloadEnd::Cancelled, "");
    m_facts = {};
    m_rx.clear();
    m_erased = false;
    m_parityDropped = false;
    m_image = m_host.LoadHexImage();
    if (m_image.empty()) {
        m_host.ShowMessage(kTextLoadFailed);
        m_host.DownloadEnded(DownloadEnd::ImageLoadFailed);
        return;
    }
    const ChipModel* expected = FindChipByName(m_options.expectedChip);
    if (expected && m_image.size() > expected->flashBytes) {
        const std::size_t size = m_image.size();
        m_image.clear();
        m_host.ShowMessage("程序映像共 " + std::to_string(size) + " 字节，超过 " + expected->name + " 的 " +
                           std::to_string(expected->flashBytes) + " 字节闪存，下载取消！");
        m_host.DownloadEnded(DownloadEnd::ImageTooLarge);
        return;
    }

    m_comm.SetCommPort(kPortOne);
    if (!m_comm.SetPortOpen(true)) {
        m_image.clear();
        m_host.ShowMessage(std::string(kTextCannotOpen) + " " + m_comm.PortName() + ": " + m_comm.LastError() +
                           "\n" + kAdviceCannotOpen);
        m_host.DownloadEnded(DownloadEnd::SerialError);
        return;
    }
    m_phase = Phase::Sync;
    // The family's parity from the first pulse when the board map names the
    // chip; otherwise none until the status packet tells the family.
    m_evenParity = expected && TraitsOf(expected->family).evenParity;
    if (!SetLine(kHandshakeBaud)) return;
    m_comm.SetInputMode(kInputModeBinary);
    m_comm.SetInputLen(0);
    m_comm.SetRThreshold(1);
    std::array<std::uint8_t, 256> stale{};
    while (m_comm.ReadInput(stale) != 0) {
    }
    m_waitedMs = 0;
    m_host.SetHint(kTextPowerOn);
    m_timer.Set(kPulseMs);
    OnSyncTick();
}

void CStcIspProtocol::Cancel() {
    if (Running()) End(DownloadEnd::Cancelled, "");
}

void CStcIspProtocol::OnTimer(unsigned timerId) {
    if (timerId != kDownloadTimerId || !Running()) return;
    if (m_phase == Phase::Sync) {
        OnSyncTick();
        return;
    }
    const StepRow& row = StepsOf(m_facts.chip->family)[m_stepIndex];
    if (row.step == Step::Trim1 || row.step == Step::Trim2) {
        // The chip measures its clock against these pulses until it answers.
        m_waitedMs += kPulseMs;
        if (m_waitedMs < row.timeoutMs) {
            Send(std::array{kTrimPulse});
            return;
        }
    }
    Fail(DownloadEnd::TimedOut, "芯片在" + StepName() + "时没有应答。\n" + kAdviceLinkLost);
}

void CStcIspProtocol::OnSyncTick() {
    if (m_waitedMs >= m_options.powerOnWaitMs) {
        char advice[1024];
        std::snprintf(advice, sizeof advice, kAdviceNoChip, m_comm.PortName().c_str());
        End(DownloadEnd::TimedOut, std::to_string(m_options.powerOnWaitMs / kMsPerSecond) + " 秒内没有芯片应答，下载取消。" + advice,
            kTextTimedOut);
        return;
    }
    if (m_waitedMs > 0 && m_waitedMs % kMsPerSecond == 0)
        m_host.SetHint(std::string(kTextPowerOn) + "（已等待 " + std::to_string(m_waitedMs / kMsPerSecond) + " 秒）");
    m_waitedMs += kPulseMs;
    Send(std::array{kSyncPulse});
}

void CStcIspProtocol::OnCommEvent() {
    if (!Running()) return;
    if (m_comm.GetCommEvent() == kCommEventError) {
        Fail(DownloadEnd::SerialError, "串口 " + m_comm.PortName() + " 出错：" + m_comm.LastError() + "。\n" + kAdviceLinkLost);
        return;
    }
    if (m_comm.GetCommEvent() != kCommEventReceive) return;
    std::array<std::uint8_t, 512> buffer{};
    for (std::size_t n; (n = m_comm.ReadInput(buffer)) != 0;) m_rx.insert(m_rx.end(), buffer.begin(), buffer.begin() + n);
    if (m_rx.size() > kReceiveLimit) m_rx.erase(m_rx.begin(), m_rx.end() - kReceiveLimit);

    // One frame at a time: each answer leads to the next frame, so whatever
    // came with it answers nothing the PC asked (a duplicated ack must not
    // count for the next block) and is dropped.
    while (Running()) {
        const bool sync = m_phase == Phase::Sync;
        const Scan scan = ScanFrame(m_rx, kFromChip, sync ? 0 : m_checksumBytes, sync);
        if (scan.result == ScanResult::Incomplete) return;
        m_rx.erase(m_rx.begin(), m_rx.begin() + static_cast<std::ptrdiff_t>(scan.consumed));
        if (scan.result == ScanResult::BadFrame) continue;  // noise with a start byte in it
        if (scan.result == ScanResult::BadChecksum) {
            Fail(DownloadEnd::VerifyFailed,
                 std::string("芯片") + (sync ? "状态包" : "在" + StepName() + "时的应答") + "校验和错误，下载取消。");
            return;
        }
        m_rx.clear();
        if (sync) OnStatus(scan);
        else OnReply(scan.payload);
        return;
    }
}

void CStcIspProtocol::OnStatus(const Scan& scan) {
    const auto info = ParseStatus(scan.payload, kHandshakeBaud);
    if (!info) return;  // not a status packet: keep syncing
    if (!info->chip) {
        Fail(DownloadEnd::NotStarted, "应答的芯片型号未知（magic " + Hex2(info->magic, 4) + "，版本 " + info->version +
                                          "），无法下载。");
        return;
    }
    const ChipModel& chip = *info->chip;
    const FamilyTraits& traits = TraitsOf(chip.family);
    m_facts.chip = &chip;
    m_facts.status = scan.payload;
    m_facts.sixClock = info->sixClock;
    m_checksumBytes = scan.checksumBytes;

    std::string found = std::string(chip.name) + "，版本 " + info->version;
    if (info->clockHz) found += "，" + FormatMHz(*info->clockHz);
    m_host.SetHint(found);
    if (!m_options.expectedChip.empty() && m_options.expectedChip != chip.name) {
        Fail(DownloadEnd::NotStarted, "板图的 PLC_CHIP 是 " + m_options.expectedChip + "，应答的芯片却是 " + chip.name +
                                          "，下载取消。请改正板图或接上对应的板子。");
        return;
    }
    if (m_image.size() > chip.flashBytes) {
        Fail(DownloadEnd::ImageTooLarge, "程序映像共 " + std::to_string(m_image.size()) + " 字节，超过 " + chip.name +
                                             " 的 " + std::to_string(chip.flashBytes) + " 字节闪存，下载取消！");
        return;
    }
    const std::size_t padded = (m_image.size() + traits.eraseUnit - 1) / traits.eraseUnit * traits.eraseUnit;
    m_image.resize(std::min<std::size_t>(padded, chip.flashBytes), 0xFF);
    m_facts.imageSize = static_cast<std::uint32_t>(m_image.size());
    m_blockCount = static_cast<std::uint32_t>((m_image.size() + traits.blockSize - 1) / traits.blockSize);

    if (traits.evenParity != m_evenParity) {
        m_evenParity = traits.evenParity;
        if (!SetLine(kHandshakeBaud)) return;
    }
    if (chip.family == Family::Stc89 || chip.family == Family::Stc12) {
        m_facts.clockHz = info->clockHz.value_or(0);
        const auto rate = ChooseRate(chip.family, m_facts.clockHz, m_facts.sixClock);
        if (!rate) {
            Fail(DownloadEnd::NoRate, "芯片时钟 " + FormatMHz(m_facts.clockHz) + " 给不出误差在 2% 以内的通讯速率，下载取消！");
            return;
        }
        m_facts.rate = *rate;
    } else {
        m_facts.clockHz = m_options.targetClockHz;
        m_facts.challenges.assign(CoarseChallenges(chip.family).begin(), CoarseChallenges(chip.family).end());
    }
    m_phase = Phase::Steps;
    m_stepIndex = 0;
    m_frameIndex = 0;
    SendStep();
}

void CStcIspProtocol::SendStep() {
    const Family family = m_facts.chip->family;
    const StepRow& row = StepsOf(family)[m_stepIndex];
    std::span<const std::uint8_t> block;
    if (row.step == Step::Write) {
        const std::size_t size = TraitsOf(family).blockSize;
        block = std::span<const std::uint8_t>(m_image).subspan(m_frameIndex * size, size);
    }
    const Bytes frame = BuildFrame(kToChip, m_checksumBytes, StepPayload(m_facts, row.step, m_frameIndex, block));
    if (!Send(frame)) return;
    if (row.step == Step::End) {
        Completed();
        return;
    }
    m_waitedMs = 0;
    const bool trim = row.step == Step::Trim1 || row.step == Step::Trim2;
    m_timer.Set(trim ? kPulseMs : row.timeoutMs);
}

void CStcIspProtocol::OnReply(const std::vector<std::uint8_t>& payload) {
    const Family family = m_facts.chip->family;
    const StepRow& row = StepsOf(family)[m_stepIndex];
    const bool keyed = family == Family::Stc15 || family == Family::Stc8;
    const bool needsOk = keyed && (row.step == Step::Write || row.step == Step::Finish || row.step == Step::Options);
    if (payload.empty() || payload[0] != row.replyType || (needsOk && (payload.size() < 2 || payload[1] != kWriteOk))) {
        Fail(DownloadEnd::VerifyFailed, "芯片拒绝了" + StepName() + "（应答 " +
                                            (payload.empty() ? std::string("空") : Hex2(payload[0])) + "），下载取消。");
        return;
    }
    switch (row.step) {
        case Step::Trim1:
        case Step::Trim2:
            if (!OnTrimReply(payload)) return;
            break;
        case Step::Switch:
            if (!SetLine(m_facts.rate.baud)) return;
            break;
        case Step::Erase: m_erased = true; break;
        case Step::Write: {
            const std::size_t size = TraitsOf(family).blockSize;
            const auto block = std::span<const std::uint8_t>(m_image).subspan(m_frameIndex * size, size);
            const bool sumChecked = !keyed;
            if (sumChecked && (payload.size() < 2 || payload[1] != Sum8(block))) {
                Fail(DownloadEnd::VerifyFailed, "第 " + std::to_string(m_frameIndex + 1) + " 块写入后芯片的校验和是 " +
                                                    (payload.size() < 2 ? std::string("空") : Hex2(payload[1])) +
                                                    "，应为 " + Hex2(Sum8(block)) + "，下载取消。");
                return;
            }
            const auto done = static_cast<std::uint32_t>(m_frameIndex + 1);
            m_host.ReportProgress(done, sumChecked ? done : 0, m_blockCount);
            m_host.SetHint(kTextDownloading);  // a dialog redraws its progress line with the hint
            break;
        }
        default: break;
    }
    ++m_frameIndex;
    const std::size_t frames = row.step == Step::Write ? m_blockCount : row.repeat;
    if (m_frameIndex < frames) {
        SendStep();
        return;
    }
    NextStep();
}

bool CStcIspProtocol::OnTrimReply(const std::vector<std::uint8_t>& payload) {
    const Family family = m_facts.chip->family;
    const StepRow& row = StepsOf(family)[m_stepIndex];
    const auto hz = TrimClocks(payload, m_facts.challenges.size(), kHandshakeBaud);
    if (!hz) {
        Fail(DownloadEnd::VerifyFailed, "芯片的时钟校准应答不完整，下载取消。");
        return false;
    }
    const double programHz = ProgrammingClockHz(family);
    if (row.step == Step::Trim1) {
        const auto program = InterpolateTrim(family, *hz, programHz);
        const auto target = family == Family::Stc15 ? InterpolateTrim(family, *hz, m_facts.clockHz) : program;
        if (!program || !target) {
            Fail(DownloadEnd::NoRate, "芯片的 RC 时钟调不到 " + FormatMHz(program ? m_facts.clockHz : programHz) + "，下载取消！");
            return false;
        }
        m_facts.challenges.clear();
        if (family == Family::Stc15) m_facts.challenges = FineChallenges(family, *target);
        const auto fine = FineChallenges(family, *program);
        m_facts.challenges.insert(m_facts.challenges.end(), fine.begin(), fine.end());
        return true;
    }
    // STC15: the first half of the fine round is for the program's clock.
    const std::size_t programFirst = family == Family::Stc15 ? hz->size() / 2 : 0;
    const std::size_t best = Nearest(*hz, programFirst, hz->size() - programFirst, programHz);
    m_facts.programTrim = m_facts.challenges[best];
    if (family == Family::Stc15) {
        const std::size_t target = Nearest(*hz, 0, programFirst, m_facts.clockHz);
        m_facts.targetTrim = m_facts.challenges[target];
        m_facts.targetMeasuredHz = (*hz)[target];
    }
    const auto rate = ChooseRate(family, (*hz)[best], false);
    if (!rate) {
        Fail(DownloadEnd::NoRate, "芯片的编程时钟 " + FormatMHz((*hz)[best]) + " 给不出误差在 2% 以内的通讯速率，下载取消！");
        return false;
    }
    m_facts.rate = *rate;
    m_host.SetHint(std::string(m_facts.chip->name) + "，时钟校准为 " + FormatMHz((*hz)[best]));
    return true;
}

void CStcIspProtocol::NextStep() {
    ++m_stepIndex;
    m_frameIndex = 0;
    const auto steps = StepsOf(m_facts.chip->family);
    if (m_stepIndex == steps.size()) {
        Completed();
        return;
    }
    switch (steps[m_stepIndex].step) {
        case Step::Erase: m_host.SetHint(kTextErasing); break;
        case Step::Write:
            m_host.SetHint(kTextDownloading);
            m_host.ReportProgress(0, 0, m_blockCount);
            break;
        case Step::Options: m_host.SetHint(kTextOptions); break;
        default: break;
    }
    SendStep();
}

void CStcIspProtocol::Completed() {
    End(DownloadEnd::Completed, "", kTextCompleted);
}

bool CStcIspProtocol::SetLine(std::uint32_t baud) {
    // A pseudo-terminal refuses parity (and a refused setting may leave the
    // line half set): there the download goes on without it, said once.
    if (m_evenParity && !m_parityDropped && m_comm.IsPseudoTerminal()) {
        m_parityDropped = true;
        m_host.SetHint("串口 " + m_comm.PortName() + " 是伪终端，不能设置偶校验，以无校验继续。");
    }
    const std::string settings = std::to_string(baud) + (m_evenParity && !m_parityDropped ? ",e,8,1" : ",n,8,1");
    if (m_comm.SetSettings(settings)) return true;
    Fail(DownloadEnd::SerialError, "串口 " + m_comm.PortName() + " 不接受设置 " + settings + "：" + m_comm.LastError() + "。");
    return false;
}

bool CStcIspProtocol::Send(std::span<const std::uint8_t> bytes) {
    if (m_comm.SendBytes(bytes)) return true;
    Fail(DownloadEnd::SerialError, "串口 " + m_comm.PortName() + " 发送失败：" + m_comm.LastError() + "。\n" + kAdviceLinkLost);
    return false;
}

void CStcIspProtocol::Fail(DownloadEnd end, const std::string& what) {
    End(end, what + (m_erased ? kTextHalfWritten : ""), end == DownloadEnd::TimedOut ? kTextTimedOut : kTextFailed);
}

void CStcIspProtocol::End(DownloadEnd end, const std::string& message, const std::string& hint) {
    m_phase = Phase::Idle;
    m_comm.SetPortOpen(false);
    m_timer.Kill();
    m_image.clear();
    m_image.shrink_to_fit();
    m_rx.clear();
    if (!hint.empty()) m_host.SetHint(hint);
    if (!message.empty()) m_host.ShowMessage(message);
    m_host.DownloadEnded(end);
}

std::string CStcIspProtocol::StepName() const {
    const Step step = StepsOf(m_facts.chip->family)[m_stepIndex].step;
    for (const StepText& text : kStepNames) {
        if (text.step != step) continue;
        if (step == Step::Write) return std::string(text.name) + "第 " + std::to_string(m_frameIndex + 1) + " 块";
        return text.name;
    }
    return {};
}

}  // namespace vorel
