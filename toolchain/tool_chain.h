#pragma once

// The build step: compiler, linker and HEX converter of the Keil C51 tool
// chain, run one after the other on the generated C file.

#include "process_runner.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

// Shown instead of a build when no compiler directory is set.
inline constexpr const char* kCompileYourselfMessage = "转换成功完成！请自行编译！";

// What a tool's command line carries after its path.
enum class ToolArguments {
    CFile,       // the C file's path
    LinkerLine,  // base.obj to "base" RAMSIZE(256)
    Base,        // the base path
};

// Which exit statuses let the chain go on.
enum class StatusRule {
    MustBeZero,
    AtMostOne,  // signed comparison: 1 is a warning, negative values pass too
};

struct ToolStep {
    const char* fileName;
    ToolArguments arguments;
    StatusRule goesOnWhen;
    const char* failureMessage;
};

// The three tools in the order they run.
inline constexpr std::array<ToolStep, 3> kToolSteps{{
    {"C51.exe", ToolArguments::CFile, StatusRule::MustBeZero, "编译出现错误或者是报警，请检查！"},
    {"BL51.exe", ToolArguments::LinkerLine, StatusRule::AtMostOne, "链接出错，以下操作无法正常进行！"},
    {"OH51.exe", ToolArguments::Base, StatusRule::MustBeZero, "转换没有成功！请进行检查！"},
}};

struct ToolChainResult {
    bool ok = false;          // all three tools succeeded: the download may start
    std::string message;      // the failed step's message
    std::string toolOutput;   // console output of the failed step (and why it did not run)
    std::string hexPath;      // HexPathForCFile(cFilePath)
};

// The C file's path without its extension (PathWithoutExtension).
std::string ToolChainBasePath(std::string_view cFilePath);

// The arguments `step` receives. On Windows this is the one argument text of
// the tool's command line, to be passed as it stands: each path quoted where
// Windows' rules need it to arrive as one argument, the linker's output name
// always in quotes. Elsewhere the same words as separate arguments, the
// linker's output name without its quotes.
std::vector<std::string> ToolArgumentList(const ToolStep& step, std::string_view cFilePath);

// Called before each tool starts, for progress.
using ToolStartedCallback = std::function<void(const ToolStep& step)>;

// Runs the three tools from `compilerDir` (which ends with a separator; the
// tool's file name is appended directly) on `cFilePath`, stopping at the
// first failed step. A tool that cannot be started, crashes or is stopped
// fails its step.
ToolChainResult RunToolChain(const std::string& compilerDir, const std::string& cFilePath, IProcessRunner& runner,
                             const ToolStartedCallback& onToolStarted = {});

}  // namespace vorel
