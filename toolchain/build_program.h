#pragma once

// The whole road from a ladder program to a HEX file: convert the program to
// C, then, with a compiler directory, run the tool chain on the C file.
// Shared by the dialog's convert command (which runs it on a thread of its
// own, hence the callback from that thread) and the command-line tool.

#include "tool_chain.h"

#include <string>

namespace vorel {

struct BuildRequest {
    std::string programPath;  // the ladder program (.pmw)
    std::string headerPath;   // empty: "PLC_S1.H" in the program's folder
    std::string compilerDir;  // empty: stop after the C file
};

struct BuildOutcome {
    bool converted = false;  // the C file was written
    bool hexBuilt = false;   // all tools succeeded: the download may start
    // What to tell the user when !hexBuilt: the conversion's or the failed
    // tool's message, or kCompileYourselfMessage without a compiler directory.
    std::string message;
    std::string warning;     // the conversion's warning (an instruction cut off)
    std::string toolOutput;  // console output of the failed tool
    std::string startFailure;  // why the failed tool could not be started at all; empty when it ran
    std::string cFilePath;   // set even when a later step fails
    std::string hexPath;     // where the HEX file is when hexBuilt
};

// `onToolStarted` is called on the caller's thread before each tool starts.
BuildOutcome ConvertAndBuild(const BuildRequest& request, IProcessRunner& runner,
                             const ToolStartedCallback& onToolStarted = {});

}  // namespace vorel
