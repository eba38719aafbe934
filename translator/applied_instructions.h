#pragma once

// Instruction words whose operands follow as operand groups: the applied
// instructions (plain and pulse form) and the timer and counter coils. Each
// builds the head of its line in `lineText`, lets WriteAppliedOperands
// complete it and leaves `wordPos` on the last operand word consumed.
// Each returns false when an operand would reach past the end of the body.

#include "translator_state.h"

#include <cstdint>
#include <string>

namespace vorel {

// Class 0 (plain form) and class 1 (pulse form) words.
bool TranslateAppliedInstruction(ProgramWord word, std::uint32_t& wordPos, std::string& lineText);
// OUT T, words 0x0600-0x06FF.
bool TranslateTimerCoil(ProgramWord word, std::uint32_t& wordPos, std::string& lineText);
// OUT C, words 0x0E00-0x0EFF.
bool TranslateCounterCoil(ProgramWord word, std::uint32_t& wordPos, std::string& lineText);

}  // namespace vorel
