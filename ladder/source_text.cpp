#include "source_text.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace ladder {
namespace {

const char* const kLayoutMarker = "/* ---- program layout ---- */";
const char* const kProgramMarker = "/* ---- ladder program ---- */";
// The translator's lines are short; a long one is not its (and the regular
// expressions below would recurse over all of it).
constexpr size_t kLongestLine = 400;

int lineOf(const std::string& text, size_t at) { return static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1; }

// One line: a label "_P3:" or a call "_MOV(1,_D0)", else why not.
bool readLine(Line& line, std::string& problem)
{
    static const std::regex label(R"(_([PI])([0-9]{1,4}):)");
    static const std::regex call(R"(_(\w+)\s*(?:\((.*)\))?)");
    std::smatch m;
    if (line.text.find("__ERROR") != std::string::npos)
        problem = "the converter could not translate this ladder word: " + line.text.substr(0, 80);
    else if (line.text.size() > kLongestLine)
        problem = "not a ladder instruction line: " + line.text.substr(0, 80) + " ...";
    else if (std::regex_match(line.text, m, label))
        line.name = m[1], line.args = {m[2]};
    else if (std::regex_match(line.text, m, call))
        line.name = m[1], line.args = m[2].matched ? splitArgs(m[2]) : std::vector<std::string>{};
    else
        problem = "not a ladder instruction line: " + line.text;
    return problem.empty();
}

std::vector<Line> readLines(const std::string& text, int number, Diagnostics& out)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        Line line;
        line.number = ++number;
        line.text = trim(row);
        if (line.text.empty() || line.text == "}" || line.text == ")") continue;
        std::string problem;
        if (readLine(line, problem)) lines.push_back(line);
        else out.at(line.number, problem);
    }
    return lines;
}

}  // namespace

SourceText readSource(const std::string& text, Diagnostics& out)
{
    SourceText source;
    const size_t layout = text.find(kLayoutMarker);
    const size_t program = text.find(kProgramMarker);
    if (layout == std::string::npos || program == std::string::npos || program < layout) return source;
    source.marked = true;
    source.layoutEnd = text.find('\n', layout);
    source.programEnd = text.find('\n', program);
    if (source.layoutEnd == std::string::npos || source.programEnd == std::string::npos) return source;
    source.whole = true;
    source.runtimeText = text.substr(0, source.programEnd + 1);
    source.boardText = text.substr(0, layout);
    source.layoutLine = lineOf(text, source.layoutEnd);
    source.lines = readLines(text.substr(source.programEnd + 1), lineOf(text, source.programEnd), out);
    return source;
}

}  // namespace ladder
