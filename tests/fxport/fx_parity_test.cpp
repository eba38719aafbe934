#include "fxport/fx_parity.h"

#include <gtest/gtest.h>

namespace vorel::fxport {
namespace {

TEST(EvenParity, CharactersOfTheFxProtocol) {
    const struct {
        std::uint8_t character;
        std::uint8_t onTheLine;
    } cases[] = {
        {0x05, 0x05},  // ENQ: two ones
        {0x02, 0x82},  // STX: one
        {0x03, 0x03},  // ETX
        {'0', '0'},
        {'1', 0xB1},
        {'E', 0xC5},
        {0x7F, 0xFF},
        {0x00, 0x00},
        {0x85, 0x05},  // an eighth bit is no data of a 7-bit line
    };
    for (const auto& c : cases) EXPECT_EQ(WithEvenParity(c.character), c.onTheLine) << int(c.character);
}

TEST(EvenParity, EveryCharacterComesBackAndEveryFlippedBitIsCaught) {
    for (int c = 0; c < 0x80; ++c) {
        const std::uint8_t line = WithEvenParity(static_cast<std::uint8_t>(c));
        EXPECT_EQ(WithoutEvenParity(line), c);
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(WithoutEvenParity(static_cast<std::uint8_t>(line ^ (1 << bit))), std::nullopt) << c << ' ' << bit;
    }
}

}  // namespace
}  // namespace vorel::fxport
