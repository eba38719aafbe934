// What the pass needs to know of the FX instruction names, read from the
// translator's table of applied instructions (translator/applied_table.h),
// the one list of them.  Standard library only.
#pragma once

#include <string>

namespace ladder {

// Names in the table that begin with D of their own (DEC, DIV, DECO ...):
// for any other name a leading D marks the 32-bit form.
bool hasOwnD(const std::string& name);
// Names in the table that end in P of their own (CMP, ZCP, RAMP ...): the
// pulse form adds another.
bool hasOwnP(const std::string& name);
// The operand count of an applied instruction's row; -1 when no row has the name.
int appliedOperandCount(const std::string& name);

}  // namespace ladder
