#pragma once

// One line of an instruction list cut into fields: the mnemonic, then its
// operands, each upper-cased and with the column where it starts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

struct AsmField {
    std::string text;        // upper-cased
    std::uint32_t column;    // 1-based, in characters of the line
};

// What is wrong, and where on its line.
struct AsmFailure {
    std::uint32_t column;
    std::string message;
};

inline AsmFailure FailAt(const AsmField& field, std::string message) { return {field.column, std::move(message)}; }

struct SplitLine {
    std::vector<AsmField> fields;  // empty for a blank or comment-only line
    std::optional<AsmFailure> failure;
};

// Reads one line in either form:
//  - as the FX programming software prints it: an optional step number, the
//    mnemonic and its operands separated by blanks or commas, a ";" comment;
//    a label such as "P11" or "I001" (a trailing ":" is allowed) stands alone;
//  - as `vorel list` prints it: word index, the words in hexadecimal, then the
//    C text (e.g. "_MOV (100,_D5)"), which is read back into FX form.
SplitLine SplitInstructionLine(std::string_view line);

}  // namespace vorel
