// The frames of the FX programming port as the PC sends and reads them:
// STX, a command, ASCII hex data, ETX and two hex digits of the sum (the low
// byte of the sum of every byte from the command through ETX). Bytes here
// are 7-bit characters; the parity bit is the link's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vorel::monitor {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEnq = 0x05;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;

// Characters around the data: STX, command, 4 address digits, 2 count
// digits, ETX, 2 sum digits for a read request; STX, ETX and the sum for
// its reply, which carries two hex digits per byte.
inline constexpr int kReadRequestChars = 11;
inline constexpr int kReadReplyFramingChars = 4;
constexpr int ReadReplyChars(int bytes) { return kReadReplyFramingChars + 2 * bytes; }

std::vector<std::uint8_t> ReadRequest(std::uint16_t address, std::uint8_t count);
std::vector<std::uint8_t> WriteRequest(std::uint16_t address, std::span<const std::uint8_t> bytes);
// Force a bit on (command 7) or off (command 8): the bit address low byte first.
std::vector<std::uint8_t> ForceRequest(std::uint16_t bitAddress, bool on);

enum class ReplyKind {
    Incomplete,  // more bytes are needed
    Ack,
    Nak,
    Data,        // a read's bytes
    Garbled,     // a wrong sum, a character that has no place there, or a frame of the wrong length
};

struct ParsedReply {
    ReplyKind kind = ReplyKind::Incomplete;
    std::vector<std::uint8_t> data;
};

// What `received` holds so far of the answer to a request that expects
// `dataBytes` bytes of data (0: an ACK). Noise before the answer's first
// byte (STX, ACK or NAK) is passed over.
ParsedReply ParseReply(std::span<const std::uint8_t> received, std::size_t dataBytes);

}  // namespace vorel::monitor
