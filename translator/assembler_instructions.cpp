// Encoding one instruction by the translator's tables.
#include "assembler.h"

#include "applied_table.h"
#include "assembler_operands.h"
#include "sequence_tables.h"
#include "word_loop.h"

#include <iterator>
#include <string_view>

namespace vorel {
namespace {

// The name in a translator head or line: "\t\t_LD\t(" and "\t\t_ANB\r\n" give "LD" and "ANB".
constexpr std::string_view HeadName(std::string_view head) {
    head.remove_prefix(head.find('_') + 1);
    return head.substr(0, head.find_first_of("\t\r"));
}

// FX names of applied instructions whose table rows carry another name.
struct AppliedAlias {
    std::string_view fxName;
    std::string_view tableName;
};
constexpr AppliedAlias kAppliedAliases[] = {
    {"CML", "CMP"}, {"FMOV", "RMOV"}, {"ENCO", "DNCO"}, {"SQR", "SOR"}, {"ESQR", "ESOR"},
};

// Compare contacts as ladder software writes them: "LD>=" is the row LD_GE.
struct CompareSymbol {
    std::string_view symbol;
    std::string_view suffix;
};
constexpr CompareSymbol kCompareSymbols[] = {
    {"<>", "NE"}, {"<=", "LE"}, {">=", "GE"}, {"=", "EQ"}, {"<", "LT"}, {">", "GT"},
};
constexpr std::string_view kCompareHeads[] = {"LD", "AND", "OR"};

constexpr std::string_view kNoInstruction = "ERROR";

// Whether a row is named `name`, or `name` + "_" + `suffix`.
constexpr bool TableHasName(std::string_view name, std::string_view suffix = {}) {
    for (const auto& row : g_appliedTable) {
        const std::string_view rowName(row + 2);
        if (suffix.empty() ? rowName == name
                           : rowName.size() == name.size() + 1 + suffix.size() && rowName.starts_with(name) &&
                                 rowName[name.size()] == '_' && rowName.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}
constexpr bool AliasesAndComparesAreInTheTable() {
    for (const AppliedAlias& alias : kAppliedAliases) {
        if (!TableHasName(alias.tableName) || TableHasName(alias.fxName)) return false;
    }
    for (std::string_view head : kCompareHeads) {
        for (const CompareSymbol& compare : kCompareSymbols) {
            if (!TableHasName(head, compare.suffix)) return false;
        }
    }
    return true;
}
static_assert(AliasesAndComparesAreInTheTable());

constexpr ProgramWord kFirstAppliedWord = 0x0010;  // row r is word 0x0010 + 2r
constexpr ProgramWord kWideBit = 0x0001;
constexpr ProgramWord kPulseClass = 0x1000;
constexpr unsigned kLastNestingLevel = 7;
constexpr ProgramWord kNestingLevelWord = 0x8000;  // MC and MCR: N0-N7
constexpr unsigned kLastLabelNumber = 255;
constexpr unsigned kFirstTimerInterrupt = 610, kLastTimerInterrupt = 899;

std::size_t WordClassOf(WordClassKind kind, std::string_view name) {
    for (std::size_t c = 0; c < std::size(kWordClasses); ++c) {
        if (kWordClasses[c].kind == kind && (name.empty() || HeadName(kWordClasses[c].head) == name)) return c;
    }
    return std::size(kWordClasses);
}
ProgramWord ClassWord(std::size_t wordClass) { return static_cast<ProgramWord>(wordClass << 12); }

std::optional<ProgramWord> SmallCode(SmallCodeKind kind, std::string_view name = {}) {
    for (ProgramWord code = 0; code < std::size(kSmallCodes); ++code) {
        if (kSmallCodes[code].kind == kind && (name.empty() || HeadName(kSmallCodes[code].head) == name)) return code;
    }
    return std::nullopt;
}

std::optional<ProgramWord> TwoWordContact(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kTwoWordContacts); ++i) {
        if (kTwoWordContacts[i] != nullptr && HeadName(kTwoWordContacts[i]) == name) {
            return static_cast<ProgramWord>(kFirstTwoWordContact + i);
        }
    }
    return std::nullopt;
}

std::optional<ProgramWord> NoOperandWord(std::string_view name) {
    if (name == "END") return kEndWord;
    for (const BlockStackRow& row : kBlockStackWords) {
        if (HeadName(row.line) == name) return row.word;
    }
    return std::nullopt;
}

std::string CountText(std::span<const AsmField> operands) { return std::to_string(operands.size()); }

bool IsNumberAfter(std::string_view text, char letter, std::uint64_t& n) {
    return text.size() > 1 && text[0] == letter && ParseDecimal(text.substr(1), n);
}

std::optional<AsmFailure> AppendOperands(std::span<const AsmField> operands, bool wide, std::vector<ProgramWord>& words) {
    for (const AsmField& operand : operands) {
        if (auto failure = AppendOperand(operand, wide, words)) return failure;
    }
    return std::nullopt;
}

// An applied instruction with an optional D prefix (32-bit form) and P suffix
// (pulse form); the row is the first of its name with as many operands.
std::optional<AsmFailure> EncodeApplied(const AsmField& mnemonic, std::string_view name, std::span<const AsmField> operands,
                                        std::vector<ProgramWord>& words) {
    struct Form {
        std::string_view name;
        bool wide, pulse;
    };
    std::vector<Form> forms{{name, false, false}};
    if (name.ends_with('P')) forms.push_back({name.substr(0, name.size() - 1), false, true});
    if (name.starts_with('D')) {
        forms.push_back({name.substr(1), true, false});
        if (name.ends_with('P') && name.size() > 2) forms.push_back({name.substr(1, name.size() - 2), true, true});
    }
    std::string known;
    std::string counts;
    for (Form form : forms) {
        for (const AppliedAlias& alias : kAppliedAliases) {
            if (alias.fxName == form.name) form.name = alias.tableName;
        }
        if (form.name.empty() || form.name == kNoInstruction) continue;
        for (std::size_t row = 0; row < std::size(g_appliedTable); ++row) {
            if (std::string_view(g_appliedTable[row] + 2) != form.name) continue;
            const auto count = static_cast<std::size_t>(g_appliedTable[row][0] - '0');
            if (count != operands.size()) {
                if (known.empty() || known == form.name) {
                    known = form.name;
                    counts += (counts.empty() ? "" : " or ") + std::to_string(count);
                }
                continue;
            }
            if (form.pulse && count == 0) return FailAt(mnemonic, std::string(form.name) + " has no pulse form");
            words.push_back(static_cast<ProgramWord>(kFirstAppliedWord + 2 * row + (form.wide ? kWideBit : 0) +
                                                     (form.pulse ? kPulseClass : 0)));
            return AppendOperands(operands, form.wide, words);
        }
    }
    if (!known.empty()) return FailAt(mnemonic, known + " takes " + counts + " operands, not " + CountText(operands));
    return FailAt(mnemonic, "unknown instruction '" + mnemonic.text + "'");
}

// "LD>=", "ANDD<>", "OR=": the table's name ("LD_GE", "DAND_NE", "OR_EQ"), or empty.
std::string CompareName(std::string_view name) {
    for (std::string_view head : kCompareHeads) {
        if (!name.starts_with(head)) continue;
        std::string_view rest = name.substr(head.size());
        const bool wide = rest.starts_with('D');
        if (wide) rest.remove_prefix(1);
        for (const CompareSymbol& compare : kCompareSymbols) {
            if (rest == compare.symbol) return (wide ? "D" : "") + std::string(head) + "_" + std::string(compare.suffix);
        }
    }
    return {};
}

// "P11" and "I001" standing alone. Pointer labels P0-P255 and interrupt
// labels I0-I255 keep their number in the low byte, interrupt labels with
// bits 8-11 set; timer interrupts I610-I899 keep their hundreds there.
std::optional<AsmFailure> EncodeLabel(const AsmField& label, std::uint64_t n, std::vector<ProgramWord>& words) {
    const ProgramWord labelClass = ClassWord(WordClassOf(WordClassKind::Label, {}));
    if (label.text[0] == 'P') {
        if (n > kLastLabelNumber) return FailAt(label, "pointer labels are P0-P255");
        words.push_back(static_cast<ProgramWord>(labelClass | n));
        return std::nullopt;
    }
    if (n >= kFirstTimerInterrupt && n <= kLastTimerInterrupt && n % 100 >= 10) {
        words.push_back(static_cast<ProgramWord>(labelClass | (n / 100) << 8 | n % 100));
        return std::nullopt;
    }
    if (n > kLastLabelNumber) return FailAt(label, "interrupt labels are I0-I255 and I610-I899");
    words.push_back(static_cast<ProgramWord>(labelClass | 1 << 8 | n));
    return std::nullopt;
}

// Contacts: inline when the device fits the word, else the two-word form.
std::optional<AsmFailure> EncodeContact(const AsmField& mnemonic, std::span<const AsmField> operands, std::vector<ProgramWord>& words) {
    if (operands.size() != 1) return FailAt(mnemonic, mnemonic.text + " takes one device");
    ProgramWord device = 0;
    if (auto failure = SequenceDeviceWord(operands[0], device)) return failure;
    const std::size_t inlineClass = WordClassOf(WordClassKind::Contact, mnemonic.text);
    if (inlineClass < std::size(kWordClasses) && (device >> 12) == 0x8) {
        words.push_back(static_cast<ProgramWord>(ClassWord(inlineClass) | (device & 0x0FFF)));
    } else {
        words.push_back(*TwoWordContact(mnemonic.text));
        words.push_back(device);
    }
    return std::nullopt;
}

// OUT T/C with a set value; C200 on take a 32-bit one.
std::optional<AsmFailure> EncodeSetValueCoil(std::span<const AsmField> operands, std::vector<ProgramWord>& words) {
    std::uint64_t n = 0;
    const bool timer = IsNumberAfter(operands[0].text, 'T', n);
    if (!timer && !IsNumberAfter(operands[0].text, 'C', n)) {
        return FailAt(operands[0], "OUT with a set value needs a timer or counter");
    }
    if (n > 255) return FailAt(operands[0], operands[0].text + ": coils with a set value reach T255 and C255");
    const ProgramWord high = timer ? kTimerCoilHighByte : kCounterCoilHighByte;
    words.push_back(static_cast<ProgramWord>(high << 8 | n));
    return AppendOperand(operands[1], !timer && n >= 200, words);
}

std::optional<AsmFailure> EncodeReset(std::span<const AsmField> operands, std::vector<ProgramWord>& words, bool& done) {
    std::uint64_t n = 0;
    done = true;
    if (IsNumberAfter(operands[0].text, 'T', n) || IsNumberAfter(operands[0].text, 'C', n)) {
        unsigned device = 0;
        if (auto failure = BitDeviceNumber(operands[0], device)) return failure;
        words.push_back(*SmallCode(SmallCodeKind::TimerCounterReset));
        words.push_back(static_cast<ProgramWord>(0x8000 | device));
        return std::nullopt;
    }
    if (IsNumberAfter(operands[0].text, 'D', n)) {
        words.push_back(*SmallCode(SmallCodeKind::WordDeviceReset));
        return AppendOperand(operands[0], false, words);
    }
    done = false;
    return std::nullopt;
}

// OUT, SET, RST, PLS, PLF of a bit device: Y and M0-M1535 inline for the
// first three, otherwise a small code and the device word.
std::optional<AsmFailure> EncodeCoil(const AsmField& mnemonic, std::span<const AsmField> operands, std::vector<ProgramWord>& words) {
    if (operands.size() != 1) return FailAt(mnemonic, mnemonic.text + " takes one device");
    ProgramWord device = 0;
    if (auto failure = SequenceDeviceWord(operands[0], device)) return failure;
    const std::size_t inlineClass = WordClassOf(WordClassKind::Coil, mnemonic.text);
    if (inlineClass < std::size(kWordClasses) && (device >> 12) == 0x8 && IsInlineCoilDevice(device & 0x0FFF)) {
        words.push_back(static_cast<ProgramWord>(ClassWord(inlineClass) | (device & 0x0FFF)));
    } else {
        words.push_back(*SmallCode(SmallCodeKind::OperandDevice, mnemonic.text));
        words.push_back(device);
    }
    return std::nullopt;
}

std::optional<AsmFailure> NestingLevel(const AsmField& mnemonic, std::span<const AsmField> operands, std::size_t count,
                                       std::vector<ProgramWord>& words) {
    std::uint64_t level = 0;
    if (operands.size() != count || !IsNumberAfter(operands[0].text, 'N', level) || level > kLastNestingLevel) {
        return FailAt(operands.empty() ? mnemonic : operands[0],
                      count == 2 ? "MC takes a nesting level N0-N7 and a device" : "MCR takes a nesting level N0-N7");
    }
    words.push_back(static_cast<ProgramWord>(kNestingLevelWord | level));
    return std::nullopt;
}

}  // namespace

std::optional<AsmFailure> EncodeInstruction(std::span<const AsmField> fields, std::vector<ProgramWord>& words) {
    const AsmField& mnemonic = fields[0];
    const std::span<const AsmField> operands = fields.subspan(1);
    const std::string_view name = mnemonic.text;
    std::uint64_t n = 0;
    if (operands.empty() && (IsNumberAfter(name, 'P', n) || IsNumberAfter(name, 'I', n))) return EncodeLabel(mnemonic, n, words);
    if (const auto word = NoOperandWord(name)) {
        if (!operands.empty()) return FailAt(operands[0], mnemonic.text + " takes no operand");
        words.push_back(*word);
        return std::nullopt;
    }
    if (const std::string compare = CompareName(name); !compare.empty()) return EncodeApplied(mnemonic, compare, operands, words);
    if (TwoWordContact(name)) return EncodeContact(mnemonic, operands, words);
    if (name == "OUT" && operands.size() == 2) return EncodeSetValueCoil(operands, words);
    if (name == "RST" && operands.size() == 1) {
        bool done = false;
        auto failure = EncodeReset(operands, words, done);
        if (done) return failure;
    }
    if (SmallCode(SmallCodeKind::OperandDevice, name)) return EncodeCoil(mnemonic, operands, words);
    if (const auto mc = SmallCode(SmallCodeKind::MasterControl); name == HeadName(kSmallCodes[*mc].head)) {
        const std::size_t before = words.size();
        words.push_back(*mc);
        if (auto failure = NestingLevel(mnemonic, operands, 2, words)) {
            words.resize(before);
            return failure;
        }
        ProgramWord device = 0;
        if (auto failure = SequenceDeviceWord(operands[1], device)) return failure;
        words.push_back(device);
        return std::nullopt;
    }
    if (const auto mcr = SmallCode(SmallCodeKind::MasterControlReset); name == HeadName(kSmallCodes[*mcr].head)) {
        words.push_back(*mcr);
        return NestingLevel(mnemonic, operands, 1, words);
    }
    return EncodeApplied(mnemonic, name, operands, words);
}

}  // namespace vorel
