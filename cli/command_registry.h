#pragma once

#include <CLI/CLI.hpp>

#include <functional>

namespace vorel::cli {

// Sets up one subcommand: adds its options to `command` and a callback that
// stores the process exit code in `exitCode`.
using CommandSetup = std::function<void(CLI::App& command, int& exitCode)>;

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A command file defines one static RegisterCommand; `order` sets the place
// of the command in the help text.
struct RegisterCommand {
    RegisterCommand(int order, const char* name, const char* description, CommandSetup setup);
};

// Adds every registered command to `app`, in order.
void SetupCommands(CLI::App& app, int& exitCode);

}  // namespace vorel::cli
