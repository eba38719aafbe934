#pragma once

// The kinds of an applied instruction's operand, by the kind bytes of its
// first two operand words. The translator decodes by this table and the
// ladder assembler encodes by it.

#include <cstdint>

namespace vorel {

enum class OperandKind {
    Decimal,
    Hexadecimal,
    BitDevice,
    DigitGroup,
    SystemDataRegister,
    Timer,
    Counter,
    DataRegister,
    DataRegisterFrom1000,
    Pointer,
    CharacterString,
};

// Operand kinds by the kind bytes of the first two operand words (b1, b3).
// `text` is the digit-group prefix or the printf format of the operand.
struct OperandKindRow {
    std::uint8_t b1;
    std::uint8_t b3;
    OperandKind kind;
    const char* text;
};

inline constexpr OperandKindRow kOperandKinds[] = {
    {0x80, 0x80, OperandKind::Decimal, "%d"},
    {0x82, 0x80, OperandKind::Hexadecimal, nullptr},  // width depends on the form
    {0x84, 0x80, OperandKind::BitDevice, nullptr},
    {0x84, 0x82, OperandKind::DigitGroup, "_K1"},
    {0x84, 0x84, OperandKind::DigitGroup, "_K2"},
    {0x84, 0x86, OperandKind::DigitGroup, "_K3"},
    {0x84, 0x88, OperandKind::DigitGroup, "_K4"},
    {0x84, 0x8A, OperandKind::DigitGroup, "_K5"},
    {0x84, 0x8C, OperandKind::DigitGroup, "_K6"},
    {0x84, 0x8E, OperandKind::DigitGroup, "_K7"},
    {0x84, 0x90, OperandKind::DigitGroup, "_K8"},
    {0x86, 0x80, OperandKind::SystemDataRegister, "_D8%03d"},
    {0x86, 0x82, OperandKind::Timer, "_T%d"},
    {0x86, 0x84, OperandKind::Counter, "_C%d"},
    {0x86, 0x86, OperandKind::DataRegister, "_D%d"},
    {0x86, 0x88, OperandKind::DataRegisterFrom1000, "_D%04d"},
    {0x88, 0x80, OperandKind::Pointer, "_P%d"},
    {0x8A, 0x80, OperandKind::CharacterString, "\"%s\""},
};

}  // namespace vorel
