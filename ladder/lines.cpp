#include "lines.h"

#include <cctype>
#include <cstring>
#include <regex>
#include <sstream>

#include "fx_names.h"

namespace ladder {

std::string Device::name() const
{
    std::ostringstream s;
    s << letter;
    if (letter == 'X' || letter == 'Y') s << std::oct;
    s << number;
    return s.str();
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> splitArgs(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!trim(cur).empty() || !out.empty()) out.push_back(trim(cur));
    return out;
}

namespace {

std::optional<int> parseNumber(const std::string& s, int base)
{
    if (s.empty()) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || c - '0' >= base) return std::nullopt;
        v = v * base + (c - '0');
        if (v > 100000) return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<Device> parseBare(const std::string& s)
{
    if (s.size() < 2 || !std::strchr("XYMSTCDP", s[0])) return std::nullopt;
    auto n = parseNumber(s.substr(1), s[0] == 'X' || s[0] == 'Y' ? 8 : 10);
    if (!n) return std::nullopt;
    return Device{s[0], *n};
}

std::optional<Device> operandDevice(const std::string& operand)
{
    if (operand.size() < 2 || operand[0] != '_') return std::nullopt;
    return parseBare(operand.substr(1, isBitOperand(operand) ? operand.size() - 2 : std::string::npos));
}

bool isConstant(const std::string& s)
{
    static const std::regex number(R"(-?[0-9]+|0X[0-9A-F]+)");
    return std::regex_match(s, number);
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string compareMacro(const std::string& name)
{
    static const std::regex form(R"((D?)(LD|AND|OR)_(EQ|NE|GT|LT|GE|LE))");
    std::smatch m;
    if (!std::regex_match(name, m, form)) return "";
    return m[1].str() + "LD_" + m[3].str();
}

bool isBitOperand(const std::string& s) { return s.size() > 2 && s.front() == '_' && s.back() == '_'; }

Decoded decode(const std::string& name, bool hasArgs)
{
    Decoded d{name};
    if (!compareMacro(name).empty()) return d;
    const bool ownP = hasOwnP(name) || (name.size() > 1 && name[0] == 'D' && hasOwnP(name.substr(1)));
    if (hasArgs && !ownP && name.size() > 1 && name.back() == 'P') {
        d.pulse = true;
        d.base.pop_back();
    }
    if (d.base.size() > 1 && d.base[0] == 'D' && !hasOwnD(d.base)) {
        d.wide = true;
        d.base.erase(0, 1);
    }
    return d;
}

}  // namespace ladder
