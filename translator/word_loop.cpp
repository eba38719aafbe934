#include "word_loop.h"

#include "translate_word.h"
#include "translator_messages.h"

#include <cstdio>
#include <string>

namespace vorel {

WordLoopOutcome TranslateBody(const std::function<void(const InstructionText&)>& emit) {
    WordLoopOutcome outcome;
    const std::uint32_t wordCount = BodyWordCount();
    std::string lineText;
    for (std::uint32_t wordPos = 0; wordPos < wordCount; ++wordPos) {
        const std::uint32_t first = wordPos;
        const ProgramWord word = BodyWord(wordPos);
        if (word == kEndWord) {
            emit({first, 1, kEndText});
            outcome.endWordSeen = true;
            break;
        }
        if (!TranslateWord(wordPos, lineText)) {
            lineText.clear();
            AppendErrorLine(word, lineText);
            emit({first, wordCount - first, lineText});
            outcome.truncated = true;
            outcome.truncatedWordIndex = first;
            outcome.truncatedWord = word;
            break;
        }
        emit({first, wordPos - first + 1, lineText});
    }
    return outcome;
}

std::string TruncationWarning(const WordLoopOutcome& outcome) {
    char text[256];
    std::snprintf(text, sizeof text, kTruncatedWarningFormat, outcome.truncatedWordIndex,
                  static_cast<unsigned>(outcome.truncatedWord));
    return text;
}

}  // namespace vorel
