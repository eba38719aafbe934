#include "platform/windows_argument.h"

#include <cstddef>

namespace vorel {

std::string QuoteWindowsArgument(std::string_view argument, bool alwaysQuoted) {
    if (!alwaysQuoted && !argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote character: 2n+1 of them give
        // n backslashes and a literal quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');  // before the closing quote
    quoted += '"';
    return quoted;
}

std::string WindowsCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Appended piece by piece: `" " + string` makes GCC 12 at -O3 warn
        // (-Wrestrict) of an overlap that cannot happen.
        if (i) line += ' ';
        line += QuoteWindowsArgument(args[i]);
    }
    return line;
}

}  // namespace vorel
