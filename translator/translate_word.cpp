#include "translate_word.h"

#include "applied_instructions.h"
#include "applied_operands.h"
#include "device_names.h"
#include "translator_state.h"

#include <iterator>

namespace vorel {
namespace {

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

constexpr WordClassRow kWordClasses[16] = {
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

constexpr SmallCodeRow kSmallCodes[15] = {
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

constexpr ProgramWord kFirstTwoWordContact = 0x01C1;
constexpr ProgramWord kLastTwoWordContact = 0x01CF;

// nullptr: error slot, the word stands alone.
constexpr const char* kTwoWordContacts[] = {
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

constexpr BlockStackRow kBlockStackWords[] = {
    {0xFFF8, "\t\t_ANB\r\n"},
    {0xFFF9, "\t\t_ORB\r\n"},
    {0xFFFA, "\t\t_MPS\r\n"},
    {0xFFFB, "\t\t_MRD\r\n"},
    {0xFFFC, "\t\t_MPP\r\n"},
    {0xFFFD, "\t\t_INV\r\n"},
    {0xFFFF, "\t\t_NOP\r\n"},
};
constexpr const char* kUnrecognisedBlockStackLine = "\t\t__ERROR!\r\n";

// ---------------------------------------------------------------------------

constexpr ProgramWord kLastSmallCode = 0x000E;

bool HasOperandWords(std::uint32_t wordPos, std::uint32_t count) {
    return std::uint64_t{wordPos} + count < BodyWordCount();
}

// Appends the formatter's text and closes the line.
void AppendDeviceAndClose(std::string& lineText) {
    lineText += g_textBuf;
    lineText += ")\r\n";
}

bool TranslateSmallCode(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    const SmallCodeRow& row = kSmallCodes[word];
    if (!HasOperandWords(wordPos, row.operandWords)) return false;
    if (row.kind == SmallCodeKind::Error) {
        AppendErrorLine(word, lineText);
        return true;
    }
    lineText += row.head;
    const ProgramWord w1 = BodyWord(wordPos + 1);
    switch (row.kind) {
        case SmallCodeKind::Error: break;
        case SmallCodeKind::OperandDevice:
            FormatOperandDevice(w1);
            AppendDeviceAndClose(lineText);
            break;
        case SmallCodeKind::MasterControl:
            FormatText("N%d,", w1 & 0xFF);
            lineText += g_textBuf;
            FormatOperandDevice(BodyWord(wordPos + 2));
            AppendDeviceAndClose(lineText);
            break;
        case SmallCodeKind::MasterControlReset:
            FormatText("N%d)\r\n", w1 & 0xFF);
            lineText += g_textBuf;
            break;
        case SmallCodeKind::TimerCounterReset:
            FormatTimerCounter(w1);
            AppendDeviceAndClose(lineText);
            break;
        case SmallCodeKind::WordDeviceReset:
            // One operand group, 16-bit form, through the shared cursor.
            g_wordOffset = 2 * wordPos;
            if (!WriteAppliedOperands(1, 0, lineText)) return false;
            wordPos = g_wordOffset / 2;
            return true;
    }
    wordPos += row.operandWords;
    return true;
}

bool TranslateTwoWordContact(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    const char* head = kTwoWordContacts[word - kFirstTwoWordContact];
    if (head == nullptr) {
        AppendErrorLine(word, lineText);
        return true;
    }
    if (!HasOperandWords(wordPos, 1)) return false;
    lineText += head;
    FormatOperandDevice(BodyWord(++wordPos));
    AppendDeviceAndClose(lineText);
    return true;
}

bool TranslateClassZero(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    if (word <= kLastSmallCode) return TranslateSmallCode(word, wordPos, lineText);
    if (word >= kFirstTwoWordContact && word <= kLastTwoWordContact) return TranslateTwoWordContact(word, wordPos, lineText);
    if ((word >> 8) == 0x6) return TranslateTimerCoil(word, wordPos, lineText);
    if ((word >> 8) == 0xE) return TranslateCounterCoil(word, wordPos, lineText);
    return TranslateAppliedInstruction(word, wordPos, lineText);
}

void TranslateBlockStack(ProgramWord word, std::string& lineText) {
    for (const BlockStackRow& row : kBlockStackWords) {
        if (row.word == word) {
            lineText += row.line;
            return;
        }
    }
    lineText += kUnrecognisedBlockStackLine;
}

}  // namespace

void AppendErrorLine(unsigned word, std::string& lineText) {
    FormatText("\t\t__ERROR__%#04x!\r\n", word);
    lineText += g_textBuf;
}

bool TranslateWord(std::uint32_t& wordPos, std::string& lineText) {
    lineText.clear();
    const ProgramWord word = BodyWord(wordPos);
    const WordClassRow& wordClass = kWordClasses[word >> 12];
    switch (wordClass.kind) {
        case WordClassKind::ClassZero: return TranslateClassZero(word, wordPos, lineText);
        case WordClassKind::PulseApplied: return TranslateAppliedInstruction(word, wordPos, lineText);
        case WordClassKind::Contact:
            lineText += wordClass.head;
            FormatBitDevice(word);
            AppendDeviceAndClose(lineText);
            return true;
        case WordClassKind::Unrecognised: AppendErrorLine(word, lineText); return true;
        case WordClassKind::Label:
            FormatText((word & 0x0F00) == 0 ? "_P%d:\r\n" : "_I%d:\r\n", word & 0xFF);
            lineText += g_textBuf;
            return true;
        case WordClassKind::Coil:
            lineText += wordClass.head;
            FormatCoilDevice(word);
            AppendDeviceAndClose(lineText);
            return true;
        case WordClassKind::BlockStack: TranslateBlockStack(word, lineText); return true;
    }
    return true;
}

}  // namespace vorel
