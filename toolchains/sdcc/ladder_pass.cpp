#include "ladder_pass.h"

#include "board_map_check.h"
#include "fx_operands.h"
#include "interrupt_programs.h"
#include "ladder_lines.h"
#include "pulse_map.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace ladder {
namespace {

const char* const kLayoutMarker = "/* ---- program layout ---- */";
const char* const kProgramMarker = "/* ---- ladder program ---- */";
constexpr size_t kLongestLine = 400;
constexpr int kMpsLevels = 11;       // FX keeps 11 results on the MPS stack
constexpr int kEndPointer = 63;      // CJ P63 jumps to END
constexpr unsigned kBitRamBits = 128;
// Bits the pass may declare: the rest of the bit area holds the runtime's two,
// SDCC's bit register bank (a byte) and its temporaries in the timer and
// counter helpers.
constexpr size_t kBitBudget = kBitRamBits - 2 - 8 - 8;

// Instructions whose code names the used bits of a range: written once all
// the program's bits are known.
bool clearsBits(const std::string& base) { return base == "ZRST" || base == "ANR"; }

// Lines whose function runs in every scan, told the rung's state in plc_en:
// timers, counters and the instructions that act when their rung drops.
bool takesRungState(const std::string& name)
{
    return name == "OUT_T" || name == "OUT_C" || name == "ANS" || name == "INCD" || name == "TTMR" ||
           name == "STMR" || name == "ROTC";
}

// Direct RAM (below 0x80) for the bits beyond the bit area: what is left
// after the register bank, the bit area and the runtime's variables.
constexpr size_t kSpillBytes = 64;
// Internal RAM the runtime itself takes besides the devices: register bank,
// its variables, and the stack its deepest call needs (DMUL under the tick).
constexpr unsigned kRuntimeRam = 8 + 24 + 56;

struct Board {
    std::map<std::string, std::string> defines;
    std::string get(const std::string& key, const std::string& fallback = "") const
    {
        auto it = defines.find(key);
        return it == defines.end() ? fallback : it->second;
    }
};

std::optional<unsigned> portAddress(const std::string& port)
{
    static const std::map<std::string, unsigned> sfr = {
        {"P0", 0x80}, {"P1", 0x90}, {"P2", 0xA0}, {"P3", 0xB0},
        {"P4", 0xC0}, {"P5", 0xC8}, {"P6", 0xE8}, {"P7", 0xF8}};
    auto it = sfr.find(port);
    if (it == sfr.end()) return std::nullopt;
    return it->second;
}

std::string hex(unsigned v)
{
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

class Pass {
public:
    Pass(const std::string& text, std::string shown, const std::string& runtimeDir)
        : text_(text), shown_(std::move(shown)) { readRuntimeGroups(runtimeDir); }
    PassResult run();

private:
    // ---- reading ----
    void readBoard(const std::string& header);
    void readLines(size_t from, int firstNumber);
    // ---- devices ----
    void error(const Line& line, const std::string& message);
    bool checkDevice(const Line& line, const Device& d);
    std::string useBit(const Line& line, const std::string& operand);  // "_M0_" -> "plc_M0"
    void useWords(char family, int from, int count);
    void collect();
    void layoutWords();
    int wordIndex(char family, int number) const;
    std::string operandForm(const Line& line, const std::string& operand, int span, int bitRun, bool items = false);
    int group(const std::vector<std::string>& bits);
    // ---- code ----
    std::string lineFunction(const Line& line);
    std::string bodyOf(const Line& line);
    std::string programCode();
    std::string ioCode();
    std::string groupCode();
    std::string layoutText();
    bool runtimeDefines(const std::string& macro);
    void readRuntimeGroups(const std::string& runtimeDir);
    std::string flowBody(const Line& line);
    std::string pulseBody(const Line& line);
    std::string pulsePins();
    void matchLoops();
    void checkCalls();
    std::string newLabel() { return std::to_string(++labels_) + "$"; }
    void allocateBits();
    std::string bitOp(const std::string& op, const std::string& var) const;
    std::string clearInC(const std::string& var) const;
    std::string testInC(const std::string& var) const;
    std::string annunciatorReset() const;
    std::string bitOpKeepingA(const std::string& op, const std::string& var) const;
    std::vector<std::string> runtimeBits() const;
    // ---- interrupt programs ----
    bool inInterrupt(size_t line) const { return !irq_.programs.empty() && irq_.programOf[line] >= 0; }
    void findInterrupts();
    void keepInterruptBits();
    std::vector<std::string> interruptBits() const;
    std::string interruptLayout() const;

    const std::string& text_;
    std::string shown_;
    std::string header_;
    Board board_;
    std::vector<Line> lines_;
    std::vector<std::string> errors_;
    ChipProfile chip_{};
    std::set<std::string> bits_;                       // device bits: "X0", "M1000", "T5" ...
    std::set<std::string> cBits_;                      // bit variables C code writes: always __bit
    std::map<std::string, int> useCount_;
    std::map<std::string, std::pair<int, int>> spilled_;  // bit variable -> byte, bit in plc_xb[]
    int spilledBytes_ = 0;
    std::map<char, std::vector<std::pair<int, int>>> wordUse_;  // family -> [from, to]
    std::map<char, std::vector<std::pair<int, int>>> runs_;     // family -> runs [from, to]
    std::map<std::pair<char, int>, int> runBase_;
    int wordCount_ = 0;
    std::set<std::string> uses_;                       // PLC_USES_<name>
    std::set<int> pointers_;
    std::vector<std::vector<std::string>> groups_;
    std::map<std::vector<std::string>, int> groupIds_;
    std::set<size_t> matchedLoads_;                    // line indexes of LDs a later ANB/ORB joins
    int blockBits_ = 0, mpsBits_ = 0, edgeBits_ = 0, mcBits_ = 0;
    std::vector<int> edgeOf_;                          // edge bit of each line, -1 none
    int labels_ = 0;
    std::map<std::string, std::string> fxGroups_;   // runtime/fx/ file -> its text
    std::set<std::string> fxUsed_;                  // the groups the program uses
    std::map<int, std::pair<int, int>> loops_;      // FOR/NEXT line -> its FOR line, nesting level
    PulsePlan pulses_;                              // PWM, PLSY, SPD against the board map
    std::string pulseLayout_;
    std::map<size_t, std::vector<std::pair<std::string, std::string>>> bitCopies_;  // SFTR/SFTL line -> its copies
    std::vector<std::vector<int>> chunkRuns_;       // runs of more than 32 bits, blocks of digit groups: their groups
    std::vector<size_t> chunkAt_;                   // where each starts, to order overlapping blocks
    void planBitShift(size_t i);
    bool watchesAnnunciators();
    std::string annunciatorWatch();
    InterruptPrograms irq_;
    int irqBlockBits_ = 0, irqMpsBits_ = 0;         // the interrupt programs' own stacks
    bool namingForInterrupt_ = false;               // the bits named now are an interrupt program's
    std::set<std::string> irqBits_;                 // bit variables interrupt programs touch: never spilled
};

void Pass::error(const Line& line, const std::string& message)
{
    errors_.push_back(shown_ + ":" + std::to_string(line.number) + ": error: " + message);
}

void Pass::readBoard(const std::string& header)
{
    static const std::regex define(R"(^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+([^ \t\r\n/]+))");
    std::istringstream in(header);
    std::string row;
    std::smatch m;
    while (std::getline(in, row))
        if (row.size() <= kLongestLine && std::regex_search(row, m, define)) board_.defines[m[1]] = m[2];
    for (const BoardMapProblem& problem : checkBoardMap(board_.defines))
        errors_.push_back(shown_ + ": error: board map: " + problem.message);
}

void Pass::readLines(size_t from, int number)
{
    static const std::regex label(R"(_([PI])([0-9]{1,4}):)");
    static const std::regex call(R"(_(\w+)\s*(?:\((.*)\))?)");
    std::istringstream in(text_.substr(from));
    std::string row;
    std::smatch m;
    while (std::getline(in, row)) {
        ++number;
        Line line;
        line.number = number;
        line.text = trim(row);
        if (line.text.empty() || line.text == "}" || line.text == ")") continue;
        if (line.text.find("__ERROR") != std::string::npos) {
            error(line, "the converter could not translate this ladder word: " + line.text.substr(0, 80));
            continue;
        }
        // The translator's lines are short; a long one is not its (and the
        // regular expressions below would recurse over all of it).
        if (line.text.size() > kLongestLine) {
            error(line, "not a ladder instruction line: " + line.text.substr(0, 80) + " ...");
            continue;
        }
        if (std::regex_match(line.text, m, label)) {
            line.name = m[1];
            line.args = {m[2]};
        } else if (std::regex_match(line.text, m, call)) {
            line.name = m[1];
            if (m[2].matched) line.args = splitArgs(m[2]);
        } else {
            error(line, "not a ladder instruction line: " + line.text);
            continue;
        }
        lines_.push_back(line);
    }
}

bool Pass::checkDevice(const Line& line, const Device& d)
{
    const int n = d.number;
    std::string problem;
    if (d.letter == 'X' || d.letter == 'Y') {
        const bool in = d.letter == 'X';
        const int count = std::atoi(board_.get(in ? "PLC_X_COUNT" : "PLC_Y_COUNT", "8").c_str());
        if (n >= count) {
            std::ostringstream s;
            s << d.name() << " has no " << (in ? "input" : "output") << " pin: the board map gives "
              << d.letter << "0-" << d.letter << std::oct << count - 1 << std::dec << " (PLC_"
              << d.letter << "_COUNT " << count << ")";
            problem = s.str();
        }
    } else {
        const bool ok = (d.letter == 'M' && (n <= 3071 || (n >= 8000 && n <= 8255))) ||
                        (d.letter == 'S' && n <= 999) || ((d.letter == 'T' || d.letter == 'C') && n <= 255) ||
                        (d.letter == 'D' && n <= 8255) || d.letter == 'P';
        if (!ok) problem = d.name() + " is outside the devices this runtime has";
    }
    if (problem.empty()) return true;
    error(line, problem);
    return false;
}

// Bit device operand "_M0_" -> its bit variable; marks it used.
std::string Pass::useBit(const Line& line, const std::string& operand)
{
    if (operand.size() < 3 || operand.front() != '_' || operand.back() != '_') {
        error(line, "not a bit device: " + operand);
        return "plc_en";
    }
    auto d = parseBare(operand.substr(1, operand.size() - 2));
    if (!d || d->letter == 'D' || d->letter == 'P') {
        error(line, "not a bit device: " + operand);
        return "plc_en";
    }
    if (!checkDevice(line, *d)) return "plc_en";
    bits_.insert(d->name());
    ++useCount_[d->name()];
    if (namingForInterrupt_) irqBits_.insert("plc_" + d->name());
    return "plc_" + d->name();
}

void Pass::useWords(char family, int from, int count)
{
    wordUse_[family].push_back({from, from + count - 1});
}

int Pass::group(const std::vector<std::string>& bits)
{
    if (namingForInterrupt_) irqBits_.insert(bits.begin(), bits.end());
    auto it = groupIds_.find(bits);
    if (it != groupIds_.end()) return it->second;
    groups_.push_back(bits);
    return groupIds_[bits] = static_cast<int>(groups_.size()) - 1;
}

// The operand in the runtime's operand forms; marks what it touches used.
// Word indexes are written "number@family" until the layout is known.
// span: words it takes; bitRun: the bits a bit device stands for from it on
// (0: the one bit; 3 for the results of CMP and ZCP).
std::string Pass::operandForm(const Line& line, const std::string& op, int span, int bitRun, bool items)
{
    if (isConstant(op)) return "PLC_K(" + op + ")";
    static const std::regex digits(R"(_K([1-8])([XYMSTC])([0-9]+))");
    std::smatch m;
    if (std::regex_match(op, m, digits)) {
        auto base = parseBare(m[2].str() + m[3].str());
        if (!base) {
            error(line, "not a digit group: " + op);
            return "PLC_K(0)";
        }
        // A block of `span` groups (BMOV K1M0 K1Y0 K2) goes as a table of them.
        const int width = 4 * std::stoi(m[1]), count = items ? span : 1;
        std::vector<int> groups;
        for (int g = 0; g < count; ++g) {
            std::vector<std::string> bits;
            for (int i = g * width; i < (g + 1) * width; ++i) {
                Device d{base->letter, base->number + i};
                if (!checkDevice(line, d)) return "PLC_K(0)";
                bits_.insert(d.name());
                bits.push_back("plc_" + d.name());
            }
            groups.push_back(group(bits));
        }
        if (!items) return "PLC_G(" + std::to_string(groups[0]) + ")";
        chunkRuns_.push_back(groups);
        chunkAt_.push_back(std::string("XYMSTC").find(base->letter) * 10000 + base->number);
        return "PLC_R(" + std::to_string(chunkRuns_.size() - 1) + ")";
    }
    if (op.size() > 2 && op.back() == '_') {
        std::string bit = useBit(line, op);
        if (!bitRun) {
            cBits_.insert(bit);
            return "PLC_B(" + bit + ")";
        }
        auto d = parseBare(op.substr(1, op.size() - 2));
        std::vector<std::string> bits;
        for (int i = 0; d && i < bitRun; ++i) bits.push_back(useBit(line, "_" + Device{d->letter, d->number + i}.name() + "_"));
        if (bits.size() <= static_cast<size_t>(kChunkBits)) return "PLC_G(" + std::to_string(group(bits)) + ")";
        // Longer: one group a chunk, reached through tables of their functions.
        std::vector<int> chunks;
        for (size_t from = 0; from < bits.size(); from += kChunkBits)
            chunks.push_back(group({bits.begin() + from, bits.begin() + std::min(bits.size(), from + kChunkBits)}));
        chunkRuns_.push_back(chunks);
        chunkAt_.push_back(std::string("XYMSTC").find(d->letter) * 10000 + d->number);
        return "PLC_R(" + std::to_string(chunkRuns_.size() - 1) + ")";
    }
    auto d = op.size() > 1 && op[0] == '_' ? parseBare(op.substr(1)) : std::nullopt;
    if (!d || d->letter == 'P' || d->letter == 'X' || d->letter == 'Y' || d->letter == 'M' || d->letter == 'S') {
        error(line, "operand not supported by this runtime: " + op);
        return "PLC_K(0)";
    }
    if (!checkDevice(line, *d)) return "PLC_K(0)";
    if (d->letter == 'C' && d->number >= 200) {
        useWords('L', 2 * (d->number - 200), 2);
        return "PLC_L(" + std::to_string(2 * (d->number - 200)) + "@L)";
    }
    useWords(d->letter, d->number, span);
    return "PLC_W(" + std::to_string(d->number) + "@" + d->letter + ")";
}

bool Pass::runtimeDefines(const std::string& macro)
{
    std::regex define("#[ \\t]*define[ \\t]+_" + macro + "\\b");
    if (std::regex_search(header_, define)) return true;
    for (const auto& [file, text] : fxGroups_)
        if (std::regex_search(text, define)) {
            fxUsed_.insert(file);
            return true;
        }
    return false;
}

// The instruction groups of runtime/fx/ (copied to the tool chain's include
// folder): the macros they define count as the runtime's, and the program
// includes each group it uses.
void Pass::readRuntimeGroups(const std::string& runtimeDir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (runtimeDir.empty()) return;
    for (const auto& entry : fs::directory_iterator(fs::path(runtimeDir) / "fx", ec)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        fxGroups_[entry.path().filename().string()] = text.str();
    }
}

void Pass::collect()
{
    findInterrupts();
    // Block matching: which LD's saved result a later ANB/ORB joins.
    std::vector<size_t> open;
    int mps = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (isLoad(l)) open.push_back(i);
        if (l.name == "ANB" || l.name == "ORB") {
            if (open.size() < 2) {
                error(l, l.name + " has no block to join");
                continue;
            }
            matchedLoads_.insert(open.back());
            open.pop_back();
        }
        if (l.name == "MPS" && ++mps > kMpsLevels)
            error(l, "MPS nested deeper than " + std::to_string(kMpsLevels) + " levels");
        if ((l.name == "MRD" || l.name == "MPP") && mps == 0) error(l, l.name + " without MPS");
        if (l.name == "MPP" && mps > 0) --mps;
        int& mpsBits = inInterrupt(i) ? irqMpsBits_ : mpsBits_;
        mpsBits = std::max(mpsBits, std::min(mps, kMpsLevels));
    }
    matchLoops();
    int depth = 0;
    edgeOf_.assign(lines_.size(), -1);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        int& blockBits = inInterrupt(i) ? irqBlockBits_ : blockBits_;
        if (matchedLoads_.count(i)) blockBits = std::max(blockBits, ++depth);
        if ((l.name == "ANB" || l.name == "ORB") && depth > 0) --depth;
        const std::string& n = l.name;
        const bool edge = n == "LDP" || n == "LDF" || n == "ANDP" || n == "ANDF" || n == "ORP" ||
                          n == "ORF" || n == "PLS" || n == "PLF" || n == "CJP" ||
                          (!isSequence(n) && decode(n, !l.args.empty()).pulse);
        if (edge) edgeOf_[i] = edgeBits_++;
        if (n == "MC" || n == "MCR") {
            const std::string level = l.args.empty() ? "" : l.args[0];
            if (level.size() != 2 || level[0] != 'N' || level[1] < '0' || level[1] > '7')
                error(l, n + " " + level + ": the nesting levels are N0-N7");
            mcBits_ = 8;
        }
        if (n == "P" && !pointers_.insert(std::stoi(l.args[0])).second)
            error(l, "label P" + l.args[0] + " appears twice");
    }
    checkCalls();
    // Devices, by the instruction that names them.
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const std::string& n = l.name;
        namingForInterrupt_ = inInterrupt(i);
        if (n == "P" || n == "I") continue;
        if ((n == "CALL" || n == "CALLP") && l.args.size() == 1) {
            auto p = parseBare(l.args[0].size() > 1 ? l.args[0].substr(1) : "");
            if (!p || p->letter != 'P' || p->number == kEndPointer) error(l, "CALL needs a pointer P0-P62: " + l.args[0]);
            else if (!pointers_.count(p->number)) error(l, "CALL " + p->name() + ": the program has no label " + p->name());
        }
        if (isSequence(n)) {
            if (n == "MC" && l.args.size() == 2) useBit(l, l.args[1]);
            else if (n == "OUT_T" || n == "OUT_C") {
                // checked and marked when the function is written
            } else if ((n == "CJ" || n == "CJP") && l.args.size() == 1) {
                auto p = parseBare(l.args[0].substr(1));
                if (!p || p->letter != 'P') error(l, "CJ needs a pointer: " + l.args[0]);
                else if (p->number != kEndPointer && !pointers_.count(p->number))
                    error(l, "CJ " + p->name() + ": the program has no label " + p->name());
            } else if (n != "MCR" && l.args.size() == 1 && isBitOperand(l.args[0])) {
                useBit(l, l.args[0]);
            }
        }
    }
    namingForInterrupt_ = false;
    for (const char* flag : {"M8020", "M8021", "M8022"})
        if (bits_.count(flag)) bits_.insert({"M8020", "M8021", "M8022"}), uses_.insert("FLAGS");
    pulses_ = planPulses(lines_, board_.defines, chip_);
    for (const auto& [line, message] : pulses_.errors)
        errors_.push_back(shown_ + ":" + std::to_string(line) + ": error: " + message);
}

void Pass::layoutWords()
{
    int base = 0;
    for (auto& [family, uses] : wordUse_) {
        std::sort(uses.begin(), uses.end());
        auto& runs = runs_[family];
        for (auto [from, to] : uses) {
            if (!runs.empty() && from <= runs.back().second + 1) runs.back().second = std::max(runs.back().second, to);
            else runs.push_back({from, to});
        }
        for (auto [from, to] : runs) {
            runBase_[{family, from}] = base - from;
            base += to - from + 1;
        }
    }
    wordCount_ = base;
}

int Pass::wordIndex(char family, int number) const
{
    const auto& runs = runs_.at(family);
    for (auto [from, to] : runs)
        if (number >= from && number <= to) return runBase_.at({family, from}) + number;
    return -1;
}

std::string Pass::bodyOf(const Line& l)
{
    const std::string& n = l.name;
    if (n == "OUT_T" || n == "OUT_C") {
        if (l.args.size() != 2) return "(void)" + n + "_needs_two_operands;";
        auto d = parseBare(l.args[0].substr(1));
        if (!d || d->letter != n[4] || !checkDevice(l, *d)) return "";
        bits_.insert(d->name());
        cBits_.insert("plc_" + d->name());
        if (n == "OUT_T") {
            uses_.insert("TIMERS");
            const char* base = d->number < 200 ? "PLC_T100MS" : d->number < 246 ? "PLC_T10MS"
                             : d->number < 250 ? "PLC_T1MS" : "PLC_T100MS";
            return "PLC_OUT_T(plc_" + d->name() + ", " + operandForm(l, l.args[0], 1, false) + ", " + base +
                   ", " + (d->number >= 246 ? "1" : "0") + ", " + operandForm(l, l.args[1], 1, false) + ");";
        }
        const bool wide = d->number >= 200;
        uses_.insert(wide ? "C32" : "C16");
        bits_.insert(d->name() + "_in");
        cBits_.insert("plc_" + d->name() + "_in");
        // C200-C234 count down while their M8200-M8234 is on.
        std::string down = "0, ";
        if (wide && d->number <= 234) {
            const std::string direction = "M" + std::to_string(8000 + d->number);
            bits_.insert(direction);
            down = "plc_" + direction + ", ";
        }
        return std::string(wide ? "PLC_OUT_C32" : "PLC_OUT_C16") + "(plc_" + d->name() + ", plc_" + d->name() +
               "_in, " + (wide ? down : "") + operandForm(l, l.args[0], 1, false) + ", " +
               operandForm(l, l.args[1], wide ? 2 : 1, false) + ");";
    }
    if (n == "RST") {  // of a word device: timer, counter or data register
        const std::string& op = l.args[0];
        auto d = parseBare(op.substr(1));
        std::string form = operandForm(l, op, 1, false);
        std::string body = (d && d->letter == 'C' && d->number >= 200 ? "PLC_PUT32(" : "PLC_PUT16(") + form + ", 0);";
        if (d && (d->letter == 'T' || d->letter == 'C') && checkDevice(l, *d)) {
            bits_.insert(d->name());
            cBits_.insert("plc_" + d->name());
            body += " plc_" + d->name() + " = 0;";
        }
        return body;
    }
    std::string macro = compareMacro(n);
    Decoded dec = decode(n, !l.args.empty());
    if (macro.empty()) macro = (dec.wide ? "D" : "") + dec.base;
    if (dec.base == "ZRST" && !dec.wide && l.args.size() == 2) {
        uses_.insert("ZRST");
        const std::string &a = l.args[0], &b = l.args[1];
        auto da = parseBare(trim(a).substr(1, isBitOperand(a) ? a.size() - 2 : std::string::npos));
        auto db = parseBare(trim(b).substr(1, isBitOperand(b) ? b.size() - 2 : std::string::npos));
        if (!da || !db || da->letter != db->letter || isBitOperand(a) != isBitOperand(b) ||
            (da->letter == 'C' && (da->number >= 200) != (db->number >= 200)) ||
            !checkDevice(l, *da) || !checkDevice(l, *db)) {
            error(l, "ZRST needs two devices of the same kind: " + a + ", " + b);
            return "";
        }
        const int from = da->number, to = std::max(da->number, db->number);
        std::string body;
        // Bits of the range that the program uses (the others are never seen).
        const bool bitsOnly = isBitOperand(a);
        for (int i = from; i <= to && (bitsOnly || da->letter == 'T' || da->letter == 'C'); ++i) {
            std::string name = Device{da->letter, i}.name();
            if (bits_.count(name)) body += clearInC("plc_" + name);
        }
        if (bitsOnly) return body;
        std::string first = da->letter == 'C' && from >= 200 ? "PLC_L" : "PLC_W";
        if (da->letter == 'C' && from >= 200) useWords('L', 2 * (from - 200), 2 * (to - from + 1));
        else useWords(da->letter, from, to - from + 1);
        char family = da->letter == 'C' && from >= 200 ? 'L' : da->letter;
        int start = family == 'L' ? 2 * (from - 200) : from;
        int words = family == 'L' ? 2 * (to - from + 1) : to - from + 1;
        return body + "plc_zero(&plc_w[" + std::to_string(start) + "@" + family + "], " + std::to_string(words) + ");";
    }
    if (dec.base == "CMP" && l.args.size() == 2) macro = (dec.wide ? "D" : "") + std::string("CML");  // FNC 14
    if (n == "FOR" || n == "NEXT") return flowBody(l);
    if (isPulseFamily(dec.base)) {
        if (!isPulseInstruction(n) || !runtimeDefines(n)) return "(void)" + n + "_is_not_supported_by_this_runtime;";
        uses_.insert(n);
        return pulseBody(l);
    }
    if ((dec.base == "ANR" || takesRungState(dec.base)) && n != dec.base)  // FX has them in one form only
        return "(void)" + n + "_is_not_supported_by_this_runtime;";
    if (n == "ANR") return annunciatorReset();
    if (n == "ANS") uses_.insert("TIMERS");  // its timer counts as OUT T does
    // A pulse form of a compare contact has no meaning here.
    if (compareMacro(n).empty() && !compareMacro(dec.base).empty())
        return "(void)" + n + "_is_not_supported_by_this_runtime;";
    if (n == "ERROR" || n == "DERROR")
        return "(void)" + n + "_no_instruction_for_this_word_is_not_supported_by_this_runtime;";
    if (!runtimeDefines(macro)) return "(void)" + n + "_is_not_supported_by_this_runtime;";
    uses_.insert(macro);
    std::string body = "_" + macro;
    if (!l.args.empty()) {
        body += "(";
        for (size_t i = 0; i < l.args.size(); ++i) {
            const bool three = (dec.base == "CMP" || dec.base == "ZCP") && l.args.size() > 2 && i + 1 == l.args.size();
            const OperandRun run = fxOperandRun(dec.base, dec.wide, i, l.args);
            if (!run.error.empty()) error(l, run.error);
            const int span = run.words ? run.words : operandSpan(dec.base, dec.wide, i, l.args.size());
            const int bits = three ? 3 : isBitOperand(l.args[i]) ? run.bits : 0;
            body += (i ? ", " : "") + operandForm(l, l.args[i], span, bits, run.items);
        }
        body += ")";
    }
    if (!compareMacro(n).empty()) {
        uses_.insert("COMPARE");
        return "return " + body + ";";
    }
    return body;
}

// FOR n ... NEXT: the body runs n times (at least once) within the scan,
// nested up to five deep; each level keeps its count in the runtime.
constexpr size_t kLoopLevels = 5;

void Pass::matchLoops()
{
    std::vector<int> open;
    for (const Line& l : lines_) {
        if (l.name == "FOR") {
            if (open.size() == kLoopLevels)
                error(l, "FOR nested deeper than " + std::to_string(kLoopLevels) + " levels");
            loops_[l.number] = {l.number, static_cast<int>(std::min(open.size(), kLoopLevels - 1))};
            open.push_back(l.number);
        } else if (l.name == "NEXT") {
            if (open.empty()) {
                error(l, "NEXT without FOR");
                continue;
            }
            loops_[l.number] = loops_[open.back()];
            open.pop_back();
        }
    }
    for (int line : open) errors_.push_back(shown_ + ":" + std::to_string(line) + ": error: FOR without NEXT");
}

// Subroutines (from a P label after FEND on) nest five deep on FX and never
// call themselves: deeper or circular calls would overrun the 8051's stack.
constexpr int kCallLevels = 5;

void Pass::checkCalls()
{
    std::map<int, std::vector<std::pair<int, const Line*>>> calls;  // label (-1: main) -> calls in it
    int routine = -1;
    bool afterFend = false;
    for (const Line& l : lines_) {
        if (l.name == "FEND") afterFend = true;
        if (l.name == "P" && afterFend) routine = std::stoi(l.args[0]);
        auto p = (l.name == "CALL" || l.name == "CALLP") && l.args.size() == 1 && l.args[0].size() > 1
                     ? parseBare(l.args[0].substr(1)) : std::nullopt;
        if (p && p->letter == 'P') calls[routine].push_back({p->number, &l});
    }
    std::vector<int> path;
    std::set<int> reported;
    std::function<void(int)> visit = [&](int from) {
        for (auto [to, line] : calls[from]) {
            if (std::find(path.begin(), path.end(), to) != path.end()) {
                if (reported.insert(line->number).second)
                    error(*line, "CALL P" + std::to_string(to) + " leads back to P" + std::to_string(to) +
                                     ": a subroutine cannot call itself");
                continue;
            }
            if (path.front() == -1 && static_cast<int>(path.size()) > kCallLevels) {
                if (reported.insert(line->number).second)
                    error(*line, "CALL nested deeper than " + std::to_string(kCallLevels) + " levels");
                continue;
            }
            path.push_back(to);
            visit(to);
            path.pop_back();
        }
    };
    for (const auto& [from, unused] : calls) {  // from the main program, then cycles anywhere
        path = {from};
        visit(from);
    }
}

std::string Pass::flowBody(const Line& l)
{
    auto it = loops_.find(l.number);
    if (it == loops_.end()) return "";
    const std::string level = std::to_string(it->second.second);
    if (!runtimeDefines(l.name + "_AT")) return "(void)" + l.name + "_is_not_supported_by_this_runtime;";
    uses_.insert("FOR");
    if (l.name == "NEXT") return "return _NEXT_AT(" + level + ");";
    if (l.args.size() != 1) return "(void)FOR_needs_one_operand;";
    return "_FOR_AT(" + level + ", " + operandForm(l, l.args[0], 1, 0) + ")";
}

// PWM, PLSY and SPD: their Y or X is the board map's (checked in collect),
// so only the values go to the runtime; SPD's D takes three words.
std::string Pass::pulseBody(const Line& l)
{
    if (l.args.size() != 3) return "";
    if (l.name == "SPD") return "_SPD(" + operandForm(l, l.args[1], 1, 0) + ", " + operandForm(l, l.args[2], 3, 0) + ")";
    const int span = l.name == "DPLSY" ? 2 : 1;
    return "_" + l.name + "(" + operandForm(l, l.args[0], span, 0) + ", " + operandForm(l, l.args[1], span, 0) + ")";
}

// The pins PWM and PLSY drive, from the output map: the pin's bit address and
// its level when on.  The pin is theirs alone: the scan does not write it.
std::string Pass::pulsePins()
{
    std::ostringstream c;
    for (const PulseChannel& out : pulses_.outputs) {
        const Line line{out.line, "", out.instruction, {}};
        const Device y{'Y', out.y};
        if (!checkDevice(line, y)) continue;
        if (bits_.count(y.name())) {
            error(line, y.name() + " is " + out.instruction + "'s output: the program cannot use it elsewhere");
            continue;
        }
        const std::string key = "PLC_Y_PORT" + std::to_string(out.y / 8);
        auto sfr = portAddress(board_.get(key));
        if (!sfr) continue;  // reported with the other outputs
        const unsigned invert = static_cast<unsigned>(std::strtoul(board_.get("PLC_Y_INVERT", "0").c_str(), nullptr, 0));
        const std::string macro = "PLC_" + out.instruction;
        c << "#define " << macro << "_PIN " << hex(*sfr + out.y % 8) << "\n";
        c << "#define " << macro << "_ON " << ((invert >> (out.y % 8)) & 1 ? 0 : 1) << "\n";
    }
    return c.str();
}

std::string Pass::lineFunction(const Line& l)
{
    const bool compare = !compareMacro(l.name).empty();
    // A compare contact returns its value in DPL: a __bit result would cost
    // each function a bit of the bit-addressable RAM.  Reentrant: what SDCC
    // keeps for a statement goes on the stack, not in fixed RAM per line.
    return "#line " + std::to_string(l.number) + "\n" + (compare || l.name == "NEXT" ? "unsigned char" : "void") + " plc_l" +
           std::to_string(l.number) + "(void) __reentrant { " + bodyOf(l) + " }\n";
}

std::vector<std::string> Pass::runtimeBits() const
{
    std::vector<std::string> bits;
    for (int i = 0; i < edgeBits_; ++i) bits.push_back("plc_e" + std::to_string(i));
    for (int i = 0; i < blockBits_; ++i) bits.push_back("plc_b" + std::to_string(i));
    for (int i = 0; i < mpsBits_; ++i) bits.push_back("plc_s" + std::to_string(i));
    for (int i = 0; i < mcBits_; ++i) bits.push_back("plc_n" + std::to_string(i));
    bits.insert(bits.end(), {"plc_t", "plc_u", "plc_v"});
    for (int i = 0; i < irqBlockBits_; ++i) bits.push_back("plc_ib" + std::to_string(i));
    for (int i = 0; i < irqMpsBits_; ++i) bits.push_back("plc_is" + std::to_string(i));
    const std::vector<std::string> irq = interruptBits();
    bits.insert(bits.end(), irq.begin(), irq.end());
    return bits;
}

// The bit area holds the bits C code writes and the runtime's scratch bits,
// then the others by use: stacks and MC buses first, then the device bits the
// program names most, edge memories last; the rest go to bytes of plc_xb[].
void Pass::allocateBits()
{
    size_t fixed = 3;  // plc_t, plc_u, plc_v
    std::vector<std::pair<int, std::string>> others;
    for (const std::string& var : runtimeBits()) {
        if (var == "plc_t" || var == "plc_u" || var == "plc_v") continue;
        if (irqBits_.count(var)) {
            ++fixed;
            continue;
        }
        others.push_back({startsWith(var, "plc_e") ? 0 : -1000000, var});
    }
    for (const std::string& b : bits_) {
        const std::string var = "plc_" + b;
        if (cBits_.count(var) || startsWith(b, "M8") || irqBits_.count(var)) ++fixed;
        else others.push_back({-useCount_[b], var});
    }
    std::stable_sort(others.begin(), others.end());
    size_t room = kBitBudget > fixed ? kBitBudget - fixed : 0;
    int next = 0;
    for (size_t i = room; i < others.size(); ++i, ++next) spilled_[others[i].second] = {next / 8, next % 8};
    spilledBytes_ = (next + 7) / 8;
}

// One operation on a bit variable, wherever it lives: "mov c,", "anl c,",
// "anl c,/", "orl c,", "orl c,/", "store", "setb", "clr".  A spilled bit
// goes through the accumulator.
std::string Pass::bitOp(const std::string& op, const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) {
        if (op == "store") return "\tmov _" + var + ",c\n";
        if (op == "setb" || op == "clr") return "\t" + op + " _" + var + "\n";
        return "\t" + op + "_" + var + "\n";
    }
    const std::string byte = "(_plc_xb+" + std::to_string(it->second.first) + ")";
    const std::string bit = "acc." + std::to_string(it->second.second);
    const unsigned mask = 1u << it->second.second;
    if (op == "setb") return "\torl " + byte + "," + "#" + hex(mask) + "\n";
    if (op == "clr") return "\tanl " + byte + "," + "#" + hex(~mask & 0xFF) + "\n";
    if (op == "store") return "\tmov a," + byte + "\n\tmov " + bit + ",c\n\tmov " + byte + ",a\n";
    return "\tmov a," + byte + "\n\t" + op + bit + "\n";
}

std::string Pass::bitOpKeepingA(const std::string& op, const std::string& var) const
{
    if (!spilled_.count(var)) return bitOp(op, var);
    return "\tmov r6,a\n" + bitOp(op, var) + "\tmov a,r6\n";
}

std::string Pass::clearInC(const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) return var + " = 0; ";
    return "plc_xb[" + std::to_string(it->second.first) + "] &= " + hex(~(1u << it->second.second) & 0xFF) + "; ";
}

std::string Pass::testInC(const std::string& var) const
{
    auto it = spilled_.find(var);
    if (it == spilled_.end()) return var;
    return "(plc_xb[" + std::to_string(it->second.first) + "] & " + hex(1u << it->second.second) + ")";
}

// ANR: the lowest annunciator S900-S999 that is on goes off, one a call;
// only those the program names can be on.
std::string Pass::annunciatorReset() const
{
    std::string body;
    for (int i = 900; i <= 999; ++i) {
        const std::string name = Device{'S', i}.name();
        if (bits_.count(name)) body += "if (" + testInC("plc_" + name) + ") { " + clearInC("plc_" + name) + "return; } ";
    }
    return body;
}

// SFTR/SFTL: the bits to copy, marked used; the rung code does the copies.
void Pass::planBitShift(size_t i)
{
    const Line& l = lines_[i];
    const BitShift shift = fxBitShift(decode(l.name, true).base, l.args);
    if (!shift.error.empty()) {
        error(l, shift.error);
        return;
    }
    auto& copies = bitCopies_[i];
    for (const BitCopy& c : shift.copies) copies.push_back({useBit(l, "_" + c.from + "_"), useBit(l, "_" + c.to + "_")});
}

// M8049 on: at the end of each scan M8048 says whether an annunciator
// S900-S999 is on and D8049 holds the lowest one on (0: none).
bool Pass::watchesAnnunciators()
{
    if (!bits_.count("M8049")) return false;
    if (bits_.count("M8048")) return true;
    for (auto [from, to] : wordUse_['D'])
        if (from <= 8049 && to >= 8049) return true;
    return false;
}

std::string Pass::annunciatorWatch()
{
    std::string body = "void plc_annunciators(void)\n{\n    int lowest = 0;\n    if (plc_M8049) {\n        ";
    for (int i = 900; i <= 999; ++i) {
        const std::string name = Device{'S', i}.name();
        if (bits_.count(name))
            body += "if (" + testInC("plc_" + name) + ") lowest = " + std::to_string(i) + "; else ";
    }
    body += ";\n#ifdef PLC_D8049\n        PLC_D8049 = lowest;\n#endif\n    }\n";
    if (bits_.count("M8048")) body += "    plc_M8048 = lowest != 0;\n";
    return body + "}\n";
}

// Interrupt programs: where they are and what starts them; the program then
// includes the runtime's interrupt code.
void Pass::findInterrupts()
{
    irq_ = findInterruptPrograms(lines_, [&](const std::string& key) { return board_.get(key); });
    for (const auto& [number, message] : irq_.errors)
        errors_.push_back(shown_ + ":" + std::to_string(number) + ": error: " + message);
    if (irq_.programs.empty()) return;
    uses_.insert("INTERRUPTS");
    fxUsed_.insert("interrupts.h");
}

// The runtime's bits for interrupts: enabled (EI), the main program in C,
// requests, and the interrupt programs' scratch bits.
std::vector<std::string> Pass::interruptBits() const
{
    if (irq_.programs.empty()) return {};
    std::vector<std::string> bits = {"plc_ei", "plc_busy", "plc_pend", "plc_it", "plc_iu", "plc_iv"};
    for (const InterruptProgram& p : irq_.programs) bits.push_back("plc_q" + std::to_string(p.request));
    return bits;
}

// The bits an interrupt program writes stay in the bit area: a spilled bit is
// written back a whole byte at a time, which an interrupt in between would undo.
void Pass::keepInterruptBits()
{
    if (irq_.programs.empty()) return;
    for (const std::string& var : runtimeBits())
        if (startsWith(var, "plc_i") || startsWith(var, "plc_q") || var == "plc_ei" || var == "plc_busy" ||
            var == "plc_pend")
            irqBits_.insert(var);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!inInterrupt(i)) continue;
        if (edgeOf_[i] >= 0) irqBits_.insert("plc_e" + std::to_string(edgeOf_[i]));
        const std::string base = decode(lines_[i].name, true).base;
        if (!clearsBits(base)) continue;   // their bits are known only now: all of the range
        auto from = lines_[i].args.empty() ? std::nullopt : parseBare(lines_[i].args[0].substr(1));
        auto to = lines_[i].args.size() < 2 ? std::nullopt : parseBare(lines_[i].args[1].substr(1));
        for (const std::string& b : bits_) {
            auto d = parseBare(b);
            const bool annunciator = base == "ANR" && d && d->letter == 'S' && d->number >= 900;
            const bool inRange = from && to && d && d->letter == from->letter && d->number >= from->number &&
                                 d->number <= to->number;
            if (annunciator || inRange) irqBits_.insert("plc_" + b);
        }
    }
}

// What the runtime's interrupt code needs to know: each program, what starts
// it and the bit that holds it off (when the program names it).
std::string Pass::interruptLayout() const
{
    std::ostringstream c;
    for (const InterruptProgram& p : irq_.programs) {
        const std::string routine = "plc_I" + std::to_string(p.label);
        c << "void " << routine << "(void) __naked;\n";
        c << "#define PLC_" << p.source << "_PROGRAM " << routine << "\n";
        c << "#define PLC_" << p.source << "_OFF " << (bits_.count(p.offBit) ? "plc_" + p.offBit : "0") << "\n";
        if (p.periodMs) c << "#define PLC_" << p.source << "_MS " << p.periodMs << "\n";
    }
    return c.str();
}

// The rung logic as 8051 code, the running result in the carry flag.
std::string Pass::programCode()
{
    std::ostringstream a;
    auto emit = [&](const std::string& s) { a << "\t" << s << "\n"; };
    auto numbered = [](const char* prefix, int n) { return std::string(prefix) + std::to_string(n); };
    int depth = 0, mps = 0;
    bool ended = false;
    std::vector<int> mc;   // active MC levels, innermost last
    // Scratch bits and stacks: the interrupt programs have their own.
    std::string T = "_plc_t", U = "_plc_u", V = "_plc_v", blockStack = "plc_b", mpsStack = "plc_s";
    // The main program's C code runs with interrupt programs held off.
    bool holdInterrupts = false;
    auto enterC = [&]() {
        if (holdInterrupts) emit("setb _plc_busy");
    };
    auto leaveC = [&]() {
        if (holdInterrupts) emit("lcall plc_c_done");
    };
    // END: M8049's watch of the annunciators runs last in the scan.
    auto endOfProgram = [&]() {
        a << "plc_end:\n";
        if (watchesAnnunciators()) {
            enterC();
            emit("lcall _plc_annunciators");
            leaveC();
        }
        emit("ret");
    };
    auto bus = [&]() {
        if (!mc.empty()) a << bitOp("anl c,", numbered("plc_n", mc.back()));
    };
    // Carry -> its rising (or falling) edge against edge bit e, which takes
    // the carry's value for the next scan; _plc_t keeps the value.
    auto edgeOfCarry = [&](const std::string& e, bool rising) {
        emit("mov " + T + ",c");
        if (rising) a << bitOp("anl c,/", e);
        else { emit("cpl c"); a << bitOp("anl c,", e); }
        emit("mov " + U + ",c");
        emit("mov c," + T);
        a << bitOp("store", e);
        emit("mov c," + U);
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const std::string& n = l.name;
        const bool inside = inInterrupt(i);
        T = inside ? "_plc_it" : "_plc_t", U = inside ? "_plc_iu" : "_plc_u", V = inside ? "_plc_iv" : "_plc_v";
        blockStack = inside ? "plc_ib" : "plc_b", mpsStack = inside ? "plc_is" : "plc_s";
        // The instruction as a comment, without its leading '_': the preprocessor
        // would expand it as a macro even inside the asm block.
        a << ";\tline " << l.number << ": " << l.text.substr(1) << "\n";
        const bool call = (n == "CALL" || n == "CALLP") && !l.args.empty();
        holdInterrupts = !irq_.programs.empty() && !inside && !call;  // a subroutine holds them in its own C calls
        const std::string fn = call ? "plc" + l.args[0] : "_plc_l" + std::to_string(l.number);
        const std::string e = edgeOf_[i] >= 0 ? numbered("plc_e", edgeOf_[i]) : "";
        const std::string operand = l.args.empty() ? "" : l.args[0];
        const bool compare = !compareMacro(n).empty();
        // The contact of this line into the carry.
        auto contact = [&]() {
            if (compare) {
                enterC();
                emit("lcall " + fn);
                emit("mov a,dpl");
                emit("add a,#0xFF");  // carry: non-zero
                leaveC();
                return;
            }
            a << bitOp("mov c,", useBit(l, operand));
            if (n == "LDI" || n == "ANI" || n == "ORI") emit("cpl c");
            if (!e.empty()) edgeOfCarry(e, n.back() == 'P');
        };
        const std::string kind = compare ? n.substr(n[0] == 'D' ? 1 : 0, n.find('_') - (n[0] == 'D' ? 1 : 0)) : n;
        if (isLoad(l)) {
            if (matchedLoads_.count(i)) a << bitOp("store", numbered(blockStack.c_str(), depth++));
            contact();
            bus();
        } else if (kind == "AND" || kind == "ANI" || kind == "ANDP" || kind == "ANDF" ||
                   kind == "OR" || kind == "ORI" || kind == "ORP" || kind == "ORF") {
            const bool isAnd = kind[0] == 'A';
            if (!e.empty() || compare) {
                emit("mov " + V + ",c");
                contact();
                emit(std::string(isAnd ? "anl" : "orl") + " c," + V);
            } else {
                a << bitOp(std::string(isAnd ? "anl" : "orl") + " c," + (n == "ANI" || n == "ORI" ? "/" : ""),
                           useBit(l, operand));
            }
            if (!isAnd) bus();
        } else if (n == "ANB" || n == "ORB") {
            if (depth > 0) a << bitOp(n == "ANB" ? "anl c," : "orl c,", numbered(blockStack.c_str(), --depth));
        } else if (n == "MPS") {
            if (mps < kMpsLevels) a << bitOp("store", numbered(mpsStack.c_str(), mps));
            ++mps;
        } else if (n == "MRD") {
            if (mps > 0) a << bitOp("mov c,", numbered(mpsStack.c_str(), mps - 1));
        } else if (n == "MPP") {
            if (mps > 0) a << bitOp("mov c,", numbered(mpsStack.c_str(), --mps));
        } else if (n == "INV") {
            emit("cpl c");
            bus();
        } else if (n == "I") {  // an interrupt program: a routine of its own
            a << "_plc_I" << operand << ":\n";
        } else if (n == "IRET") {
            emit("ret");
        } else if (n == "EI") {  // requests kept while disabled run now
            emit("setb _plc_ei");
            if (holdInterrupts) emit("lcall plc_c_done");
        } else if (n == "DI") {
            emit("clr _plc_ei");
        } else if (n == "NOP") {
        } else if ((n == "OUT" || n == "SET" || n == "RST") && isBitOperand(operand)) {
            const std::string d = useBit(l, operand);
            if (n == "OUT") {
                a << bitOp("store", d);
            } else {
                const std::string skip = newLabel();
                emit("jnc " + skip);
                a << bitOp(n == "SET" ? "setb" : "clr", d);
                a << skip << ":\n";
            }
        } else if (n == "PLS" || n == "PLF") {
            emit("mov " + T + ",c");
            if (n == "PLS") a << bitOp("anl c,/", e);
            else { emit("cpl c"); a << bitOp("anl c,", e); }
            a << bitOp("store", useBit(l, operand));
            emit("mov c," + T);
            a << bitOp("store", e);
        } else if (n == "MC" && l.args.size() == 2) {
            const int level = std::atoi(l.args[0].c_str() + 1);
            a << bitOp("store", useBit(l, l.args[1]));
            a << bitOp("store", numbered("plc_n", level));
            while (!mc.empty() && mc.back() >= level) mc.pop_back();
            mc.push_back(level);
        } else if (n == "MCR") {
            const int level = std::atoi(operand.c_str() + 1);
            while (!mc.empty() && mc.back() >= level) mc.pop_back();
        } else if (n == "P") {
            a << "plc_P" << operand << ":\n";
        } else if (n == "END") {
            if (ended) continue;
            ended = true;
            endOfProgram();
        } else if (n == "FEND") {
            emit("ljmp plc_end");
        } else if (n == "CJ" || n == "CJP") {
            auto p = parseBare(operand.size() > 1 ? operand.substr(1) : "");
            const std::string target = p && p->number == kEndPointer ? "plc_end" : "plc_P" + std::to_string(p ? p->number : 0);
            if (n == "CJP") edgeOfCarry(e, true);
            const std::string skip = newLabel();
            emit("jnc " + skip);
            emit("ljmp " + target);
            a << skip << ":\n";
            if (n == "CJP") emit("mov c," + T);
        } else if (takesRungState(n) || isPulseInstruction(n)) {  // they need the rung's state when off, too
            enterC();
            emit("mov _plc_en,c");
            emit("lcall " + fn);
            emit("mov c,_plc_en");
            leaveC();
        } else if (n == "FOR") {  // the count, then the loop's start
            enterC();
            emit("lcall " + fn);
            leaveC();
            a << "plc_for" << l.number << ":\n";
        } else if (n == "NEXT") {  // back to the start while the count lasts
            const std::string done = newLabel();
            enterC();
            emit("lcall " + fn);
            emit("mov a,dpl");
            leaveC();
            emit("jz " + done);
            emit("ljmp plc_for" + std::to_string(loops_.count(l.number) ? loops_[l.number].first : 0));
            a << done << ":\n";
        } else if (n == "SRET") {
            emit("ret");
        } else if (auto shift = bitCopies_.find(i); shift != bitCopies_.end()) {  // SFTR/SFTL: bit copies in place
            if (!e.empty()) edgeOfCarry(e, true);
            const std::string skip = newLabel(), go = newLabel();
            // jnc reaches 127 bytes; a copy takes 4, up to 10 with spilled bits.
            if (shift->second.size() <= 12) {
                emit("jnc " + skip);
            } else {
                emit("jc " + go);
                emit("ljmp " + skip);
                a << go << ":\n";
            }
            for (const auto& [from, to] : shift->second) a << bitOp("mov c,", from) << bitOp("store", to);
            if (e.empty()) emit("setb c");
            a << skip << ":\n";
            if (!e.empty()) emit("mov c,_plc_t");
        } else if (!e.empty()) {  // pulse form of an applied instruction
            edgeOfCarry(e, true);
            const std::string skip = newLabel();
            emit("jnc " + skip);
            enterC();
            emit("lcall " + fn);
            leaveC();
            a << skip << ":\n";
            emit("mov c," + T);
        } else {  // applied instruction, RST of a word device: only while the rung is on
            const std::string skip = newLabel();
            emit("jnc " + skip);
            enterC();
            emit("lcall " + fn);
            leaveC();
            emit("setb c");
            a << skip << ":\n";
        }
    }
    if (!ended) {  // a program cut off before its END
        holdInterrupts = !irq_.programs.empty();
        endOfProgram();
    }
    if (!irq_.programs.empty()) {
        // Back from C code: run the interrupt programs it held off, keeping
        // the carry (the rung) and A.
        const std::string done = newLabel();
        a << "plc_c_done:\n";
        emit("clr _plc_busy");
        emit("jnb _plc_pend," + done);
        emit("push acc");
        emit("push psw");
        emit("lcall _plc_pending");
        emit("pop psw");
        emit("pop acc");
        a << done << ":\n";
        emit("ret");
    }
    return a.str();
}

std::string Pass::ioCode()
{
    std::ostringstream c;
    for (bool in : {true, false}) {
        const char letter = in ? 'X' : 'Y';
        c << "void plc_" << (in ? "read_inputs" : "write_outputs") << "(void) __naked\n{\n    __asm\n";
        const std::string invertText = board_.get(in ? "PLC_X_INVERT" : "PLC_Y_INVERT", "0");
        char* end = nullptr;
        const unsigned invert = static_cast<unsigned>(std::strtoul(invertText.c_str(), &end, 0));
        if (*end != '\0' || invert > 0xFF)
            errors_.push_back(shown_ + ": error: board map: PLC_" + std::string(1, letter) + "_INVERT is '" +
                              invertText + "', not a byte such as 0x00 or 0xFF");
        const bool allOff = !in && bits_.count("M8034");  // M8034 on: every output off
        for (int pass = allOff ? 0 : 1; pass < 2; ++pass) {
            if (pass == 0) c << bitOp("mov c,", "plc_M8034") << "\tjnc 00001$\n";
            for (const std::string& b : bits_) {
                auto d = parseBare(b);
                if (!d || d->letter != letter || b.find('_') != std::string::npos) continue;
                const std::string key = "PLC_" + std::string(1, letter) + "_PORT" + std::to_string(d->number / 8);
                auto sfr = portAddress(board_.get(key));
                if (!sfr) {
                    if (pass == 1)
                        errors_.push_back(shown_ + ": error: board map: " + key + " is '" + board_.get(key) +
                                          "', not a port P0-P7");
                    continue;
                }
                std::string pin = hex(*sfr + d->number % 8);
                for (int k = 0; in && k < 2; ++k)  // an input on an interrupt pin is read there
                    if (board_.get("PLC_INT" + std::to_string(k) + "_X") == std::to_string(d->number)) pin = hex(0xB2 + k);
                const char* flip = (invert >> (d->number % 8)) & 1 ? "\tcpl c\n" : "";
                if (pass == 0)
                    c << "\t" << (*flip ? "setb " : "clr ") << pin << "\n";
                else if (in)
                    c << "\tmov c," << pin << "\n" << flip << bitOp("store", "plc_" + b);
                else
                    c << bitOp("mov c,", "plc_" + b) << flip << "\tmov " << pin << ",c\n";
            }
            if (pass == 0) c << "\tret\n00001$:\n";
        }
        c << "\tret\n    __endasm;\n}\n";
    }
    return c.str();
}

// Digit groups: get returns the bits as a long (DPL DPH B A), put takes one.
std::string Pass::groupCode()
{
    std::ostringstream c;
    static const char* const reg[] = {"dpl", "dph", "b"};
    for (size_t g = 0; g < groups_.size(); ++g) {
        const auto& bits = groups_[g];
        const size_t bytes = (bits.size() + 7) / 8;
        c << "long plc_g" << g << "(void) __naked\n{\n    __asm\n";
        for (size_t k = 0; k < 4; ++k) {
            c << "\tclr a\n";
            for (size_t j = std::min(bits.size(), 8 * k + 8); j > 8 * k; --j)
                c << bitOpKeepingA("mov c,", bits[j - 1]) << "\trlc a\n";
            if (k < 3) c << "\tmov " << reg[k] << ",a\n";
            if (k + 1 >= bytes && k < 3) {  // the rest is zero
                for (size_t z = k + 1; z < 3; ++z) c << "\tmov " << reg[z] << ",#0\n";
                c << "\tclr a\n";
                break;
            }
        }
        c << "\tret\n    __endasm;\n}\n";
        c << "void plc_p" << g << "(long v) __naked\n{\n    v;\n    __asm\n";
        if (bytes == 4) c << "\tmov r7,a\n";
        static const char* const from[] = {"dpl", "dph", "b", "r7"};
        for (size_t k = 0; k < bytes; ++k) {
            c << "\tmov a," << from[k] << "\n";
            for (size_t j = 8 * k; j < std::min(bits.size(), 8 * k + 8); ++j)
                c << "\trrc a\n" << bitOpKeepingA("store", bits[j]);
        }
        c << "\tret\n    __endasm;\n}\n";
    }
    for (size_t r = 0; r < chunkRuns_.size(); ++r) {
        c << "#define PLC_R" << r << "_AT " << chunkAt_[r] << "\n";
        for (const char* kind : {"get", "put"}) {
            c << "static plc_chunk_" << kind << " const __code plc_r" << kind[0] << r << "[] = {";
            for (size_t k = 0; k < chunkRuns_[r].size(); ++k)
                c << (k ? ", " : "") << "plc_" << (kind[0] == 'g' ? "g" : "p") << chunkRuns_[r][k];
            c << "};\n";
        }
    }
    return c.str();
}

std::string Pass::layoutText()
{
    std::ostringstream c;
    c << "#define PLC_CYCLE_CLOCKS " << chip_.cycleClocks << "\n";
    if (chip_.portsStartInput) c << "#define PLC_PORTS_START_INPUT\n";
    c << "#define PLC_WORD_COUNT " << wordCount_ << "\n";
    if (!chunkRuns_.empty()) c << "#define PLC_USES_CHUNKS\n";  // runs of more than 32 bits, blocks of digit groups
    for (const std::string& u : uses_) c << "#define PLC_USES_" << u << "\n";
    c << interruptLayout();
    std::vector<std::string> bits;
    for (const std::string& var : runtimeBits())
        if (!spilled_.count(var)) bits.push_back(var);
    for (const std::string& b : bits_) {
        if (!spilled_.count("plc_" + b)) bits.push_back("plc_" + b);
        if (startsWith(b, "M8")) c << "#define PLC_USES_" << b << "\n";
    }
    c << pulseLayout_;
    if (spilledBytes_) c << "__data unsigned char plc_xb[" << spilledBytes_ << "];\n";
    for (size_t i = 0; i < bits.size(); i += 8) {
        c << "__bit ";
        for (size_t j = i; j < std::min(bits.size(), i + 8); ++j) c << (j > i ? ", " : "") << bits[j];
        c << ";\n";
    }
    for (auto [family, runs] : runs_)
        if (family == 'D')
            for (auto [from, to] : runs)
                for (int n = std::max(from, 8000); n <= to; ++n)
                    c << "#define PLC_D" << n << " plc_w[" << wordIndex('D', n) << "]\n";
    return c.str();
}

PassResult Pass::run()
{
    PassResult result;
    const size_t layout = text_.find(kLayoutMarker);
    const size_t program = text_.find(kProgramMarker);
    if (layout == std::string::npos || program == std::string::npos || program < layout) return result;
    result.applied = true;
    const size_t layoutEnd = text_.find('\n', layout);
    const size_t programEnd = text_.find('\n', program);
    if (layoutEnd == std::string::npos || programEnd == std::string::npos) return result;
    header_ = text_.substr(0, programEnd + 1);
    readBoard(text_.substr(0, layout));
    const int programLine = static_cast<int>(std::count(text_.begin(), text_.begin() + programEnd, '\n')) + 1;
    const int layoutLine = static_cast<int>(std::count(text_.begin(), text_.begin() + layoutEnd, '\n')) + 1;
    readLines(programEnd + 1, programLine);

    const std::string chipName = board_.get("PLC_CHIP", "GENERIC_8052");
    if (const ChipProfile* chip = findChip(chipName)) chip_ = *chip;
    if (!chip_.name) {
        std::string names;
        for (const ChipProfile& p : chipProfiles()) names += std::string(names.empty() ? "" : ", ") + p.name;
        errors_.push_back(shown_ + ": error: board map: PLC_CHIP " + chipName + " is not a known chip (" + names + ")");
        result.errors = errors_;
        return result;
    }
    result.chip = chip_;

    collect();
    // Functions of applied lines; ZRST and ANR last, as they clear the used bits of a range.
    std::map<size_t, std::string> functions;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) allocateBits();
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Decoded dec = decode(lines_[i].name, true);
            namingForInterrupt_ = inInterrupt(i);
            if (isBitShift(dec.base) && !dec.wide && needsFunction(lines_[i])) {
                if (pass == 0) planBitShift(i);
            } else if (needsFunction(lines_[i]) && clearsBits(dec.base) == (pass == 1)) {
                functions[i] = lineFunction(lines_[i]);
            }
        }
        namingForInterrupt_ = false;
        if (pass == 0) keepInterruptBits();
    }
    std::string code = programCode();
    pulseLayout_ = pulsePins();
    // PLSY adds its pulses to D8140/D8141 (Y0) or D8142/D8143 (Y1) as one 32-bit value.
    for (int total : {8140, 8142})
        for (auto [from, to] : std::vector<std::pair<int, int>>(wordUse_['D']))
            if (from <= total + 1 && to >= total) {
                useWords('D', total, 2);
                break;
            }
    // The runtime keeps D8010-D8012 together: the shortest and longest scan
    // come from the last one.
    for (auto [from, to] : wordUse_['D'])
        if (from <= 8012 && to >= 8010) {
            useWords('D', 8010, 3);
            break;
        }
    layoutWords();

    // Word indexes were written as "number@family".
    static const std::regex placeholder(R"((\d+)@([DTCL]))");
    std::string bodies;
    for (auto& [i, f] : functions) {
        std::string out;
        auto it = std::sregex_iterator(f.begin(), f.end(), placeholder);
        size_t last = 0;
        for (; it != std::sregex_iterator(); ++it) {
            out += f.substr(last, it->position() - last);
            out += std::to_string(wordIndex((*it)[2].str()[0], std::stoi((*it)[1])));
            last = it->position() + it->length();
        }
        bodies += out + f.substr(last);
    }
    if (watchesAnnunciators()) bodies += annunciatorWatch();

    const std::string io = ioCode();  // checks the board map's ports

    // Does it fit the chip?  The bits C code writes and the runtime's own
    // must be in the bit area; the spilled bits take direct RAM.
    const std::vector<std::string> ownBits = runtimeBits();
    const size_t fixedBits = 3 + std::count_if(ownBits.begin(), ownBits.end(), [&](const std::string& var) {
        return irqBits_.count(var) > 0;
    }) + std::count_if(bits_.begin(), bits_.end(), [&](const std::string& b) {
        return cBits_.count("plc_" + b) || startsWith(b, "M8") || irqBits_.count("plc_" + b);
    });
    if (spilledBytes_ > static_cast<int>(kSpillBytes))
        errors_.push_back(shown_ + ": error: the program uses " + std::to_string(kBitBudget + 8 * spilledBytes_) +
                          " bits; the " + chip_.name + " holds " + std::to_string(kBitBudget) +
                          " in bit-addressable RAM and " + std::to_string(8 * kSpillBytes) + " more in direct RAM");
    if (fixedBits > kBitBudget)
        errors_.push_back(shown_ + ": error: the program needs " + std::to_string(fixedBits) +
                          " bits in bit-addressable RAM (timer and counter contacts, special relays); the " +
                          chip_.name + " has room for " + std::to_string(kBitBudget));
    const unsigned wordBytes = 2u * static_cast<unsigned>(wordCount_);
    const unsigned reserved = kRuntimeRam + 16 + static_cast<unsigned>(spilledBytes_);
    const unsigned inside = chip_.internalRam > reserved ? chip_.internalRam - reserved : 0;
    result.wordBytes = wordBytes;
    if (wordBytes > inside) {
        if (wordBytes <= chip_.externalRam) {
            result.wordsInXdata = true;
        } else {
            std::ostringstream s;
            s << shown_ << ": error: the program's word devices need " << wordBytes << " bytes of RAM; the "
              << chip_.name << " has " << inside << " bytes of internal RAM left for them";
            if (chip_.externalRam) s << " and " << chip_.externalRam << " bytes of external RAM";
            errors_.push_back(s.str());
        }
    }
    result.errors = errors_;
    if (!errors_.empty()) return result;

    std::ostringstream out;
    out << text_.substr(0, layoutEnd + 1);
    out << "#define PLC_WORDS_IN " << (result.wordsInXdata ? "__xdata" : "__idata") << "\n" << layoutText();
    out << "#line " << layoutLine + 1 << "\n";
    out << text_.substr(layoutEnd + 1, programEnd - layoutEnd);
    for (const std::string& file : fxUsed_) out << "#include \"fx/" << file << "\"\n";
    out << groupCode() << bodies << io;
    out << "void plc_program(void) __naked\n{\n    __asm\n";
    // The chip, for the link to check the image against.
    out << "\t.globl " << chipSymbol(chip_) << "\n" << chipSymbol(chip_) << " = 0\n";
    if (!irq_.programs.empty())  // and the stack its interrupts need
        out << "\t.globl " << interruptStackSymbol() << "\n" << interruptStackSymbol() << " = 0\n";
    out << code;
    out << "    __endasm;\n}\n";
    result.source = out.str();
    return result;
}

}  // namespace

PassResult runPass(const std::string& text, const std::string& shownName, const std::string& runtimeDir)
{
    return Pass(text, shownName, runtimeDir).run();
}

}  // namespace ladder
