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

}  // namespace ladder
