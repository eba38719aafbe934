// The chips a board map can name (PLC_CHIP): what a program may use of each.
#pragma once

#include <string>
#include <vector>

namespace ladder {

// A port of the chip: its name, its SFR address and the pins it has (bit n set: Pn.n exists).
struct ChipPort {
    const char* name;
    unsigned address;
    unsigned pins;
};

struct ChipProfile {
    const char* name;
    unsigned flashBytes;
    unsigned internalRam;   // bytes of internal RAM (data + idata)
    unsigned externalRam;   // bytes of on-chip external RAM (xdata)
    unsigned cycleClocks;   // 12 for a classic 8051, 1 for a 1T core
    bool portsStartInput;   // ports come out of reset as high-impedance inputs (PxM0/PxM1)
    bool timer2;            // the 8052's timer 2 (T2CON at 0xC8), free for PWM, PLSY or SPD
    std::vector<ChipPort> ports;  // in the chip's largest package
};

// The chip's port of that name ("P4"), or nullptr.
const ChipPort* findPort(const ChipProfile& chip, const std::string& name);

const std::vector<ChipProfile>& chipProfiles();
// The profile of that name, or nullptr.
const ChipProfile* findChip(const std::string& name);
// The chip travels from the compile to the link as a symbol of the object
// file: "plc_chip__NAME__FLASH_IRAM_XRAM".
std::string chipSymbol(const ChipProfile& chip);
// The chip named by such a symbol in an object file's text, or nullptr.
const ChipProfile* chipInObject(const std::string& objectText);

}  // namespace ladder
