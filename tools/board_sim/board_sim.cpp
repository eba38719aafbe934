#include "board_sim.h"

#include "download_frames.h"
#include "line_state.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace vorel::board {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollSliceMs = 20;
constexpr unsigned kLineCheckIntervalMs = 5;
// A byte on the wire: start bit, 8 data bits, 2 stop bits.
constexpr unsigned kBitsPerByte = 11;
constexpr std::uint8_t kWakeByte = 0xFF;
constexpr std::uint8_t kLeadingVerifyByte = 0x00;

std::string Row(std::size_t row) { return "rate row " + std::to_string(row); }

}  // namespace

BoardSim::BoardSim(BoardOptions options) : m_options(std::move(options)) {}

BoardSim::~BoardSim() { HangUp(); }

void BoardSim::HangUp() { m_line.HangUp(); }

BoardReport BoardSim::Run() {
    m_report = {};
    if (!WaitForLineSetUp()) return m_report;
    if (m_options.faults.neverWakes) {
        StaySilent();
        Fail("stayed silent");
        return m_report;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_options.restartDelayMs));
    m_baud = kRateTable[0].baud;
    if (!Write(std::vector<std::uint8_t>(m_options.wakeBytes, kWakeByte))) return m_report;
    m_report.woke = true;
    if (Negotiate() && ReceiveImage() && Verify()) {
        m_report.complete = true;
        m_report.end = "image received and verified";
    }
    return m_report;
}

bool BoardSim::WaitForLineSetUp() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.setUpTimeoutMs);
    while (!m_stop && Clock::now() < deadline) {
        LineState line;
        if (ReadLineState(m_line.Master(), line) && line.baud == kRateTable[0].baud && line.twoStopBits) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kLineCheckIntervalMs));
    }
    return Fail(m_stop ? "stopped" : "the PC never set up the line");
}

bool BoardSim::Negotiate() {
    for (std::size_t row = 0; row < kRateTable.size(); ++row) {
        std::vector<std::uint8_t> probe;
        if (ReadExact(1, probe) != Wait::Ok) return Fail("no sync probe at " + Row(row));
        m_baud = kRateTable[row].baud;
        Pace(1);
        if (probe[0] != kSyncProbe) m_report.problems.push_back("unexpected byte instead of the probe at " + Row(row));
        CheckLine(m_baud, "probe at " + Row(row));

        const SyncReply frame = BuildSyncReply(kRateTable[row]);
        std::vector<std::uint8_t> reply(frame.begin(), frame.end());
        if (m_options.faults.mismatchRows.contains(row)) reply[6] ^= 0xFF;
        if (m_options.faults.shortReplyRow == row) reply.resize(m_options.faults.replyLength, 0x10);
        Pace(reply.size());
        if (!Write(reply)) return false;

        std::vector<std::uint8_t> answer;
        if (ReadExact(2, answer) != Wait::Ok) return Fail("no answer to the sync reply at " + Row(row));
        Pace(2);
        if (answer[0] == kAcceptReply[0] && answer[1] == kAcceptReply[1]) {
            m_report.acceptedBaud = m_baud;
            return true;
        }
        if (answer[0] != kRejectReply[0] || answer[1] != kRejectReply[1])
            m_report.problems.push_back("neither accept nor reject at " + Row(row));
    }
    return Fail("every rate rejected");
}

bool BoardSim::ReceiveImage() {
    Pace(1);
    if (!Write({kReadyByte})) return false;
    if (ReadExact(kImageHeaderSize, m_report.header) != Wait::Ok) return Fail("no image header");
    Pace(kImageHeaderSize);
    CheckLine(m_report.acceptedBaud, "image header");

    const auto& h = m_report.header;
    std::uint8_t sum = 0;
    for (std::uint8_t b : h) sum = static_cast<std::uint8_t>(sum + b);
    const std::uint32_t size = static_cast<std::uint32_t>(h[5]) << 8 | h[6];
    if (sum != 0) m_report.problems.push_back("header check byte wrong");
    if (h[0] != 0xC0 || h[1] != 0x03 || h[2] != 0x00 || h[3] != 0x00) m_report.problems.push_back("header prefix wrong");
    if (h[4] != static_cast<std::uint8_t>((size + kImageUnit - 1) / kImageUnit)) m_report.problems.push_back("header unit count wrong");
    if (size == 0) return Fail("header announces an empty image");

    const std::uint32_t blocks = BlockCount(size);
    for (std::uint32_t block = 0; block < blocks; ++block) {
        Pace(1);
        if (!Write({kReadyByte})) return false;
        const std::size_t length = std::min<std::size_t>(kBlockSize, size - block * kBlockSize);
        std::vector<std::uint8_t> bytes;
        if (ReadExact(length, bytes) != Wait::Ok) return Fail("block " + std::to_string(block) + " incomplete");
        Pace(length);
        m_report.image.insert(m_report.image.end(), bytes.begin(), bytes.end());
        if (m_options.faults.silentAfterBlocks == block + 1) {
            StaySilent();
            return Fail("went silent after " + std::to_string(block + 1) + " blocks");
        }
        if (m_options.faults.hangUpAfterBlocks == block + 1) {
            HangUp();
            return Fail("hung up after " + std::to_string(block + 1) + " blocks");
        }
    }
    CheckLine(m_report.acceptedBaud, "last block");
    return true;
}

bool BoardSim::Verify() {
    const std::uint32_t blocks = BlockCount(static_cast<std::uint32_t>(m_report.image.size()));
    for (std::uint32_t block = 0; block < blocks; ++block) {
        std::uint16_t sum = 0;
        const std::size_t end = std::min<std::size_t>(m_report.image.size(), (block + 1) * kBlockSize);
        for (std::size_t i = block * kBlockSize; i < end; ++i) sum = static_cast<std::uint16_t>(sum + m_report.image[i]);
        std::uint16_t check = static_cast<std::uint16_t>(~sum);
        if (m_options.faults.badSumBlock == block) sum = static_cast<std::uint16_t>(sum + 1);
        if (m_options.faults.badCheckBlock == block) check = static_cast<std::uint16_t>(check ^ 0x0F00);

        std::vector<std::uint8_t> reply;
        if (block == 0) reply.push_back(kLeadingVerifyByte);
        for (std::uint16_t word : {sum, check}) {
            reply.push_back(static_cast<std::uint8_t>(word >> 8));
            reply.push_back(static_cast<std::uint8_t>(word));
        }
        Pace(reply.size());
        if (!Write(reply)) return false;
        std::vector<std::uint8_t> ack;
        if (ReadExact(1, ack) != Wait::Ok) return Fail("no ack for verification reply " + std::to_string(block));
        Pace(1);
        if (ack[0] != kVerifyAck) m_report.problems.push_back("ack " + std::to_string(block) + " is not FA");
        ++m_report.verifiedBlocks;
    }
    return true;
}

void BoardSim::CheckLine(std::uint32_t baud, const std::string& when) {
    LineState line;
    if (!ReadLineState(m_line.Master(), line)) {
        m_report.problems.push_back(when + ": line settings unreadable");
        return;
    }
    if (line.baud != baud)
        m_report.problems.push_back(when + ": " + std::to_string(line.baud) + " baud instead of " + std::to_string(baud));
    if (!line.twoStopBits || line.parity || line.dataBits != 8)
        m_report.problems.push_back(when + ": line is not n,8,2");
}

BoardSim::Wait BoardSim::ReadExact(std::size_t count, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.replyTimeoutMs);
    while (bytes.size() < count) {
        if (m_stop) return Wait::Stopped;
        if (Clock::now() >= deadline) return Wait::TimedOut;
        pollfd fd{m_line.Master(), POLLIN, 0};
        const int ready = ::poll(&fd, 1, kPollSliceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::HungUp;
        if (ready == 0) continue;
        std::uint8_t chunk[256];
        const ssize_t got = ::read(m_line.Master(), chunk, std::min(sizeof chunk, count - bytes.size()));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Wait::HungUp;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return Wait::Ok;
}

bool BoardSim::Write(const std::vector<std::uint8_t>& bytes) {
    return m_line.WriteAll(bytes) || Fail("write to the line failed");
}

void BoardSim::Pace(std::size_t byteCount) {
    if (!m_options.pace || m_baud == 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(byteCount * kBitsPerByte * 1'000'000ull / m_baud));
}

void BoardSim::StaySilent() {
    // The line stays open, so the PC sees silence rather than a hang-up.
    std::vector<std::uint8_t> ignored;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.silentHoldMs);
    while (!m_stop && Clock::now() < deadline && ReadExact(1, ignored) != Wait::HungUp) {
    }
}

bool BoardSim::Fail(const std::string& end) {
    m_report.end = end;
    return false;
}

}  // namespace vorel::board
