#include "applied_operands.h"

#include "device_names.h"
#include "operand_kinds.h"
#include "translator_state.h"

#include <string_view>

namespace vorel {
namespace {

constexpr const char* kHexadecimal16 = "%#06X";
constexpr const char* kHexadecimal32 = "%#010X";
constexpr const char* kError16 = "__ERROR__%#06x!";
constexpr const char* kError32 = "__ERROR__%#010X!";

constexpr int kStringLength = 8;

const OperandKindRow* FindOperandKind(std::uint8_t b1, std::uint8_t b3) {
    for (const OperandKindRow& row : kOperandKinds) {
        if (row.b1 == b1 && row.b3 == b3) return &row;
    }
    return nullptr;
}

// Reads the body byte at g_wordOffset and steps past it. The body holds whole
// words only, so a readable low byte always has its high byte behind it.
bool ReadByte(std::uint8_t& byte) {
    if (g_wordOffset >= g_programBody.size()) return false;
    byte = g_programBody[g_wordOffset++];
    return true;
}

// By the counter rule V = 2n names counter n below 200 and V = 512 + 4(n - 200)
// counter n from 200 on.
int CounterNumber(int v) { return (v < 400 ? v / 2 : (v / 2 + 144) / 2) & 0x0FFF; }

// The character string: b0 and b2, then the value bytes of six more words.
// Ends at the first NUL.
bool FormatCharacterString(std::uint8_t b0, std::uint8_t b2, const char* format) {
    char text[kStringLength + 1] = {static_cast<char>(b0), static_cast<char>(b2)};
    for (int i = 2; i < kStringLength; ++i) {
        std::uint8_t value = 0;
        if (!ReadByte(value)) return false;
        ++g_wordOffset;  // the kind byte carries nothing
        text[i] = static_cast<char>(value);
    }
    FormatText(format, text);
    return true;
}

// Formats one operand into g_textBuf.
bool FormatOperand(bool wide) {
    std::uint8_t b[8] = {};
    for (int i = 0; i < (wide ? 8 : 4); ++i) {
        if (!ReadByte(b[i])) return false;
    }
    const int v = static_cast<std::int16_t>(b[0] | b[2] << 8);
    const std::int32_t l =
        wide ? static_cast<std::int32_t>(b[0] | b[2] << 8 | b[4] << 16 | static_cast<std::uint32_t>(b[6]) << 24) : v;

    const OperandKindRow* row = FindOperandKind(b[1], b[3]);
    if (row == nullptr) {
        FormatText(wide ? kError32 : kError16, static_cast<unsigned>(l));
        return true;
    }
    switch (row->kind) {
        case OperandKind::Decimal: FormatText(row->text, l); break;
        case OperandKind::Hexadecimal: FormatText(wide ? kHexadecimal32 : kHexadecimal16, static_cast<unsigned>(l)); break;
        case OperandKind::BitDevice: FormatDeviceName(static_cast<unsigned>(v), DeviceForm::Underscored); break;
        case OperandKind::DigitGroup: {
            FormatDeviceName(static_cast<unsigned>(v), DeviceForm::Bare);
            const std::string name = g_textBuf;
            FormatText("%s%s", row->text, name.c_str());
            break;
        }
        case OperandKind::SystemDataRegister: FormatText(row->text, v & 0x0FFF); break;
        case OperandKind::Timer: FormatText(row->text, (v / 2) & 0x0FFF); break;
        case OperandKind::Counter: FormatText(row->text, CounterNumber(v)); break;
        case OperandKind::DataRegister: FormatText(row->text, v / 2); break;
        case OperandKind::DataRegisterFrom1000: FormatText(row->text, v / 2 + 1000); break;
        case OperandKind::Pointer: FormatText(row->text, v / 2); break;
        case OperandKind::CharacterString: return FormatCharacterString(b[0], b[2], row->text);
    }
    return true;
}

}  // namespace

bool WriteAppliedOperands(std::uint8_t count, std::uint8_t wide, std::string& lineText) {
    g_wordOffset += 2;  // over the instruction word
    for (unsigned i = 0; i < count; ++i) {
        if (!FormatOperand(wide != 0)) return false;
        lineText += g_textBuf;
        lineText += i + 1 < count ? ',' : ')';
    }
    lineText += "\r\n";
    g_wordOffset -= 2;  // back onto the last word read
    return true;
}

}  // namespace vorel
