#include "stc_chip_sim.h"

#include "line_state.h"
#include "stc_chip_model.h"
#include "stc_flow.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

namespace vorel::stcsim {
namespace {

using namespace stc;
using Clock = std::chrono::steady_clock;

constexpr int kPollSliceMs = 20;
constexpr unsigned kLineCheckIntervalMs = 5;
// How far the PC's line may be off the rate the chip's timer makes, and
// how far a trimmed clock may be off the clock it is meant to be.
constexpr double kRateTolerance = 0.02;
constexpr double kClockTolerance = 0.01;
constexpr std::uint8_t kRefusal = 0xEE;

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

std::uint32_t Be16(const Bytes& p, std::size_t at) { return static_cast<std::uint32_t>(p[at] << 8 | p[at + 1]); }

bool Near(double value, double wanted, double tolerance) { return std::abs(value - wanted) <= wanted * tolerance; }

}  // namespace

StcChipSim::StcChipSim(ChipOptions options) : m_options(std::move(options)) {
    m_chip = FindChipByName(m_options.model);
    if (!m_chip) throw std::invalid_argument("unknown chip " + m_options.model);
    m_status = StatusPayload(*m_chip, m_options.clockHz, kHandshakeBaud);
}

StcChipSim::~StcChipSim() { HangUp(); }

void StcChipSim::HangUp() { m_line.HangUp(); }

ChipReport StcChipSim::Run() {
    m_report = {};
    if (!WaitForLineSetUp() || !PowerOn()) return m_report;
    while (!m_done) {
        Bytes payload;
        const Wait wait = ReadFrame(payload);
        if (wait != Wait::Ok) {
            Fail(wait == Wait::Stopped  ? "stopped"
                 : wait == Wait::HungUp ? "the PC closed the line"
                                        : "the PC stopped sending");
            return m_report;
        }
        if (!Handle(payload)) return m_report;
    }
    m_report.complete = m_report.optionsWritten && m_report.blocksWritten > 0;
    m_report.end = m_report.complete ? "image written" : "ended before the image and options were written";
    // A chip keeps its line up; the PC is the one to close it, with nothing more to say.
    m_rx.clear();
    constexpr unsigned kAfterEndMs = 300;
    Wait after = ReadSome(1, kAfterEndMs);
    // The leave frame wants no answer, so the PC may put its own settings back
    // and close the line at once; on a pseudo-terminal the settings can show
    // before the chip has read the frame, and on a busy machine the close some
    // time after. Its rate counts only when the line stays open, so a pending
    // check waits as long as for any answer to see whether it does.
    if (m_leaveFrameCheck && after == Wait::TimedOut) after = ReadSome(1, m_options.replyTimeoutMs);
    if (after == Wait::Ok) Problem("bytes after the last frame");
    if (m_leaveFrameCheck && after != Wait::HungUp) CheckLine(*m_leaveFrameCheck);
    return m_report;
}

bool StcChipSim::WaitForLineSetUp() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.setUpTimeoutMs);
    while (!m_stop && Clock::now() < deadline) {
        board::LineState line;
        if (board::ReadLineState(m_line.Master(), line) && line.baud == kHandshakeBaud) {
            m_line.ReleaseSlave();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLineCheckIntervalMs));
    }
    return Fail(m_stop ? "stopped" : "the PC never set up the line");
}

bool StcChipSim::PowerOn() {
    std::size_t pulses = 0;
    while (pulses < m_options.powerOnAfterPulses) {
        const Wait wait = ReadSome(1);
        if (wait != Wait::Ok) return Fail("no sync pulses");
        for (std::uint8_t b : m_rx) {
            if (b == kSyncPulse) ++pulses;
            else Problem("byte " + Hex(b) + " among the sync pulses");
        }
        m_rx.clear();
    }
    CheckLine("sync pulses");
    if (m_options.faults.silent) {
        StaySilent();
        return Fail("stayed silent");
    }
    m_report.statusSent = true;
    return WriteRaw(BuildFrame(kFromChip, TraitsOf(m_chip->family).checksumBytes, m_status));
}

StcChipSim::Wait StcChipSim::ReadSome(std::size_t atLeast, std::optional<unsigned> timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs.value_or(m_options.replyTimeoutMs));
    const std::size_t goal = m_rx.size() + atLeast;
    while (m_rx.size() < goal) {
        if (m_stop) return Wait::Stopped;
        if (Clock::now() >= deadline) return Wait::TimedOut;
        pollfd fd{m_line.Master(), POLLIN, 0};
        const int ready = ::poll(&fd, 1, kPollSliceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::HungUp;
        if (ready == 0) continue;
        std::uint8_t chunk[512];
        const ssize_t got = ::read(m_line.Master(), chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Wait::HungUp;
        m_rx.insert(m_rx.end(), chunk, chunk + got);
        // The line as the bytes came: the PC may close it (and the system
        // reset it) while the chip still takes them in.
        m_lineReadable = board::ReadLineState(m_line.Master(), m_arrivalLine);
        AccountWire(static_cast<std::size_t>(got));
        m_report.bytesFromPc += static_cast<std::size_t>(got);
    }
    return Wait::Ok;
}

StcChipSim::Wait StcChipSim::ReadFrame(Bytes& payload) {
    for (;;) {
        // Pulses between frames: sync pulses still on their way, or the clock
        // pulses of a trim challenge.
        while (!m_rx.empty() && (m_rx.front() == kSyncPulse || m_rx.front() == kTrimPulse)) {
            if (m_rx.front() == kTrimPulse) ++m_pulsesSinceChallenge;
            m_rx.erase(m_rx.begin());
        }
        if (!m_rx.empty()) {
            const Scan scan = ScanFrame(m_rx, kToChip, TraitsOf(m_chip->family).checksumBytes);
            if (scan.result != ScanResult::Incomplete) {
                if (m_rx.front() != kFrameStart0) Problem("bytes before a frame");
                m_rx.erase(m_rx.begin(), m_rx.begin() + static_cast<std::ptrdiff_t>(scan.consumed));
                if (scan.result == ScanResult::Frame) {
                    payload = scan.payload;
                    return Wait::Ok;
                }
                Problem(scan.result == ScanResult::BadChecksum ? "a frame with a wrong sum" : "a malformed frame");
                continue;
            }
        }
        if (const Wait wait = ReadSome(1); wait != Wait::Ok) return wait;
    }
}

bool StcChipSim::Answer(Bytes payload) {
    ++m_answers;
    Bytes frame = BuildFrame(kFromChip, TraitsOf(m_chip->family).checksumBytes, payload);
    if (m_options.faults.badChecksumAnswer == m_answers) frame[frame.size() - 2] ^= 0x01;
    return WriteRaw(frame);
}

bool StcChipSim::Handle(const Bytes& p) {
    const bool stc89Or12 = m_chip->family == Family::Stc89 || m_chip->family == Family::Stc12;
    const std::string frame = "frame " + Hex(p[0]);
    if (p[0] == (stc89Or12 ? 0x82 : 0xFF)) m_leaveFrameCheck = frame;
    else CheckLine(frame);
    return stc89Or12 ? HandleStc89Or12(p) : HandleKeyed(p);
}

bool StcChipSim::HandleStc89Or12(const Bytes& p) {
    const bool stc89 = m_chip->family == Family::Stc89;
    const std::uint8_t ack = stc89 ? 0x80 : 0x00;  // the answer to erase and to blocks
    const Bytes magic{static_cast<std::uint8_t>(m_chip->magic >> 8), static_cast<std::uint8_t>(m_chip->magic)};
    const auto magicAt = [&](std::size_t at) { return p.size() == at + 2 && p[at] == magic[0] && p[at + 1] == magic[1]; };
    switch (p[0]) {
        case 0x50:
            if (stc89 || !magicAt(5)) Problem("rate handshake frame wrong");
            return Answer({0x8F});
        case 0x8F: {  // rate test: the timer value for the transfer rate
            if (p.size() != 7) return Fail("rate test frame of " + std::to_string(p.size()) + " bytes");
            if (stc89) {
                const bool sixClock = (m_status[19] & 0x01) == 0;
                m_pendingDivisor = 0x10000 - Be16(p, 1);
                if (p[3] != 0xFF - p[1] || p[4] != static_cast<std::uint8_t>(2 * (0x100 - p[2])))
                    Problem("rate test check bytes wrong");
                m_pendingBaud = static_cast<std::uint32_t>(m_options.clockHz / ((sixClock ? 16 : 32) * m_pendingDivisor));
                return Answer(p);
            }
            m_pendingDivisor = 0x100 - p[2];
            if (p[1] != 0xC0 || p[3] != 0x3F || p[4] != static_cast<std::uint8_t>(2 * m_pendingDivisor))
                Problem("rate test constants wrong");
            m_pendingBaud = static_cast<std::uint32_t>(m_options.clockHz / (16.0 * m_pendingDivisor));
            Bytes echo = p;
            echo.push_back(static_cast<std::uint8_t>(2 * m_pendingDivisor));
            return Answer(echo);
        }
        case 0x8E: {  // rate switch: the tested values again
            if (m_pendingBaud == 0 || p.size() != 6) return Fail("rate switch without a matching test");
            Bytes answer = p;
            if (!stc89) {
                answer[0] = 0x84;
                answer.push_back(static_cast<std::uint8_t>(2 * m_pendingDivisor));
            }
            if (!Answer(answer)) return false;
            m_baud = m_pendingBaud;
            m_rateSwitched = true;
            m_report.transferBaud = m_baud;
            return true;
        }
        case 0x80:
            if (!stc89 || !m_rateSwitched || !magicAt(5)) Problem("ping frame wrong or early");
            return Answer({0x80});
        case 0x84: {
            if (!m_rateSwitched) Problem("erase before the rate switch");
            if (stc89) {
                if (p.size() != 8 || std::count(p.begin() + 2, p.end(), 0x33) != 6) Problem("erase frame wrong");
            } else if (p.size() < 7 || p[6] != m_chip->flashBytes / 256 || p.back() != 0x0E) {
                Problem("erase frame wrong");
            }
            m_erased = true;
            m_report.flash.clear();
            return Answer({ack});
        }
        case 0x00: {
            const std::uint32_t address = Be16(p, 3);
            const std::size_t size = p.size() >= 7 ? Be16(p, 5) : 0;
            if (p.size() != 7 + TraitsOf(m_chip->family).blockSize || size != p.size() - 7)
                return Fail("block frame of " + std::to_string(p.size()) + " bytes");
            if (!Write(address, std::span<const std::uint8_t>(p).subspan(7))) return false;
            const std::size_t block = m_report.blocksWritten;
            if (m_options.faults.nakBlock == block) return Answer({kRefusal});
            std::uint8_t sum = Sum8(std::span<const std::uint8_t>(p).subspan(7));
            if (m_options.faults.badSumBlock == block) sum ^= 0x5A;
            return Answer({ack, sum});
        }
        case 0x69:
            if (stc89 || !magicAt(5)) Problem("finish frame wrong");
            return Answer({0x8D});
        case 0x8D: {
            m_report.optionsWritten = true;
            if (stc89) {
                if (p != Bytes{0x8D, m_status[19], 0xFF, 0xF6, 0xFF}) Problem("STC89 option bytes changed");
                return Answer(p);
            }
            if (p.size() != 21 || !std::equal(p.begin() + 1, p.begin() + 5, m_status.begin() + 23) ||
                std::count(p.begin() + 5, p.begin() + 17, 0xFF) != 12)
                Problem("STC12 option bytes changed");
            else if (!Near(static_cast<double>(Be16(p, 17) << 16 | Be16(p, 19)), m_options.clockHz, kClockTolerance))
                Problem("STC12 option clock is not the chip's");
            return Answer(Stc12OptionAck());
        }
        case 0x82:
            m_done = true;
            return stc89 ? Answer({0x80}) : true;
        default: return Fail("unknown frame type " + Hex(p[0]));
    }
}

bool StcChipSim::HandleKeyed(const Bytes& p) {
    const bool stc15 = m_chip->family == Family::Stc15;
    const auto keyed = [&](std::size_t size) { return p.size() >= size && p[3] == 0x5A && p[4] == 0xA5; };
    switch (p[0]) {
        case 0x00: {  // trim challenge: answered once the clock pulses run
            const std::size_t count = p.size() >= 2 ? p[1] : 0;
            if (count == 0 || p.size() < 2 + 2 * count) return Fail("trim challenge malformed");
            m_pulsesSinceChallenge = 0;
            while (m_pulsesSinceChallenge == 0) {
                if (ReadSome(1) != Wait::Ok) return Fail("no clock pulses after a trim challenge");
                while (!m_rx.empty() && m_rx.front() == kTrimPulse) {
                    ++m_pulsesSinceChallenge;
                    m_rx.erase(m_rx.begin());
                }
                if (!m_rx.empty()) return Fail("a frame instead of clock pulses");
            }
            Bytes answer{0x00, static_cast<std::uint8_t>(count)};
            for (std::size_t i = 0; i < count; ++i) {
                const double hz = RcClockHz(m_chip->family, p[2 + 2 * i], p[3 + 2 * i]);
                const auto ticks = static_cast<std::uint16_t>(std::min(65535.0, std::round(hz / (m_baud / 2.0))));
                answer.push_back(static_cast<std::uint8_t>(ticks >> 8));
                answer.push_back(static_cast<std::uint8_t>(ticks));
            }
            if (stc15 && count == 11) answer.insert(answer.end(), {0x00, 0x00});
            return Answer(answer);
        }
        case 0x01: {  // rate switch on the trimmed programming clock
            if (p.size() != 8) return Fail("rate switch frame of " + std::to_string(p.size()) + " bytes");
            std::uint32_t divisor = 0;
            if (stc15) {
                m_programClockHz = RcClockHz(m_chip->family, p[1], p[2]);
                divisor = 0xFFFF - Be16(p, 3);
                if (Be16(p, 5) != 0xFFFF - divisor * 3 / 2) Problem("rate switch timer value wrong");
            } else {
                m_programClockHz = RcClockHz(m_chip->family, p[6], 0);
                divisor = 0x10000 - Be16(p, 3);
                if (p[1] != 0 || p[2] != 0 || p[5] != 0x01 || p[7] != 0x80) Problem("rate switch constants wrong");
            }
            if (!Near(m_programClockHz, ProgrammingClockHz(m_chip->family), kClockTolerance))
                Problem("programming clock trimmed to " + FormatMHz(m_programClockHz));
            if (divisor == 0) return Fail("rate switch with a zero divisor");
            if (!Answer({0x01})) return false;
            m_baud = static_cast<std::uint32_t>(m_programClockHz / (4.0 * divisor));
            m_rateSwitched = true;
            m_report.transferBaud = m_baud;
            return true;
        }
        case 0x05:
            if (!keyed(5) || !m_rateSwitched) Problem("prepare frame wrong or early");
            return Answer({0x05});
        case 0x03: {
            if (!keyed(5)) Problem("erase frame wrong");
            m_erased = true;
            m_report.flash.clear();
            Bytes answer{0x03};
            const Bytes uid = RecordedUid();
            answer.insert(answer.end(), uid.begin(), uid.end());
            return Answer(answer);
        }
        case 0x22:
        case 0x02: {
            if (!keyed(5) || p.size() != 5 + TraitsOf(m_chip->family).blockSize)
                return Fail("block frame of " + std::to_string(p.size()) + " bytes");
            if ((p[0] == 0x22) != (m_report.blocksWritten == 0)) Problem("first-block mark wrong");
            if (!Write(Be16(p, 1), std::span<const std::uint8_t>(p).subspan(5))) return false;
            const std::size_t block = m_report.blocksWritten;
            return Answer({0x02, static_cast<std::uint8_t>(m_options.faults.nakBlock == block ? 0x00 : kWriteOk)});
        }
        case 0x07:
            if (!keyed(5)) Problem("finish frame wrong");
            return Answer({0x07, kWriteOk});
        case 0x04: {
            m_report.optionsWritten = true;
            if (stc15) {
                const bool unchanged = p.size() == 69 && p[5 + 31] == m_status[12] && p[5 + 55] == m_status[33] &&
                                       std::equal(p.begin() + 5 + 61, p.end(), m_status.begin() + 5);
                const std::uint32_t hz = static_cast<std::uint32_t>(p[28]) << 24 | p[30] << 16 | p[32] << 8 | p[34];
                const double trimmed = RcClockHz(m_chip->family, p[5 + 59], static_cast<std::uint8_t>(p[5 + 60] - 0x3F));
                if (!unchanged) Problem("STC15 option bytes changed");
                else if (!Near(hz, trimmed, kClockTolerance)) Problem("STC15 option clock is not the trimmed clock");
                m_done = true;  // the STC15 needs no frame to leave
            } else {
                Bytes expected{0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00};
                expected.insert(expected.end(), 15, 0xFF);
                expected.insert(expected.end(), {0x00, 0xFF});
                expected.insert(expected.end(), m_status.begin() + 1, m_status.begin() + 10);
                expected.insert(expected.end(), 3, 0xFF);
                expected.insert(expected.end(), m_status.begin() + 10, m_status.begin() + 12);
                expected.insert(expected.end(), m_status.begin() + 15, m_status.begin() + 17);
                if (!keyed(5) || !std::equal(p.begin() + 5, p.end(), expected.begin(), expected.end()))
                    Problem("STC8 option bytes changed");
            }
            return Answer({0x04, kWriteOk});
        }
        case 0xFF:
            if (stc15) Problem("an STC15 takes no leave frame");
            m_done = true;
            return true;
        default: return Fail("unknown frame type " + Hex(p[0]));
    }
}

bool StcChipSim::Write(std::uint32_t address, std::span<const std::uint8_t> data) {
    const std::size_t blockSize = TraitsOf(m_chip->family).blockSize;
    if (!m_erased) Problem("block written before the erase");
    if (address != m_report.blocksWritten * blockSize) Problem("block at " + std::to_string(address) + " out of order");
    if (address + data.size() > m_chip->flashBytes) return Fail("block beyond the flash");
    if (m_report.flash.size() < address + data.size()) m_report.flash.resize(address + data.size(), 0xFF);
    std::copy(data.begin(), data.end(), m_report.flash.begin() + address);
    ++m_report.blocksWritten;
    if (m_options.faults.hangUpAfterBlocks == m_report.blocksWritten) {
        HangUp();
        return Fail("hung up after " + std::to_string(m_report.blocksWritten) + " blocks");
    }
    return true;
}

bool StcChipSim::WriteRaw(const Bytes& bytes) {
    AccountWire(bytes.size());
    m_report.bytesToPc += bytes.size();
    return m_line.WriteAll(bytes) || Fail("write to the line failed");
}

void StcChipSim::AccountWire(std::size_t bytes) {
    // Start bit, 8 data bits, the parity bit of the later families, stop bit.
    const int bits = 10 + (TraitsOf(m_chip->family).evenParity ? 1 : 0);
    const double seconds = static_cast<double>(bytes) * bits / m_baud;
    m_report.wireSeconds += seconds;
    if (m_options.pace) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void StcChipSim::CheckLine(const std::string& when) {
    const board::LineState& line = m_arrivalLine;
    if (!m_lineReadable) {
        Problem(when + ": line settings unreadable");
        return;
    }
    // A pseudo-terminal takes no parity, so only the rate and the frame size are checked.
    if (!Near(line.baud, m_baud, kRateTolerance))
        Problem(when + ": PC at " + std::to_string(line.baud) + " baud, chip at " + std::to_string(m_baud));
    if (line.dataBits != 8 || line.twoStopBits) Problem(when + ": line is not 8 data bits and 1 stop bit");
}

void StcChipSim::StaySilent() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.silentHoldMs);
    while (!m_stop && Clock::now() < deadline) {
        m_rx.clear();
        if (ReadSome(1) == Wait::HungUp) return;
    }
}

bool StcChipSim::Fail(const std::string& end) {
    m_report.end = end;
    return false;
}

}  // namespace vorel::stcsim
