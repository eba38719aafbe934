#pragma once

#include <cstdint>
#include <string>

namespace vorel {

// Decodes `count` operands that follow the instruction word at byte offset
// g_wordOffset, in the 32-bit form when `wide` is non-zero, and appends them
// to `lineText` with "," between them, ")" after the last and "\r\n" at the
// end (count 0: only "\r\n"). Leaves g_wordOffset on the last operand word
// consumed (on the instruction word when count is 0).
// Returns false, with `lineText` incomplete, when an operand would reach past
// the last whole word of the body; nothing beyond it is read.
bool WriteAppliedOperands(std::uint8_t count, std::uint8_t wide, std::string& lineText);

}  // namespace vorel
