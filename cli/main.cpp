#include "command_registry.h"
#include "platform/console.h"
#include "vorel_version.h"

#include <vector>

int main(int argc, char** argv) {
    const vorel::Utf8Console console;

    CLI::App app{"Vorel: ladder programs to C, built and downloaded to an 8051 PLC board", "vorel"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "vorel " VOREL_VERSION);
    int exitCode = vorel::cli::kExitOk;
    vorel::cli::SetupCommands(app, exitCode);
    // Paths are UTF-8 inside the program, whatever the system's code page.
    std::vector<std::string> arguments = vorel::Utf8Arguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& argument : arguments) utf8Argv.push_back(argument.data());
    try {
        app.parse(static_cast<int>(utf8Argv.size()), utf8Argv.data());
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? vorel::cli::kExitOk : vorel::cli::kExitUsage;
    }
    return exitCode;
}
