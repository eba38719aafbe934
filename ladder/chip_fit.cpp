#include "chip_fit.h"

#include <sstream>

namespace ladder {
namespace {
// Internal RAM the runtime itself takes besides the devices: register bank,
// its variables, and the stack its deepest call needs (DMUL under the tick).
constexpr unsigned kRuntimeRam = 8 + 24 + 56;
}  // namespace

WordPlace fitChip(const ChipProfile& chip, const DeviceMap& map, unsigned serviceRam, Diagnostics& out)
{
    const int spilled = map.bits.spilledBytes();
    if (spilled > static_cast<int>(kSpillBytes))
        out.general("the program uses " + std::to_string(kBitBudget + 8 * spilled) + " bits; the " + chip.name +
                    " holds " + std::to_string(kBitBudget) + " in bit-addressable RAM and " +
                    std::to_string(8 * kSpillBytes) + " more in direct RAM");
    if (map.bits.fixedBits() > kBitBudget)
        out.general("the program needs " + std::to_string(map.bits.fixedBits()) +
                    " bits in bit-addressable RAM (timer and counter contacts, special relays); the " + chip.name +
                    " has room for " + std::to_string(kBitBudget));
    WordPlace place;
    place.bytes = 2u * static_cast<unsigned>(map.words.count());
    const unsigned reserved = kRuntimeRam + 16 + static_cast<unsigned>(spilled) + serviceRam;
    const unsigned inside = chip.internalRam > reserved ? chip.internalRam - reserved : 0;
    if (place.bytes <= inside) return place;
    if (place.bytes <= chip.externalRam) {
        place.inXdata = true;
        return place;
    }
    std::ostringstream s;
    s << "the program's word devices need " << place.bytes << " bytes of RAM; the " << chip.name << " has " << inside
      << " bytes of internal RAM left for them";
    if (chip.externalRam) s << " and " << chip.externalRam << " bytes of external RAM";
    if (serviceRam) s << " (the serial service takes " << serviceRam << "; PLC_SERIAL NONE frees them)";
    out.general(s.str());
    return place;
}

}  // namespace ladder
