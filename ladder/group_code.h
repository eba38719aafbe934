// Digit groups and runs of bits as values: a get and a put function per
// group, built bit by bit, and the tables of groups of the longer runs.
#pragma once

#include <set>
#include <string>

#include "device_map.h"

namespace ladder {

// The functions of the groups in `called` (those a line's C function names)
// and of every group in a run's table.
std::string groupCode(const DeviceMap& map, const std::set<size_t>& called);

}  // namespace ladder
