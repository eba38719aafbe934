#include "device_map.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace ladder {

bool DeviceUse::check(int line, const Device& d) const
{
    const int n = d.number;
    std::string problem;
    if (d.letter == 'X' || d.letter == 'Y') {
        const bool in = d.letter == 'X';
        const int count = std::atoi(board_->get(in ? "PLC_X_COUNT" : "PLC_Y_COUNT", "8").c_str());
        if (n >= count) {
            std::ostringstream s;
            s << d.name() << " has no " << (in ? "input" : "output") << " pin: the board map gives "
              << d.letter << "0-" << d.letter << std::oct << count - 1 << std::dec << " (PLC_"
              << d.letter << "_COUNT " << count << ")";
            problem = s.str();
        }
    } else {
        const bool ok = (d.letter == 'M' && (n <= 3071 || (n >= 8000 && n <= 8255))) ||
                        (d.letter == 'S' && n <= 999) || ((d.letter == 'T' || d.letter == 'C') && n <= 255) ||
                        (d.letter == 'D' && n <= 8255) || d.letter == 'P';
        if (!ok) problem = d.name() + " is outside the devices this runtime has";
    }
    if (problem.empty()) return true;
    out_->at(line, problem);
    return false;
}

std::string DeviceUse::useBit(int line, const std::string& operand, Owner owner)
{
    auto d = isBitOperand(operand) ? parseBare(operand.substr(1, operand.size() - 2)) : std::nullopt;
    if (!d || d->letter == 'D' || d->letter == 'P') {
        out_->at(line, "not a bit device: " + operand);
        return "plc_en";
    }
    if (!check(line, *d)) return "plc_en";
    bits_.insert(d->name());
    ++useCount_[d->name()];
    if (owner == Owner::Interrupt) irqBits_.insert("plc_" + d->name());
    return "plc_" + d->name();
}

void DeviceUse::useWords(char family, int from, int count) { wordUse_[family].push_back({from, from + count - 1}); }

int DeviceUse::group(const std::vector<std::string>& vars, Owner owner)
{
    if (owner == Owner::Interrupt) irqBits_.insert(vars.begin(), vars.end());
    auto it = groupIds_.find(vars);
    if (it != groupIds_.end()) return it->second;
    groups_.push_back(vars);
    return groupIds_[vars] = static_cast<int>(groups_.size()) - 1;
}

int DeviceUse::chunkRun(const std::vector<int>& groups, size_t at)
{
    chunkRuns_.push_back(groups);
    chunkAt_.push_back(at);
    return static_cast<int>(chunkRuns_.size()) - 1;
}

bool DeviceUse::usesWord(char family, int number) const
{
    auto it = wordUse_.find(family);
    if (it == wordUse_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const auto& use) { return use.first <= number && use.second >= number; });
}

bool DeviceUse::fixedInBitArea(const std::string& name) const
{
    const std::string var = "plc_" + name;
    return cBits_.count(var) || startsWith(name, "M8") || irqBits_.count(var);
}

int DeviceUse::useCount(const std::string& name) const
{
    auto it = useCount_.find(name);
    return it == useCount_.end() ? 0 : it->second;
}

// The bit area holds the bits C code writes and the runtime's scratch bits,
// then the others by use: stacks and MC buses first, then the device bits the
// program names most, edge memories last; the rest go to bytes of plc_xb[].
BitLayout::BitLayout(const DeviceUse& use, const std::vector<std::string>& runtimeBits)
{
    fixed_ = 3;  // plc_t, plc_u, plc_v
    std::vector<std::pair<int, std::string>> others;
    for (const std::string& var : runtimeBits) {
        if (var == "plc_t" || var == "plc_u" || var == "plc_v") continue;
        if (use.keptForInterrupts(var)) {
            ++fixed_;
            continue;
        }
        others.push_back({startsWith(var, "plc_e") ? 0 : -1000000, var});
    }
    for (const std::string& b : use.bits()) {
        if (use.fixedInBitArea(b)) ++fixed_;
        else others.push_back({-use.useCount(b), "plc_" + b});
    }
    std::stable_sort(others.begin(), others.end());
    const size_t room = kBitBudget > fixed_ ? kBitBudget - fixed_ : 0;
    int next = 0;
    for (size_t i = room; i < others.size(); ++i, ++next) spilled_[others[i].second] = {next / 8, next % 8};
    spilledBytes_ = (next + 7) / 8;
}

int BitLayout::spilledAt(const std::string& var) const
{
    auto it = spilled_.find(var);
    return it == spilled_.end() ? -1 : it->second.first * 8 + it->second.second;
}

std::string BitLayout::op(const std::string& op, const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) {
        if (op == "store") return "\tmov _" + var + ",c\n";
        if (op == "setb" || op == "clr") return "\t" + op + " _" + var + "\n";
        return "\t" + op + "_" + var + "\n";
    }
    // A spilled bit goes through the accumulator.
    const std::string byte = "(_plc_xb+" + std::to_string(it->second.first) + ")";
    const std::string bit = "acc." + std::to_string(it->second.second);
    const unsigned mask = 1u << it->second.second;
    if (op == "setb") return "\torl " + byte + "," + "#" + hex(mask) + "\n";
    if (op == "clr") return "\tanl " + byte + "," + "#" + hex(~mask & 0xFF) + "\n";
    if (op == "store") return "\tmov a," + byte + "\n\tmov " + bit + ",c\n\tmov " + byte + ",a\n";
    return "\tmov a," + byte + "\n\t" + op + bit + "\n";
}

std::string BitLayout::opKeepingA(const std::string& operation, const std::string& var) const
{
    if (!spilled_.count(var)) return op(operation, var);
    return "\tmov r6,a\n" + op(operation, var) + "\tmov a,r6\n";
}

std::string BitLayout::clearInC(const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) return var + " = 0; ";
    return "plc_xb[" + std::to_string(it->second.first) + "] &= " + hex(~(1u << it->second.second) & 0xFF) + "; ";
}

std::string BitLayout::testInC(const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) return var;
    return "(plc_xb[" + std::to_string(it->second.first) + "] & " + hex(1u << it->second.second) + ")";
}

WordLayout::WordLayout(const DeviceUse& use)
{
    int base = 0;
    for (auto [family, uses] : use.wordUses()) {
        std::sort(uses.begin(), uses.end());
        auto& runs = runs_[family];
        for (auto [from, to] : uses) {
            if (!runs.empty() && from <= runs.back().second + 1) runs.back().second = std::max(runs.back().second, to);
            else runs.push_back({from, to});
        }
        for (auto [from, to] : runs) {
            runBase_[{family, from}] = base - from;
            base += to - from + 1;
        }
    }
    count_ = base;
}

int WordLayout::index(char family, int number) const
{
    for (auto [from, to] : runs(family))
        if (number >= from && number <= to) return runBase_.at({family, from}) + number;
    return -1;
}

const std::vector<std::pair<int, int>>& WordLayout::runs(char family) const
{
    static const std::vector<std::pair<int, int>> none;
    auto it = runs_.find(family);
    return it == runs_.end() ? none : it->second;
}

DeviceMap layOut(DeviceUse use, std::vector<std::string> runtimeBits)
{
    DeviceMap map{std::move(use), std::move(runtimeBits), {}, {}};
    map.bits = BitLayout(map.use, map.runtimeBits);
    map.words = WordLayout(map.use);
    return map;
}

}  // namespace ladder
