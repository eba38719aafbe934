// The runtime's own bit variables a program needs: edge memories, the
// ANB/ORB and MPS stacks, MC buses, scratch bits, and those of interrupts.
#pragma once

#include <string>
#include <vector>

#include "device_map.h"
#include "instruction.h"
#include "interrupt_programs.h"
#include "program_shape.h"

namespace ladder {

std::vector<std::string> runtimeBits(const ProgramShape& shape, const InterruptPrograms& irq);

// The bits an interrupt program writes stay in the bit area: a spilled bit is
// written back a whole byte at a time, which an interrupt in between would
// undo.  Needs all device bits known (ZRST and ANR name the used ones).
void keepInterruptBits(const std::vector<Instruction>& program, const ProgramShape& shape,
                       const InterruptPrograms& irq, DeviceUse& use);

}  // namespace ladder
