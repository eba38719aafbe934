#pragma once

#include <string>
#include <vector>

namespace standin {

// The tools' argument text: the arguments joined with single spaces and
// trimmed. Callers pass a path with spaces either as one argument or split
// on its spaces; both give the same text.
std::string JoinArguments(const std::vector<std::string>& args);

// A Windows command line: every argument quoted where Windows' splitting
// needs it (vorel::QuoteWindowsArgument) and separated by a space.
std::string WindowsCommandLine(const std::vector<std::string>& args);

}  // namespace standin
