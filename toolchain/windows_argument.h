#pragma once

// Quoting for Windows command lines, which reach a program as one text that
// the program splits itself. Standard library only: the stand-in tools use it
// to start SDCC, the tool chain to start the tools.

#include <string>
#include <string_view>

namespace vorel {

// `argument` as it must stand in a Windows command line for the program's own
// splitting (CommandLineToArgvW, the C runtime) to give it back unchanged: as
// it is when nothing in it needs quoting and `alwaysQuoted` is false,
// otherwise in double quotes, with the backslashes before a quote character
// (an inner one or the closing one) doubled and an inner quote escaped.
std::string QuoteWindowsArgument(std::string_view argument, bool alwaysQuoted = false);

}  // namespace vorel
