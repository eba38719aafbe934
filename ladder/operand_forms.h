// An operand of an applied instruction in the runtime's operand forms
// (runtime/README.md): decided, with the devices it touches marked used,
// while the program is collected; written out once the layout is known.
#pragma once

#include <string>

#include "device_map.h"

namespace ladder {

struct OperandForm {
    enum class Letter {
        K,       // a constant: PLC_K(100)
        W,       // a word: PLC_W(index)
        L,       // a 32-bit counter: PLC_L(index)
        G,       // a digit group or run of bits: PLC_G(group)
        R,       // a table of groups: PLC_R(run)
        B,       // one bit: PLC_B(plc_M0)
        Index,   // the bare index of a word in plc_w[]
    };
    Letter letter = Letter::K;
    std::string text;   // K: the constant; B: the bit variable
    char family = 0;    // W, Index: D, T or C; L: 'L' (the 32-bit counters' words)
    int number = 0;     // W, L, Index: the device's word in its family; G, R: the group or run
};

// span: words the operand takes; bitRun: the bits a bit device stands for
// from it on (0: the one bit); items: a digit group here starts `span` groups.
OperandForm collectOperand(DeviceUse& use, int line, Owner owner, const std::string& operand, int span, int bitRun,
                           bool items = false);
OperandForm wordIndex(char family, int number);
std::string render(const OperandForm& form, const WordLayout& words);

}  // namespace ladder
