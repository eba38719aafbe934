#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace standin {

// Bytes by address.
using HexMemory = std::map<std::uint32_t, std::uint8_t>;

struct HexReadResult {
    HexMemory memory;
    std::string error;  // "line N: what is wrong"; empty when the text was read
};

// Reads Intel HEX text: data, end-of-file and extended linear address
// records; start address records are skipped, anything else is refused.
HexReadResult ReadIntelHex(std::string_view text);

// Intel HEX text for the board's loader, which takes at most 123 data bytes
// a record: records of at most 16 bytes in rising address order, a new one
// at every gap, CR LF line ends, ending with ":00000001FF".
std::string HexRecords(const HexMemory& memory);

}  // namespace standin
