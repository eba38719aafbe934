#pragma once

#include "pty_line.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorel::board {

// Ways the simulated board misbehaves.
struct BoardFaults {
    bool neverWakes = false;                        // stays silent after the PC has set up the line
    std::set<std::size_t> mismatchRows;             // rate rows answered with wrong rate bytes
    std::optional<std::size_t> shortReplyRow;       // row answered with a reply of `replyLength` bytes
    std::size_t replyLength = 8;
    std::optional<std::size_t> badSumBlock;         // block whose sum is off by one
    std::optional<std::size_t> badCheckBlock;       // block whose check word is not the complement
    std::optional<std::size_t> silentAfterBlocks;   // stops answering after receiving this many blocks
    std::optional<std::size_t> hangUpAfterBlocks;   // closes the line after receiving this many blocks
};

struct BoardOptions {
    std::size_t wakeBytes = 2;
    // Holds every frame for its wire time at the current rate (11 bit-times a byte).
    bool pace = false;
    // Time between the PC setting up the line and the board's first bytes (the user restarting it).
    unsigned restartDelayMs = 30;
    // Longest wait for any byte from the PC.
    unsigned replyTimeoutMs = 3000;
    // Longest wait for the PC to open the port and set up the line.
    unsigned setUpTimeoutMs = 60000;
    // How long a silent board keeps the line open, so the PC times out first.
    unsigned silentHoldMs = 12000;
    BoardFaults faults;
};

// What the board saw.
struct BoardReport {
    bool woke = false;
    std::uint32_t acceptedBaud = 0;  // 0: no rate accepted
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> image;  // the bytes of the blocks received
    std::size_t verifiedBlocks = 0;   // verification replies acknowledged
    bool complete = false;            // image received and every reply acknowledged
    std::vector<std::string> problems;  // wrong line settings, bad header, unexpected bytes
    std::string end;                    // how the board's side ended
};

// The loader side of the board on a pseudo-terminal pair. The PC opens
// SlavePath(); Run() plays the board until the download ends, the PC stops
// answering, or Stop() is called from another thread.
class BoardSim {
public:
    explicit BoardSim(BoardOptions options);  // throws std::system_error when no pty can be made
    ~BoardSim();
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;

    const std::string& SlavePath() const { return m_line.SlavePath(); }
    BoardReport Run();
    void Stop() { m_stop = true; }

private:
    enum class Wait { Ok, TimedOut, Stopped, HungUp };

    bool WaitForLineSetUp();
    Wait ReadExact(std::size_t count, std::vector<std::uint8_t>& bytes);
    bool Write(const std::vector<std::uint8_t>& bytes);
    void Pace(std::size_t byteCount);
    void CheckLine(std::uint32_t baud, const std::string& when);
    bool Negotiate();
    bool ReceiveImage();
    bool Verify();
    void HangUp();
    void StaySilent();
    bool Fail(const std::string& end);

    BoardOptions m_options;
    BoardReport m_report;
    PtyLine m_line;
    std::uint32_t m_baud = 0;
    std::atomic<bool> m_stop{false};
};

}  // namespace vorel::board
