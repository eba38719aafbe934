// What every drawn layout must be, whatever the program: each instruction in
// one place, and each cell on a path from the left rail to an output.
#pragma once

#include "ladder_view/ladder_layout.h"

#include <string>

namespace vorel::ladder_view::test {

// Empty when the layout holds; otherwise what is wrong, with the rung and cell.
std::string LayoutFault(const LadderLayout& layout);

}  // namespace vorel::ladder_view::test
