// The scan's input and output images: used inputs X copied from their pins
// at the start of the scan, used outputs Y written to theirs at its end, by
// the board map's ports and inversions.
#pragma once

#include <string>

#include "board.h"
#include "device_map.h"
#include "diagnostics.h"

namespace ladder {

// plc_read_inputs and plc_write_outputs; errors name a board map line that is no port or byte.
std::string ioCode(const Board& board, const ChipProfile& chip, const DeviceMap& map, Diagnostics& out);

}  // namespace ladder
