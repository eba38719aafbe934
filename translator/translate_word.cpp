#include "translate_word.h"

#include "applied_instructions.h"
#include "applied_operands.h"
#include "device_names.h"
#include "sequence_tables.h"
#include "translator_state.h"

namespace vorel {
namespace {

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
    if ((word >> 8) == kTimerCoilHighByte) return TranslateTimerCoil(word, wordPos, lineText);
    if ((word >> 8) == kCounterCoilHighByte) return TranslateCounterCoil(word, wordPos, lineText);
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
            FormatText((word & kInterruptLabelBits) == 0 ? "_P%d:\r\n" : "_I%d:\r\n", word & 0xFF);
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
