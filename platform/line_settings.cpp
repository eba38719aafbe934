#include "platform/line_settings.h"

#include <charconv>
#include <vector>

namespace vorel {
namespace {

std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::optional<std::uint32_t> ParseNumber(const std::string& field) {
    std::uint32_t value = 0;
    const auto* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(const std::string& text) {
    const auto fields = SplitFields(text);
    if (fields.size() != 4) return std::nullopt;

    LineSettings settings;
    const auto baud = ParseNumber(fields[0]);
    if (!baud || *baud == 0) return std::nullopt;
    settings.baud = *baud;

    if (fields[1].size() != 1) return std::nullopt;
    switch (fields[1][0] | 0x20) {  // either case
        case 'n': settings.parity = Parity::None; break;
        case 'e': settings.parity = Parity::Even; break;
        case 'o': settings.parity = Parity::Odd; break;
        case 'm': settings.parity = Parity::Mark; break;
        case 's': settings.parity = Parity::Space; break;
        default: return std::nullopt;
    }

    const auto dataBits = ParseNumber(fields[2]);
    if (!dataBits || *dataBits < 5 || *dataBits > 8) return std::nullopt;
    settings.dataBits = static_cast<int>(*dataBits);

    if (fields[3] == "1") settings.stopBits = StopBits::One;
    else if (fields[3] == "1.5") settings.stopBits = StopBits::OneAndHalf;
    else if (fields[3] == "2") settings.stopBits = StopBits::Two;
    else return std::nullopt;
    return settings;
}

}  // namespace vorel
