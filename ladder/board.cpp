#include "board.h"

#include <regex>
#include <sstream>

namespace ladder {

namespace {
constexpr size_t kLongestLine = 400;
}

Board readBoard(const std::string& header)
{
    static const std::regex define(R"(^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+([^ \t\r\n/]+))");
    Board board;
    std::istringstream in(header);
    std::string row;
    std::smatch m;
    while (std::getline(in, row))
        if (row.size() <= kLongestLine && std::regex_search(row, m, define)) board.defines[m[1]] = m[2];
    return board;
}

std::optional<unsigned> portAddress(const ChipProfile& chip, const std::string& port)
{
    if (const ChipPort* p = findPort(chip, port)) return p->address;
    return std::nullopt;
}

std::string hex(unsigned v)
{
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

}  // namespace ladder
