#pragma once

#include <string>

namespace standin {

// C51.exe: compiles the C file `source` (the argument text) into an object
// file beside it, the source's path with ".obj" for its extension.
// Returns 0 when compiled cleanly, 1 with warnings (object written), 2 on
// errors (no object written).
int CompileC(const std::string& source);

}  // namespace standin
