// vorel build PROGRAM [--compiler-dir DIR] [--header FILE]: convert, then
// compile, link and convert to HEX with the Keil tools.
#include "build_step.h"
#include "command_registry.h"

#include <iostream>
#include <memory>

namespace vorel::cli {
namespace {

const RegisterCommand reg{
    40, "build", "Convert a ladder program and build its HEX file with the Keil C51 tools",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<BuildStepOptions>();
        AddBuildStepOptions(cmd, *options);
        cmd.callback([options, &exitCode] {
            if (const auto hexPath = BuildHexFile(*options, exitCode)) {
                std::cout << *hexPath << '\n';
                exitCode = kExitOk;
            }
        });
    }};

}  // namespace
}  // namespace vorel::cli
