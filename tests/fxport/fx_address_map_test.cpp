#include "fxport/fx_address_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace vorel::fxport {
namespace {

TEST(FxAddressMap, DevicesAtTheFx1nAddresses) {
    struct Case {
        const char* name;
        bool value;
        std::uint16_t byte;
        std::optional<std::uint16_t> bit;
    };
    const Case cases[] = {
        {"S0", false, 0x0000, 0x0000},  {"S999", false, 0x007C, 0x03E7}, {"X0", false, 0x0080, 0x0400},
        {"X17", false, 0x0081, 0x040F}, {"Y7", false, 0x00A0, 0x0507},   {"T5", false, 0x00C0, 0x0605},
        {"M0", false, 0x0100, 0x0800},  {"M1535", false, 0x01BF, 0x0DFF}, {"C9", false, 0x01C1, 0x0E09},
        {"M8002", false, 0x01E0, 0x0F02}, {"T5", true, 0x080A, std::nullopt}, {"C199", true, 0x0B8E, std::nullopt},
        {"C200", true, 0x0C00, std::nullopt}, {"C201", true, 0x0C04, std::nullopt},
        {"D8001", false, 0x0E02, std::nullopt}, {"D100", false, 0x10C8, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto device = ParseDevice(c.name, c.value);
        ASSERT_TRUE(device);
        EXPECT_EQ(DeviceName(*device), c.name);
        EXPECT_EQ(ByteAddress(*device), c.byte);
        EXPECT_EQ(BitAddress(*device), c.bit);
    }
}

TEST(FxAddressMap, NamesOutsideTheMapAreRefused) {
    for (const char* name : {"X8", "X18", "Y400", "M1536", "M8256", "S1000", "D8256", "T256", "Q0", "D", "D-1", "D+1",
                             "D1x", ""})
        EXPECT_FALSE(ParseDevice(name)) << name;
    EXPECT_FALSE(ParseDevice("C256", true));
}

TEST(FxAddressMap, EveryAddressLeadsBackToItsDevice) {
    for (const Area& a : kAreas) {
        for (int n = a.first; n <= a.last; ++n) {
            const Device device{a.letter, n, a.value};
            const auto byte = LocateByte(*ByteAddress(device));
            ASSERT_TRUE(byte) << DeviceName(device);
            EXPECT_EQ(byte->area, &a);
            EXPECT_EQ(byte->number, a.bytesEach == 0 ? n - (n - a.first) % 8 : n);
            if (a.bitBase >= 0) {
                EXPECT_EQ(LocateBit(*BitAddress(device)), device);
            }
        }
    }
    EXPECT_FALSE(LocateByte(0x007D));  // past S999
    EXPECT_FALSE(LocateByte(0x0200));
    EXPECT_FALSE(LocateBit(0x03E8));
    EXPECT_FALSE(LocateBit(0x1000));
}

// The ranges a read may span: the gaps after S, after the T contacts, after
// the 16-bit and the 32-bit counter values stay outside.
TEST(FxAddressMap, ByteRangesJoinNeighboursAndKeepTheGaps) {
    std::vector<std::pair<int, int>> got;
    for (const ByteRange& r : ByteRanges()) got.push_back({r.first, r.last});
    const std::vector<std::pair<int, int>> expected = {
        {0x0000, 0x007C}, {0x0080, 0x00DF}, {0x0100, 0x01FF}, {0x0800, 0x0B8F}, {0x0C00, 0x0CDF}, {0x0E00, 0x4E7F}};
    EXPECT_EQ(got, expected);
}

// The extended commands' stretches and where they land: E00 0x01C0 is the
// M8000 byte an FX1N tool reads for the run state, E00 0x4000 is D0.
TEST(FxAddressMap, ExtendedStretchesLandOnTheirFx1nAreas) {
    std::vector<std::tuple<int, int, int>> got;
    for (const ExtendedMove& m : ExtendedMoves()) got.push_back({m.first, m.last, m.to});
    const std::vector<std::tuple<int, int, int>> expected = {
        {0x0000, 0x00BF, 0x0100}, {0x0180, 0x019F, 0x00A0}, {0x01C0, 0x01DF, 0x01E0},
        {0x01E0, 0x01FF, 0x01C0}, {0x0200, 0x021F, 0x00C0}, {0x0240, 0x025F, 0x0080},
        {0x0280, 0x02FC, 0x0000}, {0x0E00, 0x0FFF, 0x0E00}, {0x4000, 0x7E7F, 0x1000}};
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace vorel::fxport
