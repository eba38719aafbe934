#pragma once

// The 12-bit device numbers of the device map and their written forms. The
// translator names devices by this table and the ladder assembler numbers
// them by it.

namespace vorel {

// The device map: the row is the last one whose first number the device
// number reaches; the printed number is the device number minus `first`.
struct DeviceRange {
    unsigned first;
    const char* underscored;
    const char* bare;
};

inline constexpr DeviceRange kDeviceMap[] = {
    {0x000, "_S%d_", "S%d"},
    {0x400, "_X%o_", "X%o"},  // octal
    {0x500, "_Y%o_", "Y%o"},  // octal
    {0x600, "_T%d_", "T%d"},
    {0x800, "_M%d_", "M%d"},
    {0xE00, "_C%d_", "C%d"},
    {0xF00, "_M8%03d_", "M8%03d"},  // the 8000 page: M8000 to M8255
};

inline constexpr unsigned kHighMBase = 0x200;  // device number 0x800 names M1536

}  // namespace vorel
