#include "assembler_operands.h"

#include "device_map.h"
#include "operand_kinds.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace vorel {
namespace {

// How a device letter and number find their row of the device map. The map
// gives the device numbers; this adds what a typed name needs: the letter,
// the radix and the first number of the row (M8000 starts the 8000 page).
struct DeviceLetter {
    char letter;
    std::size_t mapRow;
    const char* bare;  // the row's written form, held against the map below
    unsigned firstNumber;
    int radix;
};

constexpr DeviceLetter kDeviceLetters[] = {
    {'S', 0, "S%d", 0, 10},  {'X', 1, "X%o", 0, 8},  {'Y', 2, "Y%o", 0, 8},  {'T', 3, "T%d", 0, 10},
    {'M', 4, "M%d", 0, 10},  {'C', 5, "C%d", 0, 10}, {'M', 6, "M8%03d", 8000, 10},
};

constexpr bool DeviceLettersMatchTheMap() {
    if (std::size(kDeviceLetters) != std::size(kDeviceMap)) return false;
    for (const DeviceLetter& row : kDeviceLetters) {
        if (std::string_view(kDeviceMap[row.mapRow].bare) != row.bare) return false;
    }
    return true;
}
static_assert(DeviceLettersMatchTheMap());

constexpr unsigned kDeviceNumberEnd = 0x1000;
constexpr ProgramWord kOperandDeviceClass = 0x8000;  // device of the whole map
constexpr ProgramWord kHighMOperandClass = 0xA000;   // upper M page
constexpr std::size_t kMRow = 4;
constexpr std::size_t kYRow = 2;
// Kind byte of the third and fourth words of a 32-bit operand, which the
// translator does not read.
constexpr ProgramWord kPadKind = 0x80;
constexpr unsigned kFirstSystemRegister = 8000, kLastSystemRegister = 8255;
constexpr unsigned kFirstHighRegister = 1000, kLastHighRegister = 1000 + 16383;
constexpr unsigned kLastTimer = 511, kLastCounter = 255, kFirstLongCounter = 200;
// A label word holds its pointer number in one byte.
constexpr unsigned kLastPointer = 255;

unsigned RowFirst(std::size_t row) { return kDeviceMap[row].first; }
unsigned RowEnd(std::size_t row) { return row + 1 < std::size(kDeviceMap) ? kDeviceMap[row + 1].first : kDeviceNumberEnd; }

std::string Quoted(const AsmField& field) { return "'" + field.text + "'"; }

// The letter and the digits of a name such as "X17"; false if it has another shape.
bool SplitName(std::string_view text, char& letter, std::string_view& digits) {
    if (text.size() < 2) return false;
    letter = text[0];
    digits = text.substr(1);
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string NumberText(unsigned n, int radix) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, n, radix).ptr;
    return std::string(text, end);
}

const OperandKindRow& KindRow(OperandKind kind, char digits = 0) {
    for (const OperandKindRow& row : kOperandKinds) {
        if (row.kind == kind && (digits == 0 || row.text[2] == digits)) return row;
    }
    return kOperandKinds[0];  // every kind asked for is in the table (see the tests)
}

void AppendValue(const OperandKindRow& kind, std::uint32_t value, bool wide, std::vector<ProgramWord>& words) {
    words.push_back(static_cast<ProgramWord>(kind.b1 << 8 | (value & 0xFF)));
    words.push_back(static_cast<ProgramWord>(kind.b3 << 8 | (value >> 8 & 0xFF)));
    if (wide) {
        words.push_back(static_cast<ProgramWord>(kPadKind << 8 | (value >> 16 & 0xFF)));
        words.push_back(static_cast<ProgramWord>(kPadKind << 8 | (value >> 24 & 0xFF)));
    }
}

bool ParseHex(std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.find_first_not_of("0123456789ABCDEF") != std::string_view::npos) return false;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ec != std::errc{}) {
        value = std::numeric_limits<std::uint64_t>::max();
    }
    return true;
}

std::optional<AsmFailure> AppendDecimal(const AsmField& field, bool wide, std::vector<ProgramWord>& words) {
    std::string_view digits = std::string_view(field.text).substr(1);
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    std::uint64_t magnitude = 0;
    ParseDecimal(digits, magnitude);
    const std::int64_t highest = wide ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int16_t>::max();
    if (magnitude > static_cast<std::uint64_t>(highest) + (negative ? 1 : 0)) {
        return FailAt(field, "constant " + field.text + " is beyond the " + (wide ? "32" : "16") + "-bit range");
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    AppendValue(KindRow(OperandKind::Decimal), static_cast<std::uint32_t>(value), wide, words);
    return std::nullopt;
}

std::optional<AsmFailure> AppendHex(const AsmField& field, std::uint64_t value, bool wide, std::vector<ProgramWord>& words) {
    // The translator prints a 16-bit H8000-HFFFF sign-extended ("0XFFFF8000"),
    // so that form reads back as the 16-bit value.
    constexpr std::uint64_t kSignExtended16 = 0xFFFF8000;
    const bool fits = wide ? value <= 0xFFFFFFFF : value <= 0xFFFF || (value >= kSignExtended16 && value <= 0xFFFFFFFF);
    if (!fits) return FailAt(field, "constant " + field.text + " is beyond the " + (wide ? "32" : "16") + "-bit range");
    AppendValue(KindRow(OperandKind::Hexadecimal), static_cast<std::uint32_t>(wide ? value : value & 0xFFFF), wide, words);
    return std::nullopt;
}

// D8000-D8255, D1000 on, D0-D999: the three kinds of data register.
std::optional<AsmFailure> AppendDataRegister(const AsmField& field, unsigned n, bool wide, std::vector<ProgramWord>& words) {
    if (n >= kFirstSystemRegister && n <= kLastSystemRegister) {
        AppendValue(KindRow(OperandKind::SystemDataRegister), n - kFirstSystemRegister, wide, words);
    } else if (n >= kFirstHighRegister && n <= kLastHighRegister) {
        AppendValue(KindRow(OperandKind::DataRegisterFrom1000), 2 * (n - kFirstHighRegister), wide, words);
    } else if (n < kFirstHighRegister) {
        AppendValue(KindRow(OperandKind::DataRegister), 2 * n, wide, words);
    } else {
        return FailAt(field, field.text + " is beyond the data registers (D0-D17383, D8000-D8255)");
    }
    return std::nullopt;
}

}  // namespace

bool ParseDecimal(std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) {
        value = std::numeric_limits<std::uint64_t>::max();
    }
    return true;
}

std::optional<AsmFailure> BitDeviceNumber(const AsmField& field, unsigned& number) {
    char letter = 0;
    std::string_view digits;
    if (!SplitName(field.text, letter, digits) || std::string_view("SXYTMC").find(letter) == std::string_view::npos) {
        return FailAt(field, Quoted(field) + " is not a bit device (S, X, Y, T, M, C)");
    }
    const bool octal = letter == 'X' || letter == 'Y';
    std::uint64_t n = 0;
    if (octal && digits.find_first_not_of("01234567") != std::string_view::npos) {
        return FailAt(field, "X and Y numbers are octal: " + Quoted(field));
    }
    if (std::from_chars(digits.data(), digits.data() + digits.size(), n, octal ? 8 : 10).ec != std::errc{}) {
        n = std::numeric_limits<std::uint64_t>::max();
    }
    std::string ranges;
    for (const DeviceLetter& row : kDeviceLetters) {
        if (row.letter != letter) continue;
        const unsigned count = RowEnd(row.mapRow) - RowFirst(row.mapRow);
        if (n >= row.firstNumber && n - row.firstNumber < count) {
            number = RowFirst(row.mapRow) + static_cast<unsigned>(n - row.firstNumber);
            return std::nullopt;
        }
        if (!ranges.empty()) ranges += ", ";
        ranges += letter;
        ranges += NumberText(row.firstNumber, row.radix);
        ranges += '-';
        ranges += letter;
        ranges += NumberText(row.firstNumber + count - 1, row.radix);
    }
    return FailAt(field, field.text + " is beyond the device map (" + ranges + ")");
}

std::optional<AsmFailure> SequenceDeviceWord(const AsmField& field, ProgramWord& word) {
    char letter = 0;
    std::string_view digits;
    std::uint64_t n = 0;
    if (SplitName(field.text, letter, digits) && letter == 'M' && ParseDecimal(digits, n)) {
        // M1536-M3071 carry the device numbers of M0-M1535 plus kHighMBase.
        const unsigned firstHigh = RowFirst(kMRow) - kHighMBase, endHigh = RowEnd(kMRow) - kHighMBase;
        if (n >= firstHigh && n < endHigh) {
            word = static_cast<ProgramWord>(kHighMOperandClass | (n + kHighMBase));
            return std::nullopt;
        }
    }
    unsigned number = 0;
    if (auto failure = BitDeviceNumber(field, number)) return failure;
    word = static_cast<ProgramWord>(kOperandDeviceClass | number);
    return std::nullopt;
}

bool IsInlineCoilDevice(unsigned n) {
    return (n >= RowFirst(kYRow) && n < RowEnd(kYRow)) || (n >= RowFirst(kMRow) && n < RowEnd(kMRow));
}

std::optional<AsmFailure> AppendOperand(const AsmField& field, bool wide, std::vector<ProgramWord>& words) {
    const std::string_view t = field.text;
    std::uint64_t n = 0;
    if (t.size() > 1 && t[0] == 'K' && ParseDecimal(t.substr(t[1] == '-' ? 2 : 1), n)) return AppendDecimal(field, wide, words);
    if (t.size() > 1 && t[0] == 'H' && ParseHex(t.substr(1), n)) return AppendHex(field, n, wide, words);
    if (t.size() > 3 && t[0] == 'K' && t[1] >= '1' && t[1] <= '8' && std::string_view("XYMS").find(t[2]) != std::string_view::npos &&
        ParseDecimal(t.substr(3), n)) {
        unsigned device = 0;
        const AsmField deviceField{std::string(t.substr(2)), field.column + 2};
        if (auto failure = BitDeviceNumber(deviceField, device)) return failure;
        AppendValue(KindRow(OperandKind::DigitGroup, t[1]), device, wide, words);
        return std::nullopt;
    }
    char letter = 0;
    std::string_view digits;
    if (!SplitName(t, letter, digits)) return FailAt(field, "unknown operand " + Quoted(field));
    ParseDecimal(digits, n);
    switch (letter) {
        case 'D': return AppendDataRegister(field, n > kLastHighRegister ? kLastHighRegister + 1 : static_cast<unsigned>(n), wide, words);
        case 'T':
            if (n > kLastTimer) return FailAt(field, field.text + " is beyond the timers (T0-T511)");
            AppendValue(KindRow(OperandKind::Timer), static_cast<std::uint32_t>(2 * n), wide, words);
            return std::nullopt;
        case 'C':
            if (n > kLastCounter) return FailAt(field, field.text + " is beyond the counters (C0-C255)");
            AppendValue(KindRow(OperandKind::Counter),
                        static_cast<std::uint32_t>(n < kFirstLongCounter ? 2 * n : 512 + 4 * (n - kFirstLongCounter)), wide, words);
            return std::nullopt;
        case 'P':
            if (n > kLastPointer) return FailAt(field, field.text + ": pointers are P0-P255, as their labels");
            AppendValue(KindRow(OperandKind::Pointer), static_cast<std::uint32_t>(2 * n), wide, words);
            return std::nullopt;
        case 'S': case 'X': case 'Y': case 'M': {
            unsigned device = 0;
            if (auto failure = BitDeviceNumber(field, device)) return failure;
            AppendValue(KindRow(OperandKind::BitDevice), device, wide, words);
            return std::nullopt;
        }
        default: return FailAt(field, "unknown operand " + Quoted(field));
    }
}

}  // namespace vorel
