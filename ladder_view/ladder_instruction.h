// One instruction of a program as the ladder diagram needs it: what it does
// to the rung (starts it, adds a contact, joins blocks, branches, ends in an
// output) and the names it shows, read from its text as `vorel list` prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::ladder_view {

enum class Role {
    Load,      // LD, LDI, LDP, LDF, LD= ...: a contact that starts a block
    And,       // a contact in series
    Or,        // a contact in parallel
    Invert,    // INV: the result so far inverted, drawn in series
    AndBlock,  // ANB
    OrBlock,   // ORB
    Push,      // MPS
    Read,      // MRD
    Pop,       // MPP
    Output,    // a coil or an applied instruction at the right rail
    Bus,       // an instruction fed by the rail itself: END, FEND, SRET, MCR ...
    Label,     // P or I at the left rail
    Nop,
    Unknown,   // a word the translator could not read
};

enum class ContactStyle { Normal, Negated, Rising, Falling, Compare };

struct LadderInstruction {
    std::uint32_t step = 0;  // the FX step: the instruction's first word
    std::string text;        // as `vorel list` prints it: "_MOV (100,_D5)"
    Role role = Role::Unknown;
    ContactStyle contact = ContactStyle::Normal;
    bool coil = false;       // an output drawn as a coil "( )": OUT of a bit, a timer or a counter
    bool opensMasterControl = false;  // MC
    std::string name;                 // "MOV", "LD", "=" for a compare contact, "P0" for a label
    std::vector<std::string> operands;  // as FX software writes them: "X0", "K100", "H0FF", "K2X0"
};

// Reads one instruction from its listing text.
LadderInstruction ReadInstruction(std::uint32_t step, std::string_view listingText);

// An operand of the C text as FX software writes it: "_X0_" is "X0",
// "_D5" is "D5", "100" is "K100", "0x1F" is "H1F", "_K2X0" is "K2X0".
std::string OperandName(std::string_view cOperand);

// The short text of an instruction in its cell: "X0", "/X0", "↑X0", "↓X0",
// "[>= D0 K5]", "INV", "(Y0)", "(T0 K10)", "[MOV K100 D5]", "P0".
std::string CellText(const LadderInstruction& instruction);

}  // namespace vorel::ladder_view
