#pragma once

#include <string>

namespace standin {

// BL51.exe: links "BASE.obj to BASE RAMSIZE(n)" (the argument text; the
// output name may be in double quotes) into the absolute file BASE for n
// bytes of internal RAM. Returns 0 when linked, 1 with warnings (file
// written), 2 on errors or too little room for the stack (nothing written).
int Link(const std::string& commandText);

}  // namespace standin
