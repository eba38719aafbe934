#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorel {

enum class Parity { None, Even, Odd, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };

// A settings string such as "115200,n,8,2" taken apart.
struct LineSettings {
    std::uint32_t baud = 0;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
};

// "<baud>,<n|e|o|m|s>,<5..8>,<1|1.5|2>"; nothing for any other text.
std::optional<LineSettings> ParseLineSettings(const std::string& text);

}  // namespace vorel
