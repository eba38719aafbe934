// A Vorel C file as the pass reads it: PLC_S1.H's text with its two marker
// lines, then the instruction lines the translator wrote.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "lines.h"

namespace ladder {

struct SourceText {
    bool marked = false;        // both markers, layout first: the pass applies
    bool whole = false;         // each marker line ends: the pass can go on
    size_t layoutEnd = 0;       // the newline ending the layout marker's line
    size_t programEnd = 0;      // the newline ending the program marker's line
    int layoutLine = 0;         // its line number
    std::string boardText;      // the board map: the text before the layout marker
    std::string runtimeText;    // the header up to the program marker, where the runtime's macros are
    std::vector<Line> lines;    // the instruction lines after the program marker
};

// Lines that are no instruction (and words the converter could not
// translate) are reported and left out.
SourceText readSource(const std::string& text, Diagnostics& out);

}  // namespace ladder
