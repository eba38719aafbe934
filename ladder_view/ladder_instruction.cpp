#include "ladder_instruction.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vorel::ladder_view {
namespace {

struct NamedRole {
    std::string_view name;
    Role role;
    ContactStyle contact;
};

constexpr NamedRole kNamedRoles[] = {
    {"LD", Role::Load, ContactStyle::Normal},      {"LDI", Role::Load, ContactStyle::Negated},
    {"LDP", Role::Load, ContactStyle::Rising},     {"LDF", Role::Load, ContactStyle::Falling},
    {"AND", Role::And, ContactStyle::Normal},      {"ANI", Role::And, ContactStyle::Negated},
    {"ANDP", Role::And, ContactStyle::Rising},     {"ANDF", Role::And, ContactStyle::Falling},
    {"OR", Role::Or, ContactStyle::Normal},        {"ORI", Role::Or, ContactStyle::Negated},
    {"ORP", Role::Or, ContactStyle::Rising},       {"ORF", Role::Or, ContactStyle::Falling},
    {"INV", Role::Invert, ContactStyle::Normal},   {"ANB", Role::AndBlock, ContactStyle::Normal},
    {"ORB", Role::OrBlock, ContactStyle::Normal},  {"MPS", Role::Push, ContactStyle::Normal},
    {"MRD", Role::Read, ContactStyle::Normal},     {"MPP", Role::Pop, ContactStyle::Normal},
    {"NOP", Role::Nop, ContactStyle::Normal},
    // Fed by the rail: FX software draws them without a contact before them.
    {"END", Role::Bus, ContactStyle::Normal},      {"FEND", Role::Bus, ContactStyle::Normal},
    {"SRET", Role::Bus, ContactStyle::Normal},     {"IRET", Role::Bus, ContactStyle::Normal},
    {"EI", Role::Bus, ContactStyle::Normal},       {"DI", Role::Bus, ContactStyle::Normal},
    {"MCR", Role::Bus, ContactStyle::Normal},      {"FOR", Role::Bus, ContactStyle::Normal},
    {"NEXT", Role::Bus, ContactStyle::Normal},     {"RET", Role::Bus, ContactStyle::Normal},
};

// Compare contacts arrive as "LD_GE", "DAND_EQ", "OR_NEP": head, relation, pulse.
struct CompareHead {
    std::string_view head;
    Role role;
};
constexpr CompareHead kCompareHeads[] = {{"LD_", Role::Load}, {"AND_", Role::And}, {"OR_", Role::Or}};

struct Relation {
    std::string_view suffix;
    std::string_view symbol;
};
constexpr Relation kRelations[] = {{"EQ", "="},  {"GT", ">"},  {"LT", "<"},
                                   {"NE", "<>"}, {"LE", "<="}, {"GE", ">="}};

constexpr std::string_view kContactMarks[] = {"", "/", "↑", "↓", ""};
static_assert(std::size(kContactMarks) == static_cast<std::size_t>(ContactStyle::Compare) + 1);

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ReadCompare(std::string_view name, LadderInstruction& instruction) {
    const bool wide = name.starts_with('D');
    if (wide) name.remove_prefix(1);
    for (const CompareHead& head : kCompareHeads) {
        if (!name.starts_with(head.head)) continue;
        std::string_view relation = name.substr(head.head.size());
        if (relation.ends_with('P')) relation.remove_suffix(1);
        for (const Relation& row : kRelations) {
            if (row.suffix != relation) continue;
            instruction.role = head.role;
            instruction.contact = ContactStyle::Compare;
            instruction.name = std::string(wide ? "D" : "") + std::string(row.symbol);
            return true;
        }
    }
    return false;
}

std::vector<std::string> ReadOperands(std::string_view text) {
    std::vector<std::string> operands;
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return operands;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    while (!Trim(inside).empty()) {
        const auto comma = inside.find(',');
        operands.push_back(OperandName(Trim(inside.substr(0, comma))));
        if (comma == std::string_view::npos) break;
        inside.remove_prefix(comma + 1);
    }
    return operands;
}

}  // namespace

std::string OperandName(std::string_view cOperand) {
    if (cOperand.starts_with('"')) return std::string(cOperand);
    if (cOperand.starts_with("0x") || cOperand.starts_with("0X")) {
        std::string hex = "H";
        for (char c : cOperand.substr(2)) hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return hex;
    }
    const std::string_view digits = cOperand.starts_with('-') ? cOperand.substr(1) : cOperand;
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "K" + std::string(cOperand);
    while (cOperand.starts_with('_')) cOperand.remove_prefix(1);
    while (cOperand.ends_with('_')) cOperand.remove_suffix(1);
    return std::string(cOperand);
}

LadderInstruction ReadInstruction(std::uint32_t step, std::string_view listingText) {
    LadderInstruction instruction;
    instruction.step = step;
    instruction.text = std::string(listingText);
    if (listingText.find("__ERROR") != std::string_view::npos) return instruction;

    std::string_view name = listingText.substr(0, listingText.find_first_of(" ("));
    if (name.starts_with('_')) name.remove_prefix(1);
    if (name.ends_with(':')) {
        name.remove_suffix(1);
        instruction.role = Role::Label;
        instruction.name = std::string(name);
        return instruction;
    }
    instruction.operands = ReadOperands(listingText);
    instruction.name = std::string(name);
    const auto named = std::find_if(std::begin(kNamedRoles), std::end(kNamedRoles),
                                    [name](const NamedRole& row) { return row.name == name; });
    if (named != std::end(kNamedRoles)) {
        instruction.role = named->role;
        instruction.contact = named->contact;
        return instruction;
    }
    if (ReadCompare(name, instruction)) return instruction;
    instruction.role = Role::Output;
    // A timer or counter coil reads "_OUT_T (_T0,100)": FX software shows it as OUT T0 K100.
    instruction.coil = name == "OUT" || name == "OUT_T" || name == "OUT_C";
    if (instruction.coil) instruction.name = "OUT";
    instruction.opensMasterControl = name == "MC";
    return instruction;
}

std::string CellText(const LadderInstruction& instruction) {
    std::string operands;
    for (const std::string& operand : instruction.operands) {
        if (!operands.empty()) operands += ' ';
        operands += operand;
    }
    switch (instruction.role) {
    case Role::Load:
    case Role::And:
    case Role::Or:
        if (instruction.contact == ContactStyle::Compare) return "[" + instruction.name + " " + operands + "]";
        return std::string(kContactMarks[static_cast<std::size_t>(instruction.contact)]) + operands;
    case Role::Output:
        if (instruction.coil) return "(" + operands + ")";
        break;
    case Role::Label:
        return instruction.name;
    case Role::Invert:
        return "INV";
    default:
        break;
    }
    return "[" + instruction.name + (operands.empty() ? "" : " " + operands) + "]";
}

}  // namespace vorel::ladder_view
