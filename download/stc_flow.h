#pragma once

// The steps of an STC download per family and the PC's frames for them.

#include "stc_frames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorel::stc {

enum class Step : std::uint8_t {
    Start,    // STC12: open the rate handshake
    Test,     // STC89/12: try the transfer rate's timer values
    Switch,   // every family: change to the transfer rate after the chip's ack
    Ping,     // STC89: the ping-pong packets that prove the new rate
    Trim1,    // STC15/8: coarse RC clock challenges, then 0xFE pulses
    Trim2,    // STC15/8: fine challenges around the coarse results
    Prepare,  // STC15/8
    Erase,
    Write,    // one frame per block
    Finish,   // STC12/15/8: flash written
    Options,  // the option bytes written back
    End,      // leave the bootloader; no answer awaited
};

struct StepRow {
    Step step;
    std::uint8_t replyType;  // first payload byte of the chip's answer
    std::uint8_t repeat;     // frames of this step (Write: one per block, ignores this)
    unsigned timeoutMs;      // longest wait for the answer
};

// The steps of a family, in order.
std::span<const StepRow> StepsOf(Family family);

// The answer to a written block carries this byte after the type on STC15/8
// ('T'); on STC89/12 it carries the 8-bit sum of the block instead.
inline constexpr std::uint8_t kWriteOk = 0x54;

// The transfer rate chosen from the chip's clock and the divisor the chip's
// baud-rate timer needs for it.
struct RateChoice {
    std::uint32_t baud = 0;
    std::uint32_t divisor = 0;  // clock counts of the baud timer per bit (or per 1/16 bit)
    double errorPercent = 0;
};

// Rates offered, fastest first; a rate whose timer misses it by more than
// kRateTolerancePercent is not offered.
inline constexpr std::array<std::uint32_t, 7> kTransferRates{115200, 57600, 38400, 19200, 9600, 4800, 2400};
inline constexpr double kRateTolerancePercent = 2.0;

// STC89: clock / (32 or, in 6T mode, 16) / baud into a 16-bit timer;
// STC12: clock / 16 / baud into an 8-bit timer; STC15 and STC8: the
// programming clock / 4 / baud into a 16-bit timer.
std::optional<RateChoice> ChooseRate(Family family, double clockHz, bool sixClock);

// The clocks STC15 and STC8 program at; the RC oscillator is trimmed to it.
double ProgrammingClockHz(Family family);

// One RC trim challenge: the trim value and its range (STC15) or fine step (STC8).
struct TrimPoint {
    std::uint8_t trim;
    std::uint8_t range;
};

// The coarse challenges of the first round.
std::span<const TrimPoint> CoarseChallenges(Family family);
// Trim points for `targetHz` between the coarse results (measured clocks,
// one per coarse challenge); none when the oscillator cannot reach it.
std::optional<TrimPoint> InterpolateTrim(Family family, std::span<const double> coarseHz, double targetHz);
// The fine challenges around `center`.
std::vector<TrimPoint> FineChallenges(Family family, TrimPoint center);
// A measured count back into the clock it stands for: the chip counts its
// clock over two bit times of the pulses.
double TrimCountToHz(std::uint16_t count, std::uint32_t baud);

// Everything the PC's frames are made of.
struct SessionFacts {
    const ChipModel* chip = nullptr;
    Bytes status;                // the status packet's payload
    double clockHz = 0;          // STC89/12: measured; STC15: the target clock trimmed for
    bool sixClock = false;
    RateChoice rate;
    TrimPoint programTrim{};     // STC15/8: trim of the programming clock
    TrimPoint targetTrim{};      // STC15: trim of the program's clock
    double targetMeasuredHz = 0; // STC15: the clock measured at targetTrim
    std::uint32_t imageSize = 0; // padded to the erase unit
    std::vector<TrimPoint> challenges;  // of the trim round being sent
};

// The payload of one step's frame; `index` counts the frames of the step
// (Ping: the repeat, Write: the block, with its bytes in `block`).
Bytes StepPayload(const SessionFacts& facts, Step step, std::size_t index, std::span<const std::uint8_t> block = {});

// The frame for leaving the bootloader, if the family has one.
std::optional<Bytes> EndPayload(Family family);

}  // namespace vorel::stc
