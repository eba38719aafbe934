#include "hex_text.h"

#include "hex_loader.h"

#include <cstdio>

namespace vorel::test {

std::string Record(std::uint8_t type, std::uint16_t address, const Bytes& data) {
    Bytes bytes{static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                static_cast<std::uint8_t>(address & 0xFF), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    for (const std::uint8_t b : bytes) {
        sum = static_cast<std::uint8_t>(sum + b);
    }
    bytes.push_back(static_cast<std::uint8_t>(0x100 - sum));
    std::string text = ":";
    char digits[3];
    for (const std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

std::string DataRecord(std::uint16_t address, const Bytes& data) {
    return Record(0, address, data);
}

Bytes Counting(std::size_t count, std::uint8_t first) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

Bytes Image(std::size_t size, std::initializer_list<std::pair<std::uint16_t, Bytes>> blocks) {
    Bytes image(size, kUncoveredImageByte);
    for (const auto& [address, data] : blocks) {
        std::copy(data.begin(), data.end(), image.begin() + address);
    }
    return image;
}

}  // namespace vorel::test
