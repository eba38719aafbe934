#include "fx_operands.h"

#include "lines.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <regex>

namespace ladder {
namespace {

// A constant operand as the converter writes it ("16", "0X0010"); -1 if none.
long constantOf(const std::string& s)
{
    if (s.empty()) return -1;
    char* end = nullptr;
    const long v = s.rfind("0X", 0) == 0 ? std::strtol(s.c_str() + 2, &end, 16) : std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && v >= 0 ? v : -1;
}


// An operand as a user reads it: "M0", "D5", "K1X0", "K16".
std::string shown(const std::string& op)
{
    if (isConstant(op)) return "K" + op;
    if (op.size() > 1 && op[0] == '_') return op.substr(1, isBitOperand(op) ? op.size() - 2 : std::string::npos);
    return op;
}

// One rule: operand `index` takes `perItem` words (bits for a bit device)
// times the constant at operand `count` (or `fixed` when count < 0).
struct Rule {
    size_t index = 0;
    int count = -1;      // operand holding the length, -1: fixed
    int perItem = 1;     // words per item in the plain form (doubled by the D form when `scaled`)
    bool scaled = false;
    bool bits = false;   // a run of bit devices
    int fixed = 0;
    int divisor = 1;     // items per word (characters packed two or four to a word)
};

const std::multimap<std::string, Rule>& rules()
{
    static const std::multimap<std::string, Rule> table = {
        {"BMOV", {.index = 0, .count = 2}}, {"BMOV", {.index = 1, .count = 2}},
        {"RMOV", {.index = 1, .count = 2, .scaled = true}},
        {"WSFR", {.index = 0, .count = 3}}, {"WSFR", {.index = 1, .count = 2}},
        {"WSFL", {.index = 0, .count = 3}}, {"WSFL", {.index = 1, .count = 2}},
        {"SFWR", {.index = 1, .count = 2}}, {"SFRD", {.index = 0, .count = 2}},
        {"MEAN", {.index = 0, .count = 2, .scaled = true}},
        {"SER", {.index = 0, .count = 3, .scaled = true}}, {"SER", {.index = 2, .scaled = true, .fixed = 5}},
        {"ABSD", {.index = 0, .count = 3, .perItem = 2, .scaled = true}}, {"ABSD", {.index = 2, .count = 3, .bits = true}},
        {"RAMP", {.index = 2, .fixed = 2}},
        {"INCD", {.index = 0, .count = 3}}, {"INCD", {.index = 1, .fixed = 2}},
        {"INCD", {.index = 2, .count = 3, .bits = true}},
        {"TTMR", {.index = 0, .fixed = 2}}, {"STMR", {.index = 2, .bits = true, .fixed = 4}},
        {"ROTC", {.index = 0, .fixed = 3}}, {"ROTC", {.index = 3, .bits = true, .fixed = 8}},
        {"ASCI", {.index = 0, .count = 2, .divisor = 4}}, {"ASCI", {.index = 1, .count = 2}},
        {"HEX", {.index = 0, .count = 2}}, {"HEX", {.index = 1, .count = 2, .divisor = 4}},
        {"CCD", {.index = 0, .count = 2}}, {"CCD", {.index = 1, .fixed = 2}},
        {"TCMP", {.index = 3, .fixed = 3}}, {"TCMP", {.index = 4, .bits = true, .fixed = 3}},
        {"TZCP", {.index = 0, .fixed = 3}}, {"TZCP", {.index = 1, .fixed = 3}},
        {"TZCP", {.index = 2, .fixed = 3}}, {"TZCP", {.index = 3, .bits = true, .fixed = 3}},
        {"TADD", {.index = 0, .fixed = 3}}, {"TADD", {.index = 1, .fixed = 3}},
        {"TADD", {.index = 2, .fixed = 3}},
        {"TSUB", {.index = 0, .fixed = 3}}, {"TSUB", {.index = 1, .fixed = 3}},
        {"TSUB", {.index = 2, .fixed = 3}},
        {"HOUR", {.index = 1, .fixed = 2}},
        {"ECMP", {.index = 2, .bits = true, .fixed = 3}}, {"EZCP", {.index = 3, .bits = true, .fixed = 3}},
        {"EBCD", {.index = 1, .fixed = 2}}, {"EBIN", {.index = 0, .fixed = 2}},
        {"FLT", {.index = 1, .fixed = 2}}, {"INT", {.index = 0, .fixed = 2}},
        {"PID", {.index = 2, .fixed = 25}},
    };
    return table;
}

bool isDigitGroup(const std::string& s)
{
    static const std::regex digits(R"(_K[1-8][XYMS][0-9]+)");
    return std::regex_match(s, digits);
}

// The largest count FX gives an instruction whose count sizes a block.
long largestCount(const std::string& base)
{
    static const std::map<std::string, long> largest = {{"ABSD", 64}, {"INCD", 64}};
    auto it = largest.find(base);
    return it == largest.end() ? 0 : it->second;
}

}  // namespace

int operandSpan(const std::string& base, bool wide, size_t index, size_t count)
{
    const bool result = index + 1 == count;
    if (result && (base == "MUL" || base == "DIV")) return wide ? 4 : 2;
    return wide ? 2 : 1;
}

bool isBitShift(const std::string& base) { return base == "SFTR" || base == "SFTL"; }

BitShift fxBitShift(const std::string& base, const std::vector<std::string>& args)
{
    BitShift shift;
    const long n1 = args.size() == 4 ? constantOf(args[2]) : -1, n2 = args.size() == 4 ? constantOf(args[3]) : -1;
    if (n1 < 1 || n1 > 1024 || n2 < 1 || n2 > n1) {
        shift.error = base + " needs constants n1 from 1 to 1024 and n2 from 1 to n1";
        return shift;
    }
    // "_M0_" -> M0, if a device of one of the letters.
    auto bit = [](const std::string& op, const char* letters) {
        const auto device = isBitOperand(op) ? parseBare(op.substr(1, op.size() - 2)) : std::nullopt;
        return device && std::strchr(letters, device->letter) ? *device : Device{};
    };
    const Device s = bit(args[0], "XYMS"), d = bit(args[1], "YMS");
    if (!s.letter || !d.letter) {
        shift.error = base + " shifts bits: S is X, Y, M or S and D is Y, M or S, not " + shown(args[s.letter ? 1 : 0]);
        return shift;
    }
    auto at = [](const Device& first, long i) { return Device{first.letter, first.number + static_cast<int>(i)}.name(); };
    const long kept = n1 - n2;
    if (base == "SFTL") {  // up: the top bits first, so each is read before it is written
        for (long i = n1 - 1; i >= n2; --i) shift.copies.push_back({at(d, i - n2), at(d, i)});
        for (long i = n2 - 1; i >= 0; --i) shift.copies.push_back({at(s, i), at(d, i)});
    } else {
        for (long i = 0; i < kept; ++i) shift.copies.push_back({at(d, i + n2), at(d, i)});
        for (long i = 0; i < n2; ++i) shift.copies.push_back({at(s, i), at(d, kept + i)});
    }
    return shift;
}

namespace {

// What an operand may be, as the FX manuals' operand tables give it.
enum Accept : unsigned {
    kConstant = 1,     // K, H
    kBitIn = 2,        // X, Y, M, S: a bit (or the bits from it) read
    kBitOut = 4,       // Y, M, S: a bit written
    kGroupIn = 8,      // KnX, KnY, KnM, KnS read
    kGroupOut = 16,    // KnY, KnM, KnS written
    kWord = 32,        // T, C, D
};
constexpr unsigned kValue = kConstant | kGroupIn | kWord;   // a source value
constexpr unsigned kDevice = kGroupIn | kWord;              // a source in devices
constexpr unsigned kResult = kGroupOut | kWord;             // a value written

struct Accepts {
    const char* base;
    size_t index;
    const char* name;      // the operand as the manuals name it
    unsigned accept;
};

// The operands that may (or may not) be bit devices, of the instructions
// whose operands vary most.  DECO and ENCO take the bits from a bit device
// as a value; the others want a value (a bit device is none) or write bits.
const Accepts kAccepts[] = {
    {"DECO", 0, "S", kValue | kBitIn},      {"DECO", 1, "D", kBitOut | kWord},
    {"DNCO", 0, "S", kDevice | kBitIn},     {"DNCO", 1, "D", kWord},
    {"SUM", 0, "S", kValue},                {"SUM", 1, "D", kResult},
    {"BON", 0, "S", kValue},                {"BON", 1, "D", kBitOut},
    {"MEAN", 0, "S", kDevice},              {"MEAN", 1, "D", kResult},
    {"ALT", 0, "D", kBitOut},
    {"ABSD", 0, "S1", kDevice},             {"INCD", 0, "S1", kDevice},
    {"SER", 0, "S1", kDevice},              {"SER", 1, "S2", kValue},   {"SER", 2, "D", kResult},
    {"TCMP", 0, "S1", kValue},              {"TCMP", 1, "S2", kValue},  {"TCMP", 2, "S3", kValue},
    {"TCMP", 3, "S", kWord},                {"TCMP", 4, "D", kBitOut},
    {"TZCP", 0, "S1", kWord},               {"TZCP", 1, "S2", kWord},   {"TZCP", 2, "S", kWord},
    {"TZCP", 3, "D", kBitOut},
    {"TADD", 0, "S1", kWord},               {"TADD", 1, "S2", kWord},   {"TADD", 2, "D", kWord},
    {"TSUB", 0, "S1", kWord},               {"TSUB", 1, "S2", kWord},   {"TSUB", 2, "D", kWord},
    {"HOUR", 0, "S", kValue},               {"HOUR", 1, "D1", kWord},   {"HOUR", 2, "D2", kBitOut},
    {"RAMP", 2, "D", kWord},
    {"ANS", 2, "D", kBitOut},
};

// The operand's kind, as a mask of what it can stand for.
unsigned kindOf(const std::string& op)
{
    if (isConstant(op)) return kConstant;
    if (isDigitGroup(op)) return op[3] == 'X' ? unsigned{kGroupIn} : kGroupIn | kGroupOut;
    const auto d = operandDevice(op);
    if (!d) return 0;
    if (!isBitOperand(op)) return std::strchr("TCD", d->letter) ? kWord : 0u;
    if (d->letter == 'X') return kBitIn;
    return std::strchr("YMS", d->letter) ? kBitIn | kBitOut : 0u;
}

std::string acceptedText(unsigned accept)
{
    std::vector<std::string> kinds;
    if (accept & kConstant) kinds.push_back("K");
    if (accept & kBitIn) kinds.push_back("X/Y/M/S");
    else if (accept & kBitOut) kinds.push_back("Y/M/S");
    if (accept & kGroupIn) kinds.push_back("KnX/KnY/KnM/KnS");
    else if (accept & kGroupOut) kinds.push_back("KnY/KnM/KnS");
    if (accept & kWord) kinds.push_back("T/C/D");
    std::string text;
    for (size_t i = 0; i < kinds.size(); ++i) text += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
    return text;
}

// Operands that must be a device of one kind: the timer or counters an
// instruction keeps its state in, the registers of its table, the
// annunciators.
struct OneKind {
    const char* base;
    size_t index;
    char letter;
    int first, last;
    const char* need;
};
const OneKind kOneKind[] = {
    {"STMR", 0, 'T', 0, 199, "STMR times with a 100 ms timer T0-T199"},
    {"ANS", 0, 'T', 0, 199, "ANS times with a 100 ms timer T0-T199"},
    {"ANS", 2, 'S', 900, 999, "ANS sets an annunciator S900-S999"},
    {"INCD", 1, 'C', 0, 198, "INCD counts with two 16-bit counters C0-C198"},
    {"TTMR", 0, 'D', 0, 7998, "TTMR keeps its times in D and D+1"},
    {"ROTC", 0, 'D', 0, 7997, "ROTC keeps its count, window and item in D, D+1 and D+2"},
    {"SORT", 0, 'D', 0, 7999, "SORT sorts a table of data registers D"},
    {"SORT", 3, 'D', 0, 7999, "SORT writes its table to data registers D"},
};

// The outputs of these are a run of Y, M or S bits.
const std::map<std::string, size_t>& bitOutputs()
{
    static const std::map<std::string, size_t> outputs = {{"ABSD", 2}, {"INCD", 2}, {"STMR", 2}, {"ROTC", 3}};
    return outputs;
}

// Why the operand cannot be what the line gives, "" when it can.
std::string kindError(const std::string& base, size_t index, const std::string& op)
{
    if (auto out = bitOutputs().find(base); out != bitOutputs().end() && out->second == index && !(kindOf(op) & kBitOut))
        return base + " writes its outputs to Y, M or S bits, not " + shown(op);
    for (const OneKind& k : kOneKind) {
        if (base != k.base || index != k.index) continue;
        const auto d = operandDevice(op);
        const bool bit = std::strchr("XYMS", k.letter) != nullptr;
        if (!d || d->letter != k.letter || d->number < k.first || d->number > k.last || isBitOperand(op) != bit)
            return std::string(k.need) + ", not " + shown(op);
    }
    for (const Accepts& a : kAccepts)
        if (base == a.base && index == a.index && !(kindOf(op) & a.accept))
            return base + " takes " + acceptedText(a.accept) + " as " + a.name + ", not " + shown(op);
    return "";
}

// DECO and ENCO of bit devices: DECO reads the n bits from S and writes the
// 2^n from D, ENCO reads the 2^n from S.
OperandRun codedBits(const std::string& base, size_t index, const std::vector<std::string>& args)
{
    OperandRun run;
    if (!isBitOperand(args[index]) || index > 1) return run;
    const long n = args.size() == 3 ? constantOf(args[2]) : -1;
    if (n < 1 || n > 8) run.error = base + " of bit devices needs n from 1 to 8";
    else run.bits = base == "DECO" && index == 0 ? static_cast<int>(n) : 1 << n;
    return run;
}

// SORT: a table of m1 rows and m2 columns at S and at D.
OperandRun sortTable(size_t index, const std::vector<std::string>& args)
{
    OperandRun run;
    if (index != 0 && index != 3) return run;
    const long rows = args.size() == 5 ? constantOf(args[1]) : -1, columns = args.size() == 5 ? constantOf(args[2]) : -1;
    if (rows < 1 || columns < 1) run.error = "SORT needs constant m1 and m2: C51.exe lays its table out by them";
    else run.words = static_cast<int>(rows * columns);
    return run;
}

// The items a rule's run holds: its constant length operand or fixed count.
long itemsOf(const std::string& base, const Rule& r, const std::vector<std::string>& args, std::string& error)
{
    if (r.count < 0) return r.fixed;
    const long items = static_cast<size_t>(r.count) < args.size() ? constantOf(args[r.count]) : -1;
    if (items < 1) error = base + " needs a constant length here: C51.exe lays its block out by it";
    else if (largestCount(base) && items > largestCount(base))
        error = base + " takes n from 1 to " + std::to_string(largestCount(base));
    return items;
}

// The run one rule gives the operand.
void applyRule(const std::string& base, bool wide, const Rule& r, const std::vector<std::string>& args, size_t index,
               OperandRun& run)
{
    const long items = itemsOf(base, r, args, run.error);
    if (!run.error.empty()) return;
    const long size = (items * r.perItem * (r.scaled && wide ? 2 : 1) + r.divisor - 1) / r.divisor;
    // Blocks of digit groups: BMOV on either side, FMOV to them.
    if (r.count >= 0 && !r.bits && isDigitGroup(args[index])) {
        if ((base != "BMOV" && base != "RMOV") || wide) {
            run.error = (wide ? "D" : "") + (base == "RMOV" ? std::string("FMOV") : base) +
                        " on digit groups is not supported by this runtime";
            return;
        }
        run.items = true;
    }
    if (r.bits && size > kLongestBitRun)
        run.error = base + " on more than " + std::to_string(kLongestBitRun) + " bits is not supported";
    else if (r.bits)
        run.bits = static_cast<int>(size);
    else
        run.words = base == "HOUR" && wide ? 3 : static_cast<int>(size);
}

}  // namespace

std::vector<std::string> fxOperandTableNames()
{
    std::vector<std::string> names = {"SFTR", "SFTL", "DECO", "DNCO", "SORT"};
    for (const auto& [base, rule] : rules()) names.push_back(base);
    for (const Accepts& a : kAccepts) names.push_back(a.base);
    for (const OneKind& k : kOneKind) names.push_back(k.base);
    for (const auto& [base, index] : bitOutputs()) names.push_back(base);
    return names;
}

OperandRun fxOperandRun(const std::string& base, bool wide, size_t index, const std::vector<std::string>& args)
{
    OperandRun run;
    if (index >= args.size()) return run;
    run.error = kindError(base, index, args[index]);
    if (!run.error.empty()) return run;
    if (base == "DECO" || base == "DNCO") return codedBits(base, index, args);
    if (base == "SORT") return sortTable(index, args);
    auto [from, to] = rules().equal_range(base);
    for (auto it = from; it != to && run.error.empty(); ++it)
        if (it->second.index == index) applyRule(base, wide, it->second, args, index, run);
    return run;
}

}  // namespace ladder
