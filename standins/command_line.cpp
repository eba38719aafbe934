#include "command_line.h"

#include <cstddef>

#include "platform/console.h"
#include "text.h"

namespace standin {

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ' ';
        text += args[i];
    }
    return std::string(Trimmed(text));
}

std::string ToolArgumentText(int argc, char** argv) {
    const std::vector<std::string> all = vorel::Utf8Arguments(argc, argv);
    return JoinArguments(all.empty() ? all : std::vector<std::string>(all.begin() + 1, all.end()));
}

}  // namespace standin
