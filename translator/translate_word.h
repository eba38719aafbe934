#pragma once

#include <cstdint>
#include <string>

namespace vorel {

// Translates the instruction that starts with the body word at `wordPos` into
// one line of C text in `lineText` (replacing what it held) and leaves
// `wordPos` on the last word the instruction occupies. The END word 0x000F is
// the caller's to handle.
// Returns false when the instruction's operand words would reach past the
// last whole word of the body; `wordPos` is then unchanged and `lineText`
// holds no usable line. Nothing beyond the body is read.
bool TranslateWord(std::uint32_t& wordPos, std::string& lineText);

// The error line of an unrecognised instruction word: "\t\t__ERROR__0x8400!\r\n".
void AppendErrorLine(unsigned word, std::string& lineText);

}  // namespace vorel
