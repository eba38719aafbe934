// Where power flows in a rung, from the left rail through the closed
// contacts, as the live diagram shows it.
#pragma once

#include "ladder_view/ladder_layout.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vorel::ladder_view {

// Whether the contact of an instruction is closed now: LD X0 while X0 is on,
// LDI X0 while it is off. Not asked of INV, which closes when no power reaches it.
using ContactClosed = std::function<bool(int instruction)>;

// Per cell (Rung::Index): 1 where power flows: a wire fed by the rail, a
// closed contact fed by the rail, an output the rung drives.
std::vector<std::uint8_t> PowerFlow(const LadderLayout& layout, const Rung& rung, const ContactClosed& closed);

}  // namespace vorel::ladder_view
