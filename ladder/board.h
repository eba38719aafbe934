// The board map at the top of PLC_S1.H: its #define lines, name -> value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "chip_profiles.h"

namespace ladder {

struct Board {
    std::map<std::string, std::string> defines;
    std::string get(const std::string& key, const std::string& fallback = "") const
    {
        auto it = defines.find(key);
        return it == defines.end() ? fallback : it->second;
    }
};

Board readBoard(const std::string& header);
// The SFR address of the chip's port "P0" ... "P7" (P4 lies elsewhere on the STC89).
std::optional<unsigned> portAddress(const ChipProfile& chip, const std::string& port);
// "0x1F": how the pass writes addresses and masks.
std::string hex(unsigned value);

}  // namespace ladder
