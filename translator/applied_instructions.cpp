#include "applied_instructions.h"

#include "applied_operands.h"
#include "applied_table.h"

namespace vorel {
namespace {

constexpr unsigned kFirstLongCounter = 200;  // C200 on count with a 32-bit set value

// The operand exchange: the cursor starts on the instruction word and comes
// back on the last operand word consumed.
bool WriteOperandsAt(std::uint8_t count, std::uint8_t wide, std::uint32_t& wordPos, std::string& lineText) {
    g_wordOffset = 2 * wordPos;
    if (!WriteAppliedOperands(count, wide, lineText)) return false;
    wordPos = g_wordOffset / 2;
    return true;
}

// Head of a coil: "\t\t_OUT_T\t(_T" and the number with its comma.
void AppendCoilHead(const char* head, unsigned number, std::string& lineText) {
    lineText += head;
    FormatText("%d,", number);
    lineText += g_textBuf;
}

}  // namespace

bool TranslateAppliedInstruction(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    const char* row = g_appliedTable[((word >> 1) - 8) & 0xFF];
    const auto count = static_cast<std::uint8_t>(row[0] - '0');
    const bool wide = (word & 1) != 0;
    const bool pulse = (word >> 12) == 1;

    lineText += "\t\t_";
    if (wide) lineText += 'D';
    lineText += row + 2;
    if (count != 0) lineText += pulse ? "P\t(" : "\t(";
    return WriteOperandsAt(count, wide ? 1 : 0, wordPos, lineText);
}

bool TranslateTimerCoil(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    AppendCoilHead("\t\t_OUT_T\t(_T", word & 0xFF, lineText);
    return WriteOperandsAt(1, 0, wordPos, lineText);
}

bool TranslateCounterCoil(ProgramWord word, std::uint32_t& wordPos, std::string& lineText) {
    const unsigned counter = word & 0xFF;
    AppendCoilHead("\t\t_OUT_C\t(_C", counter, lineText);
    return WriteOperandsAt(1, counter >= kFirstLongCounter ? 1 : 0, wordPos, lineText);
}

}  // namespace vorel
