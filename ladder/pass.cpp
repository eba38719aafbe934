#include "pass.h"

#include <sstream>

#include "annunciators.h"
#include "board.h"
#include "board_map_check.h"
#include "chip_fit.h"
#include "fx_device_table.h"
#include "collection.h"
#include "group_code.h"
#include "io_code.h"
#include "layout_text.h"
#include "program_shape.h"
#include "runtime_bits.h"
#include "rung_code.h"
#include "source_text.h"
#include "word_code.h"

namespace ladder {
namespace {

// The board map's chip, or an error naming the ones there are.
const ChipProfile* chipOf(const Board& board, Diagnostics& out)
{
    const std::string name = board.get("PLC_CHIP", "GENERIC_8052");
    if (const ChipProfile* chip = findChip(name)) return chip;
    std::string names;
    for (const ChipProfile& p : chipProfiles()) names += std::string(names.empty() ? "" : ", ") + p.name;
    out.general("board map: PLC_CHIP " + name + " is not a known chip (" + names + ")");
    return nullptr;
}

// Words the runtime keeps together with the ones the program names: PLSY
// adds its pulses to D8140/D8141 (Y0) or D8142/D8143 (Y1) as one 32-bit value.
void addRuntimeWords(DeviceUse& use)
{
    for (auto [first, count] : {std::pair{8140, 2}, std::pair{8142, 2}})
        for (int n = first; n < first + count; ++n)
            if (use.usesWord('D', n)) {
                use.useWords('D', first, count);
                break;
            }
}

// The lines written as 8051 code rather than C (words in internal RAM only);
// a helper of the runtime that no C function calls any more is left out.
// With the serial service a tool may write a counter's value at the end of
// any scan; only the counter's C function sets its contact from the value
// on every scan, as FX does, so counters keep it.  (A running timer's
// contact follows a written value at its next step.)
std::map<size_t, WordCode> wordLines(const std::vector<Instruction>& program, Collected& c, const DeviceMap& map,
                                     bool wordsInXdata, bool serialService)
{
    std::map<size_t, WordCode> lines;
    if (wordsInXdata) return lines;
    const Counted counted{onlyCounted(program, 'T'), !serialService && onlyCounted(program, 'C')};
    for (const auto& [i, plan] : c.functions)
        if (WordCode w = wordCode(program[i], plan, map, counted); !w.code.empty()) lines[i] = w;
    // The helper each line's C function would use: timers (and ANS) plc_timer,
    // 16-bit counters plc_count16, compare contacts plc_cmp.
    auto helper = [&](size_t i, const std::string& macro) -> std::string {
        const Instruction& in = program[i];
        if (in.kind == Kind::TimerCoil || in.line.name == "ANS") return "TIMERS";
        if (in.kind == Kind::CounterCoil) {
            auto d = in.operand().empty() ? std::nullopt : parseBare(in.operand().substr(1));
            return d && d->number >= 200 ? "C32" : "C16";
        }
        return in.kind == Kind::CompareContact ? "COMPARE" : macro;
    };
    std::set<std::string> stillCalled;
    for (const auto& [i, plan] : c.functions)
        if (!lines.count(i)) stillCalled.insert(helper(i, macroOf(program[i])));
    for (const auto& [i, w] : lines) {
        if (!stillCalled.count(helper(i, w.macro))) c.runtime.uses.erase(helper(i, w.macro));
        if (program[i].kind == Kind::CompareContact) c.runtime.uses.erase(w.macro);
        if (program[i].kind == Kind::TimerCoil) c.runtime.uses.insert(w.macro);
    }
    return lines;
}

// The digit groups that the lines keeping their C function name (the
// three result bits of a CMP written as 8051 code need no functions).
std::set<size_t> groupsCalled(const Collected& c, const std::map<size_t, WordCode>& wordLines)
{
    std::set<size_t> groups;
    for (const auto& [i, plan] : c.functions)
        if (!wordLines.count(i))
            for (const FunctionPlan::Piece& piece : plan.body)
                if (piece.form && piece.form->letter == OperandForm::Letter::G) groups.insert(piece.form->number);
    return groups;
}

std::string functionsText(const std::vector<Instruction>& program, const Collected& c, const DeviceMap& map,
                          const std::map<size_t, WordCode>& wordLines)
{
    std::string text;
    for (const auto& [i, plan] : c.functions)
        if (!wordLines.count(i)) text += writeFunction(program[i], plan, map);
    if (watchesAnnunciators(map.use)) text += annunciatorWatch(map);
    return text;
}

// The C file for SDCC: the header with the layout after its layout marker,
// the groups of the runtime used, the functions, and the rung code.
std::string programText(const std::string& text, const SourceText& source, const std::string& layout,
                        const std::set<std::string>& groups, const std::string& functions, const std::string& rungs,
                        const ChipProfile& chip, bool interrupts)
{
    std::ostringstream out;
    out << text.substr(0, source.layoutEnd + 1) << layout;
    out << "#line " << source.layoutLine + 1 << "\n";
    out << text.substr(source.layoutEnd + 1, source.programEnd - source.layoutEnd);
    for (const std::string& file : groups) out << "#include \"fx/" << file << "\"\n";
    out << functions;
    out << "void plc_program(void) __naked\n{\n    __asm\n";
    // The chip, for the link to check the image against, and the stack its interrupts need.
    out << "\t.globl " << chipSymbol(chip) << "\n" << chipSymbol(chip) << " = 0\n";
    if (interrupts) out << "\t.globl " << interruptStackSymbol() << "\n" << interruptStackSymbol() << " = 0\n";
    out << rungs << "    __endasm;\n}\n";
    return out.str();
}

}  // namespace

PassResult runPass(const std::string& text, const std::string& shownName, const std::string& runtimeDir)
{
    PassResult result;
    Diagnostics out(shownName);
    const SourceText source = readSource(text, out);
    result.applied = source.marked;
    if (!source.whole) return result;
    const Board board = readBoard(source.boardText);
    const ChipProfile* chip = chipOf(board, out);
    for (const BoardMapProblem& problem : checkBoardMap(board.defines)) out.general("board map: " + problem.message);
    result.errors = out.lines();
    if (!chip) return result;
    result.chip = *chip;

    std::vector<Instruction> program;
    for (const Line& line : source.lines) program.push_back(decodeInstruction(line));
    const InterruptPrograms irq =
        findInterruptPrograms(source.lines, [&](const std::string& key) { return board.get(key); });
    for (const auto& [line, message] : irq.errors) out.at(line, message);
    const ProgramShape shape = checkShape(program, irq, out);
    const RuntimeCatalog catalog(source.runtimeText, runtimeDir);
    Collected c = collect(program, shape, irq, board, *chip, catalog, out);
    addRuntimeWords(c.use);
    const DeviceMap map = layOut(std::move(c.use), runtimeBits(shape, irq));

    const SerialService service = serialService(board.defines);
    const bool serial = takesSerialLine(service), fx = service == SerialService::Fx;
    const unsigned serviceRam = !serial ? 0 : fx ? kFxServiceRam : kModbusServiceRam;
    Diagnostics fitLater(shownName);   // reported below, in their order
    const std::map<size_t, WordCode> words =
        wordLines(program, c, map, fitChip(*chip, map, serviceRam, fitLater).inXdata, serial);
    const std::string rungs = rungCode({program, shape, irq, c.shifts, watchesAnnunciators(map.use), words}, map);
    const std::string pins = pulsePins(c.pulses, board, *chip, map.use, out);
    const std::string functions = groupCode(map, groupsCalled(c, words)) + functionsText(program, c, map, words) +
                                  ioCode(board, *chip, map, out) + (serial ? fxTablesCode(fxDeviceTable(map), fx) : "");
    const WordPlace place = fitChip(*chip, map, serviceRam, out);
    result.wordBytes = place.bytes;
    result.wordsInXdata = place.inXdata;
    result.errors = out.lines();
    if (!result.errors.empty()) return result;
    const std::string layout = std::string("#define PLC_WORDS_IN ") + (place.inXdata ? "__xdata" : "__idata") + "\n" +
                               layoutText(*chip, map, c.runtime, irq, pins) + (!serial ? "" : fx ? fxServiceDefines(map) : modbusServiceDefines(map, board.defines));
    result.source = programText(text, source, layout, c.runtime.groups, functions, rungs, *chip, !irq.programs.empty());
    return result;
}

}  // namespace ladder
