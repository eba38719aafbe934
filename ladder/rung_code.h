// The rung logic as 8051 code in one naked function, the running result in
// the carry flag (runtime/README.md, "Bit logic"): one emitter per kind of
// instruction, on the laid-out devices.  Standard library only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "collection.h"
#include "device_map.h"
#include "instruction.h"
#include "interrupt_programs.h"
#include "program_shape.h"
#include "word_code.h"

namespace ladder {

struct RungProgram {
    const std::vector<Instruction>& program;
    const ProgramShape& shape;
    const InterruptPrograms& irq;
    const std::map<size_t, BitCopies>& shifts;
    bool watchesAnnunciators;   // END calls plc_annunciators
    const std::map<size_t, WordCode>& words;   // lines written as 8051 code instead of a call
};

std::string rungCode(const RungProgram& rungs, const DeviceMap& map);

}  // namespace ladder
