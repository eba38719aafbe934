// The lines the translator writes ("\t\t_LD\t(_X0_)", "\t\t_DMOVP\t(100,_D5)")
// taken apart, and the device names in them.  Standard library only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ladder {

struct Line {
    int number = 0;           // line in the C file, from 1
    std::string text;         // as written, trimmed
    std::string name;         // macro name without the leading '_' ("LD", "DMOVP", "P" for labels)
    std::vector<std::string> args;
};

// A device as the translator names it: letter and number (X/Y numbers are
// octal in the name, decimal here).
struct Device {
    char letter = 0;
    int number = 0;
    std::string name() const;
};

// An applied instruction's line name taken apart.
struct Decoded {
    std::string base;   // name without D prefix and P suffix where they are forms
    bool wide = false;
    bool pulse = false;
};

std::string trim(const std::string& s);
std::vector<std::string> splitArgs(const std::string& s);
bool startsWith(const std::string& s, const char* prefix);
// "X17" -> X 15; nothing when it is no device name.
std::optional<Device> parseBare(const std::string& s);
// The device of an operand: "_M0_" (a bit) or "_D5" (a word); nothing for others.
std::optional<Device> operandDevice(const std::string& operand);
bool isConstant(const std::string& s);
bool isBitOperand(const std::string& s);   // "_M0_"
// Which runtime macro a compare contact uses: AND_EQ and OR_EQ read like LD_EQ; "" for others.
std::string compareMacro(const std::string& name);
Decoded decode(const std::string& name, bool hasArgs);

}  // namespace ladder
