#pragma once

// The tables by which the translator decodes the sequence instructions. The
// ladder assembler encodes by the same tables, so a name either side knows is
// known to both.

#include "translator_state.h"

#include <iterator>

namespace vorel {

// ---- Word classes (word >> 12) ------------------------------------------

enum class WordClassKind {
    ClassZero,      // small codes, two-word contacts, coils, applied instructions
    PulseApplied,   // applied instruction, pulse form
    Contact,        // device inline, any device of the map
    Unrecognised,   // no instruction: error line
    Label,          // pointer or interrupt label
    Coil,           // device inline, Y or M only
    BlockStack,     // whole word decides
};

struct WordClassRow {
    WordClassKind kind;
    const char* head;
};

inline constexpr WordClassRow kWordClasses[16] = {
    /* 0x0 */ {WordClassKind::ClassZero, nullptr},
    /* 0x1 */ {WordClassKind::PulseApplied, nullptr},
    /* 0x2 */ {WordClassKind::Contact, "\t\t_LD\t("},
    /* 0x3 */ {WordClassKind::Contact, "\t\t_LDI\t("},
    /* 0x4 */ {WordClassKind::Contact, "\t\t_AND\t("},
    /* 0x5 */ {WordClassKind::Contact, "\t\t_ANI\t("},
    /* 0x6 */ {WordClassKind::Contact, "\t\t_OR\t("},
    /* 0x7 */ {WordClassKind::Contact, "\t\t_ORI\t("},
    /* 0x8 */ {WordClassKind::Unrecognised, nullptr},
    /* 0x9 */ {WordClassKind::Unrecognised, nullptr},
    /* 0xA */ {WordClassKind::Unrecognised, nullptr},
    /* 0xB */ {WordClassKind::Label, nullptr},
    /* 0xC */ {WordClassKind::Coil, "\t\t_OUT\t("},
    /* 0xD */ {WordClassKind::Coil, "\t\t_SET\t("},
    /* 0xE */ {WordClassKind::Coil, "\t\t_RST\t("},
    /* 0xF */ {WordClassKind::BlockStack, nullptr},
};

// ---- Small codes 0x0000-0x000E (0x000F, END, never arrives here) ----------

enum class SmallCodeKind {
    Error,
    OperandDevice,       // head + FormatOperandDevice(w1)
    MasterControl,       // head + "N%d," (w1) + FormatOperandDevice(w2)
    MasterControlReset,  // head + "N%d)" (w1)
    TimerCounterReset,   // head + FormatTimerCounter(w1)
    WordDeviceReset,     // head + one operand group from the operand writer
};

struct SmallCodeRow {
    SmallCodeKind kind;
    const char* head;
    std::uint32_t operandWords;  // for a word-device reset: at least this many
};

inline constexpr SmallCodeRow kSmallCodes[15] = {
    /* 0x0000 */ {SmallCodeKind::Error, nullptr, 0},
    /* 0x0001 */ {SmallCodeKind::Error, nullptr, 0},
    /* 0x0002 */ {SmallCodeKind::OperandDevice, "\t\t_OUT\t(", 1},
    /* 0x0003 */ {SmallCodeKind::OperandDevice, "\t\t_SET\t(", 1},
    /* 0x0004 */ {SmallCodeKind::OperandDevice, "\t\t_RST\t(", 1},
    /* 0x0005 */ {SmallCodeKind::OperandDevice, "\t\t_OUT\t(", 1},
    /* 0x0006 */ {SmallCodeKind::OperandDevice, "\t\t_SET\t(", 1},
    /* 0x0007 */ {SmallCodeKind::OperandDevice, "\t\t_RST\t(", 1},
    /* 0x0008 */ {SmallCodeKind::OperandDevice, "\t\t_PLS\t(", 1},
    /* 0x0009 */ {SmallCodeKind::OperandDevice, "\t\t_PLF\t(", 1},
    /* 0x000A */ {SmallCodeKind::MasterControl, "\t\t_MC\t(", 2},
    /* 0x000B */ {SmallCodeKind::MasterControlReset, "\t\t_MCR\t(", 1},
    /* 0x000C */ {SmallCodeKind::TimerCounterReset, "\t\t_RST\t(", 1},
    /* 0x000D */ {SmallCodeKind::WordDeviceReset, "\t\t_RST\t(", 2},
    /* 0x000E */ {SmallCodeKind::Error, nullptr, 0},
};

// ---- Two-word contacts 0x01C1-0x01CF (slot = (word AND 0xFF) - 0xC2) -------

inline constexpr ProgramWord kFirstTwoWordContact = 0x01C1;
inline constexpr ProgramWord kLastTwoWordContact = 0x01CF;

// nullptr: error slot, the word stands alone.
inline constexpr const char* kTwoWordContacts[] = {
    /* 0x01C1, slot -1 */ nullptr,
    /* 0x01C2, slot 0  */ "\t\t_LD\t(",
    /* 0x01C3, slot 1  */ "\t\t_LDI\t(",
    /* 0x01C4, slot 2  */ "\t\t_AND\t(",
    /* 0x01C5, slot 3  */ "\t\t_ANI\t(",
    /* 0x01C6, slot 4  */ "\t\t_OR\t(",
    /* 0x01C7, slot 5  */ "\t\t_ORI\t(",
    /* 0x01C8, slot 6  */ nullptr,
    /* 0x01C9, slot 7  */ nullptr,
    /* 0x01CA, slot 8  */ "\t\t_LDP\t(",
    /* 0x01CB, slot 9  */ "\t\t_LDF\t(",
    /* 0x01CC, slot 10 */ "\t\t_ANDP\t(",
    /* 0x01CD, slot 11 */ "\t\t_ANDF\t(",
    /* 0x01CE, slot 12 */ "\t\t_ORP\t(",
    /* 0x01CF, slot 13 */ "\t\t_ORF\t(",
};
static_assert(std::size(kTwoWordContacts) == kLastTwoWordContact - kFirstTwoWordContact + 1);

// ---- Class 15, by the whole word ------------------------------------------

struct BlockStackRow {
    ProgramWord word;
    const char* line;
};

inline constexpr BlockStackRow kBlockStackWords[] = {
    {0xFFF8, "\t\t_ANB\r\n"},
    {0xFFF9, "\t\t_ORB\r\n"},
    {0xFFFA, "\t\t_MPS\r\n"},
    {0xFFFB, "\t\t_MRD\r\n"},
    {0xFFFC, "\t\t_MPP\r\n"},
    {0xFFFD, "\t\t_INV\r\n"},
    {0xFFFF, "\t\t_NOP\r\n"},
};
inline constexpr const char* kUnrecognisedBlockStackLine = "\t\t__ERROR!\r\n";

inline constexpr ProgramWord kLastSmallCode = 0x000E;

// ---- Coils with a set value: the high byte of the word ---------------------

inline constexpr ProgramWord kTimerCoilHighByte = 0x06;    // OUT T0-T255, 0x0600-0x06FF
inline constexpr ProgramWord kCounterCoilHighByte = 0x0E;  // OUT C0-C255, 0x0E00-0x0EFF

// ---- Labels (class 0xB): bits 8-11 zero for a pointer P, else an interrupt I --

inline constexpr ProgramWord kInterruptLabelBits = 0x0F00;

}  // namespace vorel
