#include "assembler_fields.h"

#include "assembler_operands.h"
#include "sequence_tables.h"

#include <cctype>
#include <cstdint>

namespace vorel {
namespace {

constexpr std::string_view kSeparators = " \t\r\f\v,";
constexpr std::size_t kListingWordDigits = 4;

// Character column of byte `offset` (UTF-8: continuation bytes start no character).
std::uint32_t ColumnOf(std::string_view line, std::size_t offset) {
    std::uint32_t column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The fields of `line` from byte `from` to `to`, separated by blanks and
// commas; `offsets` gets the byte where each starts.
std::vector<AsmField> Tokens(std::string_view line, std::size_t from, std::size_t to, std::vector<std::size_t>* offsets = nullptr) {
    std::vector<AsmField> fields;
    std::size_t at = from;
    while (true) {
        at = line.find_first_not_of(kSeparators, at);
        if (at == std::string_view::npos || at >= to) break;
        const std::size_t end = std::min(line.find_first_of(kSeparators, at), to);
        fields.push_back({Upper(line.substr(at, end - at)), ColumnOf(line, at)});
        if (offsets != nullptr) offsets->push_back(at);
        at = end;
    }
    return fields;
}

bool IsDecimal(std::string_view text) {
    std::uint64_t n = 0;
    return ParseDecimal(text, n);
}

bool IsListingWord(std::string_view text) {
    return text.size() == kListingWordDigits && text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// An operand as `vorel list` prints it, in FX form: "_X0_" is X0, "_K4M0"
// K4M0, "100" K100, "0X001F" H001F, "000000" (printf's zero) H0.
std::optional<AsmFailure> ListedOperand(AsmField& field) {
    std::string& t = field.text;
    if (t.starts_with("__")) return FailAt(field, "the listing shows a word the translator could not read here: write the operand instead");
    if (t.starts_with('"')) return FailAt(field, "character strings cannot be assembled");
    if (t.starts_with('_')) {
        t.erase(0, 1);
        if (t.ends_with('_')) t.pop_back();
    } else if (t.starts_with("0X")) {
        t.replace(0, 2, "H");
    } else if (t.size() > 1 && t.find_first_not_of('0') == std::string::npos) {
        t = "H0";
    } else if (IsDecimal(t) || (t.starts_with('-') && IsDecimal(t.substr(1)))) {
        t.insert(0, 1, 'K');
    }
    return std::nullopt;
}

// A label word's interrupt number when the listing's text cannot carry it:
// the C text of a timer interrupt label keeps only the low byte ("_I10:" for
// I610), the word keeps the hundreds.
std::optional<std::string> TimerInterruptLabel(std::string_view wordText) {
    const unsigned word = static_cast<unsigned>(std::stoul(std::string(wordText), nullptr, 16));
    const unsigned hundreds = (word & kInterruptLabelBits) >> 8;
    if ((word >> 12) != 0xB || hundreds < 6) return std::nullopt;
    std::string label(1, 'I');
    label += std::to_string(hundreds * 100 + (word & 0xFF));
    return label;
}

// The C text of a listing line, from byte `at`: "_NAME (op,op)", "_NAME",
// "_P0:", "_END }".
SplitLine ListedInstruction(std::string_view line, std::size_t at, std::string_view firstWord) {
    SplitLine split;
    const std::size_t open = line.find('(', at);
    const std::size_t nameEnd = std::min(line.find_first_of(" \t(", at), line.size());
    AsmField name{Upper(line.substr(at, nameEnd - at)), ColumnOf(line, at)};
    if (name.text.starts_with("__")) {
        split.failure = FailAt(name, "the listing shows a word with no instruction here: write the instruction instead");
        return split;
    }
    name.text.erase(0, 1);
    if (name.text.ends_with(':')) {
        name.text.pop_back();
        if (name.text.starts_with('I')) name.text = TimerInterruptLabel(firstWord).value_or(name.text);
    } else if (name.text == "OUT_T" || name.text == "OUT_C") {
        name.text = "OUT";
    }
    split.fields.push_back(name);
    if (open == std::string_view::npos) return split;
    const std::size_t close = line.rfind(')');
    for (AsmField& operand : Tokens(line, open + 1, close == std::string_view::npos || close < open ? line.size() : close)) {
        if (auto failure = ListedOperand(operand)) {
            split.failure = failure;
            return split;
        }
        split.fields.push_back(std::move(operand));
    }
    return split;
}

}  // namespace

SplitLine SplitInstructionLine(std::string_view line) {
    // A listing line: index, words, then the C text beginning with "_".
    std::vector<std::size_t> offsets;
    const std::vector<AsmField> all = Tokens(line, 0, line.size(), &offsets);
    if (all.size() >= 3 && IsDecimal(all[0].text) && IsListingWord(all[1].text)) {
        std::size_t i = 1;
        while (i < all.size() && IsListingWord(all[i].text)) ++i;
        if (i < all.size() && all[i].text.starts_with('_')) return ListedInstruction(line, offsets[i], all[1].text);
    }
    SplitLine split;
    split.fields = Tokens(line, 0, std::min(line.find(';'), line.size()));
    if (!split.fields.empty() && split.fields.back().text.ends_with(':')) {
        split.fields.back().text.pop_back();
        if (split.fields.back().text.empty()) split.fields.pop_back();
    }
    // The step number the FX software prints in front of each instruction.
    if (split.fields.size() > 1 && IsDecimal(split.fields[0].text)) split.fields.erase(split.fields.begin());
    return split;
}

}  // namespace vorel
