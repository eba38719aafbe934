// M8049 on: at the end of each scan M8048 says whether an annunciator
// S900-S999 is on and D8049 holds the lowest one on (0: none).
#pragma once

#include <string>

#include "device_map.h"

namespace ladder {

bool watchesAnnunciators(const DeviceUse& use);
// plc_annunciators(), called at the end of the scan.
std::string annunciatorWatch(const DeviceMap& map);

}  // namespace ladder
