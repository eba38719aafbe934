#include "monitor/fx_frames.h"

#include <algorithm>
#include <optional>

namespace vorel::monitor {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void PutHex(std::vector<std::uint8_t>& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

std::optional<unsigned> HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::optional<std::uint8_t> HexByte(std::uint8_t high, std::uint8_t low) {
    const auto h = HexDigit(high);
    const auto l = HexDigit(low);
    if (!h || !l) return std::nullopt;
    return static_cast<std::uint8_t>(*h << 4 | *l);
}

// STX, then the command and its data as given, ETX and the sum.
std::vector<std::uint8_t> Frame(std::vector<std::uint8_t> body) {
    body.push_back(kEtx);
    unsigned sum = 0;
    for (std::uint8_t c : body) sum += c;
    body.insert(body.begin(), kStx);
    PutHex(body, sum & 0xFF, 2);
    return body;
}

}  // namespace

std::vector<std::uint8_t> ReadRequest(std::uint16_t address, std::uint8_t count) {
    std::vector<std::uint8_t> body{'0'};
    PutHex(body, address, 4);
    PutHex(body, count, 2);
    return Frame(std::move(body));
}

std::vector<std::uint8_t> WriteRequest(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> body{'1'};
    PutHex(body, address, 4);
    PutHex(body, static_cast<unsigned>(bytes.size()), 2);
    for (std::uint8_t b : bytes) PutHex(body, b, 2);
    return Frame(std::move(body));
}

std::vector<std::uint8_t> ForceRequest(std::uint16_t bitAddress, bool on) {
    std::vector<std::uint8_t> body{static_cast<std::uint8_t>(on ? '7' : '8')};
    PutHex(body, bitAddress & 0xFF, 2);
    PutHex(body, bitAddress >> 8, 2);
    return Frame(std::move(body));
}

ParsedReply ParseReply(std::span<const std::uint8_t> received, std::size_t dataBytes) {
    const auto start = std::find_if(received.begin(), received.end(),
                                    [](std::uint8_t c) { return c == kStx || c == kAck || c == kNak; });
    if (start == received.end()) return {};
    if (*start == kNak) return {ReplyKind::Nak, {}};
    if (*start == kAck) return {dataBytes == 0 ? ReplyKind::Ack : ReplyKind::Garbled, {}};
    if (dataBytes == 0) return {ReplyKind::Garbled, {}};
    const std::span<const std::uint8_t> frame = received.subspan(static_cast<std::size_t>(start - received.begin()));
    const std::size_t etxAt = 1 + 2 * dataBytes;
    const std::size_t length = etxAt + 3;
    // A control character inside the data ends the frame early: it is wrong however it goes on.
    for (std::size_t i = 1; i < std::min(frame.size(), etxAt); ++i)
        if (!HexDigit(frame[i])) return {ReplyKind::Garbled, {}};
    if (frame.size() > etxAt && frame[etxAt] != kEtx) return {ReplyKind::Garbled, {}};
    if (frame.size() < length) return {};
    unsigned sum = 0;
    for (std::size_t i = 1; i <= etxAt; ++i) sum += frame[i];
    const auto sent = HexByte(frame[etxAt + 1], frame[etxAt + 2]);
    if (!sent || *sent != (sum & 0xFF)) return {ReplyKind::Garbled, {}};
    ParsedReply reply{ReplyKind::Data, {}};
    for (std::size_t i = 1; i < etxAt; i += 2) reply.data.push_back(*HexByte(frame[i], frame[i + 1]));
    return reply;
}

}  // namespace vorel::monitor
