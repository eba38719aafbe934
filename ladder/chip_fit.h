// Does the laid-out program fit the chip?  The bits C code writes and the
// runtime's own must be in the bit area, the spilled bits take direct RAM,
// the words internal RAM or else the chip's on-chip external RAM.
#pragma once

#include "chip_profiles.h"
#include "device_map.h"
#include "diagnostics.h"

namespace ladder {

struct WordPlace {
    unsigned bytes = 0;     // RAM of the word devices
    bool inXdata = false;
};

// serviceRam: internal RAM the serial service takes (0 without it).
WordPlace fitChip(const ChipProfile& chip, const DeviceMap& map, unsigned serviceRam, Diagnostics& out);

}  // namespace ladder
