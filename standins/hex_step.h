#pragma once

#include <string>

namespace standin {

// OH51.exe: converts the absolute file `base` (the argument text) into
// base + ".HEX" for the board's loader. Returns 0 when written, 2 otherwise.
int ConvertToHex(const std::string& base);

}  // namespace standin
