// What the runtime is told of the program's layout, written after the
// layout marker of PLC_S1.H: the chip's clock, what the program uses, the
// bit variables, where special registers live, its interrupt programs and
// the pins of PWM and PLSY.
#pragma once

#include <string>

#include "board.h"
#include "chip_profiles.h"
#include "device_map.h"
#include "diagnostics.h"
#include "interrupt_programs.h"
#include "pulse_map.h"
#include "runtime_catalog.h"

namespace ladder {

// The pins PWM and PLSY drive, from the output map: the pin's bit address
// and its level when on.  The pin is theirs alone: the scan does not write it.
std::string pulsePins(const PulsePlan& pulses, const Board& board, const ChipProfile& chip, const DeviceUse& use,
                      Diagnostics& out);

std::string layoutText(const ChipProfile& chip, const DeviceMap& map, const RuntimeUse& runtime,
                       const InterruptPrograms& irq, const std::string& pins);

}  // namespace ladder
