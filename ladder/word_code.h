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
};

// An applied line's code runs while its rung is on; a compare contact's
// leaves the contact in the carry; a timer's keeps the rung in the carry.
// They may change A, R0-R6.  Labels are written "%0$", "%1$": the rung
// code numbers them.  countedTimers: see timersKeepTheirContact.
WordCode wordCode(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map, bool countedTimers);

// Whether a running timer's contact can only change when its time base steps:
// no instruction but OUT T, RST, ZRST and the sources of compares and MOV
// names the value of a timer.
bool timersKeepTheirContact(const std::vector<Instruction>& program);

// The routines the word code shares, after the rung code of a program that calls them.
std::string sharedRoutines(const std::map<size_t, WordCode>& code);

}  // namespace ladder
