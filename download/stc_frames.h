#pragma once

// Frames of the STC chips' ROM bootloader (serial ISP), shared by the PC side
// and the simulated chip: the packet framing, the chips known by their magic
// and the constants of each family.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::stc {

using Bytes = std::vector<std::uint8_t>;

// 46 B9 DIR LEN(2) PAYLOAD SUM(1 or 2) 16; LEN counts from DIR to the end mark.
inline constexpr std::uint8_t kFrameStart0 = 0x46;
inline constexpr std::uint8_t kFrameStart1 = 0xB9;
inline constexpr std::uint8_t kFrameEnd = 0x16;
inline constexpr std::uint8_t kToChip = 0x6A;
inline constexpr std::uint8_t kFromChip = 0x68;
// The PC's pulses: sync while the chip powers on, clock pulses while it measures.
inline constexpr std::uint8_t kSyncPulse = 0x7F;
inline constexpr std::uint8_t kTrimPulse = 0xFE;
// Every chip answers the first sync at this rate.
inline constexpr std::uint32_t kHandshakeBaud = 2400;
inline constexpr std::size_t kMaxPayload = 0x200;

enum class Family { Stc89, Stc12, Stc15, Stc8 };

// What a family's bootloader expects of the line and of the image.
struct FamilyTraits {
    Family family;
    bool evenParity;         // 8E1 after the status packet (STC89: 8N1)
    int checksumBytes;       // 1: 8-bit sum (STC89), 2: 16-bit big-endian sum
    std::uint8_t statusType; // first payload byte of the status packet
    std::size_t blockSize;   // bytes of one write frame
    std::size_t eraseUnit;   // the image is padded with FF to a multiple of this
    std::size_t statusSize;  // fewest payload bytes of a status packet the frames read from
};

const FamilyTraits& TraitsOf(Family family);

struct ChipModel {
    const char* name;
    std::uint16_t magic;
    Family family;
    std::uint32_t flashBytes;
};

// The chips this tool can program, from the magic of their status packet.
std::span<const ChipModel> ChipModels();
const ChipModel* FindChipByMagic(std::uint16_t magic);
const ChipModel* FindChipByName(std::string_view name);

// A whole frame of `payload`, in direction `dir`.
Bytes BuildFrame(std::uint8_t dir, int checksumBytes, std::span<const std::uint8_t> payload);

enum class ScanResult {
    Incomplete,   // a frame may still be arriving
    Frame,        // `payload` holds a checked frame; `consumed` bytes are used
    BadChecksum,  // a whole frame arrived, but its sum is wrong
    BadFrame,     // a frame start whose length or end mark cannot be right
};

struct Scan {
    ScanResult result = ScanResult::Incomplete;
    // Bytes of the buffer that are done with: up to the end of the frame, or
    // (BadFrame) up to just past the false start.
    std::size_t consumed = 0;
    int checksumBytes = 0;     // the sum width that checked (status packet)
    Bytes payload;
};

// Looks for one frame in direction `dir`; bytes before its start are skipped.
// `checksumBytes` 0 accepts either width (the status packet, before the
// family is known). `allowBareStart` also takes a frame that begins at the
// direction byte: an STC89 sends its status packet without the start bytes.
Scan ScanFrame(std::span<const std::uint8_t> buffer, std::uint8_t dir, int checksumBytes,
               bool allowBareStart = false);

// What the status packet says of the chip.
struct StatusInfo {
    const ChipModel* chip = nullptr;  // nullptr: a magic no table row has
    std::uint16_t magic = 0;
    std::string version;              // "6.6C"
    std::optional<double> clockHz;    // measured (STC89/12) or set (STC15/8)
    bool sixClock = false;            // STC89 in 6T mode
};

// Byte positions shared by every family's status packet.
inline constexpr std::size_t kStatusVersionAt = 17;
inline constexpr std::size_t kStatusMagicAt = 20;
inline constexpr std::size_t kStatusMinSize = 22;
// STC89/12: eight 16-bit counts of the sync pulses after the type byte.
inline constexpr std::size_t kSyncCountAt = 1;
inline constexpr std::size_t kSyncCountCount = 8;

std::optional<StatusInfo> ParseStatus(std::span<const std::uint8_t> payload, std::uint32_t handshakeBaud);

// "11.06 MHz"
std::string FormatMHz(double hz);

std::uint8_t Sum8(std::span<const std::uint8_t> bytes);

}  // namespace vorel::stc
