#include "runtime_bits.h"

namespace ladder {
namespace {

void numbered(std::vector<std::string>& bits, const char* prefix, int count)
{
    for (int i = 0; i < count; ++i) bits.push_back(prefix + std::to_string(i));
}

// Enabled (EI), the main program in C, requests, and the interrupt programs' scratch bits.
std::vector<std::string> interruptBits(const InterruptPrograms& irq)
{
    if (irq.programs.empty()) return {};
    std::vector<std::string> bits = {"plc_ei", "plc_busy", "plc_pend", "plc_it", "plc_iu", "plc_iv"};
    for (const InterruptProgram& p : irq.programs) bits.push_back("plc_q" + std::to_string(p.request));
    return bits;
}

}  // namespace

std::vector<std::string> runtimeBits(const ProgramShape& shape, const InterruptPrograms& irq)
{
    std::vector<std::string> bits;
    numbered(bits, "plc_e", shape.edgeBits);
    numbered(bits, "plc_b", shape.blockBits);
    numbered(bits, "plc_s", shape.mpsBits);
    numbered(bits, "plc_n", shape.mcBits);
    bits.insert(bits.end(), {"plc_t", "plc_u", "plc_v"});
    numbered(bits, "plc_ib", shape.irqBlockBits);
    numbered(bits, "plc_is", shape.irqMpsBits);
    const std::vector<std::string> irqBits = interruptBits(irq);
    bits.insert(bits.end(), irqBits.begin(), irqBits.end());
    return bits;
}

void keepInterruptBits(const std::vector<Instruction>& program, const ProgramShape& shape,
                       const InterruptPrograms& irq, DeviceUse& use)
{
    if (irq.programs.empty()) return;
    for (const std::string& var : runtimeBits(shape, irq))
        if (startsWith(var, "plc_i") || startsWith(var, "plc_q") || var == "plc_ei" || var == "plc_busy" ||
            var == "plc_pend")
            use.keepInBitArea(var);
    for (size_t i = 0; i < program.size(); ++i) {
        if (irq.programOf[i] < 0) continue;
        if (shape.edgeOf[i] >= 0) use.keepInBitArea("plc_e" + std::to_string(shape.edgeOf[i]));
        const Line& l = program[i].line;
        const std::string& base = program[i].form.base;
        if (base != "ZRST" && base != "ANR") continue;   // all of the range that is used
        auto from = l.args.empty() ? std::nullopt : operandDevice(l.args[0]);
        auto to = l.args.size() < 2 ? std::nullopt : operandDevice(l.args[1]);
        for (const std::string& b : use.bits()) {
            auto d = parseBare(b);
            const bool annunciator = base == "ANR" && d && d->letter == 'S' && d->number >= 900;
            const bool inRange = from && to && d && d->letter == from->letter && d->number >= from->number &&
                                 d->number <= to->number;
            if (annunciator || inRange) use.keepInBitArea("plc_" + b);
        }
    }
}

}  // namespace ladder
