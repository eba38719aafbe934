// The source pass of C51.exe: turns the ladder lines of a Vorel C file into
// code for SDCC (see runtime/README.md).  Standard library only.
#pragma once

#include <string>
#include <vector>

#include "chip_profiles.h"

namespace ladder {

struct PassResult {
    bool applied = false;              // false: the file has no markers, compile it as it is
    std::string source;                // the C text for SDCC
    std::vector<std::string> errors;   // "FILE:LINE: error: ..." lines; non-empty means failure
    ChipProfile chip{};
    unsigned wordBytes = 0;            // RAM of the word devices
    bool wordsInXdata = false;
};

// shownName is the file name used in messages; runtimeDir, when given, is
// the folder holding fx/, the runtime's groups of applied instructions.
PassResult runPass(const std::string& text, const std::string& shownName, const std::string& runtimeDir = "");

}  // namespace ladder
