#include "word_code.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ladder {
namespace {

// An operand as the code reads it: immediate bytes or a word's address.
struct Word {
    bool constant = false;
    unsigned long value = 0;   // constant: its 16 (32) bits
    std::string address;   // word: "(_plc_w+6)"
    bool operator==(const Word& o) const { return constant == o.constant && value == o.value && address == o.address; }
};

std::string byte(unsigned long v)
{
    char text[8];
    std::snprintf(text, sizeof text, "#0x%02X", static_cast<unsigned>(v & 0xFF));
    return text;
}

// A constant of a 32-bit instruction (wide) takes four bytes, else two.
std::optional<Word> wordOf(const OperandForm& form, const WordLayout& words, bool wide = false)
{
    using Letter = OperandForm::Letter;
    if (form.letter == Letter::K) {
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(form.text.c_str(), &end, 0);
        const long long low = wide ? -2147483648LL : -32768, high = wide ? 4294967295LL : 65535;
        if (errno || end == form.text.c_str() || *end || v < low || v > high) return std::nullopt;
        return Word{true, static_cast<unsigned long>(v) & (wide ? 0xFFFFFFFFUL : 0xFFFFUL), ""};
    }
    const int index = form.letter == Letter::W ? words.index(form.family, form.number) : -1;
    if (index < 0) return std::nullopt;
    return Word{false, 0, "(_plc_w+" + std::to_string(2 * index) + ")"};
}

// Bit addresses of the PSW's overflow and user flag F0, and the accumulator's sign.
constexpr const char* kOverflow = "0xD2";
constexpr const char* kUserFlag = "0xD5";
constexpr const char* kSign = "0xE7";

class Writer {
public:
    Writer(const DeviceMap& map) : bits_(map.bits) {}
    void emit(const std::string& s) { code_ += "\t" + s + "\n"; }
    void bit(const std::string& op, const std::string& var) { code_ += bits_.op(op, var); }
    void storeKeepingA(const std::string& var) { code_ += bits_.opKeepingA("store", var); }
    void label(const std::string& name) { code_ += name + ":\n"; }
    std::string done() { return code_; }

private:
    const BitLayout& bits_;
    std::string code_;
};

// Bytes of an operand: four for the 32-bit forms (DMOV, DADD ...).
int bytesOf(const Instruction& in) { return in.form.wide ? 4 : 2; }

// MOV s d, DMOV s d.
std::string move(const std::vector<Word>& w, const Instruction& in, const DeviceMap& map)
{
    const Word &s = w[0], &d = w[1];
    if (d.constant) return "";
    Writer c(map);
    c.emit("mov r1,#" + d.address);
    if (!s.constant) c.emit("mov r0,#" + s.address);
    for (int k = 0; k < bytesOf(in); ++k) {
        if (k) {
            if (!s.constant) c.emit("inc r0");
            c.emit("inc r1");
        }
        if (s.constant) {
            c.emit("mov @r1," + byte(s.value >> (8 * k)));
        } else {
            c.emit("mov a,@r0");
            c.emit("mov @r1,a");
        }
    }
    return c.done();
}

// The two-operand instructions: the operation on the low bytes, on the high
// bytes, and whether they set M8020-M8022.
struct Binary {
    const char* low;
    const char* high;
    bool subtract;   // clears the borrow first; not commutative
    bool flags;
};
const std::map<std::string, Binary> kBinaries = {
    {"ADD", {"add", "addc", false, true}}, {"SUB", {"subb", "subb", true, true}},
    {"WAND", {"anl", "anl", false, false}}, {"WOR", {"orl", "orl", false, false}},
    {"WXOR", {"xrl", "xrl", false, false}},
};

// ADD, SUB, WAND, WOR, WXOR a b d (and their 32-bit forms).  A sum wraps;
// with M8020-M8022 in the program, ADD and SUB set zero, borrow below
// -32768 and carry above 32767 from the 8051's overflow flag (the 32-bit
// sums then keep their C function).
std::string binary(const std::vector<Word>& given, const Instruction& in, const DeviceMap& map)
{
    const Binary& op = kBinaries.at(in.form.base);
    const bool flags = op.flags && map.use.usesBit("M8022");
    const int bytes = bytesOf(in);
    Word a = given[0], b = given[1];
    const Word& d = given[2];
    if (a.constant && !op.subtract) std::swap(a, b);
    if (a.constant || d.constant || (flags && bytes > 2)) return "";
    Writer c(map);
    // The destination through the pointer of an operand it is, else its own.
    const char* out = d == a ? "r0" : "r1";
    const bool ownPointer = !(d == a) && !(d == b);
    c.emit("mov r0,#" + a.address);
    if (!b.constant) c.emit("mov r1,#" + b.address);
    else if (ownPointer) c.emit("mov r1,#" + d.address);
    if (op.subtract) c.emit("clr c");
    for (int k = 0; k < bytes; ++k) {
        if (k) {
            c.emit("inc r0");
            if (!b.constant || ownPointer) c.emit("inc r1");
        }
        c.emit("mov a,@r0");
        c.emit(std::string(k ? op.high : op.low) + " a," + (b.constant ? byte(b.value >> (8 * k)) : "@r1"));
        if (!b.constant && ownPointer) {
            if (k + 1 < bytes) c.emit("mov r" + std::to_string(2 + k) + ",a");
        } else {
            c.emit(std::string("mov @") + out + ",a");
        }
    }
    if (!b.constant && ownPointer) {   // both operands' pointers in use: the result from r2 (r3 r4) and A
        c.emit("mov r1,#" + d.address);
        for (int k = 0; k + 1 < bytes; ++k) {
            c.emit("mov @r1,0x0" + std::to_string(2 + k));
            c.emit("inc r1");
        }
        c.emit("mov @r1,a");
    }
    if (!flags) return c.done();
    // An overflow above 32767 wraps to a negative sum, one below -32768 to a positive one.
    c.emit(std::string("mov c,") + kOverflow);
    c.emit(std::string("anl c,") + kSign);
    c.storeKeepingA("plc_M8022");
    c.emit(std::string("mov c,") + kOverflow);
    c.emit(std::string("anl c,/") + kSign);
    c.storeKeepingA("plc_M8021");
    c.emit(std::string("dec ") + out);
    c.emit(std::string("orl a,@") + out);
    c.emit("add a,#0xFF");
    c.emit("cpl c");
    c.bit("store", "plc_M8020");
    return c.done();
}

// INC d, DEC d: wrap around at the ends of the range and leave the flags, as on FX.
std::string step(const std::vector<Word>& w, const Instruction& in, const DeviceMap& map)
{
    if (w[0].constant) return "";
    Writer c(map);
    c.emit("mov r0,#" + w[0].address);
    if (in.form.base == "INC") {
        c.emit("inc @r0");
        c.emit("cjne @r0,#0x00,%0$");   // no carry into the high byte
    } else {
        c.emit("mov a,@r0");
        c.emit("dec @r0");
        c.emit("jnz %0$");              // no borrow from the high byte
    }
    c.emit("inc r0");
    c.emit(in.form.base == "INC" ? "inc @r0" : "dec @r0");
    c.label("%0$");
    return c.done();
}

// A word's byte: "(_plc_w+6)" and 1 -> "(_plc_w+7)".
std::string byteOf(const Word& w, int offset)
{
    return w.address.substr(0, w.address.size() - 1) + "+" + std::to_string(offset) + ")";
}

// A word against a constant, high bytes first with their signs flipped so
// that cjne's unsigned borrow orders them as signed values: the carry set
// when a < k; on equality the code falls through past its last cjne with
// the carry clear.  Jumps to label "%<label>$" as soon as the bytes differ.
void compareWithConstant(Writer& c, const Word& a, unsigned long k, char label)
{
    const std::string differ = std::string("%") + label + "$";
    c.emit("mov r0,#" + byteOf(a, 1));
    c.emit("mov a,@r0");
    c.emit("xrl a,#0x80");
    c.emit("cjne a," + byte((k >> 8) ^ 0x80) + "," + differ);
    c.emit("dec r0");
    c.emit("mov a,@r0");
    c.emit("cjne a," + byte(k) + "," + differ);
}

// A shared compare of two words (plc_cmpw, plc_eqw): a at R0, b at R1.
void compareWords(Writer& c, const Word& a, const Word& b, const char* routine)
{
    c.emit("mov r0,#" + a.address);
    c.emit("mov r1,#" + b.address);
    c.emit(std::string("lcall ") + routine);
}

// CMP a b M: M on when a > b, M+1 when equal, M+2 when a < b.
std::string compareBits(const std::vector<Word>& w, const Instruction&, const DeviceMap& map,
                        const std::vector<std::string>& bits)
{
    if (w[0].constant || bits.size() != 3) return "";
    Writer c(map);
    if (w[1].constant) {   // inline: one branch for equal, one for less or greater
        compareWithConstant(c, w[0], w[1].value, '0');
        c.bit("store", bits[0]);
        c.bit("store", bits[2]);
        c.bit("setb", bits[1]);
        c.emit("sjmp %1$");
        c.label("%0$");
        c.bit("store", bits[2]);
        c.emit("cpl c");
        c.bit("store", bits[0]);
        c.bit("clr", bits[1]);
        c.label("%1$");
        return c.done();
    }
    compareWords(c, w[0], w[1], "plc_cmpw");
    c.storeKeepingA(bits[2]);
    c.emit("add a,#0xFF");
    c.emit("cpl c");
    c.bit("store", bits[1]);
    c.bit("orl c,", bits[2]);
    c.emit("cpl c");
    c.bit("store", bits[0]);
    return c.done();
}

// ZCP lo hi s M with constant bounds lo <= hi: M on when s < lo, M+1 from
// lo to hi, M+2 when s > hi.
std::string zoneBits(const std::vector<Word>& w, const Instruction&, const DeviceMap& map,
                     const std::vector<std::string>& bits)
{
    auto signedOf = [](unsigned long v) { return static_cast<long>(v) - (v & 0x8000 ? 0x10000L : 0L); };
    const Word &lo = w[0], &hi = w[1], &s = w[2];
    if (!lo.constant || !hi.constant || s.constant || bits.size() != 3 || signedOf(lo.value) > signedOf(hi.value))
        return "";
    Writer c(map);
    compareWithConstant(c, s, lo.value, '0');
    c.label("%0$");
    c.bit("store", bits[0]);
    c.emit("jc %2$");
    if (hi.value == 0x7FFF) {   // nothing is above 32767
        c.emit("cpl c");
    } else {
        compareWithConstant(c, s, (hi.value + 1) & 0xFFFF, '1');   // s <= hi
        c.label("%1$");
    }
    c.bit("store", bits[1]);
    c.emit("cpl c");
    c.bit("store", bits[2]);
    c.emit("sjmp %3$");
    c.label("%2$");
    c.bit("clr", bits[1]);
    c.bit("clr", bits[2]);
    c.label("%3$");
    return c.done();
}

// LD= LD<> LD> LD< LD>= LD<= (and the AND, OR forms): the contact in the carry.
// Against a constant the compare is inline (a > k is a >= k + 1); = and <>
// of two words share plc_eqw, the orders plc_cmpw.
std::string compareContact(const std::vector<Word>& w, const Instruction& in, const DeviceMap& map)
{
    if (w[0].constant) return "";
    const std::string how = compareMacro(in.line.name).substr(3);
    const bool equality = how == "EQ" || how == "NE";
    Writer c(map);
    if (equality) {
        if (w[1].constant) {
            c.emit("mov r0,#" + w[0].address);
            c.emit("mov a,@r0");
            c.emit("xrl a," + byte(w[1].value));
            c.emit("jnz %0$");
            c.emit("inc r0");
            c.emit("mov a,@r0");
            c.emit("xrl a," + byte(w[1].value >> 8));
            c.label("%0$");
            c.emit("add a,#0xFF");   // carry: they differ
        } else {
            compareWords(c, w[0], w[1], "plc_eqw");
        }
        if (how == "EQ") c.emit("cpl c");
        return c.done();
    }
    if (w[1].constant) {
        const bool above = how == "GT" || how == "LE";   // against k + 1
        if (above && w[1].value == 0x7FFF) {             // nothing is above 32767
            c.emit(how == "LE" ? "setb c" : "clr c");
            return c.done();
        }
        compareWithConstant(c, w[0], (w[1].value + (above ? 1 : 0)) & 0xFFFF, '0');
        c.label("%0$");
        if (how == "GE" || how == "GT") c.emit("cpl c");
        return c.done();
    }
    compareWords(c, w[0], w[1], "plc_cmpw");
    if (how == "GE") c.emit("cpl c");
    if (how == "LE" || how == "GT") {   // less, kept in F0, or equal
        c.emit(std::string("mov ") + kUserFlag + ",c");
        c.emit("add a,#0xFF");
        c.emit("cpl c");
        c.emit(std::string("orl c,") + kUserFlag);
        if (how == "GT") c.emit("cpl c");
    }
    return c.done();
}

// OUT Tn K (T0-T245, K above 0): a coil that is on in a scan without a step
// of its base changes nothing (the common case, six cycles with the rung's
// contact); otherwise the shared routine clears the value of an off coil or
// counts the step of a running one.  It leaves the contact in the carry and
// the coil in F0: the rung goes on with the coil.  Inline, the off coil's
// clearing and the set value's test were 27 bytes a timer; shared, 18.
std::string timer(const std::vector<Word>& w, const Instruction& in, const DeviceMap& map)
{
    auto d = in.operand().empty() ? std::nullopt : parseBare(in.operand().substr(1));
    if (!d || d->number >= 246 || w[0].constant || !w[1].constant || w[1].value < 1 || w[1].value > 32767) return "";
    const char* base = d->number < 200 ? "100" : "10";
    Writer c(map);
    c.emit("mov r0,#" + w[0].address);
    c.emit("jnc %0$");
    c.emit(std::string("jnb _plc_step") + base + ",%1$");
    c.label("%0$");
    c.emit("mov r2," + byte(w[1].value));
    c.emit("mov r3," + byte(w[1].value >> 8));
    c.emit(std::string("lcall plc_t") + base);
    c.bit("store", "plc_" + d->name());
    c.emit(std::string("mov c,") + kUserFlag);
    c.label("%1$");
    return c.done();
}

// OUT Cn K (C0-C199): a rising coil counts in the shared routine up to the
// set value (K0 and below count as K1); the coil's memory takes the coil
// in every scan.
std::string counter(const std::vector<Word>& w, const Instruction& in, const DeviceMap& map)
{
    auto d = in.operand().empty() ? std::nullopt : parseBare(in.operand().substr(1));
    if (!d || d->number >= 200 || w[0].constant || !w[1].constant) return "";
    const unsigned set = w[1].value >= 1 && w[1].value <= 32767 ? w[1].value : 1;
    const std::string contact = "plc_" + d->name(), last = contact + "_in";
    Writer c(map);
    c.emit("jnc %0$");
    c.emit("jb _" + last + ",%0$");   // the coil memories stay in the bit area: C code writes them
    c.emit("mov r0,#" + w[0].address);
    c.emit("mov r2," + byte(set));
    c.emit("mov r3," + byte(set >> 8));
    c.emit("lcall plc_c_count");
    c.bit("store", contact);
    c.emit("setb c");
    c.label("%0$");
    c.bit("store", last);
    return c.done();
}

}  // namespace

bool onlyCounted(const std::vector<Instruction>& program, char letter)
{
    static const std::map<std::string, size_t> kSources = {{"MOV", 1}, {"CMP", 2}, {"ZCP", 3}};
    const std::string name = std::string("_") + letter;
    for (const Instruction& in : program) {
        if (in.kind == Kind::TimerCoil || in.kind == Kind::CounterCoil || in.kind == Kind::ResetWord ||
            in.kind == Kind::ClearRange || in.kind == Kind::CompareContact)
            continue;
        auto sources = kSources.find(in.form.base);
        for (size_t i = 0; i < in.line.args.size(); ++i) {
            const std::string& arg = in.line.args[i];
            const bool read = sources != kSources.end() && i < sources->second;
            if (!read && arg.size() > 2 && arg.compare(0, 2, name) == 0 && !isBitOperand(arg)) return false;
        }
    }
    return true;
}

WordCode wordCode(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map, Counted counted)
{
    if (in.kind == Kind::TimerCoil || in.kind == Kind::CounterCoil) {
        const bool timerCoil = in.kind == Kind::TimerCoil;
        std::vector<Word> words;
        for (const FunctionPlan::Piece& piece : plan.body)
            if (piece.form)
                if (auto w = wordOf(*piece.form, map.words)) words.push_back(*w);
        if (!(timerCoil ? counted.timers : counted.counters) || words.size() != 2) return {};
        const std::string code = timerCoil ? timer(words, in, map) : counter(words, in, map);
        return {code, code.empty() ? "" : timerCoil ? "TIMER_STEPS" : "COUNTS"};
    }
    const bool contact = in.kind == Kind::CompareContact;
    const std::string macro = contact ? compareMacro(in.line.name) : in.form.base;
    if (!contact && in.kind != Kind::Applied) return {};
    if (in.form.wide && !(macro == "MOV" || kBinaries.count(macro))) return {};
    const size_t bitsAfter = macro == "CMP" ? 2 : macro == "ZCP" ? 3 : 0;   // words before the result bits
    std::vector<Word> words;
    std::vector<std::string> bits;
    for (const FunctionPlan::Piece& piece : plan.body) {
        if (!piece.form) continue;
        if (piece.form->letter == OperandForm::Letter::G && bitsAfter && words.size() == bitsAfter) {
            bits = map.use.groups().at(piece.form->number);
            continue;
        }
        auto w = wordOf(*piece.form, map.words, in.form.wide);
        if (!w) return {};
        words.push_back(*w);
    }
    std::string code;
    if (contact && words.size() == 2 && macro.rfind("LD_", 0) == 0) code = compareContact(words, in, map);
    else if (macro == "MOV" && words.size() == 2) code = move(words, in, map);
    else if (kBinaries.count(macro) && words.size() == 3) code = binary(words, in, map);
    else if ((macro == "INC" || macro == "DEC") && words.size() == 1) code = step(words, in, map);
    else if (macro == "CMP" && words.size() == 2) code = compareBits(words, in, map, bits);
    else if (macro == "ZCP" && words.size() == 3) code = zoneBits(words, in, map, bits);
    if (code.empty()) return {};
    // Moves, the bitwise operations and DEC touch no flag: the rung stays in the carry.
    static const std::set<std::string> kKeepCarry = {"MOV", "WAND", "WOR", "WXOR", "DEC"};
    return {code, contact ? macro : macroOf(in), kKeepCarry.count(macro) > 0};
}

// a (at R0) against b (at R1): the carry set when a < b, A zero when equal.
const char* const kCompare =
    "plc_cmpw:\n"
    "\tmov a,@r0\n\tclr c\n\tsubb a,@r1\n\tmov r2,a\n\tinc r0\n\tinc r1\n\tmov a,@r0\n\tsubb a,@r1\n"
    "\tmov c,0xE7\n\tjnb 0xD2,1$\n\tcpl c\n1$:\n\torl a,r2\n\tret\n";

// a (at R0) against b (at R1): the carry set when they differ.
const char* const kEqual =
    "plc_eqw:\n"
    "\tmov a,@r0\n\txrl a,@r1\n\tjnz 1$\n\tinc r0\n\tinc r1\n\tmov a,@r0\n\txrl a,@r1\n"
    "1$:\n\tadd a,#0xFF\n\tret\n";

// A timer's coil, as the runtime's plc_timer: the coil in the carry (kept
// in F0), off: the value at R0 cleared; on: the value below the set value
// in R2 R3 takes the steps of its base, up to the set value.  The carry:
// the value has reached it.
const char* const kTimerCount =
    "plc_t100:\n\tmov r1,#(_plc_elapsed+0)\n\tsjmp plc_t_count\n"
    "plc_t10:\n\tmov r1,#(_plc_elapsed+2)\n"
    "plc_t_count:\n"
    "\tmov 0xD5,c\n\tjc 4$\n\tclr a\n\tmov @r0,a\n\tinc r0\n\tmov @r0,a\n\tret\n4$:\n"
    "\tclr c\n\tmov a,r2\n\tsubb a,@r0\n\tmov r4,a\n\tinc r0\n\tmov a,r3\n\tsubb a,@r0\n\tmov r5,a\n\tdec r0\n"
    "\tmov c,0xE7\n\tjnb 0xD2,1$\n\tcpl c\n1$:\n"            // set - v below zero: v above set
    "\tjc 3$\n\torl a,r4\n\tjz 3$\n"
    "\tmov a,@r1\n\tclr c\n\tsubb a,r4\n\tinc r1\n\tmov a,@r1\n\tsubb a,r5\n\tjnc 2$\n"   // steps < set - v
    "\tdec r1\n\tmov a,@r0\n\tadd a,@r1\n\tmov @r0,a\n\tinc r0\n\tinc r1\n\tmov a,@r0\n\taddc a,@r1\n\tmov @r0,a\n"
    "\tclr c\n\tret\n"
    "2$:\n\tmov a,r2\n\tmov @r0,a\n\tinc r0\n\tmov a,r3\n\tmov @r0,a\n"
    "3$:\n\tsetb c\n\tret\n";

// A counter's count: the value at R0 below the set value in R2 R3 goes up
// by one; the carry: the value has reached it.
const char* const kCounterCount =
    "plc_c_count:\n"
    "\tclr c\n\tmov a,@r0\n\tsubb a,r2\n\tinc r0\n\tmov a,@r0\n\tsubb a,r3\n"
    "\tmov c,0xE7\n\tjnb 0xD2,1$\n\tcpl c\n1$:\n\tjnc 2$\n"      // v - set not below zero: reached
    "\tdec r0\n\tmov a,@r0\n\tadd a,#1\n\tmov @r0,a\n\tmov r4,a\n\tinc r0\n\tmov a,@r0\n\taddc a,#0\n\tmov @r0,a\n"
    "\txrl a,r3\n\tmov r5,a\n\tmov a,r4\n\txrl a,r2\n\torl a,r5\n\tadd a,#0xFF\n\tcpl c\n\tret\n"
    "2$:\n\tsetb c\n\tret\n";

std::string sharedRoutines(const std::map<size_t, WordCode>& code)
{
    // Each routine once, after the rungs, when some line calls it (or an entry of it).
    struct Routine {
        std::vector<const char*> entries;
        const char* text;
    };
    static const Routine kRoutines[] = {
        {{"plc_cmpw"}, kCompare},
        {{"plc_eqw"}, kEqual},
        {{"plc_t100", "plc_t10"}, kTimerCount},
        {{"plc_c_count"}, kCounterCount},
    };
    std::string text;
    for (const Routine& r : kRoutines) {
        bool called = false;
        for (const auto& [i, c] : code)
            for (const char* entry : r.entries)
                called = called || c.code.find(std::string("lcall ") + entry + "\n") != std::string::npos;
        if (called) text += r.text;
    }
    return text;
}

}  // namespace ladder
