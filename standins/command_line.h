#pragma once

#include <string>
#include <vector>

namespace standin {

// The tools' argument text: the arguments joined with single spaces and
// trimmed. Callers pass a path with spaces either as one argument or split
// on its spaces; both give the same text.
std::string JoinArguments(const std::vector<std::string>& args);

// The argument text of the running tool: its arguments after its own name,
// as UTF-8 (on Windows taken from the Unicode command line, whatever the code
// page), joined as JoinArguments joins them.
std::string ToolArgumentText(int argc, char** argv);

}  // namespace standin
