#pragma once

// The ladder assembler: an instruction list, as the FX programming software
// prints it, into the words of a program file. It encodes by the tables the
// translator decodes by, so whatever it writes translates back to the same
// instructions.

#include "assembler_fields.h"
#include "translator_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

struct AsmError {
    std::uint32_t line;    // 1-based
    std::uint32_t column;  // 1-based, in characters
    std::string message;
};

struct Assembly {
    std::vector<ProgramWord> words;  // the program body
    std::vector<AsmError> errors;    // one per line that could not be encoded
    bool endSeen = false;
};

// Appends the words of one instruction (fields: mnemonic, then operands).
std::optional<AsmFailure> EncodeInstruction(std::span<const AsmField> fields, std::vector<ProgramWord>& words);

// Assembles a whole instruction list, one instruction a line.
Assembly AssembleInstructionList(std::string_view text);

// The bytes of a program file: the leading block (zeros), then the words,
// little-endian.
std::vector<std::uint8_t> ProgramFileBytes(std::span<const ProgramWord> words);

// True when the start of a file is plainly text (no NUL, no control bytes
// but blanks and line ends), which a program file never is: its leading
// block holds zeros.
bool LooksLikeInstructionList(std::span<const std::uint8_t> start);

// What `vorel list` and `vorel convert` say of such a file.
inline constexpr const char* kInstructionListHint = "this looks like an instruction list: use vorel asm";

}  // namespace vorel
