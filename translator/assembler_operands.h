#pragma once

// Device numbers and operand words for the ladder assembler, encoded by the
// translator's device map and operand kind table.

#include "assembler_fields.h"
#include "translator_state.h"

#include <optional>
#include <vector>

namespace vorel {

// The 12-bit device number of a bit device of the lower map: S, X, Y, T, M
// (M0-M1535 and M8000-M8255) and C.
std::optional<AsmFailure> BitDeviceNumber(const AsmField& field, unsigned& number);

// The operand word of a sequence instruction's device: class 0x8 with the
// device number, or class 0xA for the upper M page M1536-M3071.
std::optional<AsmFailure> SequenceDeviceWord(const AsmField& field, ProgramWord& word);

// True when an inline coil word can carry the device (Y, or M0-M1535).
bool IsInlineCoilDevice(unsigned deviceNumber);

// Appends the operand words of an applied instruction's operand: two in the
// 16-bit form, four in the 32-bit form (`wide`).
std::optional<AsmFailure> AppendOperand(const AsmField& field, bool wide, std::vector<ProgramWord>& words);

// Reads a plain decimal number ("K" and other prefixes already removed);
// false if `digits` is not one. Numbers beyond 32 bits come back as UINT64_MAX.
bool ParseDecimal(std::string_view digits, std::uint64_t& value);

}  // namespace vorel
