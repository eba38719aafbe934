#include "chip_profiles.h"

#include <regex>

namespace ladder {

namespace {

// The four ports of every 8051, and the extra ports of the STC chips. P4 is
// at 0xE8 on the STC89 (four pins) but at 0xC0 on the later STC chips,
// where 0xE8 is P6.
const std::vector<ChipPort> kClassicPorts = {{"P0", 0x80, 0xFF}, {"P1", 0x90, 0xFF}, {"P2", 0xA0, 0xFF}, {"P3", 0xB0, 0xFF}};

std::vector<ChipPort> withPorts(std::vector<ChipPort> extra)
{
    std::vector<ChipPort> ports = kClassicPorts;
    ports.insert(ports.end(), extra.begin(), extra.end());
    return ports;
}

}  // namespace

const std::vector<ChipProfile>& chipProfiles()
{
    static const std::vector<ChipProfile> table = {
        {"GENERIC_8051", 4096, 128, 0, 12, false, false, kClassicPorts},
        {"GENERIC_8052", 8192, 256, 0, 12, false, true, kClassicPorts},
        {"GENERIC_8052_64K", 65536, 256, 0, 12, false, true, kClassicPorts},  // an 8052 with 64 KB of program memory
        {"STC89C52RC", 8192, 256, 256, 12, false, true, withPorts({{"P4", 0xE8, 0x0F}})},
        {"STC12C5A60S2", 61440, 256, 1024, 1, false, false, withPorts({{"P4", 0xC0, 0xFF}, {"P5", 0xC8, 0x0F}})},
        {"STC15W4K56S4", 57344, 256, 3840, 1, false, false,
         withPorts({{"P4", 0xC0, 0xFF}, {"P5", 0xC8, 0xFF}, {"P6", 0xE8, 0xFF}, {"P7", 0xF8, 0xFF}})},
        {"STC8H8K64U", 65024, 256, 8192, 1, true, false,
         withPorts({{"P4", 0xC0, 0xFF}, {"P5", 0xC8, 0xFF}, {"P6", 0xE8, 0xFF}, {"P7", 0xF8, 0xFF}})},
    };
    return table;
}

const ChipPort* findPort(const ChipProfile& chip, const std::string& name)
{
    for (const ChipPort& port : chip.ports)
        if (name == port.name) return &port;
    return nullptr;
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
