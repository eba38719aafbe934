#include "intel_hex.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "text.h"

namespace standin {

namespace {

constexpr std::size_t kRecordBytes = 16;

enum RecordType : std::uint8_t { kData = 0, kEnd = 1, kStartSegment = 3, kExtendedLinear = 4, kStartLinear = 5 };

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::vector<std::uint8_t>> Bytes(std::string_view hex) {
    if (hex.size() % 2) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

// The record's bytes after the ':' (count, address, type, data, checksum), or why it is not one.
std::string ParseRecord(std::string_view line, std::vector<std::uint8_t>& raw) {
    if (line.front() != ':') {
        return "no ':'";
    }
    const auto bytes = Bytes(line.substr(1));
    if (!bytes) {
        return "not hexadecimal";
    }
    unsigned sum = 0;
    for (std::uint8_t b : *bytes) {
        sum += b;
    }
    if (bytes->size() < 5 || bytes->size() != (*bytes)[0] + 5u || (sum & 0xFF)) {
        return "bad length or checksum";
    }
    raw = *bytes;
    return {};
}

// Puts one record's bytes into `memory`; returns why the record is refused, or nothing.
std::string ApplyRecord(const std::vector<std::uint8_t>& raw, std::uint32_t& upper, HexMemory& memory) {
    switch (raw[3]) {
        case kData:
            for (std::uint32_t i = 0; i < raw[0]; ++i) {
                memory[upper + (raw[1] << 8 | raw[2]) + i] = raw[4 + i];
            }
            return {};
        case kExtendedLinear:
            if (raw[0] != 2) {
                return "extended address record without 2 data bytes";
            }
            upper = static_cast<std::uint32_t>(raw[4] << 8 | raw[5]) << 16;
            return {};
        case kStartSegment:
        case kStartLinear: return {};
        default: return "record type " + std::to_string(raw[3]);
    }
}

}  // namespace

HexReadResult ReadIntelHex(std::string_view text) {
    HexReadResult result;
    std::uint32_t upper = 0;
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        std::vector<std::uint8_t> raw;
        std::string error = ParseRecord(line, raw);
        if (error.empty() && raw[3] == kEnd) {
            break;
        }
        if (error.empty()) {
            error = ApplyRecord(raw, upper, result.memory);
        }
        if (!error.empty()) {
            result.memory.clear();
            result.error = "line " + std::to_string(number) + ": " + error;
            break;
        }
    }
    return result;
}

std::string HexRecords(const HexMemory& memory) {
    std::string text;
    auto next = memory.begin();
    while (next != memory.end()) {
        const std::uint32_t start = next->first;
        std::vector<std::uint8_t> record{0, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start),
                                         kData};
        for (; next != memory.end() && next->first == start + record[0] && record[0] < kRecordBytes; ++next) {
            record.push_back(next->second);
            ++record[0];
        }
        unsigned sum = 0;
        for (std::uint8_t b : record) {
            sum += b;
        }
        record.push_back(static_cast<std::uint8_t>(-sum));
        text += ':';
        for (std::uint8_t b : record) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", b);
            text += digits;
        }
        text += "\r\n";
    }
    return text + ":00000001FF\r\n";
}

}  // namespace standin
