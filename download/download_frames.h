#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorel {

// One row of the rate table: the baud rate and the two bytes the board puts
// at positions 5 and 6 of its sync reply at that rate.
struct RateRow {
    std::uint32_t baud;
    std::uint8_t replyByte5;
    std::uint8_t replyByte6;
};

// The rates tried, fastest first; `m_retryCount` indexes this table.
inline constexpr std::array<RateRow, 9> kRateTable{{
    {115200, 0x00, 0xF8},
    {57600, 0x00, 0xF0},
    {38400, 0x00, 0xE8},
    {28800, 0x00, 0xE0},
    {19200, 0x00, 0xD0},
    {14400, 0x00, 0xC1},
    {9600, 0x00, 0xA1},
    {4800, 0x00, 0x41},
    {2400, 0x01, 0x81},
}};

// Frames on the wire.
inline constexpr std::uint8_t kSyncProbe = 0x31;
inline constexpr std::size_t kSyncReplySize = 9;
inline constexpr std::array<std::uint8_t, 2> kAcceptReply{0x55, 0xAA};
inline constexpr std::array<std::uint8_t, 2> kRejectReply{0x00, 0x00};
inline constexpr std::uint8_t kReadyByte = 0xFA;
inline constexpr std::uint8_t kVerifyAck = 0xFA;
inline constexpr std::size_t kImageHeaderSize = 8;
inline constexpr std::size_t kBlockSize = 128;
inline constexpr std::size_t kVerifyReplySize = 4;  // the first reply has one more byte in front
inline constexpr std::uint32_t kImageUnit = 512;

// The header carries the size in 16 bits: larger images cannot be described.
inline constexpr std::uint32_t kMaxDownloadImageSize = 0xFFFF;

using SyncReply = std::array<std::uint8_t, kSyncReplySize>;
using ImageHeader = std::array<std::uint8_t, kImageHeaderSize>;

// 55 AA 00 FF 10 R1 R2 F4 10 for the given row.
SyncReply BuildSyncReply(const RateRow& row);

// C0 03 00 00 U SH SL K; all eight bytes add up to 0 modulo 256.
ImageHeader BuildImageHeader(std::uint32_t imageSize);

// "<baud>,n,8,2"
std::string RateSettings(std::uint32_t baud);

// Number of data blocks an image of `imageSize` bytes is sent in.
constexpr std::uint32_t BlockCount(std::uint32_t imageSize) {
    return static_cast<std::uint32_t>((imageSize + kBlockSize - 1) / kBlockSize);
}

}  // namespace vorel
