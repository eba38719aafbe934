#include "line_functions.h"

#include <algorithm>
#include <map>

#include "fx_operands.h"
#include "pulse_map.h"

namespace ladder {
namespace {

// A body being planned: text, and operands collected in order.
class Body {
public:
    Body(const Instruction& in, Owner owner, Collection& with) : in_(in), owner_(owner), with_(with) {}
    Body& text(const std::string& s)
    {
        plan_.body.push_back({s, std::nullopt});
        return *this;
    }
    Body& operand(const std::string& op, int span, int bitRun = 0, bool items = false)
    {
        plan_.body.push_back({"", collectOperand(with_.use, in_.line.number, owner_, op, span, bitRun, items)});
        return *this;
    }
    Body& form(const OperandForm& f)
    {
        plan_.body.push_back({"", f});
        return *this;
    }
    FunctionPlan done() { return std::move(plan_); }
    FunctionPlan& plan() { return plan_; }

private:
    const Instruction& in_;
    Owner owner_;
    Collection& with_;
    FunctionPlan plan_;
};

FunctionPlan just(const std::string& text)
{
    FunctionPlan plan;
    plan.body.push_back({text, std::nullopt});
    return plan;
}

FunctionPlan unsupported(const Instruction& in) { return just("(void)" + in.line.name + "_is_not_supported_by_this_runtime;"); }

// OUT T: its contact, its value, its time base.
FunctionPlan timerCoil(const Instruction& in, Owner owner, Collection& with)
{
    const Line& l = in.line;
    if (l.args.size() != 2) return just("(void)" + l.name + "_needs_two_operands;");
    auto d = parseBare(l.args[0].substr(1));
    if (!d || d->letter != 'T' || !with.use.check(l.number, *d)) return just("");
    with.use.markBit(d->name());
    with.use.writtenByC("plc_" + d->name());
    with.runtime.uses.insert("TIMERS");
    const char* base = d->number < 200 ? "PLC_T100MS" : d->number < 246 ? "PLC_T10MS"
                     : d->number < 250 ? "PLC_T1MS" : "PLC_T100MS";
    Body body(in, owner, with);
    body.text("PLC_OUT_T(plc_" + d->name() + ", ").operand(l.args[0], 1);
    body.text(std::string(", ") + base + ", " + (d->number >= 246 ? "1" : "0") + ", ").operand(l.args[1], 1);
    return body.text(");").done();
}

// OUT C: its contact, its input memory, C200-C234's direction, its value.
FunctionPlan counterCoil(const Instruction& in, Owner owner, Collection& with)
{
    const Line& l = in.line;
    if (l.args.size() != 2) return just("(void)" + l.name + "_needs_two_operands;");
    auto d = parseBare(l.args[0].substr(1));
    if (!d || d->letter != 'C' || !with.use.check(l.number, *d)) return just("");
    const std::string name = d->name();
    with.use.markBit(name);
    with.use.writtenByC("plc_" + name);
    const bool wide = d->number >= 200;
    with.runtime.uses.insert(wide ? "C32" : "C16");
    with.use.markBit(name + "_in");
    with.use.writtenByC("plc_" + name + "_in");
    // C200-C234 count down while their M8200-M8234 is on.
    std::string down = "0, ";
    if (wide && d->number <= 234) {
        const std::string direction = "M" + std::to_string(8000 + d->number);
        with.use.markBit(direction);
        down = "plc_" + direction + ", ";
    }
    Body body(in, owner, with);
    body.text(std::string(wide ? "PLC_OUT_C32" : "PLC_OUT_C16") + "(plc_" + name + ", plc_" + name + "_in, " +
              (wide ? down : ""));
    body.operand(l.args[0], 1).text(", ").operand(l.args[1], wide ? 2 : 1);
    return body.text(");").done();
}

// RST of a timer, counter or data register: the value, and the contact.
FunctionPlan resetWord(const Instruction& in, Owner owner, Collection& with)
{
    const std::string& op = in.operand();
    auto d = parseBare(op.substr(1));
    Body body(in, owner, with);
    body.text(d && d->letter == 'C' && d->number >= 200 ? "PLC_PUT32(" : "PLC_PUT16(").operand(op, 1).text(", 0);");
    if (d && (d->letter == 'T' || d->letter == 'C') && with.use.check(in.line.number, *d)) {
        with.use.markBit(d->name());
        with.use.writtenByC("plc_" + d->name());
        body.text(" plc_" + d->name() + " = 0;");
    }
    return body.done();
}

// ZRST D1 D2: the used bits of the range one by one (written last), its
// words, laid out together, by a loop.
FunctionPlan clearRange(const Instruction& in, Owner owner, Collection& with)
{
    with.runtime.uses.insert("ZRST");
    const Line& l = in.line;
    const std::string &a = l.args[0], &b = l.args[1];
    auto da = parseBare(trim(a).substr(1, isBitOperand(a) ? a.size() - 2 : std::string::npos));
    auto db = parseBare(trim(b).substr(1, isBitOperand(b) ? b.size() - 2 : std::string::npos));
    if (!da || !db || da->letter != db->letter || isBitOperand(a) != isBitOperand(b) ||
        (da->letter == 'C' && (da->number >= 200) != (db->number >= 200)) || !with.use.check(l.number, *da) ||
        !with.use.check(l.number, *db)) {
        with.use.error(l.number, "ZRST needs two devices of the same kind: " + a + ", " + b);
        return just("");
    }
    const int from = da->number, to = std::max(da->number, db->number);
    FunctionPlan plan;
    plan.clears = FunctionPlan::Clears::Range;
    plan.from = *da;
    plan.to = Device{da->letter, to};
    plan.bitsOnly = isBitOperand(a);
    if (plan.bitsOnly) return plan;
    const bool wide = da->letter == 'C' && from >= 200;
    const char family = wide ? 'L' : da->letter;
    const int start = wide ? 2 * (from - 200) : from, words = wide ? 2 * (to - from + 1) : to - from + 1;
    with.use.useWords(family, start, words);
    Body body(in, owner, with);
    body.plan() = plan;
    body.text("plc_zero(&plc_w[").form(wordIndex(family, start)).text("], " + std::to_string(words) + ");");
    return body.done();
}

// FOR n and NEXT: the loop count of their level.
FunctionPlan loopCount(const Instruction& in, Owner owner, Collection& with)
{
    const Line& l = in.line;
    auto it = with.shape.loops.find(l.number);
    if (it == with.shape.loops.end()) return just("");
    const std::string level = std::to_string(it->second.level);
    if (!with.runtime.defines(l.name + "_AT")) return unsupported(in);
    with.runtime.uses.insert("FOR");
    if (in.kind == Kind::LoopEnd) return just("return _NEXT_AT(" + level + ");");
    if (l.args.size() != 1) return just("(void)FOR_needs_one_operand;");
    return Body(in, owner, with).text("_FOR_AT(" + level + ", ").operand(l.args[0], 1).text(")").done();
}

// PWM, PLSY and SPD: their Y or X is the board map's (checked with it), so
// only the values go to the runtime; SPD's D takes three words.
FunctionPlan pulseOutput(const Instruction& in, Owner owner, Collection& with)
{
    const Line& l = in.line;
    if (!isPulseInstruction(l.name) || !with.runtime.defines(l.name)) return unsupported(in);
    with.runtime.uses.insert(l.name);
    if (l.args.size() != 3) return just("");
    Body body(in, owner, with);
    if (l.name == "SPD") return body.text("_SPD(").operand(l.args[1], 1).text(", ").operand(l.args[2], 3).text(")").done();
    const int span = l.name == "DPLSY" ? 2 : 1;
    return body.text("_" + l.name + "(").operand(l.args[0], span).text(", ").operand(l.args[1], span).text(")").done();
}

// ANR: the lowest annunciator on goes off (written last, from the ones used).
FunctionPlan annunciatorReset(const Instruction& in, Owner, Collection&)
{
    if (in.line.name != in.form.base) return unsupported(in);   // FX has it in one form only
    FunctionPlan plan;
    plan.clears = FunctionPlan::Clears::Annunciators;
    return plan;
}

// Any other applied instruction and compare contacts: the runtime's macro on
// the operands in their forms; compare contacts return the value.
FunctionPlan appliedMacro(const Instruction& in, Owner owner, Collection& with)
{
    const Line& l = in.line;
    const Decoded& dec = in.form;
    if (in.kind == Kind::RungState && l.name != dec.base) return unsupported(in);   // FX has them in one form only
    if (l.name == "ANS") with.runtime.uses.insert("TIMERS");   // its timer counts as OUT T does
    const bool compare = in.kind == Kind::CompareContact;
    if (!compare && !compareMacro(dec.base).empty()) return unsupported(in);   // a pulse form of a compare contact
    if (l.name == "ERROR" || l.name == "DERROR")
        return just("(void)" + l.name + "_no_instruction_for_this_word_is_not_supported_by_this_runtime;");
    const std::string macro = macroOf(in);
    if (!with.runtime.defines(macro)) return unsupported(in);
    with.runtime.uses.insert(macro);
    Body body(in, owner, with);
    body.text(std::string(compare ? "return " : "") + "_" + macro);
    for (size_t i = 0; i < l.args.size(); ++i) {
        const OperandRun run = fxOperandRun(dec.base, dec.wide, i, l.args);
        if (!run.error.empty()) with.use.error(l.number, run.error);
        const bool three = (dec.base == "CMP" || dec.base == "ZCP") && l.args.size() > 2 && i + 1 == l.args.size();
        const int span = run.words ? run.words : operandSpan(dec.base, dec.wide, i, l.args.size());
        const int bits = three ? 3 : isBitOperand(l.args[i]) ? run.bits : 0;
        body.text(i ? ", " : "(").operand(l.args[i], span, bits, run.items);
    }
    if (!l.args.empty()) body.text(")");
    if (compare) {
        with.runtime.uses.insert("COMPARE");
        body.text(";");
    }
    return body.done();
}

using Planner = FunctionPlan (*)(const Instruction&, Owner, Collection&);

const std::map<Kind, Planner>& planners()
{
    static const std::map<Kind, Planner> table = {
        {Kind::TimerCoil, timerCoil},       {Kind::CounterCoil, counterCoil},
        {Kind::ResetWord, resetWord},       {Kind::ClearRange, clearRange},
        {Kind::LoopStart, loopCount},       {Kind::LoopEnd, loopCount},
        {Kind::PulseOutput, pulseOutput},   {Kind::AnnunciatorReset, annunciatorReset},
        {Kind::CompareContact, appliedMacro}, {Kind::RungState, appliedMacro},
        {Kind::Applied, appliedMacro},
    };
    return table;
}

// The used bits of ZRST's range, or ANR's test of the annunciators in use.
std::string clears(const FunctionPlan& plan, const DeviceMap& map)
{
    std::string text;
    if (plan.clears == FunctionPlan::Clears::Annunciators) {
        for (int i = 900; i <= 999; ++i) {
            const std::string name = Device{'S', i}.name();
            if (map.use.usesBit(name))
                text += "if (" + map.bits.testInC("plc_" + name) + ") { " + map.bits.clearInC("plc_" + name) + "return; } ";
        }
        return text;
    }
    const char letter = plan.from.letter;
    const bool bits = plan.bitsOnly || letter == 'T' || letter == 'C';
    for (int i = plan.from.number; i <= plan.to.number && bits; ++i) {
        const std::string name = Device{letter, i}.name();
        if (map.use.usesBit(name)) text += map.bits.clearInC("plc_" + name);
    }
    return text;
}

}  // namespace

std::string macroOf(const Instruction& in)
{
    const Decoded& dec = in.form;
    std::string macro = compareMacro(in.line.name);
    if (macro.empty()) macro = (dec.wide ? "D" : "") + dec.base;
    if (dec.base == "CMP" && in.line.args.size() == 2) macro = (dec.wide ? "D" : "") + std::string("CML");  // FNC 14
    return macro;
}

FunctionPlan planFunction(const Instruction& in, Owner owner, Collection& with)
{
    return planners().at(in.kind)(in, owner, with);
}

std::string writeFunction(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map)
{
    std::string body = plan.clears == FunctionPlan::Clears::None ? "" : clears(plan, map);
    for (const FunctionPlan::Piece& piece : plan.body)
        body += piece.text + (piece.form ? render(*piece.form, map.words) : "");
    // A compare contact returns its value in DPL: a __bit result would cost
    // each function a bit of the bit-addressable RAM.  Reentrant: what SDCC
    // keeps for a statement goes on the stack, not in fixed RAM per line.
    const bool value = in.kind == Kind::CompareContact || in.kind == Kind::LoopEnd;
    return "#line " + std::to_string(in.line.number) + "\n" + (value ? "unsigned char" : "void") + " plc_l" +
           std::to_string(in.line.number) + "(void) __reentrant { " + body + " }\n";
}

}  // namespace ladder
