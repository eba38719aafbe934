// The interrupt programs of a ladder program: which lines belong to which
// (an I label after FEND up to its IRET), what starts each one (an INT pin
// of the board map or the 1 ms clock) and what a program may not do inside
// one.  Standard library only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lines.h"

namespace ladder {

struct InterruptProgram {
    int label = 0;             // n of the line "_In:"
    std::string source;        // "INT0", "INT1", "TIMER0" ... "TIMER2": the runtime's name for it
    int request = 0;           // its request bit in the runtime: plc_q<request>
    int periodMs = 0;          // timer programs: every so many ms
    std::string offBit;        // the special relay that holds it off: "M8050" ...
};

struct InterruptPrograms {
    std::vector<int> programOf;                        // per line: index in programs, -1 outside
    std::vector<InterruptProgram> programs;
    std::vector<std::pair<int, std::string>> errors;   // line number, message
};

// Stack bytes a program with interrupt programs needs beyond what the link
// keeps for any program: an interrupt saves all 15 registers where the tick
// alone saves 4, and runs its program on top of the main program's stack,
// subroutines nested five deep included (2 bytes a level); named in the
// object by a symbol that BL51.exe reads.
constexpr int kInterruptStackBytes = 15 - 4 + 2 * 5 + 4;
std::string interruptStackSymbol();
int interruptStackInObject(const std::string& objectText);

// boardValue: a board-map define's value, "" when the board map has none.
InterruptPrograms findInterruptPrograms(const std::vector<Line>& lines,
                                        const std::function<std::string(const std::string&)>& boardValue);

}  // namespace ladder
