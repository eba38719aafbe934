#include "monitor/device_values.h"

#include "monitor/program_devices.h"

#include <charconv>

namespace vorel::monitor {

std::vector<std::uint16_t> BytesOf(const fxport::Device& device) {
    std::vector<std::uint16_t> bytes;
    if (HasBit(device)) bytes.push_back(*fxport::ByteAddress({device.letter, device.number, false}));
    if (HasWord(device)) {
        const fxport::Device word = WordOf(device);
        const std::uint16_t first = *fxport::ByteAddress(word);
        for (int i = 0; i < fxport::AreaOf(word)->bytesEach; ++i) bytes.push_back(static_cast<std::uint16_t>(first + i));
    }
    return bytes;
}

void ByteImage::Store(std::uint16_t first, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) m_bytes[static_cast<std::uint16_t>(first + i)] = bytes[i];
}

std::optional<std::uint8_t> ByteImage::At(std::uint16_t address) const {
    const auto found = m_bytes.find(address);
    if (found == m_bytes.end()) return std::nullopt;
    return found->second;
}

std::optional<bool> ByteImage::Bit(const fxport::Device& device) const {
    const fxport::Device bit{device.letter, device.number, false};
    if (!HasBit(bit)) return std::nullopt;
    const auto byte = At(*fxport::ByteAddress(bit));
    if (!byte) return std::nullopt;
    return (*byte >> ((device.number - fxport::AreaOf(bit)->first) % 8) & 1) != 0;
}

std::optional<long> ByteImage::Word(const fxport::Device& device) const {
    if (!HasWord(device)) return std::nullopt;
    const fxport::Device word = WordOf(device);
    const int size = fxport::AreaOf(word)->bytesEach;
    const std::uint16_t first = *fxport::ByteAddress(word);
    unsigned long value = 0;
    for (int i = size - 1; i >= 0; --i) {
        const auto byte = At(static_cast<std::uint16_t>(first + i));
        if (!byte) return std::nullopt;
        value = value << 8 | *byte;
    }
    const unsigned long sign = 1UL << (8 * size - 1);
    return static_cast<long>(value & (sign - 1)) - static_cast<long>(value & sign);
}

std::string ByteImage::Text(const fxport::Device& device) const {
    const auto show = [](auto value) { return value ? std::to_string(*value) : std::string("?"); };
    std::string text;
    if (HasBit(device)) text = show(Bit(device));
    if (HasBit(device) && HasWord(device)) text += '/';
    if (HasWord(device)) text += show(Word(device));
    return text;
}

Result Refresh(IBoardClient& client, std::span<const ByteRange> plan, ByteImage& image) {
    for (const ByteRange& range : plan) {
        Result read = client.Read(range.first, static_cast<std::uint8_t>(range.count));
        if (!read.ok()) return read;
        image.Store(range.first, read.data);
    }
    return {};
}

std::optional<WordWrite> WordWriteOf(const fxport::Device& device, std::string_view text, std::string& error) {
    const std::string name = fxport::DeviceName(device);
    if (!HasWord(device)) {
        error = name + " has no value to write";
        return std::nullopt;
    }
    const fxport::Device word = WordOf(device);
    const int size = fxport::AreaOf(word)->bytesEach;
    long long value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Signed or unsigned, as the user thinks of the register: -32768 to 65535 for a word.
    const long long low = -(1LL << (8 * size - 1));
    const long long high = (1LL << (8 * size)) - 1;
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        error = "\"" + std::string(text) + "\" is no number for " + name + " (" + std::to_string(low) + " to " +
                std::to_string(high) + ")";
        return std::nullopt;
    }
    WordWrite write{*fxport::ByteAddress(word), {}};
    for (int i = 0; i < size; ++i) write.bytes.push_back(static_cast<std::uint8_t>(static_cast<unsigned long long>(value) >> (8 * i)));
    return write;
}

}  // namespace vorel::monitor
