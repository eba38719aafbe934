#pragma once

#include "translator_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vorel {

// The text that closes the C file when the END word is reached.
inline constexpr std::string_view kEndText = "\t\t_END\r\n}\r\n";
inline constexpr ProgramWord kEndWord = 0x000F;

// One translated instruction: where it starts, how many words it occupies and
// its C text.
struct InstructionText {
    std::uint32_t wordIndex;
    std::uint32_t wordCount;
    std::string_view text;
};

struct WordLoopOutcome {
    bool endWordSeen = false;
    bool truncated = false;               // the last instruction was cut off
    std::uint32_t truncatedWordIndex = 0;  // where that instruction starts
    ProgramWord truncatedWord = 0;         // and its instruction word
};

// Walks the words of g_programBody from the first one and hands the text of
// every instruction to `emit`, in order, up to and including the END word.
// An instruction cut off by the end of the body is emitted as its error line
// ("\t\t__ERROR__%#04x!\r\n" with the instruction word), spanning the rest of
// the body, and the walk ends there.
WordLoopOutcome TranslateBody(const std::function<void(const InstructionText&)>& emit);

}  // namespace vorel

namespace vorel {

// The text telling the user that the last instruction was cut off.
std::string TruncationWarning(const WordLoopOutcome& outcome);

}  // namespace vorel
