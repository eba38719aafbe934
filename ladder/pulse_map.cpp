#include "pulse_map.h"

#include "board_map_check.h"

#include <optional>

namespace ladder {
namespace {

// What each instruction takes from the board map.
struct Need {
    const char* instruction;
    const char* unit;          // "timer", or "counter" for SPD
    const char* timerKey;      // the timer or counter it uses
    const char* deviceKey;     // its Y or X
    char letter;
    size_t deviceOperand;
};
const Need kNeeds[] = {
    {"PWM", "timer", "PLC_PWM_TIMER", "PLC_PWM_Y", 'Y', 2},
    {"PLSY", "timer", "PLC_PLSY_TIMER", "PLC_PLSY_Y", 'Y', 2},
    {"SPD", "counter", "PLC_SPD_COUNTER", "PLC_SPD_X", 'X', 0},
};

const Need* needOf(const std::string& name)
{
    const std::string base = name == "DPLSY" ? "PLSY" : name;
    for (const Need& n : kNeeds)
        if (base == n.instruction) return &n;
    return nullptr;
}

std::string get(const std::map<std::string, std::string>& board, const char* key)
{
    auto it = board.find(key);
    return it == board.end() ? "" : it->second;
}

// The timer as the board map gives it, with its key: "timer 2 (PLC_PWM_TIMER 2)".
std::string timerText(const Need& n, const std::string& value)
{
    return std::string(n.unit) + " " + value + " (" + n.timerKey + " " + value + ")";
}

// Why the board map's timer cannot be the instruction's, "" when it can.
std::string timerProblem(const Need& need, const std::string& timer, const ChipProfile& chip)
{
    if (timer == "0")
        return std::string(need.instruction) + " on " + timerText(need, timer) +
               ": timer 0 is the runtime's 1 ms tick; use 1" + (chip.timer2 ? ", or 2" : "");
    if (timer != "1" && timer != "2")
        return std::string(need.instruction) + ": the board map gives it no timer (" + need.timerKey + " is '" +
               timer + "'); use 1" + (chip.timer2 ? ", or 2" : "");
    if (timer == "2" && !chip.timer2)
        return std::string(need.instruction) + " on " + timerText(need, timer) + ": the " + chip.name +
               " has no timer 2; use 1";
    return "";
}

}  // namespace

bool isPulseInstruction(const std::string& name)
{
    return name == "PWM" || name == "PLSY" || name == "DPLSY" || name == "SPD";
}

bool isPulseFamily(const std::string& base) { return base == "PWM" || base == "PLSY" || base == "SPD"; }

PulsePlan planPulses(const std::vector<Line>& lines, const std::map<std::string, std::string>& board,
                     const ChipProfile& chip)
{
    PulsePlan plan;
    // timer number -> who takes it and the board map line that says so
    std::map<std::string, std::pair<std::string, std::string>> timerTaken;
    if (takesSerialLine(serialService(board))) {
        const std::string timer = board.count("PLC_SERIAL_TIMER") ? board.at("PLC_SERIAL_TIMER") : "1";
        timerTaken[timer] = {"the serial line's baud rate", "PLC_SERIAL_TIMER " + timer + "; PLC_SERIAL NONE frees it"};
    }
    std::map<std::string, const Line*> seen;         // instruction -> its first line
    for (const Line& l : lines) {
        if (!isPulseInstruction(l.name)) continue;
        const Need& need = *needOf(l.name);
        auto fail = [&](const std::string& message) { plan.errors.push_back({l.number, message}); };
        if (l.args.size() != 3) {
            fail(l.name + " needs three operands");
            continue;
        }
        if (auto first = seen.find(need.instruction); first != seen.end()) {
            fail(std::string(need.instruction) + " appears twice (line " + std::to_string(first->second->number) +
                 "): the board map gives it one timer");
            continue;
        }
        seen[need.instruction] = &l;
        // Its device: what the line names against what the board map gives.
        const std::string& operand = l.args[need.deviceOperand];
        std::optional<Device> named;
        if (isBitOperand(operand)) named = parseBare(operand.substr(1, operand.size() - 2));
        const std::string mapped = get(board, need.deviceKey);
        const std::optional<Device> given = parseBare(std::string(1, need.letter) + mapped);
        if (!given) {
            fail(std::string(need.instruction) + ": the board map gives it no " + need.letter + " (" + need.deviceKey +
                 " is '" + mapped + "')");
            continue;
        }
        if (!named || named->letter != need.letter || named->number != given->number) {
            fail(std::string(need.instruction) + " on " + operand.substr(1, operand.size() > 2 ? operand.size() - 2 : 0) +
                 ": the board map gives " + need.instruction + " " + given->name() + " (" + need.deviceKey + " " +
                 mapped + ")");
            continue;
        }
        // Its timer: 1, or 2 where the chip has an 8052's timer 2; one instruction each.
        const std::string timer = get(board, need.timerKey);
        if (const std::string problem = timerProblem(need, timer, chip); !problem.empty()) {
            fail(problem);
            continue;
        }
        if (auto taken = timerTaken.find(timer); taken != timerTaken.end()) {
            fail(std::string(need.instruction) + " needs " + timerText(need, timer) + ", which " + taken->second.first +
                 " already takes (" + taken->second.second + ")");
            continue;
        }
        timerTaken[timer] = {std::string(need.instruction) + " on line " + std::to_string(l.number),
                             std::string(need.timerKey) + " " + timer};
        if (need.letter == 'Y') plan.outputs.push_back({need.instruction, given->number, l.number});
    }
    return plan;
}

}  // namespace ladder
