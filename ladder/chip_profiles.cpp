#include "chip_profiles.h"

#include <regex>

namespace ladder {

const std::vector<ChipProfile>& chipProfiles()
{
    static const std::vector<ChipProfile> table = {
        {"GENERIC_8051", 4096, 128, 0, 12, false, false},
        {"GENERIC_8052", 8192, 256, 0, 12, false, true},
        {"GENERIC_8052_64K", 65536, 256, 0, 12, false, true},  // an 8052 with 64 KB of program memory
        {"STC89C52RC", 8192, 256, 256, 12, false, true},
        {"STC12C5A60S2", 61440, 256, 1024, 1, false, false},
        {"STC15W4K56S4", 57344, 256, 3840, 1, false, false},
        {"STC8H8K64U", 65024, 256, 8192, 1, true, false},
    };
    return table;
}

const ChipProfile* findChip(const std::string& name)
{
    for (const ChipProfile& chip : chipProfiles())
        if (name == chip.name) return &chip;
    return nullptr;
}

std::string chipSymbol(const ChipProfile& chip)
{
    return "plc_chip__" + std::string(chip.name) + "__" + std::to_string(chip.flashBytes) + "_" +
           std::to_string(chip.internalRam) + "_" + std::to_string(chip.externalRam);
}

const ChipProfile* chipInObject(const std::string& objectText)
{
    static const std::regex symbol(R"(\nS plc_chip__(\w+?)__\d+_\d+_\d+ Def)");
    std::smatch m;
    return std::regex_search(objectText, m, symbol) ? findChip(m[1]) : nullptr;
}

}  // namespace ladder
