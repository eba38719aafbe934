// PWM, PLSY and SPD run on the 8051's own timers, which the board map hands
// out: each instruction's timer (or counter), and the Y or X it stands for.
// Checks a program's pulse instructions against the board map.
#pragma once

#include "chip_profiles.h"
#include "lines.h"

#include <map>
#include <string>
#include <vector>

namespace ladder {

// PWM, PLSY, DPLSY, SPD: the forms the runtime has.
bool isPulseInstruction(const std::string& name);
// PWM, PLSY, SPD in any form (PWMP, DSPD ...).
bool isPulseFamily(const std::string& base);

struct PulseChannel {
    std::string instruction;   // "PWM", "PLSY" (DPLSY too)
    int y = 0;                 // the Y it drives
    int line = 0;
};

struct PulsePlan {
    std::vector<std::pair<int, std::string>> errors;   // line, message
    std::vector<PulseChannel> outputs;                 // PWM and PLSY the program uses
};

// board: the board map's #defines (name -> value).
PulsePlan planPulses(const std::vector<Line>& lines, const std::map<std::string, std::string>& board,
                     const ChipProfile& chip);

}  // namespace ladder
