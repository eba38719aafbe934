// The board map at the top of PLC_S1.H: its #define lines, name -> value.
#pragma once

#include <map>
#include <optional>
#include <string>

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
// The SFR address of port "P0" ... "P7".
std::optional<unsigned> portAddress(const std::string& port);
// "0x1F": how the pass writes addresses and masks.
std::string hex(unsigned value);

}  // namespace ladder
