// A program read and checked: how its rungs nest (blocks, MPS, MC), its
// labels, loops and calls, and the edge memories its instructions keep.
// Standard library only.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "diagnostics.h"
#include "instruction.h"
#include "interrupt_programs.h"

namespace ladder {

constexpr int kMpsLevels = 11;       // FX keeps 11 results on the MPS stack
constexpr int kLoopLevels = 5;       // FOR/NEXT nest five deep, counted through CALLs
constexpr int kCallLevels = 5;       // subroutines nest five deep
constexpr int kEndPointer = 63;      // CJ P63 jumps to END

struct Loop {
    int forLine = 0;   // the line of its FOR
    int level = 0;     // the runtime's loop count it keeps (0-4)
};

struct ProgramShape {
    std::set<size_t> matchedLoads;     // indexes of the loads whose result a later ANB/ORB joins
    std::vector<int> edgeOf;           // per instruction: its edge memory, -1 none
    int edgeBits = 0;
    int blockBits = 0, mpsBits = 0;    // the main program's ANB/ORB and MPS stacks
    int irqBlockBits = 0, irqMpsBits = 0;   // the interrupt programs' own
    int mcBits = 0;                    // MC buses (all eight once MC is used)
    std::map<int, Loop> loops;         // FOR and NEXT line numbers -> their loop
    std::set<int> pointers;            // P labels
};

ProgramShape checkShape(const std::vector<Instruction>& program, const InterruptPrograms& irq, Diagnostics& out);

}  // namespace ladder
