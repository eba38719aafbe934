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


// One rule: operand `index` takes `perItem` words (bits for a bit device)
// times the constant at operand `count` (or `fixed` when count < 0).
struct Rule {
    size_t index;
    int count;       // operand holding the length, -1: fixed
    int perItem;     // words per item in the plain form (doubled by the D form when `scaled`)
    bool scaled;
    bool bits;       // a run of bit devices
    int fixed;
    int divisor;     // items per word (characters packed two or four to a word)
};

const std::multimap<std::string, Rule>& rules()
{
    static const std::multimap<std::string, Rule> table = {
        {"BMOV", {0, 2, 1, false, false, 0, 1}}, {"BMOV", {1, 2, 1, false, false, 0, 1}},
        {"RMOV", {1, 2, 1, true, false, 0, 1}},
        {"WSFR", {0, 3, 1, false, false, 0, 1}}, {"WSFR", {1, 2, 1, false, false, 0, 1}},
        {"WSFL", {0, 3, 1, false, false, 0, 1}}, {"WSFL", {1, 2, 1, false, false, 0, 1}},
        {"SFWR", {1, 2, 1, false, false, 0, 1}}, {"SFRD", {0, 2, 1, false, false, 0, 1}},
        {"MEAN", {0, 2, 1, true, false, 0, 1}},
        {"SER", {0, 3, 1, true, false, 0, 1}}, {"SER", {2, -1, 1, true, false, 5, 1}},
        {"ABSD", {0, 3, 2, true, false, 0, 1}}, {"ABSD", {2, 3, 1, false, true, 0, 1}},
        {"RAMP", {2, -1, 1, false, false, 2, 1}},
        {"INCD", {0, 3, 1, false, false, 0, 1}}, {"INCD", {1, -1, 1, false, false, 2, 1}},
        {"INCD", {2, 3, 1, false, true, 0, 1}},
        {"TTMR", {0, -1, 1, false, false, 2, 1}}, {"STMR", {2, -1, 1, false, true, 4, 1}},
        {"ROTC", {0, -1, 1, false, false, 3, 1}}, {"ROTC", {3, -1, 1, false, true, 8, 1}},
        {"ASCI", {0, 2, 1, false, false, 0, 4}}, {"ASCI", {1, 2, 1, false, false, 0, 1}},
        {"HEX", {0, 2, 1, false, false, 0, 1}}, {"HEX", {1, 2, 1, false, false, 0, 4}},
        {"CCD", {0, 2, 1, false, false, 0, 1}}, {"CCD", {1, -1, 1, false, false, 2, 1}},
        {"TCMP", {3, -1, 1, false, false, 3, 1}}, {"TCMP", {4, -1, 1, false, true, 3, 1}},
        {"TZCP", {0, -1, 1, false, false, 3, 1}}, {"TZCP", {1, -1, 1, false, false, 3, 1}},
        {"TZCP", {2, -1, 1, false, false, 3, 1}}, {"TZCP", {3, -1, 1, false, true, 3, 1}},
        {"TADD", {0, -1, 1, false, false, 3, 1}}, {"TADD", {1, -1, 1, false, false, 3, 1}},
        {"TADD", {2, -1, 1, false, false, 3, 1}},
        {"TSUB", {0, -1, 1, false, false, 3, 1}}, {"TSUB", {1, -1, 1, false, false, 3, 1}},
        {"TSUB", {2, -1, 1, false, false, 3, 1}},
        {"HOUR", {1, -1, 1, false, false, 2, 1}},
        {"ECMP", {2, -1, 1, false, true, 3, 1}}, {"EZCP", {3, -1, 1, false, true, 3, 1}},
        {"EBCD", {1, -1, 1, false, false, 2, 1}}, {"EBIN", {0, -1, 1, false, false, 2, 1}},
        {"FLT", {1, -1, 1, false, false, 2, 1}}, {"INT", {0, -1, 1, false, false, 2, 1}},
        {"PID", {2, -1, 1, false, false, 25, 1}},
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
        shift.error = base + " shifts bits: S is X, Y, M or S and D is Y, M or S";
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

OperandRun fxOperandRun(const std::string& base, bool wide, size_t index, const std::vector<std::string>& args)
{
    OperandRun run;
    // Operands that must be a device of one kind: the timer or counters an
    // instruction keeps its state in, the registers of its table.
    struct Kind {
        const char* base;
        size_t index;
        char letter;
        int last;
        const char* need;
    };
    static const Kind kinds[] = {
        {"STMR", 0, 'T', 199, "STMR times with a 100 ms timer T0-T199"},
        {"INCD", 1, 'C', 198, "INCD counts with two 16-bit counters C0-C198"},
        {"TTMR", 0, 'D', 7998, "TTMR keeps its times in D and D+1"},
        {"ROTC", 0, 'D', 7997, "ROTC keeps its count, window and item in D, D+1 and D+2"},
    };
    // The outputs of these are a run of Y, M or S bits.
    static const std::map<std::string, size_t> outputs = {{"ABSD", 2}, {"INCD", 2}, {"STMR", 2}, {"ROTC", 3}};
    if (auto out = outputs.find(base); out != outputs.end() && out->second == index && index < args.size()) {
        const std::string& op = args[index];
        const auto d = isBitOperand(op) ? parseBare(op.substr(1, op.size() - 2)) : std::nullopt;
        if (!d || !std::strchr("YMS", d->letter)) {
            run.error = base + " writes its outputs to Y, M or S bits";
            return run;
        }
    }
    for (const Kind& k : kinds)
        if (base == k.base && index == k.index && index < args.size()) {
            const std::string& op = args[index];
            const auto d = op.size() > 1 && op[0] == '_' && !isBitOperand(op) ? parseBare(op.substr(1)) : std::nullopt;
            if (!d || d->letter != k.letter || d->number > k.last) {
                run.error = k.need;
                return run;
            }
        }
    // DECO and ENCO: 2^n bits when the operand is a bit device.
    if ((base == "DECO" && index == 1) || (base == "DNCO" && index == 0)) {
        const long n = args.size() == 3 ? constantOf(args[2]) : -1;
        if (index < args.size() && isBitOperand(args[index])) {
            if (n < 1 || n > 8) run.error = base + " of bit devices needs n from 1 to 8";
            else run.bits = 1 << n;
        }
        return run;
    }
    // SORT: a table of m1 rows and m2 columns at S and at D.
    if (base == "SORT" && (index == 0 || index == 3)) {
        const long rows = args.size() == 5 ? constantOf(args[1]) : -1, columns = args.size() == 5 ? constantOf(args[2]) : -1;
        if (rows < 1 || columns < 1) run.error = "SORT needs constant m1 and m2: C51.exe lays its table out by them";
        else run.words = static_cast<int>(rows * columns);
        return run;
    }
    auto [from, to] = rules().equal_range(base);
    for (auto it = from; it != to; ++it) {
        const Rule& r = it->second;
        if (r.index != index) continue;
        long items = r.fixed;
        if (r.count >= 0) {
            items = static_cast<size_t>(r.count) < args.size() ? constantOf(args[r.count]) : -1;
            if (items < 1) {
                run.error = base + " needs a constant length here: C51.exe lays its block out by it";
                return run;
            }
            if (largestCount(base) && items > largestCount(base)) {
                run.error = base + " takes n from 1 to " + std::to_string(largestCount(base));
                return run;
            }
        }
        const long size = (items * r.perItem * (r.scaled && wide ? 2 : 1) + r.divisor - 1) / r.divisor;
        // Blocks of digit groups: BMOV on either side, FMOV to them.
        if (r.count >= 0 && !r.bits && index < args.size() && isDigitGroup(args[index])) {
            if ((base == "BMOV" || base == "RMOV") && !wide) {
                run.items = true;
            } else {
                run.error = (wide ? "D" : "") + (base == "RMOV" ? std::string("FMOV") : base) +
                            " on digit groups is not supported by this runtime";
                return run;
            }
        }
        if (r.bits) {
            if (size > kLongestBitRun)
                run.error = base + " on more than " + std::to_string(kLongestBitRun) + " bits is not supported";
            else
                run.bits = static_cast<int>(size);
        } else if (base == "HOUR" && wide) {
            run.words = 3;
        } else {
            run.words = static_cast<int>(size);
        }
    }
    return run;
}

}  // namespace ladder
