// 16-bit moves, sums and compares between constants and words in internal
// RAM, written as 8051 code in the rung instead of a call of the line's C
// function: an SDCC function spends most of its time on its frame and on the
// operands' pointers.  Standard library only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "device_map.h"
#include "instruction.h"
#include "line_functions.h"

namespace ladder {

struct WordCode {
    std::string code;    // "" when the line keeps its C function
    std::string macro;   // the runtime's macro it stands for: MOV, ADD, CMP, LD_EQ ...
    bool keepsCarry = false;   // leaves the carry (the rung) as it found it
};

// An applied line's code runs while its rung is on; a compare contact's
// leaves the contact in the carry; a timer's keeps the rung in the carry.
// They may change A, R0-R6.  Labels are written "%0$", "%1$": the rung
// code numbers them.
struct Counted {
    bool timers = false, counters = false;   // see onlyCounted
};
WordCode wordCode(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map, Counted counted);

// Whether the values of timers (letter T) or counters (C) change only by
// their coils, RST and ZRST: no other instruction than a compare or MOV
// reading them names them.  Then their contacts change only where their
// coils count, and a coil that does not count leaves them as they are.
bool onlyCounted(const std::vector<Instruction>& program, char letter);

// The routines the word code shares, after the rung code of a program that calls them.
std::string sharedRoutines(const std::map<size_t, WordCode>& code);

}  // namespace ladder
