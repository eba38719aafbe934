#include "interrupt_programs.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <regex>

namespace ladder {
namespace {

// FX holds at most three timer interrupts (I6nn, I7nn, I8nn); M8056-M8058
// hold them off.  The converter keeps only the nn of their label, so they
// take those names in the order they stand in the program.
constexpr int kTimerPrograms = 3;

// What an interrupt program cannot do here, and why.
const std::map<std::string, std::string>& refusedInside()
{
    static const std::map<std::string, std::string> why = {
        {"FOR", "it would share the loop counts of the main program"},
        {"NEXT", "it would share the loop counts of the main program"},
        {"MC", "it would share the buses of the main program"},
        {"MCR", "it would share the buses of the main program"},
        {"CALL", "subroutines run on the stacks of the main program"},
        {"CALLP", "subroutines run on the stacks of the main program"},
        {"SRET", "an interrupt program ends at IRET"},
        {"FEND", "an interrupt program ends at IRET"},
        {"EI", "interrupt programs do not interrupt each other here"},
        {"DI", "interrupt programs do not interrupt each other here"},
    };
    return why;
}

std::optional<int> number(const std::string& text)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || v < 0 || v > 255) return std::nullopt;
    return static_cast<int>(v);
}

class Finder {
public:
    Finder(const std::vector<Line>& lines, const std::function<std::string(const std::string&)>& board)
        : lines_(lines), board_(board) {}
    InterruptPrograms run();

private:
    void error(const Line& l, const std::string& message) { out_.errors.push_back({l.number, message}); }
    void open(const Line& l);
    bool inputSource(const Line& l, int input, bool rising, InterruptProgram& p);
    void checkJumps();

    const std::vector<Line>& lines_;
    const std::function<std::string(const std::string&)>& board_;
    InterruptPrograms out_;
    int timers_ = 0;
};

// An I label after FEND: the program it starts and what starts it.
void Finder::open(const Line& l)
{
    const int n = std::atoi(l.args[0].c_str());
    const std::string name = "I" + l.args[0];
    for (const InterruptProgram& p : out_.programs)
        if (p.label == n) return error(l, "label " + name + " appears twice");
    InterruptProgram p;
    p.label = n;
    if (n >= 10 && n <= 99) {
        if (timers_ == kTimerPrograms)
            return error(l, name + ": more than three timer interrupt programs (FX has I6nn, I7nn, I8nn)");
        p.source = "TIMER" + std::to_string(timers_);
        p.request = 2 + timers_;
        p.periodMs = n;
        p.offBit = "M" + std::to_string(8056 + timers_++);
    } else if (n % 100 <= 1 && !inputSource(l, n / 100, n % 100 == 1, p)) {
        return;
    } else if (n % 100 > 1) {
        return error(l, name + " is no interrupt this runtime has: I0/I1, I100/I101, I200/I201 are X0, X1, X2 "
                            "turning off/on, I10-I99 a timer interrupt every 10-99 ms");
    }
    out_.programs.push_back(p);
}

// Input interrupts come from the INT0 and INT1 pins, which trigger on the
// pin's falling edge only: the input turning on where the board inverts it.
bool Finder::inputSource(const Line& l, int input, bool rising, InterruptProgram& p)
{
    const std::string name = "I" + l.args[0], x = "X" + std::to_string(input);
    for (int pin = 0; pin < 2; ++pin) {
        const std::string key = "PLC_INT" + std::to_string(pin) + "_X";
        const std::string value = board_(key);
        if (value.empty()) continue;
        auto wired = number(value);
        if (!wired) {
            error(l, "board map: " + key + " is '" + value + "', not an input number such as 0");
            return false;
        }
        if (*wired != input) continue;
        const std::string pinName = "INT" + std::to_string(pin) + " (P3." + std::to_string(2 + pin) + ")";
        auto invert = number(board_("PLC_X_INVERT").empty() ? "0" : board_("PLC_X_INVERT"));
        const bool fallingIsOn = invert && (*invert >> (input % 8) & 1);
        if (fallingIsOn != rising) {
            error(l, name + ": " + pinName + " interrupts on its falling edge, which is " + x + " turning " +
                         (fallingIsOn ? "on" : "off") + " on this board (PLC_X_INVERT); " + name + " asks for " +
                         x + " turning " + (rising ? "on" : "off"));
            return false;
        }
        p.source = "INT" + std::to_string(pin);
        p.request = pin;
        p.offBit = "M" + std::to_string(8050 + input);
        return true;
    }
    error(l, name + ": " + x + " has no interrupt pin: the board map gives INT0 (P3.2) to " +
                 (board_("PLC_INT0_X").empty() ? "no input" : "X" + board_("PLC_INT0_X")) + " and INT1 (P3.3) to " +
                 (board_("PLC_INT1_X").empty() ? "no input" : "X" + board_("PLC_INT1_X")) +
                 " (PLC_INT0_X, PLC_INT1_X)");
    return false;
}

// A jump stays inside the program it stands in: an interrupt program's code
// runs on other stacks than the main program's.
void Finder::checkJumps()
{
    std::map<std::string, int> labelIn;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].name == "P" && !lines_[i].args.empty()) labelIn["_P" + lines_[i].args[0]] = out_.programOf[i];
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const bool jump = l.name == "CJ" || l.name == "CJP" || l.name == "CALL" || l.name == "CALLP";
        if (!jump || l.args.size() != 1 || !labelIn.count(l.args[0])) continue;
        if (labelIn[l.args[0]] != out_.programOf[i])
            error(l, l.name + " " + l.args[0].substr(1) + ": the label is " +
                         (out_.programOf[i] < 0 ? "inside an interrupt program" : "outside this interrupt program"));
    }
}

InterruptPrograms Finder::run()
{
    out_.programOf.assign(lines_.size(), -1);
    bool afterFend = false;
    int current = -1;   // index of the open program
    const Line* opened = nullptr;
    auto close = [&]() {
        if (current >= 0) error(*opened, "interrupt program I" + std::to_string(out_.programs[current].label) +
                                             " has no IRET");
        current = -1;
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.name == "I") {
            close();
            if (!afterFend) {
                error(l, "interrupt program I" + l.args[0] + " stands before FEND: it belongs after it");
                continue;
            }
            const size_t before = out_.programs.size();
            open(l);
            if (out_.programs.size() > before) {
                current = static_cast<int>(before);
                opened = &l;
            }
        } else if (l.name == "END") {
            close();
        }
        out_.programOf[i] = current;
        if (current < 0) {
            if (l.name == "FEND") afterFend = true;
            if (l.name == "IRET") error(l, "IRET outside an interrupt program");
            continue;
        }
        auto refused = refusedInside().find(decode(l.name, !l.args.empty()).base);
        if (refused != refusedInside().end())
            error(l, l.name + " inside interrupt program I" + std::to_string(out_.programs[current].label) +
                         ": " + refused->second);
        if (l.name == "IRET") current = -1;
    }
    close();
    checkJumps();
    return out_;
}

}  // namespace

std::string interruptStackSymbol() { return "plc_interrupt_stack__" + std::to_string(kInterruptStackBytes); }

int interruptStackInObject(const std::string& objectText)
{
    static const std::regex symbol(R"(\nS plc_interrupt_stack__(\d{1,3}) Def)");
    std::smatch m;
    return std::regex_search(objectText, m, symbol) ? std::stoi(m[1]) : 0;
}

InterruptPrograms findInterruptPrograms(const std::vector<Line>& lines,
                                        const std::function<std::string(const std::string&)>& boardValue)
{
    return Finder(lines, boardValue).run();
}

}  // namespace ladder
