// Digit groups and runs of bits as values: a get and a put function per
// group, built bit by bit, and the tables of groups of the longer runs.
#pragma once

#include <string>

#include "device_map.h"

namespace ladder {

std::string groupCode(const DeviceMap& map);

}  // namespace ladder
