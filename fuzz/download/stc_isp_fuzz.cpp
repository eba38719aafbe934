// libFuzzer target: the download through an STC bootloader against a chip
// that the input plays. The input decides every byte the chip sends and how
// the bytes are split into deliveries, which chip answers the sync, when
// timer 1 runs out, when the port fails or refuses to send or open, whether
// the port is a pseudo-terminal, how large the image is and what the board
// map names. Besides the sanitizers, the protocol must keep these promises:
// - nothing is sent on a closed port, and every send is a sync or clock
//   pulse or one whole frame to the chip with a right sum;
// - no parity is asked of a pseudo-terminal;
// - blocks go out in order, each once, holding the image's bytes (FF past
//   its end) at the address they name;
// - each end of a download closes the port, stops timer 1 and holds no image;
// - a download ends as completed only after every block was sent and the
//   chip acknowledged each (with the block's sum where the family sends one).
#include "fuzz_check.h"
#include "protocol_fakes.h"
#include "stc_flow.h"
#include "stc_frames.h"
#include "stc_isp_protocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorel::fuzz {
namespace {

using stc::Bytes;
using stc::Family;

constexpr int kMaxSteps = 4000;
constexpr std::size_t kLargestDelivery = 600;
constexpr std::uint32_t kLargestImage = 70000;  // beyond every chip's flash
constexpr std::array<const char*, 6> kBoardChips{"", "STC89C52RC", "STC12C5A60S2", "STC15W4K56S4", "STC8H8K64U",
                                                 "GENERIC_8052"};

// A frame from the chip found in `bytes` (start, length, sum, end checked here, not by the code under test).
std::vector<Bytes> ChipFrames(const Bytes& bytes, int width) {
    std::vector<Bytes> frames;
    for (std::size_t i = 0; i + 5 <= bytes.size(); ++i) {
        if (bytes[i] != 0x46 || bytes[i + 1] != 0xB9 || bytes[i + 2] != 0x68) continue;
        const std::size_t length = static_cast<std::size_t>(bytes[i + 3]) << 8 | bytes[i + 4];
        const std::size_t end = i + 2 + length;
        if (length < 5u + width || end > bytes.size() || bytes[end - 1] != 0x16) continue;
        std::uint32_t sum = 0;
        for (std::size_t j = i + 2; j < end - 1 - width; ++j) sum += bytes[j];
        const std::uint32_t stated = width == 2 ? (bytes[end - 3] << 8 | bytes[end - 2]) : bytes[end - 2];
        if ((sum & (width == 2 ? 0xFFFFu : 0xFFu)) != stated) continue;
        frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(i + 5),
                            bytes.begin() + static_cast<std::ptrdiff_t>(end - 1 - width));
    }
    return frames;
}

struct Model {
    bool running = false;
    Bytes image;            // as loaded
    Bytes nextImage;        // what the next load gives; empty: the load fails
    Bytes padded;           // the image padded for `paddedFor`, kept: blocks and acks read it often
    const stc::ChipModel* paddedFor = nullptr;
    std::size_t nextBlock = 0;
    std::vector<bool> acked;  // per block sent
    Bytes sinceLastBlock;     // the chip's bytes since the last block went out
    Bytes lastFrame;          // payload of the PC's last frame
    int width = 2;            // the sum width of the PC's frames
    bool pty = false;
};

struct Harness;

class ChipLink : public test::FakeLink {
public:
    ChipLink(test::Trace& trace, Harness& h) : FakeLink(trace), m_h(h) {}
    bool IsPseudoTerminal() const override;
    bool SetSettings(const std::string& settings) override;
    bool SendBytes(std::span<const std::uint8_t> bytes) override;

private:
    Harness& m_h;
};

class ChipHost : public test::FakeHost {
public:
    ChipHost(test::Trace& trace, Harness& h) : FakeHost(trace), m_h(h) {}
    std::vector<std::uint8_t> LoadHexImage() override;
    void DownloadEnded(DownloadEnd end) override;

private:
    Harness& m_h;
};

struct Harness {
    explicit Harness(FuzzedDataProvider& input) : in(input) {}
    void Start();
    void Step();
    void Deliver(const Bytes& bytes);
    Bytes SoundAnswer();
    void CloseAckWindow();

    FuzzedDataProvider& in;
    Model model;
    test::Trace trace;
    ChipLink link{trace, *this};
    test::FakeTimer timer{trace};
    ChipHost host{trace, *this};
    std::unique_ptr<CStcIspProtocol> protocol;
};

const stc::ChipModel* PcChip(const Harness& h) { return h.protocol ? h.protocol->Chip() : nullptr; }

// The image as the chip must receive it: padded with FF to the erase unit, within the flash.
const Bytes& PaddedImage(Model& model, const stc::ChipModel& chip) {
    if (model.paddedFor != &chip) {
        const std::size_t unit = stc::TraitsOf(chip.family).eraseUnit;
        model.padded = model.image;
        model.padded.resize(std::min<std::size_t>((model.image.size() + unit - 1) / unit * unit, chip.flashBytes), 0xFF);
        model.paddedFor = &chip;
    }
    return model.padded;
}

bool ChipLink::IsPseudoTerminal() const { return m_h.model.pty; }

bool ChipLink::SetSettings(const std::string& settings) {
    Check(!(m_h.model.pty && settings.find(",e,") != std::string::npos), "no parity is asked of a pseudo-terminal");
    return FakeLink::SetSettings(settings);
}

bool ChipLink::SendBytes(std::span<const std::uint8_t> bytes) {
    Check(GetPortOpen(), "nothing is sent on a closed port");
    const Bytes sent(bytes.begin(), bytes.end());
    if (sent == Bytes{stc::kSyncPulse} || sent == Bytes{stc::kTrimPulse}) return FakeLink::SendBytes(bytes);

    Check(sent.size() >= 8 && sent[0] == 0x46 && sent[1] == 0xB9 && sent[2] == stc::kToChip && sent.back() == 0x16 &&
              (static_cast<std::size_t>(sent[3]) << 8 | sent[4]) + 2 == sent.size(),
          "every send is a pulse or one whole frame to the chip");
    const stc::ChipModel* chip = PcChip(m_h);
    Check(chip != nullptr, "frames go out only to a chip that has answered");
    // The status packet's sum width holds for the session (an STC89 with
    // 16-bit sums keeps them), so either width may be the one.
    std::size_t payloadEnd = 0;
    for (std::size_t width : {std::size_t{2}, std::size_t{1}}) {
        const std::size_t end = sent.size() - 1 - width;
        std::uint32_t sum = 0;
        for (std::size_t i = 2; i < end; ++i) sum += sent[i];
        const std::uint32_t stated = width == 2 ? (sent[end] << 8 | sent[end + 1]) : sent[end];
        if ((sum & (width == 2 ? 0xFFFFu : 0xFFu)) == stated) {
            payloadEnd = end;
            break;
        }
    }
    Check(payloadEnd > 5, "every frame carries its sum");
    m_h.model.width = static_cast<int>(sent.size() - 1 - payloadEnd);
    const Bytes payload(sent.begin() + 5, sent.begin() + static_cast<std::ptrdiff_t>(payloadEnd));
    m_h.model.lastFrame = payload;

    const Family family = chip->family;
    const bool keyed = family == Family::Stc15 || family == Family::Stc8;
    const std::size_t blockSize = stc::TraitsOf(family).blockSize;
    const bool block = keyed ? (payload[0] == 0x22 || payload[0] == 0x02) && payload.size() == 5 + blockSize
                             : payload[0] == 0x00 && payload.size() == 7 + blockSize;
    if (block) {
        m_h.CloseAckWindow();
        const std::size_t address = payload[keyed ? 1 : 3] << 8 | payload[keyed ? 2 : 4];
        const std::size_t index = m_h.model.nextBlock;
        const Bytes& padded = PaddedImage(m_h.model, *chip);
        Check(address == index * blockSize, "blocks go out in order, each once");
        Check(address + blockSize <= padded.size(), "every block lies inside the padded image");
        Check(std::equal(payload.end() - static_cast<std::ptrdiff_t>(blockSize), payload.end(),
                         padded.begin() + static_cast<std::ptrdiff_t>(address)),
              "a block holds the image's bytes");
        ++m_h.model.nextBlock;
        m_h.model.acked.push_back(false);
    }
    return FakeLink::SendBytes(bytes);
}

// Marks the last block acknowledged when the chip's bytes since it hold an ack.
void Harness::CloseAckWindow() {
    const stc::ChipModel* chip = PcChip(*this);
    if (!chip || model.acked.empty()) return;
    const Family family = chip->family;
    const bool keyed = family == Family::Stc15 || family == Family::Stc8;
    const std::size_t blockSize = stc::TraitsOf(family).blockSize;
    const std::size_t index = model.acked.size() - 1;
    const Bytes& padded = PaddedImage(model, *chip);
    const auto data = std::span<const std::uint8_t>(padded).subspan(index * blockSize, blockSize);
    for (const Bytes& f : ChipFrames(model.sinceLastBlock, model.width)) {
        const std::uint8_t type = family == Family::Stc89 ? 0x80 : keyed ? 0x02 : 0x00;
        if (f.size() >= 2 && f[0] == type && f[1] == (keyed ? stc::kWriteOk : stc::Sum8(data))) model.acked.back() = true;
    }
    model.sinceLastBlock.clear();
}

std::vector<std::uint8_t> ChipHost::LoadHexImage() {
    m_h.model.image = m_h.model.nextImage;
    m_h.model.paddedFor = nullptr;
    m_h.model.nextBlock = 0;
    m_h.model.acked.clear();
    m_h.model.sinceLastBlock.clear();
    return m_h.model.nextImage;
}

void ChipHost::DownloadEnded(DownloadEnd end) {
    if (end != DownloadEnd::NotStarted || m_h.model.running) {
        Check(!m_h.link.GetPortOpen(), "an end closes the port");
        Check(m_h.timer.period == 0, "an end stops timer 1");
        Check(!m_h.protocol->HoldsImage(), "an end releases the image");
    }
    m_h.model.running = false;
    if (end == DownloadEnd::Completed) {
        m_h.CloseAckWindow();
        const stc::ChipModel* chip = PcChip(m_h);
        Check(chip != nullptr, "completed only after a chip answered");
        const std::size_t blocks = PaddedImage(m_h.model, *chip).size() / stc::TraitsOf(chip->family).blockSize;
        Check(blocks > 0 && m_h.model.nextBlock == blocks, "completed only after every block was sent");
        Check(std::all_of(m_h.model.acked.begin(), m_h.model.acked.end(), [](bool a) { return a; }),
              "completed only after the chip acknowledged every block");
    }
    FakeHost::DownloadEnded(end);
}

// A status payload of the family's size naming `chip`, with a clock the
// family can use.
Bytes StatusFor(const stc::ChipModel& chip, double clockHz) {
    static constexpr std::size_t kSizes[] = {54, 43, 46, 42};
    const Family family = chip.family;
    Bytes s(kSizes[static_cast<int>(family)], 0xFF);
    s[0] = stc::TraitsOf(family).statusType;
    s[19] = 0xFD;  // STC89: 12T
    s[stc::kStatusVersionAt] = 0x72;
    s[stc::kStatusVersionAt + 1] = 'A';
    s[stc::kStatusMagicAt] = static_cast<std::uint8_t>(chip.magic >> 8);
    s[stc::kStatusMagicAt + 1] = static_cast<std::uint8_t>(chip.magic);
    if (family == Family::Stc89 || family == Family::Stc12) {
        const auto count = static_cast<std::uint16_t>(clockHz * 7 / (12.0 * stc::kHandshakeBaud));
        for (std::size_t i = 0; i < stc::kSyncCountCount; ++i) {
            s[1 + 2 * i] = static_cast<std::uint8_t>(count >> 8);
            s[2 + 2 * i] = static_cast<std::uint8_t>(count);
        }
    }
    return s;
}

// A monotonic RC oscillator: each range (or the one STC8 range) spans a band of clocks.
std::uint16_t TrimCount(Family family, std::uint8_t trim, std::uint8_t range) {
    const double low = family == Family::Stc8 ? 16.8e6 : (range == 0xC0 ? 4e6 : range == 0x80 ? 8e6 : range == 0x40 ? 16.2e6 : 25.4e6);
    const double high = family == Family::Stc8 ? 31.3e6 : low * 1.8;
    return static_cast<std::uint16_t>((low + (high - low) * trim / 255.0) / (stc::kHandshakeBaud / 2.0));
}

// What a sound chip answers to the PC's last frame (or, before any, its status).
Bytes Harness::SoundAnswer() {
    const stc::ChipModel* chip = PcChip(*this);
    if (!chip) {
        const auto models = stc::ChipModels();
        const stc::ChipModel& c = models[in.ConsumeIntegralInRange<std::size_t>(0, models.size() - 1)];
        const double clock = in.ConsumeBool() ? 11059200.0 : in.ConsumeIntegralInRange(100000, 40000000);
        return stc::BuildFrame(stc::kFromChip, stc::TraitsOf(c.family).checksumBytes, StatusFor(c, clock));
    }
    const Bytes& p = model.lastFrame;
    if (p.empty()) return {};
    const Family family = chip->family;
    const bool keyed = family == Family::Stc15 || family == Family::Stc8;
    Bytes answer;
    if (keyed) {
        switch (p[0]) {
            case 0x00: {
                answer = {0x00, p[1]};
                for (std::size_t i = 0; i < p[1] && 3 + 2 * i < p.size(); ++i) {
                    const std::uint16_t c = TrimCount(family, p[2 + 2 * i], p[3 + 2 * i]);
                    answer.push_back(static_cast<std::uint8_t>(c >> 8));
                    answer.push_back(static_cast<std::uint8_t>(c));
                }
                break;
            }
            case 0x22:
            case 0x02: answer = {0x02, stc::kWriteOk}; break;
            case 0x07:
            case 0x04: answer = {p[0], stc::kWriteOk}; break;
            default: answer = {p[0]}; break;
        }
    } else {
        switch (p[0]) {
            case 0x50: answer = {0x8F}; break;
            case 0x8E: answer = p; if (family == Family::Stc12) answer[0] = 0x84; break;
            case 0x80:
            case 0x84:
            case 0x82: answer = {static_cast<std::uint8_t>(family == Family::Stc89 ? 0x80 : 0x00)}; break;
            case 0x00:
                answer = {static_cast<std::uint8_t>(family == Family::Stc89 ? 0x80 : 0x00),
                          stc::Sum8(std::span<const std::uint8_t>(p).subspan(std::min<std::size_t>(7, p.size())))};
                break;
            case 0x69: answer = {0x8D}; break;
            case 0x8D: answer = family == Family::Stc89 ? p : Bytes{0x50}; break;
            default: answer = p; break;  // the rate test is echoed
        }
    }
    return stc::BuildFrame(stc::kFromChip, stc::TraitsOf(family).checksumBytes, answer);
}

void Harness::Deliver(const Bytes& bytes) {
    if (!link.GetPortOpen()) return;  // a closed port receives nothing
    link.Deliver(bytes);
    model.sinceLastBlock.insert(model.sinceLastBlock.end(), bytes.begin(), bytes.end());
}

Bytes NextImage(FuzzedDataProvider& in) {
    const std::uint32_t size = in.ConsumeIntegralInRange(0, 7) != 0 ? in.ConsumeIntegralInRange<std::uint32_t>(0, 1200)
                                                                     : in.ConsumeIntegralInRange<std::uint32_t>(0, kLargestImage);
    // Every image is a prefix of one pattern, made once: building large ones byte by byte slowed the run.
    static const Bytes pattern = [] {
        Bytes p(kLargestImage);
        for (std::uint32_t i = 0; i < kLargestImage; ++i) p[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        return p;
    }();
    return Bytes(pattern.begin(), pattern.begin() + size);
}

void Harness::Start() {
    StcIspOptions options;
    options.expectedChip = kBoardChips[in.ConsumeIntegralInRange<std::size_t>(0, kBoardChips.size() - 1)];
    options.targetClockHz = in.ConsumeBool() ? 11059200.0 : in.ConsumeIntegralInRange(1000000, 60000000);
    options.powerOnWaitMs = in.ConsumeIntegralInRange(1, 5) * 1000;
    // A start while a download runs goes to that download's protocol, which
    // must end the old one first.
    if (!protocol || !protocol->Running()) protocol = std::make_unique<CStcIspProtocol>(link, timer, host, options);
    host.cFilePath = in.ConsumeIntegralInRange(0, 15) == 0 ? "" : "lamp.C";
    model.running = !host.cFilePath.empty();
    protocol->StartDownload();
}

void Harness::Step() {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: {  // the chip's bytes as the input writes them
            Deliver(in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, kLargestDelivery)));
            if (in.ConsumeBool() && link.GetPortOpen()) protocol->OnCommEvent();
            break;
        }
        case 1:
        case 2: {  // what a sound chip answers now, in pieces, or with one byte changed
            Bytes answer = SoundAnswer();
            if (answer.empty()) break;
            if (in.ConsumeIntegralInRange(0, 7) == 0) {
                const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, answer.size() - 1);
                answer[at] = static_cast<std::uint8_t>(answer[at] ^ in.ConsumeIntegralInRange(1, 255));
            }
            const std::size_t split = in.ConsumeIntegralInRange<std::size_t>(0, answer.size());
            Deliver(Bytes(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(split)));
            if (link.GetPortOpen()) protocol->OnCommEvent();
            Deliver(Bytes(answer.begin() + static_cast<std::ptrdiff_t>(split), answer.end()));
            if (link.GetPortOpen()) protocol->OnCommEvent();
            break;
        }
        case 3:  // timer 1 runs out (or ticks), or another timer ticks
            protocol->OnTimer(in.ConsumeIntegralInRange(0, 7) == 0 ? kDownloadTimerId + 1 : kDownloadTimerId);
            break;
        case 4:  // the port fails
            link.RaiseError("Input/output error");
            if (link.GetPortOpen()) protocol->OnCommEvent();
            break;
        case 5:  // the port refuses a send later on, or the next open; or it is a pty
            link.sendsBeforeRefusal = in.ConsumeIntegralInRange(-1, 40);
            link.failOpen = in.ConsumeIntegralInRange(0, 5) == 0;
            model.pty = in.ConsumeBool();
            break;
        case 6: model.nextImage = NextImage(in); break;
        case 7: protocol->Cancel(); break;
        case 8: Start(); break;
        default:  // a notification with nothing new behind it
            if (link.GetPortOpen()) protocol->OnCommEvent();
            break;
    }
}

}  // namespace
}  // namespace vorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorel::fuzz;
    FuzzedDataProvider in(data, size);
    Harness h(in);
    h.model.nextImage = NextImage(in);
    h.model.pty = in.ConsumeBool();
    h.Start();
    for (int step = 0; step < kMaxSteps && in.remaining_bytes() > 0; ++step) {
        h.Step();
        h.trace.clear();
        h.host.ends.clear();
    }
    return 0;
}
