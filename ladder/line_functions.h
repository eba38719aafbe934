// The C function of a line the bit logic cannot do alone (applied
// instructions, timers, counters, compare contacts ...): planned while the
// program is collected, by the instruction's kind; written once the devices
// are laid out.  Standard library only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device_map.h"
#include "instruction.h"
#include "operand_forms.h"
#include "program_shape.h"
#include "runtime_catalog.h"

namespace ladder {

struct FunctionPlan {
    struct Piece {
        std::string text;
        std::optional<OperandForm> form;   // written after the text
    };
    std::vector<Piece> body;
    // Bodies that name the used bits of a range: known only once all are.
    enum class Clears { None, Range, Annunciators } clears = Clears::None;
    Device from, to;                       // Range: ZRST's devices
    bool bitsOnly = false;                 // Range: of bit devices (no words to clear)
};

struct Collection {
    DeviceUse& use;
    RuntimeUse& runtime;
    const ProgramShape& shape;
};

// The runtime's macro for an applied line or compare contact: MOV, DADD, LD_EQ ...
std::string macroOf(const Instruction& in);
FunctionPlan planFunction(const Instruction& in, Owner owner, Collection& with);
// "#line N" and the function plc_l<N>.
std::string writeFunction(const Instruction& in, const FunctionPlan& plan, const DeviceMap& map);

}  // namespace ladder
