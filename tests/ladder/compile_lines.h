// Runs the ladder pass on instruction lines behind the repository's
// PLC_S1.H, as C51.exe runs it on the C file the translator writes.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ladder/pass.h"

namespace ladder_test {

// lines: as the translator writes them, "_LD(_X0_)"; board: board map
// lines to change, name -> value.
inline ladder::PassResult compileLines(const std::vector<std::string>& lines,
                                       const std::map<std::string, std::string>& board = {})
{
    std::ifstream in(VOREL_RUNTIME_DIR "/PLC_S1.H", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string header = text.str();
    for (const auto& [name, value] : board)
        header = std::regex_replace(header, std::regex("#define " + name + " +\\w+"), "#define " + name + " " + value,
                                    std::regex_constants::format_first_only);
    std::string program;
    for (const std::string& line : lines) program += "\t\t" + line + "\r\n";
    return ladder::runPass(header + program + "\t\t_END\r\n}\r\n", "prog.C", VOREL_RUNTIME_DIR);
}

// The rung code of plc_program without the comment lines that name each instruction.
inline std::string rungCode(const ladder::PassResult& result)
{
    const size_t from = result.source.find("void plc_program(void)");
    std::istringstream in(result.source.substr(from == std::string::npos ? result.source.size() : from));
    std::string line, code;
    while (std::getline(in, line))
        if (line.rfind(";", 0) != 0) code += line + "\n";
    return code;
}

// The line of plc_l<number>, the C function of an applied instruction.
inline std::string functionOf(const ladder::PassResult& result, int number)
{
    const std::string head = " plc_l" + std::to_string(number) + "(void) __reentrant { ";
    const size_t at = result.source.find(head);
    if (at == std::string::npos) return "";
    const size_t end = result.source.find(" }\n", at);
    return result.source.substr(at + head.size(), end - at - head.size());
}

// The number the pass gives the k-th instruction line (from 0): the lines
// follow the header's last line.
inline int lineNumber(size_t k)
{
    std::ifstream in(VOREL_RUNTIME_DIR "/PLC_S1.H", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    return static_cast<int>(std::count(header.begin(), header.end(), '\n')) + 1 + static_cast<int>(k);
}

}  // namespace ladder_test
