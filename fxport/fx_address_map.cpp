#include "fxport/fx_address_map.h"

#include <algorithm>
#include <charconv>

namespace vorel::fxport {
namespace {

bool Octal(char letter) { return letter == 'X' || letter == 'Y'; }

constexpr int Span(const Area& a) {
    const int count = a.last - a.first + 1;
    return a.bytesEach == 0 ? (count + 7) / 8 : count * a.bytesEach;
}

// No two areas share a byte address or a bit address, so every address names one device.
template <size_t N>
constexpr bool AreasApart(const Area (&areas)[N]) {
    for (const Area& a : areas)
        for (const Area& b : areas) {
            if (&a == &b) continue;
            if (a.byteBase < b.byteBase + Span(b) && b.byteBase < a.byteBase + Span(a)) return false;
            if (a.bitBase >= 0 && b.bitBase >= 0 && a.bitBase <= b.bitBase + (b.last - b.first) &&
                b.bitBase <= a.bitBase + (a.last - a.first))
                return false;
        }
    return true;
}
static_assert(AreasApart(kAreas));
static_assert(AreasApart(kExtendedAreas));

constexpr bool BitsBelowWords()
{
    for (const Area& a : kExtendedAreas)
        if (a.bytesEach == 0 && a.bitBase != a.byteBase * 8) return false;
    for (const Area& a : kAreas) {
        if (a.bytesEach == 0 && (a.bitBase != a.byteBase * 8 || a.byteBase + Span(a) > kWordBytesFrom)) return false;
        if (a.bytesEach != 0 && a.byteBase < kWordBytesFrom) return false;
    }
    return true;
}
static_assert(BitsBelowWords());

// Each stretch of the extended space holds one FX1N area, device for device.
constexpr bool ExtendedAreasAreFx1nAreas()
{
    for (const Area& e : kExtendedAreas) {
        bool found = false;
        for (const Area& a : kAreas)
            found = found || (a.letter == e.letter && a.value == e.value && a.first == e.first && a.last == e.last &&
                              a.bytesEach == e.bytesEach);
        if (!found) return false;
    }
    return true;
}
static_assert(ExtendedAreasAreFx1nAreas());

}  // namespace

std::optional<Device> ParseDevice(std::string_view name, bool value) {
    if (name.size() < 2) return std::nullopt;
    Device device{name[0], 0, value && (name[0] == 'T' || name[0] == 'C')};
    const std::string_view digits = name.substr(1);
    const int base = Octal(device.letter) ? 8 : 10;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), device.number, base);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits[0] == '+' || digits[0] == '-')
        return std::nullopt;
    if (!AreaOf(device)) return std::nullopt;
    return device;
}

std::string DeviceName(const Device& device) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, device.number, Octal(device.letter) ? 8 : 10).ptr;
    return device.letter + std::string(digits, end);
}

const Area* AreaOf(const Device& device) {
    for (const Area& a : kAreas)
        if (a.letter == device.letter && a.value == device.value && device.number >= a.first &&
            device.number <= a.last)
            return &a;
    return nullptr;
}

std::vector<ByteRange> ByteRanges() {
    std::vector<ByteRange> ranges;
    for (const Area& a : kAreas) ranges.push_back({a.byteBase, static_cast<std::uint16_t>(a.byteBase + Span(a) - 1)});
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& x, const ByteRange& y) { return x.first < y.first; });
    std::vector<ByteRange> joined;
    for (const ByteRange& r : ranges) {
        if (!joined.empty() && joined.back().last + 1 == r.first) joined.back().last = r.last;
        else joined.push_back(r);
    }
    return joined;
}

std::vector<ExtendedMove> ExtendedMoves() {
    std::vector<ExtendedMove> moves;
    for (const Area& e : kExtendedAreas) {
        const Area* a = AreaOf(Device{e.letter, e.first, e.value});
        moves.push_back({e.byteBase, static_cast<std::uint16_t>(e.byteBase + Span(e) - 1), a->byteBase});
    }
    return moves;
}

std::optional<std::uint16_t> ByteAddress(const Device& device) {
    const Area* a = AreaOf(device);
    if (!a) return std::nullopt;
    const int offset = device.number - a->first;
    return static_cast<std::uint16_t>(a->byteBase + (a->bytesEach == 0 ? offset / 8 : offset * a->bytesEach));
}

std::optional<std::uint16_t> BitAddress(const Device& device) {
    const Area* a = AreaOf(device);
    if (!a || a->bitBase < 0) return std::nullopt;
    return static_cast<std::uint16_t>(a->bitBase + device.number - a->first);
}

std::optional<Located> LocateByte(std::uint16_t address) {
    for (const Area& a : kAreas) {
        if (address < a.byteBase || address >= a.byteBase + Span(a)) continue;
        const int offset = address - a.byteBase;
        if (a.bytesEach == 0) return Located{&a, a.first + offset * 8, 0};
        return Located{&a, a.first + offset / a.bytesEach, offset % a.bytesEach};
    }
    return std::nullopt;
}

std::optional<Device> LocateBit(std::uint16_t address) {
    for (const Area& a : kAreas) {
        if (a.bitBase < 0 || address < a.bitBase || address > a.bitBase + (a.last - a.first)) continue;
        return Device{a.letter, a.first + address - a.bitBase, false};
    }
    return std::nullopt;
}

}  // namespace vorel::fxport
