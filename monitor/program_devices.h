// The devices an instruction names, read from its C text as `vorel list`
// prints it: "_X0_" (a contact or coil), "_T0"/"_C0" (the timer or counter
// itself), "_D5" (a register) and "_K2X0" (eight bits from X0).
#pragma once

#include "fxport/fx_address_map.h"

#include <string_view>
#include <vector>

namespace vorel::monitor {

// The devices of `text` in the order they first appear. A timer or counter
// comes once, as its contact (value false): the monitor shows its value
// beside it. Names outside the FX map (V, Z, or past an area's end) are left out.
std::vector<fxport::Device> DevicesInText(std::string_view text);

// What a monitored device has: a bit (contact, coil, relay), a word value
// (T, C, D), or both (T, C).
bool HasBit(const fxport::Device& device);
bool HasWord(const fxport::Device& device);
// The device whose bytes hold the value: T and C values, D itself.
fxport::Device WordOf(const fxport::Device& device);

}  // namespace vorel::monitor
