#pragma once

#include "pty_line.h"

#include "line_state.h"
#include "stc_frames.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorel::stcsim {

// Ways the simulated chip misbehaves. Answers count from 1, the status
// packet not included; blocks count from 1.
struct ChipFaults {
    bool silent = false;                        // never answers the sync pulses
    std::optional<std::size_t> badChecksumAnswer;  // this answer carries a wrong sum
    std::optional<std::size_t> nakBlock;        // this block is refused
    std::optional<std::size_t> badSumBlock;     // STC89/12: this block's ack carries a wrong sum
    std::optional<std::size_t> hangUpAfterBlocks;  // the line closes after this many blocks
};

struct ChipOptions {
    std::string model = "STC89C52RC";
    // STC89/STC12: the crystal, which the sync counts reveal.
    double clockHz = 11059200.0;
    // The board comes on (the user's power cycle) after this many sync pulses.
    unsigned powerOnAfterPulses = 8;
    // Holds every frame for its time on the wire at the current rate.
    bool pace = false;
    unsigned replyTimeoutMs = 5000;     // longest wait for the PC's next byte
    unsigned setUpTimeoutMs = 60000;    // longest wait for the PC to open the port
    unsigned silentHoldMs = 15000;      // a silent chip keeps the line this long
    ChipFaults faults;
};

struct ChipReport {
    bool statusSent = false;
    bool complete = false;         // every step done, the end reached without a problem
    std::uint32_t transferBaud = 0;
    std::vector<std::uint8_t> flash;  // the programmed flash up to the last byte written
    std::size_t blocksWritten = 0;
    bool optionsWritten = false;
    // Bytes each way and their time on the wire at the rates used.
    std::size_t bytesFromPc = 0;
    std::size_t bytesToPc = 0;
    double wireSeconds = 0;
    std::vector<std::string> problems;  // every frame the PC got wrong
    std::string end;
};

// The ROM bootloader of one STC chip on a pseudo-terminal pair. The PC opens
// SlavePath(); Run() plays the chip until the download ends, the PC stops
// sending, or Stop() is called from another thread.
class StcChipSim {
public:
    explicit StcChipSim(ChipOptions options);  // throws std::system_error when no pty can be made
    ~StcChipSim();
    StcChipSim(const StcChipSim&) = delete;
    StcChipSim& operator=(const StcChipSim&) = delete;

    const std::string& SlavePath() const { return m_line.SlavePath(); }
    ChipReport Run();
    void Stop() { m_stop = true; }

private:
    enum class Wait { Ok, TimedOut, Stopped, HungUp };

    bool WaitForLineSetUp();
    bool PowerOn();
    Wait ReadFrame(stc::Bytes& payload);
    Wait ReadSome(std::size_t atLeast, std::optional<unsigned> timeoutMs = std::nullopt);
    bool Answer(stc::Bytes payload);
    bool Handle(const stc::Bytes& payload);
    bool HandleStc89Or12(const stc::Bytes& p);
    bool HandleKeyed(const stc::Bytes& p);
    bool Write(std::uint32_t address, std::span<const std::uint8_t> data);
    bool WriteRaw(const stc::Bytes& bytes);
    void CheckLine(const std::string& when);
    void Problem(const std::string& what) { m_report.problems.push_back(what); }
    void AccountWire(std::size_t bytes);
    void HangUp();
    void StaySilent();
    bool Fail(const std::string& end);

    ChipOptions m_options;
    const stc::ChipModel* m_chip = nullptr;
    ChipReport m_report;
    stc::Bytes m_status;
    stc::Bytes m_rx;
    board::PtyLine m_line;
    std::uint32_t m_baud = stc::kHandshakeBaud;
    std::uint32_t m_pendingBaud = 0;   // the rate the last test frame asked for
    std::uint32_t m_pendingDivisor = 0;
    double m_programClockHz = 0;       // STC15/8: the clock trimmed for programming
    std::size_t m_answers = 0;
    bool m_rateSwitched = false;
    bool m_erased = false;
    bool m_done = false;
    std::size_t m_pulsesSinceChallenge = 0;
    board::LineState m_arrivalLine;  // the PC's line when the last bytes arrived
    bool m_lineReadable = false;
    std::optional<std::string> m_leaveFrameCheck;  // the line check held until the PC's hang-up shows
    std::atomic<bool> m_stop{false};
};

}  // namespace vorel::stcsim
