#pragma once

// What the simulated chips say and how their clocks behave, from the
// recorded sessions and test fixtures of the public STC protocol notes.

#include "stc_frames.h"

#include <cstdint>

namespace vorel::stcsim {

// The chip's status packet payload as recorded; STC89 and STC12 carry the
// counts of the sync pulses, made here from `clockHz` at `baud`.
stc::Bytes StatusPayload(const stc::ChipModel& chip, double clockHz, std::uint32_t baud);

// STC15 and STC8: the RC oscillator's clock at a trim challenge.
double RcClockHz(stc::Family family, std::uint8_t trim, std::uint8_t range);

// STC12: the answer to the option bytes, as recorded.
stc::Bytes Stc12OptionAck();

// STC15/STC8: the unique id sent with the erase acknowledgement, as recorded.
stc::Bytes RecordedUid();

}  // namespace vorel::stcsim
