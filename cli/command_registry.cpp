#include "command_registry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vorel::cli {
namespace {

struct Entry {
    int order;
    std::string name;
    std::string description;
    CommandSetup setup;
};

// Function-local so that registrations from other files' static
// initialisers never meet an unconstructed list.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

RegisterCommand::RegisterCommand(int order, const char* name, const char* description, CommandSetup setup) {
    Registry().push_back({order, name, description, std::move(setup)});
}

void SetupCommands(CLI::App& app, int& exitCode) {
    auto& entries = Registry();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const auto& entry : entries) {
        CLI::App* command = app.add_subcommand(entry.name, entry.description);
        entry.setup(*command, exitCode);
    }
}

}  // namespace vorel::cli
