#include "command_line.h"

#include <cstddef>

#include "text.h"
#include "toolchain/windows_argument.h"

namespace standin {

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i ? " " : "") + args[i];
    }
    return std::string(Trimmed(text));
}

std::string WindowsCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        line += (i ? " " : "") + vorel::QuoteWindowsArgument(args[i]);
    }
    return line;
}

}  // namespace standin
