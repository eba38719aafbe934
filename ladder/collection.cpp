#include "collection.h"

#include "fx_operands.h"
#include "runtime_bits.h"

namespace ladder {
namespace {

Owner ownerOf(const InterruptPrograms& irq, size_t i)
{
    return !irq.programs.empty() && irq.programOf[i] >= 0 ? Owner::Interrupt : Owner::Main;
}

// The bits the rung code names: contacts, coils, MC's bit.
void collectRungBits(const std::vector<Instruction>& program, const InterruptPrograms& irq, DeviceUse& use)
{
    for (size_t i = 0; i < program.size(); ++i) {
        const Instruction& in = program[i];
        const Line& l = in.line;
        if (in.kind == Kind::MasterControl && l.args.size() == 2) use.useBit(l.number, l.args[1], ownerOf(irq, i));
        const bool bitOperand = in.kind == Kind::Contact || in.kind == Kind::Out || in.kind == Kind::Pulse;
        if (bitOperand && l.args.size() == 1 && isBitOperand(l.args[0])) use.useBit(l.number, l.args[0], ownerOf(irq, i));
    }
}

// SFTR/SFTL: the bits to copy, marked used; the rung code does the copies.
BitCopies planBitShift(const Instruction& in, Owner owner, DeviceUse& use)
{
    const BitShift shift = fxBitShift(in.form.base, in.line.args);
    BitCopies copies;
    if (!shift.error.empty()) {
        use.error(in.line.number, shift.error);
        return copies;
    }
    for (const BitCopy& c : shift.copies)
        copies.push_back({use.useBit(in.line.number, "_" + c.from + "_", owner),
                          use.useBit(in.line.number, "_" + c.to + "_", owner)});
    return copies;
}

// Instructions whose code names the used bits of a range: planned once all
// the program's other bits are known.
bool clearsBits(const Instruction& in) { return in.form.base == "ZRST" || in.form.base == "ANR"; }

}  // namespace

Collected collect(const std::vector<Instruction>& program, const ProgramShape& shape, const InterruptPrograms& irq,
                  const Board& board, const ChipProfile& chip, const RuntimeCatalog& catalog, Diagnostics& out)
{
    Collected c{DeviceUse(board, out), RuntimeUse{&catalog, {}, {}}, {}, {}, {}};
    if (!irq.programs.empty()) {
        c.runtime.uses.insert("INTERRUPTS");
        c.runtime.groups.insert("interrupts.h");
    }
    collectRungBits(program, irq, c.use);
    // ADD, SUB ... set the zero, borrow and carry flags together.
    for (const char* flag : {"M8020", "M8021", "M8022"})
        if (c.use.usesBit(flag)) {
            for (const char* each : {"M8020", "M8021", "M8022"}) c.use.markBit(each);
            c.runtime.uses.insert("FLAGS");
        }
    std::vector<Line> lines;
    for (const Instruction& in : program) lines.push_back(in.line);
    c.pulses = planPulses(lines, board.defines, chip);
    for (const auto& [line, message] : c.pulses.errors) out.at(line, message);
    Collection with{c.use, c.runtime, shape};
    for (bool late : {false, true})
        for (size_t i = 0; i < program.size(); ++i) {
            const Instruction& in = program[i];
            if (in.kind == Kind::BitShift && !late) c.shifts[i] = planBitShift(in, ownerOf(irq, i), c.use);
            else if (in.hasFunction() && clearsBits(in) == late) c.functions[i] = planFunction(in, ownerOf(irq, i), with);
        }
    keepInterruptBits(program, shape, irq, c.use);
    return c;
}

std::string bitVariable(const std::string& operand)
{
    auto d = isBitOperand(operand) ? parseBare(operand.substr(1, operand.size() - 2)) : std::nullopt;
    return d ? "plc_" + d->name() : "plc_en";
}

}  // namespace ladder
