#include "operand_forms.h"

#include <algorithm>
#include <regex>

#include "fx_operands.h"

namespace ladder {
namespace {

using Letter = OperandForm::Letter;

OperandForm constant(const std::string& text) { return {Letter::K, text}; }

// Where a table of groups starts, to order overlapping blocks (BMOV).
size_t startOf(const Device& d) { return std::string("XYMSTC").find(d.letter) * 10000 + d.number; }

// _K4M0: one group of 16 bits, or with items a table of `span` such groups.
OperandForm digitGroups(DeviceUse& use, int line, Owner owner, const std::string& op, const std::smatch& m, int span,
                        bool items)
{
    auto base = parseBare(m[2].str() + m[3].str());
    if (!base) {
        use.error(line, "not a digit group: " + op);
        return constant("0");
    }
    const int width = 4 * std::stoi(m[1]), count = items ? span : 1;
    std::vector<int> groups;
    for (int g = 0; g < count; ++g) {
        std::vector<std::string> vars;
        for (int i = g * width; i < (g + 1) * width; ++i) {
            Device d{base->letter, base->number + i};
            if (!use.check(line, d)) return constant("0");
            use.markBit(d.name());
            vars.push_back("plc_" + d.name());
        }
        groups.push_back(use.group(vars, owner));
    }
    if (!items) return {Letter::G, "", 0, groups[0]};
    return {Letter::R, "", 0, use.chunkRun(groups, startOf(*base))};
}

// _M0_: the bit, or the run of bitRun bits from it as one group (more than
// 32: a table of groups of 32).
OperandForm bitRun(DeviceUse& use, int line, Owner owner, const std::string& op, int bitRun)
{
    const std::string bit = use.useBit(line, op, owner);
    if (!bitRun) {
        use.writtenByC(bit);
        return {Letter::B, bit};
    }
    auto d = parseBare(op.substr(1, op.size() - 2));
    std::vector<std::string> vars;
    for (int i = 0; d && i < bitRun; ++i)
        vars.push_back(use.useBit(line, "_" + Device{d->letter, d->number + i}.name() + "_", owner));
    if (vars.size() <= static_cast<size_t>(kChunkBits)) return {Letter::G, "", 0, use.group(vars, owner)};
    std::vector<int> chunks;
    for (size_t from = 0; from < vars.size(); from += kChunkBits)
        chunks.push_back(use.group({vars.begin() + from, vars.begin() + std::min(vars.size(), from + kChunkBits)}, owner));
    return {Letter::R, "", 0, use.chunkRun(chunks, startOf(*d))};
}

}  // namespace

OperandForm collectOperand(DeviceUse& use, int line, Owner owner, const std::string& op, int span, int run, bool items)
{
    if (isConstant(op)) return constant(op);
    static const std::regex digits(R"(_K([1-8])([XYMSTC])([0-9]+))");
    std::smatch m;
    if (std::regex_match(op, m, digits)) return digitGroups(use, line, owner, op, m, span, items);
    if (op.size() > 2 && op.back() == '_') return bitRun(use, line, owner, op, run);
    auto d = op.size() > 1 && op[0] == '_' ? parseBare(op.substr(1)) : std::nullopt;
    if (!d || std::string("PXYMS").find(d->letter) != std::string::npos) {
        use.error(line, "operand not supported by this runtime: " + op);
        return constant("0");
    }
    if (!use.check(line, *d)) return constant("0");
    if (d->letter == 'C' && d->number >= 200) {
        use.useWords('L', 2 * (d->number - 200), 2);
        return {Letter::L, "", 'L', 2 * (d->number - 200)};
    }
    use.useWords(d->letter, d->number, span);
    return {Letter::W, "", d->letter, d->number};
}

OperandForm wordIndex(char family, int number) { return {Letter::Index, "", family, number}; }

std::string render(const OperandForm& form, const WordLayout& words)
{
    const std::string n = std::to_string(form.number);
    switch (form.letter) {
    case Letter::K: return "PLC_K(" + form.text + ")";
    case Letter::W: return "PLC_W(" + std::to_string(words.index(form.family, form.number)) + ")";
    case Letter::L: return "PLC_L(" + std::to_string(words.index('L', form.number)) + ")";
    case Letter::G: return "PLC_G(" + n + ")";
    case Letter::R: return "PLC_R(" + n + ")";
    case Letter::B: return "PLC_B(" + form.text + ")";
    case Letter::Index: return std::to_string(words.index(form.family, form.number));
    }
    return "";
}

}  // namespace ladder
