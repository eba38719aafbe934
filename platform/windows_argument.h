#pragma once

// Quoting for Windows command lines, which reach a program as one text that
// the program splits itself. Standard library only: the tool chain builds the
// tools' command lines with it on every system, so they are tested anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace vorel {

// `argument` as it must stand in a Windows command line for the program's own
// splitting (CommandLineToArgvW, the C runtime) to give it back unchanged: as
// it is when nothing in it needs quoting and `alwaysQuoted` is false,
// otherwise in double quotes, with the backslashes before a quote character
// (an inner one or the closing one) doubled and an inner quote escaped.
std::string QuoteWindowsArgument(std::string_view argument, bool alwaysQuoted = false);

// A Windows command line: every argument quoted where Windows' splitting
// needs it (QuoteWindowsArgument) and separated by a space.
std::string WindowsCommandLine(const std::vector<std::string>& args);

}  // namespace vorel
