#include "command_line.h"

#include <cstddef>

#include "text.h"
#include "toolchain/windows_argument.h"

namespace standin {

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ' ';
        text += args[i];
    }
    return std::string(Trimmed(text));
}

std::string WindowsCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Appended piece by piece: `" " + string` makes GCC 12 at -O3 warn
        // (-Wrestrict) of an overlap that cannot happen.
        if (i) line += ' ';
        line += vorel::QuoteWindowsArgument(args[i]);
    }
    return line;
}

}  // namespace standin
