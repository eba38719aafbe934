// The devices and runtime parts a checked program uses, collected
// instruction by instruction, with the plan of each line's C function.
// Standard library only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "chip_profiles.h"
#include "device_map.h"
#include "instruction.h"
#include "interrupt_programs.h"
#include "line_functions.h"
#include "program_shape.h"
#include "pulse_map.h"
#include "runtime_catalog.h"

namespace ladder {

using BitCopies = std::vector<std::pair<std::string, std::string>>;   // from, to: bit variables

struct Collected {
    DeviceUse use;
    RuntimeUse runtime;
    std::map<size_t, FunctionPlan> functions;   // instruction index -> its C function
    std::map<size_t, BitCopies> shifts;         // SFTR/SFTL: the copies the rung code makes
    PulsePlan pulses;                           // PWM, PLSY, SPD against the board map
};

Collected collect(const std::vector<Instruction>& program, const ProgramShape& shape, const InterruptPrograms& irq,
                  const Board& board, const ChipProfile& chip, const RuntimeCatalog& catalog, Diagnostics& out);

// The bit variable a bit operand names ("_M0_" -> "plc_M0"), once collected.
std::string bitVariable(const std::string& operand);

}  // namespace ladder
