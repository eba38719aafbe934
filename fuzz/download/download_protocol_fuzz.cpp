// libFuzzer target: the download against a board that the input plays. The
// input decides every byte the board sends and how the bytes are split into
// deliveries, when timer 1 runs out, when the port fails or refuses to send
// or open, how large the image is, and what happens while a message box is
// open. Besides the sanitizers, the protocol must keep these promises:
// - nothing is sent on a closed port, and every frame is one of the protocol's
//   own or the next block of the image, never reaching past its end;
// - the image header carries the size of the image just loaded;
// - each end of a download closes the port, stops timer 1 and holds no image;
// - a download ends as completed only after every block was sent and every
//   block's verification reply was answered, and never after it reported a
//   garbled reply or a wrong sum.
#include "download_frames.h"
#include "download_protocol.h"
#include "fuzz_check.h"
#include "protocol_fakes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorel::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Largest image handed out: beyond what the header can describe.
constexpr std::uint32_t kLargestImage = kMaxDownloadImageSize + 0x100;
// Largest single delivery: more than one receive event takes.
constexpr std::size_t kLargestDelivery = CDownloadProtocol::kReceiveBufferSize + 200;
// Steps of one input, and how deep message boxes nest.
constexpr int kMaxSteps = 5000;
constexpr int kMaxNesting = 2;

// What the harness knows of the download it drives.
struct Model {
    bool running = false;  // started and not yet ended
    // The image most recently handed to the protocol.
    const std::uint8_t* imageData = nullptr;
    std::uint32_t imageSize = 0;
    std::vector<std::uint8_t> image;  // a copy, for the board's sums
    std::vector<std::uint8_t> nextImage;  // what the next load gives; empty: the load fails
    std::uint32_t nextBlockOffset = 0;  // where the next block must start
    std::uint32_t acks = 0;             // verification replies answered since the header
    bool verifyFault = false;           // a reply of this download was reported wrong
};

class BoardLink : public test::FakeLink {
public:
    BoardLink(test::Trace& trace, Model& model) : FakeLink(trace), m_model(model) {}

    bool SendBytes(std::span<const std::uint8_t> bytes) override {
        Check(GetPortOpen(), "nothing is sent on a closed port");
        if (InImage(bytes.data())) CheckBlock(bytes);
        else CheckControlFrame(bytes);
        return FakeLink::SendBytes(bytes);
    }

private:
    // Blocks go out straight from the image's memory.
    bool InImage(const std::uint8_t* p) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const auto begin = reinterpret_cast<std::uintptr_t>(m_model.imageData);
        return m_model.imageData != nullptr && at >= begin && at < begin + m_model.imageSize;
    }

    void CheckBlock(std::span<const std::uint8_t> bytes) {
        const auto offset = static_cast<std::uint32_t>(bytes.data() - m_model.imageData);
        Check(bytes.size() <= m_model.imageSize - offset, "a block stays inside the image");
        Check(offset == m_model.nextBlockOffset, "blocks go out in order, each once");
        Check(bytes.size() == std::min<std::size_t>(kBlockSize, m_model.imageSize - offset),
              "every block but the last is full");
        m_model.nextBlockOffset += static_cast<std::uint32_t>(bytes.size());
    }

    void CheckControlFrame(std::span<const std::uint8_t> bytes) {
        const Bytes frame(bytes.begin(), bytes.end());
        if (frame == Bytes{kSyncProbe} || frame == Bytes(kAcceptReply.begin(), kAcceptReply.end()) ||
            frame == Bytes(kRejectReply.begin(), kRejectReply.end())) {
            return;
        }
        if (frame == Bytes{kVerifyAck}) {
            Check(m_model.nextBlockOffset == m_model.imageSize, "verification starts after the last block");
            Check(++m_model.acks <= BlockCount(m_model.imageSize), "one answer per block");
            return;
        }
        Check(frame.size() == kImageHeaderSize, "every frame is the protocol's own");
        const std::uint32_t size = m_model.imageSize;
        Check(frame[0] == 0xC0 && frame[1] == 0x03 && frame[2] == 0 && frame[3] == 0, "the header's fixed bytes");
        Check(size <= 0xFFFF && (frame[5] << 8 | frame[6]) == static_cast<int>(size),
              "the header carries the image's size");
        Check(frame[4] == (size + 511) / 512, "the header counts the 512-byte units");
        std::uint8_t sum = 0;
        for (std::uint8_t b : frame) sum = static_cast<std::uint8_t>(sum + b);
        Check(sum == 0, "the header adds up to 0");
        m_model.nextBlockOffset = 0;
        m_model.acks = 0;
    }

    Model& m_model;
};

class BoardHost;

// A protocol wired to the board and its user, sharing one model.
struct Harness {
    explicit Harness(FuzzedDataProvider& input);

    // One action of the board, the port, timer 1 or the user.
    void Step();
    // The actions while a message box is open.
    void Nested();
    // The link raises notifications only while its port is open.
    void Notify() {
        if (link.GetPortOpen()) protocol->OnCommEvent();
    }

    FuzzedDataProvider& in;
    Model model;
    test::Trace trace;
    BoardLink link{trace, model};
    test::FakeTimer timer{trace};
    std::unique_ptr<BoardHost> host;
    std::unique_ptr<CDownloadProtocol> protocol;
    int depth = 0;  // message boxes open
};

class BoardHost : public test::FakeHost {
public:
    explicit BoardHost(Harness& h) : FakeHost(h.trace), m_h(h) {}

    std::vector<std::uint8_t> LoadHexImage() override {
        std::vector<std::uint8_t> loaded = m_h.model.nextImage;
        m_h.model.imageData = loaded.data();
        m_h.model.imageSize = static_cast<std::uint32_t>(loaded.size());
        m_h.model.image = m_h.model.nextImage;
        m_h.model.nextBlockOffset = 0;
        m_h.model.acks = 0;
        m_h.model.verifyFault = false;
        // Only a failed load shows a message, the one time the event loop runs.
        if (loaded.empty() && duringLoad) duringLoad();
        return loaded;
    }

    void DownloadEnded(DownloadEnd end) override {
        if (end != DownloadEnd::NotStarted) {
            Check(m_h.model.running, "only a running download ends");
            m_h.model.running = false;
            Check(!m_h.link.GetPortOpen(), "an end closes the port");
            Check(m_h.timer.period == 0, "an end stops timer 1");
            Check(!m_h.protocol->HoldsImage(), "an end releases the image");
        }
        if (end == DownloadEnd::Completed) {
            Check(m_h.model.nextBlockOffset == m_h.model.imageSize && m_h.model.imageSize != 0,
                  "completed only after every block was sent");
            Check(m_h.model.acks == BlockCount(m_h.model.imageSize), "completed only after every block was verified");
            Check(!m_h.model.verifyFault, "completed never after a reply was reported wrong");
        }
        FakeHost::DownloadEnded(end);
    }

    void ShowMessage(const std::string& text) override {
        if (text == "通讯有问题!" || text == "下载的数据校验出错！确定后继续校验！") m_h.model.verifyFault = true;
        FakeHost::ShowMessage(text);
    }

private:
    Harness& m_h;
};

Harness::Harness(FuzzedDataProvider& input) : in(input) {
    host = std::make_unique<BoardHost>(*this);
    protocol = std::make_unique<CDownloadProtocol>(link, timer, *host);
    // A modal message box or the loader's message keeps the event loop going:
    // ticks and port notifications may arrive, but no user action does.
    host->duringMessage = [this] { Nested(); };
    host->duringLoad = [this] { Nested(); };
}

// Mostly images of a few blocks, which a run can take to the end. Each is
// the start of one pattern made once: computing up to 64 KB byte by byte
// for every image took a third of the run.
Bytes NextImage(FuzzedDataProvider& in) {
    static const Bytes pattern = test::PatternImage(kLargestImage);
    const std::uint32_t size = in.ConsumeIntegralInRange(0, 7) != 0
                                   ? in.ConsumeIntegralInRange<std::uint32_t>(0, 3 * kBlockSize)
                                   : in.ConsumeIntegralInRange<std::uint32_t>(0, kLargestImage);
    return Bytes(pattern.begin(), pattern.begin() + size);
}

// What a sound board answers in the current state.
Bytes BoardAnswer(const Harness& h) {
    const CDownloadProtocol& p = *h.protocol;
    switch (p.State()) {
        case CDownloadProtocol::kStateWakeUp: return {0x00, 0x00};
        case CDownloadProtocol::kStateSyncWait: {
            const SyncReply reply = BuildSyncReply(kRateTable[std::min<std::size_t>(p.RetryCount(), 8)]);
            return {reply.begin(), reply.end()};
        }
        case CDownloadProtocol::kStateReadyWait:
        case CDownloadProtocol::kStateBlockSend: return {kReadyByte};
        case CDownloadProtocol::kStateVerify: {
            std::uint16_t sum = 0;
            const Bytes& image = h.model.image;
            const std::size_t end = std::min(std::size_t{p.SendOffset()} + kBlockSize, image.size());
            for (std::size_t i = p.SendOffset(); i < end; ++i) sum = static_cast<std::uint16_t>(sum + image[i]);
            const auto check = static_cast<std::uint16_t>(~sum);
            Bytes reply{static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum),
                        static_cast<std::uint8_t>(check >> 8), static_cast<std::uint8_t>(check)};
            if (p.SendOffset() == 0) reply.insert(reply.begin(), 0x5A);
            return reply;
        }
        default: return {};
    }
}

void Harness::Nested() {
    if (depth == kMaxNesting) return;
    ++depth;
    for (int n = in.ConsumeIntegralInRange(0, 2); n > 0; --n) Step();
    --depth;
}

void Harness::Step() {
    switch (in.ConsumeIntegralInRange(0, depth > 0 ? 5 : 9)) {
        case 0: {  // the board's bytes, split into deliveries as the input says
            const Bytes bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, kLargestDelivery));
            if (link.GetPortOpen()) link.Deliver(bytes);  // a closed port receives nothing
            if (in.ConsumeBool()) Notify();
            break;
        }
        case 1: {  // what a sound board sends now, or a tick while it waits for the probe
            const Bytes answer = BoardAnswer(*this);
            if (answer.empty()) {
                if (timer.period != 0) protocol->OnTimer(kDownloadTimerId);
                break;
            }
            if (link.GetPortOpen()) link.Deliver(answer);
            Notify();
            break;
        }
        case 2: {  // a sync reply of any row, or a verification reply with faults
            Bytes bytes = BoardAnswer(*this);
            if (bytes.size() >= 4) {
                const std::size_t at = bytes.size() - 4 + in.ConsumeIntegralInRange<std::size_t>(0, 3);
                bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ in.ConsumeIntegral<std::uint8_t>());
            }
            if (protocol->State() == CDownloadProtocol::kStateSyncWait) {
                const SyncReply reply = BuildSyncReply(kRateTable[in.ConsumeIntegralInRange<std::size_t>(0, 8)]);
                bytes.assign(reply.begin(), reply.end());
            }
            if (link.GetPortOpen()) link.Deliver(bytes);
            Notify();
            break;
        }
        case 3:  // timer 1 runs out, or another timer ticks
            if (in.ConsumeBool()) {
                if (timer.period != 0) protocol->OnTimer(kDownloadTimerId);
            } else {
                protocol->OnTimer(kDownloadTimerId + 1);
            }
            break;
        case 4:  // the port fails (unplugged, I/O error)
            link.RaiseError("Input/output error");
            Notify();
            break;
        case 5:  // a notification with nothing new behind it
            Notify();
            break;
        case 6:  // the port will refuse a send later on, or the next open
            link.sendsBeforeRefusal = in.ConsumeIntegralInRange(-1, 40);
            link.failOpen = in.ConsumeIntegralInRange(0, 3) == 0;
            break;
        case 7:  // the next HEX file
            model.nextImage = NextImage(in);
            break;
        case 8: {  // the user breaks off
            const bool wasRunning = model.running;
            const std::size_t ends = host->ends.size();
            protocol->Cancel();
            Check(wasRunning || host->ends.size() == ends, "breaking off ends nothing when nothing runs");
            break;
        }
        case 9: {  // the user starts a download, possibly before converting anything
            host->cFilePath = in.ConsumeIntegralInRange(0, 7) == 0 ? "" : "lamp.C";
            if (!host->cFilePath.empty()) {
                model.running = true;
                protocol->StartDownload();
                break;
            }
            // Its message box stays shut here, so nothing else can change the download.
            const bool wasOpen = link.GetPortOpen();
            const int state = protocol->State();
            const auto nested = std::exchange(host->duringMessage, nullptr);
            protocol->StartDownload();
            host->duringMessage = nested;
            Check(link.GetPortOpen() == wasOpen && protocol->State() == state,
                  "a start without a C file leaves the download alone");
            break;
        }
    }
}

}  // namespace
}  // namespace vorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorel::fuzz;
    FuzzedDataProvider in(data, size);
    Harness h(in);
    h.model.nextImage = NextImage(in);
    h.model.running = true;
    h.protocol->StartDownload();
    for (int step = 0; step < kMaxSteps && in.remaining_bytes() > 0; ++step) {
        h.Step();
        h.trace.clear();
        h.host->ends.clear();
    }
    return 0;
}
