#include "program_shape.h"

#include <algorithm>
#include <functional>
#include <string>

namespace ladder {
namespace {

bool inInterrupt(const InterruptPrograms& irq, size_t i) { return !irq.programs.empty() && irq.programOf[i] >= 0; }

// Which load's saved result each ANB/ORB joins, and how deep MPS goes.
void matchBlocks(const std::vector<Instruction>& program, const InterruptPrograms& irq, ProgramShape& shape,
                 Diagnostics& out)
{
    std::vector<size_t> open;
    int mps = 0;
    for (size_t i = 0; i < program.size(); ++i) {
        const Instruction& in = program[i];
        const std::string& n = in.line.name;
        if (in.role == Role::Load) open.push_back(i);
        if (in.kind == Kind::BlockJoin) {
            if (open.size() < 2) {
                out.at(in.line.number, n + " has no block to join");
                continue;
            }
            shape.matchedLoads.insert(open.back());
            open.pop_back();
        }
        if (in.kind == Kind::Push && ++mps > kMpsLevels)
            out.at(in.line.number, "MPS nested deeper than " + std::to_string(kMpsLevels) + " levels");
        if ((in.kind == Kind::Read || in.kind == Kind::Pop) && mps == 0) out.at(in.line.number, n + " without MPS");
        if (in.kind == Kind::Pop && mps > 0) --mps;
        int& mpsBits = inInterrupt(irq, i) ? shape.irqMpsBits : shape.mpsBits;
        mpsBits = std::max(mpsBits, std::min(mps, kMpsLevels));
    }
}

// The subroutine each line stands in: -1 for the main program, else the
// number of the P label after FEND that starts it.
std::vector<int> routines(const std::vector<Instruction>& program)
{
    std::vector<int> routine;
    int current = -1;
    bool afterFend = false;
    for (const Instruction& in : program) {
        if (in.kind == Kind::MainEnd) afterFend = true;
        if (in.kind == Kind::Label && afterFend) current = std::stoi(in.operand());
        routine.push_back(current);
    }
    return routine;
}

int calledLabel(const Instruction& in)
{
    if (in.kind != Kind::Call || in.line.args.size() != 1 || in.operand().size() < 2) return -1;
    auto p = parseBare(in.operand().substr(1));
    return p && p->letter == 'P' ? p->number : -1;
}

// Loops open at each line, within the routine it stands in.
std::vector<size_t> loopDepths(const std::vector<Instruction>& program, const std::vector<int>& routine)
{
    std::vector<size_t> depth(program.size());
    size_t open = 0;
    for (size_t i = 0; i < program.size(); ++i) {
        if (i > 0 && routine[i] != routine[i - 1]) open = 0;
        depth[i] = open;
        if (program[i].kind == Kind::LoopStart) ++open;
        if (program[i].kind == Kind::LoopEnd && open > 0) --open;
    }
    return depth;
}

// Each subroutine's first loop level: the most loops open around any of its
// CALLs, counted on from the caller's own first level.
struct LoopBase {
    int level = 0;
    int callLine = 0;   // the CALL that sets it
};
std::map<int, LoopBase> loopBases(const std::vector<Instruction>& program, const std::vector<int>& routine)
{
    const std::vector<size_t> depth = loopDepths(program, routine);
    std::map<int, LoopBase> base = {{-1, {}}};
    for (size_t round = 0; round <= program.size(); ++round) {
        bool changed = false;
        for (size_t i = 0; i < program.size(); ++i) {
            const int to = calledLabel(program[i]);
            if (to < 0 || !base.count(routine[i])) continue;
            const int around = base[routine[i]].level + static_cast<int>(depth[i]);
            if (around > kLoopLevels * (kCallLevels + 1)) continue;   // a circular call, reported with the calls
            if (!base.count(to) || base[to].level < around) {
                base[to] = {around, program[i].line.number};
                changed = true;
            }
        }
        if (!changed) break;
    }
    return base;
}

// FOR/NEXT pairs by nesting within each routine.  A subroutine's loops
// count on from its base, so that they keep counts of their own: the five
// levels FX has are counted through calls.
void matchLoops(const std::vector<Instruction>& program, ProgramShape& shape, Diagnostics& out)
{
    const std::vector<int> routine = routines(program);
    std::map<int, LoopBase> base = loopBases(program, routine);
    std::vector<int> open;   // lines of the FORs open
    for (size_t i = 0; i < program.size(); ++i) {
        const Line& l = program[i].line;
        if (i > 0 && routine[i] != routine[i - 1]) {
            for (int line : open) out.at(line, "FOR without NEXT");
            open.clear();
        }
        if (program[i].kind == Kind::LoopStart) {
            const LoopBase outer = base[routine[i]];
            const int level = outer.level + static_cast<int>(open.size());
            if (level >= kLoopLevels && outer.level > 0 && open.size() < static_cast<size_t>(kLoopLevels))
                out.at(l.number, "FOR nested deeper than " + std::to_string(kLoopLevels) +
                                     " levels, counting the loops around CALL P" + std::to_string(routine[i]) +
                                     " on line " + std::to_string(outer.callLine));
            else if (level >= kLoopLevels)
                out.at(l.number, "FOR nested deeper than " + std::to_string(kLoopLevels) + " levels");
            shape.loops[l.number] = {l.number, std::min(level, kLoopLevels - 1)};
            open.push_back(l.number);
        } else if (program[i].kind == Kind::LoopEnd) {
            if (open.empty()) {
                out.at(l.number, "NEXT without FOR");
                continue;
            }
            shape.loops[l.number] = shape.loops[open.back()];
            open.pop_back();
        }
    }
    for (int line : open) out.at(line, "FOR without NEXT");
}

// Edge memories, the block stacks' depth, MC levels and labels.
void markShape(const std::vector<Instruction>& program, const InterruptPrograms& irq, ProgramShape& shape,
               Diagnostics& out)
{
    int depth = 0;
    shape.edgeOf.assign(program.size(), -1);
    for (size_t i = 0; i < program.size(); ++i) {
        const Instruction& in = program[i];
        const std::string& n = in.line.name;
        int& blockBits = inInterrupt(irq, i) ? shape.irqBlockBits : shape.blockBits;
        if (shape.matchedLoads.count(i)) blockBits = std::max(blockBits, ++depth);
        if (in.kind == Kind::BlockJoin && depth > 0) --depth;
        if (in.edge) shape.edgeOf[i] = shape.edgeBits++;
        if (in.kind == Kind::MasterControl || in.kind == Kind::MasterReset) {
            const std::string& level = in.operand();
            if (level.size() != 2 || level[0] != 'N' || level[1] < '0' || level[1] > '7')
                out.at(in.line.number, n + " " + level + ": the nesting levels are N0-N7");
            shape.mcBits = 8;
        }
        if (in.kind == Kind::MasterControl && in.line.args.size() != 2)
            out.at(in.line.number, "MC needs a nesting level and a bit device");
        if (in.kind == Kind::Out && !isBitOperand(in.operand()))
            out.at(in.line.number, n + " needs a bit device: " + in.operand());
        if (in.kind == Kind::Label && !shape.pointers.insert(std::stoi(in.operand())).second)
            out.at(in.line.number, "label P" + in.operand() + " appears twice");
    }
}

// Subroutines (from a P label after FEND on) nest five deep on FX and never
// call themselves: deeper or circular calls would overrun the 8051's stack.
void checkCalls(const std::vector<Instruction>& program, Diagnostics& out)
{
    const std::vector<int> routine = routines(program);
    std::map<int, std::vector<std::pair<int, const Line*>>> calls;  // label (-1: main) -> calls in it
    for (size_t i = 0; i < program.size(); ++i)
        if (const int to = calledLabel(program[i]); to >= 0) calls[routine[i]].push_back({to, &program[i].line});
    std::vector<int> path;
    std::set<int> reported;
    std::function<void(int)> visit = [&](int from) {
        for (auto [to, line] : calls[from]) {
            if (std::find(path.begin(), path.end(), to) != path.end()) {
                if (reported.insert(line->number).second)
                    out.at(line->number, "CALL P" + std::to_string(to) + " leads back to P" + std::to_string(to) +
                                             ": a subroutine cannot call itself");
                continue;
            }
            if (path.front() == -1 && static_cast<int>(path.size()) > kCallLevels) {
                if (reported.insert(line->number).second)
                    out.at(line->number, "CALL nested deeper than " + std::to_string(kCallLevels) + " levels");
                continue;
            }
            path.push_back(to);
            visit(to);
            path.pop_back();
        }
    };
    for (const auto& [from, unused] : calls) {  // from the main program, then cycles anywhere
        path = {from};
        visit(from);
    }
}

// CALL and CJ name a label the program has.
void checkTargets(const std::vector<Instruction>& program, const ProgramShape& shape, Diagnostics& out)
{
    for (const Instruction& in : program) {
        const bool jump = in.kind == Kind::Jump;
        if ((!jump && in.kind != Kind::Call) || in.line.args.size() != 1) continue;
        const std::string& arg = in.operand();
        auto p = parseBare(arg.size() > 1 ? arg.substr(1) : "");
        const std::string what = jump ? "CJ" : "CALL";
        if (!p || p->letter != 'P' || (!jump && p->number == kEndPointer))
            out.at(in.line.number, what + (jump ? " needs a pointer: " : " needs a pointer P0-P62: ") + arg);
        else if ((!jump || p->number != kEndPointer) && !shape.pointers.count(p->number))
            out.at(in.line.number, what + " " + p->name() + ": the program has no label " + p->name());
    }
}

}  // namespace

ProgramShape checkShape(const std::vector<Instruction>& program, const InterruptPrograms& irq, Diagnostics& out)
{
    ProgramShape shape;
    matchBlocks(program, irq, shape, out);
    matchLoops(program, shape, out);
    markShape(program, irq, shape, out);
    checkCalls(program, out);
    checkTargets(program, shape, out);
    return shape;
}

}  // namespace ladder
