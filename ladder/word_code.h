// 16-bit moves, sums and compares between constants and words in internal
// RAM, written as 8051 code in the rung instead of a call of the line's C
// function: an SDCC function spends most of its time on its frame and on the
// operands' pointers.  Standard library only.
#pragma once

#include <map>
#include <string>

#include "device_map.h"
#include "instruction.h"
#include "line_functions.h"

namespace ladder {

struct WordCode {
    std::string code;    // "" when the line keeps its C function
    std::string macro;   // the runtime's macro it stands for: MOV, ADD, CMP, LD_EQ ...
};

// An applied line's code runs while its rung is on; a compare contact's
// leaves the contact in the carry.  Both may change A, R0-R3 and R6.
WordCode wordCode(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map);

// The compare the word code shares, after the rung code of a program that calls it.
bool callsCompare(const std::map<size_t, WordCode>& code);
std::string compareRoutine();

}  // namespace ladder
