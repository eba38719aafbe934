#include "rung_code.h"

#include <cstdlib>
#include <sstream>

namespace ladder {
namespace {

// Scratch bits and stacks: the interrupt programs have their own.
struct Scratch {
    const char* t;            // keeps the carry
    const char* u;
    const char* v;
    const char* blockStack;   // ANB/ORB
    const char* mpsStack;
};
constexpr Scratch kMain = {"_plc_t", "_plc_u", "_plc_v", "plc_b", "plc_s"};
constexpr Scratch kInterrupt = {"_plc_it", "_plc_iu", "_plc_iv", "plc_ib", "plc_is"};

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

class RungWriter {
public:
    RungWriter(const RungProgram& rungs, const DeviceMap& map) : p_(rungs), bits_(map.bits) {}
    std::string write();

private:
    using Emitter = void (RungWriter::*)();
    static const std::map<Kind, Emitter>& emitters();

    void emit(const std::string& s) { a_ << "\t" << s << "\n"; }
    void bit(const std::string& op, const std::string& var) { a_ << bits_.op(op, var); }
    std::string newLabel() { return std::to_string(++labels_) + "$"; }
    std::string numberLabels(std::string code);
    void enterC() { if (hold_) emit("setb _plc_busy"); }   // the main program's C code holds interrupt programs off
    void leaveC() { if (hold_) emit("lcall plc_c_done"); }
    void bus() { if (!mc_.empty()) bit("anl c,", numbered("plc_n", mc_.back())); }
    void edgeOfCarry(const std::string& e, bool rising);
    void contact();
    void endOfProgram();
    void callWhileOn();
    // emitters, by kind
    void load();
    void andOr();
    void contactOf() { in_->role == Role::Load ? load() : andOr(); }
    void blockJoin();
    void push();
    void read();
    void pop();
    void invert() { emit("cpl c"); bus(); }
    void nothing() {}
    void interruptLabel() { a_ << "_plc_I" << in_->operand() << ":\n"; }
    void ret() { emit("ret"); }
    void enableInterrupts();
    void disableInterrupts() { emit("clr _plc_ei"); }
    void out();
    void pulse();
    void masterControl();
    void masterReset();
    void label() { a_ << "plc_P" << in_->operand() << ":\n"; }
    void end();
    void mainEnd() { emit("ljmp plc_end"); }
    void jump();
    void loopStart();
    void loopEnd();
    void bitShift();
    void function();
    void pendingInterrupts();

    const RungProgram& p_;
    const BitLayout& bits_;
    std::ostringstream a_;
    int depth_ = 0, mps_ = 0, labels_ = 0;
    bool ended_ = false;
    std::vector<int> mc_;   // active MC levels, innermost last
    // The line being written.
    size_t i_ = 0;
    const Instruction* in_ = nullptr;
    const Scratch* s_ = &kMain;
    bool hold_ = false;     // its C calls hold interrupt programs off
    std::string fn_;        // the function it calls
    std::string e_;         // its edge memory, "" without
    std::string words_;     // its 8051 code in place of the call, "" without
    bool keepsCarry_ = false;   // that code leaves the rung in the carry
};

const std::map<Kind, RungWriter::Emitter>& RungWriter::emitters()
{
    static const std::map<Kind, Emitter> table = {
        {Kind::Contact, &RungWriter::contactOf},         {Kind::CompareContact, &RungWriter::contactOf},
        {Kind::BlockJoin, &RungWriter::blockJoin},       {Kind::Push, &RungWriter::push},
        {Kind::Read, &RungWriter::read},                 {Kind::Pop, &RungWriter::pop},
        {Kind::Invert, &RungWriter::invert},             {Kind::Nop, &RungWriter::nothing},
        {Kind::InterruptLabel, &RungWriter::interruptLabel}, {Kind::InterruptReturn, &RungWriter::ret},
        {Kind::EnableInterrupts, &RungWriter::enableInterrupts},
        {Kind::DisableInterrupts, &RungWriter::disableInterrupts},
        {Kind::Out, &RungWriter::out},                   {Kind::Pulse, &RungWriter::pulse},
        {Kind::MasterControl, &RungWriter::masterControl}, {Kind::MasterReset, &RungWriter::masterReset},
        {Kind::Label, &RungWriter::label},               {Kind::End, &RungWriter::end},
        {Kind::MainEnd, &RungWriter::mainEnd},           {Kind::Jump, &RungWriter::jump},
        {Kind::LoopStart, &RungWriter::loopStart},       {Kind::LoopEnd, &RungWriter::loopEnd},
        {Kind::Return, &RungWriter::ret},                {Kind::BitShift, &RungWriter::bitShift},
    };
    return table;
}

// The word code's labels "%0$", "%1$" as labels of this rung code.
std::string RungWriter::numberLabels(std::string code)
{
    for (char k = '0'; k <= '9'; ++k) {
        const std::string mark = std::string("%") + k + "$";
        if (code.find(mark) == std::string::npos) continue;
        const std::string label = newLabel();
        for (size_t at = code.find(mark); at != std::string::npos; at = code.find(mark, at))
            code.replace(at, mark.size(), label);
    }
    return code;
}

// Carry -> its rising (or falling) edge against edge bit e, which takes the
// carry's value for the next scan; the scratch bit t keeps the value.
void RungWriter::edgeOfCarry(const std::string& e, bool rising)
{
    emit(std::string("mov ") + s_->t + ",c");
    if (rising) {
        bit("anl c,/", e);
    } else {
        emit("cpl c");
        bit("anl c,", e);
    }
    emit(std::string("mov ") + s_->u + ",c");
    emit(std::string("mov c,") + s_->t);
    bit("store", e);
    emit(std::string("mov c,") + s_->u);
}

// The contact of this line into the carry.
void RungWriter::contact()
{
    if (in_->kind == Kind::CompareContact) {
        enterC();
        if (!words_.empty()) {
            a_ << words_;
            leaveC();
            return;
        }
        emit("lcall " + fn_);
        emit("mov a,dpl");
        emit("add a,#0xFF");  // carry: non-zero
        leaveC();
        return;
    }
    bit("mov c,", bitVariable(in_->operand()));
    if (in_->negated) emit("cpl c");
    if (!e_.empty()) edgeOfCarry(e_, in_->rising);
}

// LD that opens a block joined later by ANB/ORB saves the carry first.
void RungWriter::load()
{
    if (p_.shape.matchedLoads.count(i_)) bit("store", numbered(s_->blockStack, depth_++));
    contact();
    bus();
}

void RungWriter::andOr()
{
    const bool isAnd = in_->role == Role::And;
    if (!e_.empty() || in_->kind == Kind::CompareContact) {
        emit(std::string("mov ") + s_->v + ",c");
        contact();
        emit(std::string(isAnd ? "anl" : "orl") + " c," + s_->v);
    } else {
        bit(std::string(isAnd ? "anl" : "orl") + " c," + (in_->negated ? "/" : ""), bitVariable(in_->operand()));
    }
    if (!isAnd) bus();
}

void RungWriter::blockJoin()
{
    if (depth_ > 0) bit(in_->line.name == "ANB" ? "anl c," : "orl c,", numbered(s_->blockStack, --depth_));
}

void RungWriter::push()
{
    if (mps_ < kMpsLevels) bit("store", numbered(s_->mpsStack, mps_));
    ++mps_;
}

void RungWriter::read()
{
    if (mps_ > 0) bit("mov c,", numbered(s_->mpsStack, mps_ - 1));
}

void RungWriter::pop()
{
    if (mps_ > 0) bit("mov c,", numbered(s_->mpsStack, --mps_));
}

// EI: requests kept while disabled run now.
void RungWriter::enableInterrupts()
{
    emit("setb _plc_ei");
    if (hold_) emit("lcall plc_c_done");
}

void RungWriter::out()
{
    const std::string d = bitVariable(in_->operand());
    if (in_->line.name == "OUT") {
        bit("store", d);
        return;
    }
    const std::string skip = newLabel();
    emit("jnc " + skip);
    bit(in_->line.name == "SET" ? "setb" : "clr", d);
    a_ << skip << ":\n";
}

void RungWriter::pulse()
{
    emit(std::string("mov ") + s_->t + ",c");
    if (in_->rising) {
        bit("anl c,/", e_);
    } else {
        emit("cpl c");
        bit("anl c,", e_);
    }
    bit("store", bitVariable(in_->operand()));
    emit(std::string("mov c,") + s_->t);
    bit("store", e_);
}

void RungWriter::masterControl()
{
    if (in_->line.args.size() != 2) return;   // refused when checked
    const int level = std::atoi(in_->operand().c_str() + 1);
    bit("store", bitVariable(in_->line.args[1]));
    bit("store", numbered("plc_n", level));
    masterReset();
    mc_.push_back(level);
}

void RungWriter::masterReset()
{
    const int level = std::atoi(in_->operand().c_str() + 1);
    while (!mc_.empty() && mc_.back() >= level) mc_.pop_back();
}

// END: M8049's watch of the annunciators runs last in the scan.
void RungWriter::endOfProgram()
{
    a_ << "plc_end:\n";
    if (p_.watchesAnnunciators) {
        enterC();
        emit("lcall _plc_annunciators");
        leaveC();
    }
    emit("ret");
}

void RungWriter::end()
{
    if (ended_) return;
    ended_ = true;
    endOfProgram();
}

// CJ: jnc over an ljmp to the label's code; P63 is the end of the program.
void RungWriter::jump()
{
    const std::string& operand = in_->operand();
    auto p = parseBare(operand.size() > 1 ? operand.substr(1) : "");
    const std::string target = p && p->number == kEndPointer ? "plc_end" : "plc_P" + std::to_string(p ? p->number : 0);
    if (in_->edge) edgeOfCarry(e_, true);
    const std::string skip = newLabel();
    emit("jnc " + skip);
    emit("ljmp " + target);
    a_ << skip << ":\n";
    if (in_->edge) emit(std::string("mov c,") + s_->t);
}

// FOR: the count, then the loop's start.
void RungWriter::loopStart()
{
    enterC();
    emit("lcall " + fn_);
    leaveC();
    a_ << "plc_for" << in_->line.number << ":\n";
}

// NEXT: back to the start while the count lasts.
void RungWriter::loopEnd()
{
    const std::string done = newLabel();
    enterC();
    emit("lcall " + fn_);
    emit("mov a,dpl");
    leaveC();
    emit("jz " + done);
    auto loop = p_.shape.loops.find(in_->line.number);
    emit("ljmp plc_for" + std::to_string(loop != p_.shape.loops.end() ? loop->second.forLine : 0));
    a_ << done << ":\n";
}

// SFTR/SFTL: the bit copies in place, while the rung is on (on its rising
// edge for the pulse forms).
void RungWriter::bitShift()
{
    auto shift = p_.shifts.find(i_);
    if (shift == p_.shifts.end()) return;   // refused when collected
    if (!e_.empty()) edgeOfCarry(e_, true);
    const std::string skip = newLabel(), go = newLabel();
    // jnc reaches 127 bytes; a copy takes 4, up to 10 with spilled bits.
    if (shift->second.size() <= 12) {
        emit("jnc " + skip);
    } else {
        emit("jc " + go);
        emit("ljmp " + skip);
        a_ << go << ":\n";
    }
    for (const auto& [from, to] : shift->second) {
        bit("mov c,", from);
        bit("store", to);
    }
    if (e_.empty()) emit("setb c");
    a_ << skip << ":\n";
    if (!e_.empty()) emit(std::string("mov c,") + s_->t);
}

// A line's C function (or a CALL's subroutine): timers, counters and the
// instructions that act when their rung drops get the rung's state in
// plc_en in every scan; pulse forms run on the rising edge; the others only
// while the rung is on.
void RungWriter::function()
{
    if (in_->takesRungState() && !words_.empty()) {   // keeps the rung in the carry itself
        enterC();
        a_ << words_;
        leaveC();
        return;
    }
    if (in_->takesRungState()) {
        enterC();
        emit("mov _plc_en,c");
        emit("lcall " + fn_);
        emit("mov c,_plc_en");
        leaveC();
        return;
    }
    if (!e_.empty()) edgeOfCarry(e_, true);
    callWhileOn();
}

void RungWriter::callWhileOn()
{
    const std::string skip = newLabel();
    emit("jnc " + skip);
    enterC();
    if (words_.empty()) emit("lcall " + fn_);
    else a_ << words_;
    leaveC();
    if (e_.empty() && !keepsCarry_) emit("setb c");
    a_ << skip << ":\n";
    if (!e_.empty()) emit(std::string("mov c,") + s_->t);
}

// Back from C code: run the interrupt programs it held off, keeping the
// carry (the rung) and A.
void RungWriter::pendingInterrupts()
{
    const std::string done = newLabel();
    a_ << "plc_c_done:\n";
    emit("clr _plc_busy");
    emit("jnb _plc_pend," + done);
    emit("push acc");
    emit("push psw");
    emit("lcall _plc_pending");
    emit("pop psw");
    emit("pop acc");
    a_ << done << ":\n";
    emit("ret");
}

std::string RungWriter::write()
{
    const bool interrupts = !p_.irq.programs.empty();
    for (i_ = 0; i_ < p_.program.size(); ++i_) {
        in_ = &p_.program[i_];
        const Line& l = in_->line;
        const bool inside = interrupts && p_.irq.programOf[i_] >= 0;
        s_ = inside ? &kInterrupt : &kMain;
        // The instruction as a comment, without its leading '_': the preprocessor
        // would expand it as a macro even inside the asm block.
        a_ << ";\tline " << l.number << ": " << l.text.substr(1) << "\n";
        const bool call = in_->kind == Kind::Call && !l.args.empty();
        hold_ = interrupts && !inside && !call;  // a subroutine holds them in its own C calls
        fn_ = call ? "plc" + l.args[0] : "_plc_l" + std::to_string(l.number);
        e_ = p_.shape.edgeOf[i_] >= 0 ? numbered("plc_e", p_.shape.edgeOf[i_]) : "";
        auto words = p_.words.find(i_);
        words_ = words != p_.words.end() ? numberLabels(words->second.code) : "";
        keepsCarry_ = words != p_.words.end() && words->second.keepsCarry;
        auto emitter = emitters().find(in_->kind);
        (this->*(emitter != emitters().end() ? emitter->second : &RungWriter::function))();
    }
    if (!ended_) {  // a program cut off before its END
        hold_ = interrupts;
        endOfProgram();
    }
    if (interrupts) pendingInterrupts();
    a_ << sharedRoutines(p_.words);
    return a_.str();
}

}  // namespace

std::string rungCode(const RungProgram& rungs, const DeviceMap& map) { return RungWriter(rungs, map).write(); }

}  // namespace ladder
