#include "layout_text.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "fx_device_table.h"

namespace ladder {
namespace {

// Each interrupt program, what starts it and the bit that holds it off (when
// the program names it).
std::string interruptLayout(const InterruptPrograms& irq, const DeviceUse& use)
{
    std::ostringstream c;
    for (const InterruptProgram& p : irq.programs) {
        const std::string routine = "plc_I" + std::to_string(p.label);
        c << "void " << routine << "(void) __naked;\n";
        c << "#define PLC_" << p.source << "_PROGRAM " << routine << "\n";
        c << "#define PLC_" << p.source << "_OFF " << (use.usesBit(p.offBit) ? "plc_" + p.offBit : "0") << "\n";
        if (p.periodMs) c << "#define PLC_" << p.source << "_MS " << p.periodMs << "\n";
    }
    return c.str();
}

// The bit variables in the bit area, eight to a declaration; the device
// bits in FX order, so that the serial service's table finds them in runs.
std::string bitDeclarations(const DeviceMap& map)
{
    std::vector<std::string> bits;
    for (const std::string& var : map.runtimeBits)
        if (!map.bits.spilled(var)) bits.push_back(var);
    for (const std::string& b : fxOrderedBits(map))
        if (!map.bits.spilled("plc_" + b)) bits.push_back("plc_" + b);
    std::ostringstream c;
    for (size_t i = 0; i < bits.size(); i += 8) {
        c << "__bit ";
        for (size_t j = i; j < std::min(bits.size(), i + 8); ++j) c << (j > i ? ", " : "") << bits[j];
        c << ";\n";
    }
    return c.str();
}

}  // namespace

std::string pulsePins(const PulsePlan& pulses, const Board& board, const ChipProfile& chip, const DeviceUse& use,
                      Diagnostics& out)
{
    std::ostringstream c;
    for (const PulseChannel& channel : pulses.outputs) {
        const Device y{'Y', channel.y};
        if (!use.check(channel.line, y)) continue;
        if (use.usesBit(y.name())) {
            out.at(channel.line, y.name() + " is " + channel.instruction + "'s output: the program cannot use it elsewhere");
            continue;
        }
        auto sfr = portAddress(chip, board.get("PLC_Y_PORT" + std::to_string(channel.y / 8)));
        if (!sfr) continue;  // reported with the other outputs
        const unsigned invert = static_cast<unsigned>(std::strtoul(board.get("PLC_Y_INVERT", "0").c_str(), nullptr, 0));
        const std::string macro = "PLC_" + channel.instruction;
        c << "#define " << macro << "_PIN " << hex(*sfr + channel.y % 8) << "\n";
        c << "#define " << macro << "_ON " << ((invert >> (channel.y % 8)) & 1 ? 0 : 1) << "\n";
    }
    return c.str();
}

std::string layoutText(const ChipProfile& chip, const DeviceMap& map, const RuntimeUse& runtime,
                       const InterruptPrograms& irq, const std::string& pins)
{
    std::ostringstream c;
    c << "#define PLC_CYCLE_CLOCKS " << chip.cycleClocks << "\n";
    if (chip.portsStartInput) c << "#define PLC_PORTS_START_INPUT\n";
    c << "#define PLC_WORD_COUNT " << map.words.count() << "\n";
    if (!map.use.chunkRuns().empty()) c << "#define PLC_USES_CHUNKS\n";  // runs of more than 32 bits, blocks of digit groups
    for (const std::string& u : runtime.uses) c << "#define PLC_USES_" << u << "\n";
    c << interruptLayout(irq, map.use);
    for (const std::string& b : map.use.bits())
        if (startsWith(b, "M8")) c << "#define PLC_USES_" << b << "\n";
    c << pins;
    if (map.bits.spilledBytes()) c << "__data unsigned char plc_xb[" << map.bits.spilledBytes() << "];\n";
    c << bitDeclarations(map);
    for (auto [from, to] : map.words.runs('D'))
        for (int n = std::max(from, 8000); n <= to; ++n)
            c << "#define PLC_D" << n << " plc_w[" << map.words.index('D', n) << "]\n";
    return c.str();
}

}  // namespace ladder
