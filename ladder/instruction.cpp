#include "instruction.h"

#include <map>

#include "fx_operands.h"
#include "pulse_map.h"

namespace ladder {
namespace {

// The sequence instructions by name: what each is.
struct Sequence {
    Kind kind;
    Role role = Role::None;
    bool negated = false;
    bool rising = false;
    bool edge = false;
};

const std::map<std::string, Sequence>& sequences()
{
    static const std::map<std::string, Sequence> table = {
        {"LD", {Kind::Contact, Role::Load}}, {"LDI", {Kind::Contact, Role::Load, true}},
        {"LDP", {Kind::Contact, Role::Load, false, true, true}}, {"LDF", {Kind::Contact, Role::Load, false, false, true}},
        {"AND", {Kind::Contact, Role::And}}, {"ANI", {Kind::Contact, Role::And, true}},
        {"ANDP", {Kind::Contact, Role::And, false, true, true}}, {"ANDF", {Kind::Contact, Role::And, false, false, true}},
        {"OR", {Kind::Contact, Role::Or}}, {"ORI", {Kind::Contact, Role::Or, true}},
        {"ORP", {Kind::Contact, Role::Or, false, true, true}}, {"ORF", {Kind::Contact, Role::Or, false, false, true}},
        {"OUT", {Kind::Out}}, {"SET", {Kind::Out}}, {"RST", {Kind::Out}},
        {"PLS", {Kind::Pulse, Role::None, false, true, true}}, {"PLF", {Kind::Pulse, Role::None, false, false, true}},
        {"ANB", {Kind::BlockJoin}}, {"ORB", {Kind::BlockJoin}},
        {"MPS", {Kind::Push}}, {"MRD", {Kind::Read}}, {"MPP", {Kind::Pop}},
        {"INV", {Kind::Invert}}, {"NOP", {Kind::Nop}},
        {"MC", {Kind::MasterControl}}, {"MCR", {Kind::MasterReset}},
        {"P", {Kind::Label}}, {"I", {Kind::InterruptLabel}},
        {"END", {Kind::End}}, {"FEND", {Kind::MainEnd}},
        {"CJ", {Kind::Jump}}, {"CJP", {Kind::Jump, Role::None, false, true, true}},
        {"OUT_T", {Kind::TimerCoil}}, {"OUT_C", {Kind::CounterCoil}},
        {"CALL", {Kind::Call}}, {"SRET", {Kind::Return}}, {"IRET", {Kind::InterruptReturn}},
        {"EI", {Kind::EnableInterrupts}}, {"DI", {Kind::DisableInterrupts}},
        {"FOR", {Kind::LoopStart}}, {"NEXT", {Kind::LoopEnd}},
    };
    return table;
}

// An applied instruction (any other name): its kind by the base of its name.
Kind appliedKind(const Decoded& form, const Line& line)
{
    if (form.base == "CALL" && !form.wide) return Kind::Call;   // CALLP; FX has no DCALL
    if (isBitShift(form.base) && !form.wide) return Kind::BitShift;
    if (form.base == "ZRST" && !form.wide && line.args.size() == 2) return Kind::ClearRange;
    if (form.base == "ANR") return Kind::AnnunciatorReset;
    if (isPulseFamily(form.base)) return Kind::PulseOutput;
    static const char* const rungState[] = {"ANS", "INCD", "TTMR", "STMR", "ROTC"};
    for (const char* name : rungState)
        if (form.base == name) return Kind::RungState;
    return Kind::Applied;
}

}  // namespace

Instruction decodeInstruction(const Line& line)
{
    Instruction in;
    in.line = line;
    in.form = decode(line.name, !line.args.empty());
    if (auto it = sequences().find(line.name); it != sequences().end()) {
        const Sequence& s = it->second;
        in.kind = s.kind;
        in.role = s.role;
        in.negated = s.negated;
        in.rising = s.rising;
        in.edge = s.edge;
        if (line.name == "RST" && !line.args.empty() && !isBitOperand(line.args[0])) in.kind = Kind::ResetWord;
        return in;
    }
    if (const std::string macro = compareMacro(line.name); !macro.empty()) {
        in.kind = Kind::CompareContact;
        const size_t at = line.name[0] == 'D' ? 1 : 0;
        const std::string role = line.name.substr(at, line.name.find('_') - at);
        in.role = role == "LD" ? Role::Load : role == "AND" ? Role::And : Role::Or;
        return in;
    }
    in.kind = appliedKind(in.form, line);
    in.edge = in.rising = in.form.pulse;
    return in;
}

const std::string& Instruction::operand() const
{
    static const std::string none;
    return line.args.empty() ? none : line.args[0];
}

bool Instruction::hasFunction() const
{
    switch (kind) {
    case Kind::CompareContact: case Kind::TimerCoil: case Kind::CounterCoil: case Kind::ResetWord:
    case Kind::LoopStart: case Kind::LoopEnd: case Kind::ClearRange: case Kind::AnnunciatorReset:
    case Kind::PulseOutput: case Kind::RungState: case Kind::Applied:
        return true;
    default:
        return false;
    }
}

bool Instruction::takesRungState() const
{
    if (kind == Kind::TimerCoil || kind == Kind::CounterCoil) return true;
    if (kind == Kind::RungState) return line.name == form.base;
    return kind == Kind::PulseOutput && isPulseInstruction(line.name);
}

}  // namespace ladder
