#include "stc_frames.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vorel::stc {
namespace {

// Erase units: STC89 and STC12 erase in 512-byte sectors and take 128-byte
// blocks; STC15 and STC8 take 64-byte blocks (the recorded sessions pad a
// short image to eight of them).
constexpr std::array<FamilyTraits, 4> kFamilies{{
    {Family::Stc89, false, 1, 0x00, 128, 512, 22},
    {Family::Stc12, true, 2, 0x50, 128, 512, 27},
    {Family::Stc15, true, 2, 0x50, 64, 512, 34},
    {Family::Stc8, true, 2, 0x50, 64, 512, 22},
}};

constexpr std::array<ChipModel, 5> kChips{{
    {"STC89C52RC", 0xF002, Family::Stc89, 8192},
    {"STC12C5A60S2", 0xD17E, Family::Stc12, 61440},
    {"STC15W4K56S4", 0xF528, Family::Stc15, 57344},
    {"STC8A8K64S4A12", 0xF628, Family::Stc8, 65024},
    {"STC8H8K64U", 0xF784, Family::Stc8, 65024},
}};

// Where STC15 and STC8 report the clock they were set to (all FF: none).
constexpr std::size_t kStc15ClockAt = 8;
constexpr std::size_t kStc8ClockAt = 1;
constexpr std::size_t kStc89OptionAt = 19;
// The sync counts run `kCountCycles` machine clocks per count over 7 bit times.
constexpr double kCountBits = 7.0;

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

std::uint32_t FrameSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    return sum;
}

}  // namespace

const FamilyTraits& TraitsOf(Family family) {
    return kFamilies[static_cast<std::size_t>(family)];
}

std::span<const ChipModel> ChipModels() { return kChips; }

const ChipModel* FindChipByMagic(std::uint16_t magic) {
    const auto* it = std::find_if(kChips.begin(), kChips.end(), [&](const ChipModel& c) { return c.magic == magic; });
    return it == kChips.end() ? nullptr : it;
}

const ChipModel* FindChipByName(std::string_view name) {
    const auto* it = std::find_if(kChips.begin(), kChips.end(), [&](const ChipModel& c) { return name == c.name; });
    return it == kChips.end() ? nullptr : it;
}

std::uint8_t Sum8(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(FrameSum(bytes));
}

Bytes BuildFrame(std::uint8_t dir, int checksumBytes, std::span<const std::uint8_t> payload) {
    const std::size_t length = 1 + 2 + payload.size() + static_cast<std::size_t>(checksumBytes) + 1;
    Bytes frame{kFrameStart0, kFrameStart1, dir, static_cast<std::uint8_t>(length >> 8),
                static_cast<std::uint8_t>(length)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    const std::uint32_t sum = FrameSum(std::span<const std::uint8_t>(frame).subspan(2));
    if (checksumBytes == 2) frame.push_back(static_cast<std::uint8_t>(sum >> 8));
    frame.push_back(static_cast<std::uint8_t>(sum));
    frame.push_back(kFrameEnd);
    return frame;
}

namespace {

// A frame whose direction byte is at `at`.
Scan ScanAt(std::span<const std::uint8_t> buffer, std::size_t at, int checksumBytes) {
    Scan scan;
    if (buffer.size() < at + 3) return scan;
    const std::size_t length = static_cast<std::size_t>(buffer[at + 1]) << 8 | buffer[at + 2];
    const std::size_t smallestSum = checksumBytes == 0 ? 1 : static_cast<std::size_t>(checksumBytes);
    if (length < 3 + smallestSum + 1 || length > kMaxPayload + 6) {
        scan.result = ScanResult::BadFrame;
        scan.consumed = at + 1;
        return scan;
    }
    if (buffer.size() < at + length) return scan;
    const auto frame = buffer.subspan(at, length);
    if (frame.back() != kFrameEnd) {
        scan.result = ScanResult::BadFrame;
        scan.consumed = at + 1;
        return scan;
    }
    scan.consumed = at + length;
    for (int width : {2, 1}) {
        if (checksumBytes != 0 && width != checksumBytes) continue;
        if (length < 3 + static_cast<std::size_t>(width) + 1) continue;
        const std::size_t payloadEnd = length - 1 - static_cast<std::size_t>(width);
        const std::uint32_t sum = FrameSum(frame.first(payloadEnd));
        const std::uint32_t stated = width == 2 ? (frame[payloadEnd] << 8 | frame[payloadEnd + 1]) : frame[payloadEnd];
        if ((sum & (width == 2 ? 0xFFFFu : 0xFFu)) != stated) continue;
        scan.result = ScanResult::Frame;
        scan.checksumBytes = width;
        scan.payload.assign(frame.begin() + 3, frame.begin() + static_cast<std::ptrdiff_t>(payloadEnd));
        return scan;
    }
    scan.result = ScanResult::BadChecksum;
    return scan;
}

}  // namespace

Scan ScanFrame(std::span<const std::uint8_t> buffer, std::uint8_t dir, int checksumBytes, bool allowBareStart) {
    for (std::size_t i = 0; i + 2 < buffer.size() || (allowBareStart && i < buffer.size()); ++i) {
        if (i + 2 < buffer.size() && buffer[i] == kFrameStart0 && buffer[i + 1] == kFrameStart1 && buffer[i + 2] == dir)
            return ScanAt(buffer, i + 2, checksumBytes);
        // A bare start is taken only where the whole frame checks, so a
        // stray byte of the direction's value is skipped.
        if (allowBareStart && buffer[i] == dir) {
            Scan scan = ScanAt(buffer, i, checksumBytes);
            if (scan.result != ScanResult::BadFrame && scan.result != ScanResult::BadChecksum) return scan;
        }
    }
    return {};
}

std::optional<StatusInfo> ParseStatus(std::span<const std::uint8_t> payload, std::uint32_t handshakeBaud) {
    if (payload.size() < kStatusMinSize) return std::nullopt;
    StatusInfo info;
    info.magic = static_cast<std::uint16_t>(payload[kStatusMagicAt] << 8 | payload[kStatusMagicAt + 1]);
    info.chip = FindChipByMagic(info.magic);
    const std::uint8_t version = payload[kStatusVersionAt];
    const char stepping = static_cast<char>(payload[kStatusVersionAt + 1]);
    info.version = std::to_string(version >> 4) + "." + std::to_string(version & 0x0F);
    if (stepping >= 'A' && stepping <= 'Z') info.version += stepping;
    if (!info.chip) return info;

    const Family family = info.chip->family;
    if (payload[0] != TraitsOf(family).statusType || payload.size() < TraitsOf(family).statusSize) return std::nullopt;
    if (family == Family::Stc89 || family == Family::Stc12) {
        double total = 0;
        for (std::size_t i = 0; i < kSyncCountCount; ++i)
            total += payload[kSyncCountAt + 2 * i] << 8 | payload[kSyncCountAt + 2 * i + 1];
        info.sixClock = family == Family::Stc89 && (payload[kStc89OptionAt] & 0x01) == 0;
        const double cyclesPerCount = info.sixClock ? 6.0 : 12.0;
        if (total > 0) info.clockHz = handshakeBaud * (total / kSyncCountCount) * cyclesPerCount / kCountBits;
    } else {
        const std::size_t at = family == Family::Stc15 ? kStc15ClockAt : kStc8ClockAt;
        if (payload.size() >= at + 4 && Be32(payload, at) != 0xFFFFFFFFu && Be32(payload, at) != 0)
            info.clockHz = Be32(payload, at);
    }
    return info;
}

std::string FormatMHz(double hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MHz", hz / 1e6);
    return text;
}

}  // namespace vorel::stc
