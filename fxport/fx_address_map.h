// The address map of the FX programming port's read/write ("0"/"1") and
// force ("7"/"8") commands, as an FX1N lays it out: one row per area, so a
// reader can hold it against the controller's documentation.  Bits lie 8 to
// a byte, lowest number in bit 0; words 2 bytes, low byte first; the values
// of C200-C255 4 bytes.  X and Y are numbered in octal (X17 is the 16th).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::fxport {

struct Area {
    char letter;             // S X Y T M C D
    bool value;              // T and C: the current value, not the contact
    int first;               // device numbers of the area, first..last
    int last;
    int bytesEach;           // 0: a bit; 2: a word; 4: a 32-bit counter value
    std::uint16_t byteBase;  // "0"/"1" address of the first device
    int bitBase;             // "7"/"8" address of the first bit; -1: words
};

inline constexpr Area kAreas[] = {
    // letter value first  last  bytes byte    bit
    {'S', false, 0, 999, 0, 0x0000, 0x0000},
    {'X', false, 0, 0377, 0, 0x0080, 0x0400},
    {'Y', false, 0, 0377, 0, 0x00A0, 0x0500},
    {'T', false, 0, 255, 0, 0x00C0, 0x0600},
    {'M', false, 0, 1535, 0, 0x0100, 0x0800},
    {'C', false, 0, 255, 0, 0x01C0, 0x0E00},
    {'M', false, 8000, 8255, 0, 0x01E0, 0x0F00},
    {'T', true, 0, 255, 2, 0x0800, -1},
    {'C', true, 0, 199, 2, 0x0A00, -1},
    {'C', true, 200, 255, 4, 0x0C00, -1},
    {'D', false, 8000, 8255, 2, 0x0E00, -1},
    {'D', false, 0, 7999, 2, 0x1000, -1},
};

// The extended commands' space (E00/E10 read and write, E7/E8 force), as
// FX-compatible controllers lay it out, as far as it reaches the FX1N's
// devices: bit bytes from 0x0000, D from 0x4000, D8000 at 0x0E00 as above.
// The values of T and C have no address here that could be confirmed.
inline constexpr Area kExtendedAreas[] = {
    // letter value first  last  bytes byte    bit
    {'M', false, 0, 1535, 0, 0x0000, 0x0000},
    {'Y', false, 0, 0377, 0, 0x0180, 0x0C00},
    {'M', false, 8000, 8255, 0, 0x01C0, 0x0E00},
    {'C', false, 0, 255, 0, 0x01E0, 0x0F00},
    {'T', false, 0, 255, 0, 0x0200, 0x1000},
    {'X', false, 0, 0377, 0, 0x0240, 0x1200},
    {'S', false, 0, 999, 0, 0x0280, 0x1400},
    {'D', false, 8000, 8255, 2, 0x0E00, -1},
    {'D', false, 0, 7999, 2, 0x4000, -1},
};

// A stretch of the extended space and where it lies in the 0/1 commands'
// space; force addresses move with their bytes (8 to a byte in both).
struct ExtendedMove {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t to;
};
std::vector<ExtendedMove> ExtendedMoves();

// Bits lie below this byte address, words from it; every bit area's force
// address is its byte address times 8, so a byte of bits and its eight
// force addresses name the same devices.
inline constexpr std::uint16_t kWordBytesFrom = 0x0800;

// What an FX1N answers when a tool identifies it: D8001 (26: an FX1N,
// version 2.10) and D8002 (8K steps of program memory).
inline constexpr int kFx1nModel = 26210;
inline constexpr int kFx1nCapacity = 8;

// The byte address ranges of the map, first and last, neighbouring areas
// joined: a read or write of several bytes lies inside one of them.
struct ByteRange {
    std::uint16_t first;
    std::uint16_t last;
};
std::vector<ByteRange> ByteRanges();

// One device: its letter, its number (X and Y: the octal name's value, so
// X17 is 15) and, for T and C, whether the value or the contact is meant.
struct Device {
    char letter = 0;
    int number = 0;
    bool value = false;
    friend bool operator==(const Device&, const Device&) = default;
};

// "X17", "M8000", "D100"; a T or C name means its contact unless `value`.
// Empty for a name outside the map (X18, M1536, D8256, ...).
std::optional<Device> ParseDevice(std::string_view name, bool value = false);
std::string DeviceName(const Device& device);

const Area* AreaOf(const Device& device);
// The byte holding the device (a bit: the byte of its eight), or empty.
std::optional<std::uint16_t> ByteAddress(const Device& device);
// The force address of a bit device; empty for words.
std::optional<std::uint16_t> BitAddress(const Device& device);

// The area a byte address falls in and the first device whose bytes hold it.
struct Located {
    const Area* area = nullptr;
    int number = 0;      // the first device in that byte (bits) or the device the byte belongs to
    int byteInDevice = 0;
};
std::optional<Located> LocateByte(std::uint16_t address);
std::optional<Device> LocateBit(std::uint16_t address);

}  // namespace vorel::fxport
