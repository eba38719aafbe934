// A ladder line decoded once: what kind of instruction it is, with the parts
// of its name that the code depends on.  Standard library only.
#pragma once

#include <string>
#include <vector>

#include "lines.h"

namespace ladder {

enum class Kind {
    Contact,            // LD, LDI, AND, ANI, OR, ORI and their edge forms
    CompareContact,     // LD=, AND<>, OR> ... (a C function gives the value)
    Out,                // OUT, SET, RST of a bit
    Pulse,              // PLS, PLF
    BlockJoin,          // ANB, ORB
    Push, Read, Pop,    // MPS, MRD, MPP
    Invert,             // INV
    Nop,
    MasterControl,      // MC N M
    MasterReset,        // MCR N
    Label,              // P label
    InterruptLabel,     // I label: an interrupt program starts
    End,                // END
    MainEnd,            // FEND
    Jump,               // CJ, CJP
    Call,               // CALL (CALLP: its pulse form)
    Return,             // SRET
    InterruptReturn,    // IRET
    EnableInterrupts,   // EI
    DisableInterrupts,  // DI
    LoopStart,          // FOR
    LoopEnd,            // NEXT
    TimerCoil,          // OUT T
    CounterCoil,        // OUT C
    ResetWord,          // RST of a timer, counter or register
    BitShift,           // SFTR, SFTL: bit copies in the rung code
    ClearRange,         // ZRST D1 D2
    AnnunciatorReset,   // ANR
    PulseOutput,        // PWM, PLSY, SPD in any form
    RungState,          // ANS, INCD, TTMR, STMR, ROTC in any form: they act when their rung drops
    Applied,            // any other applied instruction: a C function on the runtime's macro
};

enum class Role { None, Load, And, Or };

struct Instruction {
    Line line;
    Kind kind = Kind::Applied;
    Role role = Role::None;      // contacts, compare contacts
    bool negated = false;        // LDI, ANI, ORI
    bool rising = false;         // edge contacts LDP, ANDP, ORP (LDF ... fall)
    bool edge = false;           // keeps an edge memory: edge contacts, PLS/PLF, CJP, pulse forms
    Decoded form;                // the applied name's base, D and P forms

    // The line's C function plc_l<line>: applied instructions, timers, counters ...
    bool hasFunction() const;
    // Its function runs in every scan and gets the rung's state in plc_en.
    bool takesRungState() const;
    const std::string& operand() const;   // the first operand, "" without
};

Instruction decodeInstruction(const Line& line);

}  // namespace ladder
