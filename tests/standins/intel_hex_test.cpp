#include "intel_hex.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(HexRecords, SplitsAtSixteenBytesAndAtGaps) {
    HexMemory memory;
    for (std::uint32_t a = 0; a < 40; ++a) {
        memory[a] = static_cast<std::uint8_t>(a);
    }
    memory[0x100] = 0xAA;
    EXPECT_EQ(HexRecords(memory),
              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
              ":10001000101112131415161718191A1B1C1D1E1F68\r\n"
              ":080020002021222324252627BC\r\n"
              ":01010000AA54\r\n"
              ":00000001FF\r\n");
}

TEST(ReadIntelHex, ReadsWhatTheLinkerWritesAndItsOwnRecords) {
    // Out of order, a start address record, CR LF and blank lines.
    const HexReadResult read = ReadIntelHex(":0200100055AAEF\r\n\n:0300000002000FEC\r\n:0400000300000000F9\n:00000001FF\n");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.memory, (HexMemory{{0, 0x02}, {1, 0x00}, {2, 0x0F}, {0x10, 0x55}, {0x11, 0xAA}}));
    EXPECT_EQ(ReadIntelHex(HexRecords(read.memory)).memory, read.memory);
    // An extended linear address record moves what follows above 64 KB.
    EXPECT_EQ(ReadIntelHex(":020000040001F9\n:01000000AA55\n").memory, (HexMemory{{0x10000, 0xAA}}));
}

TEST(ReadIntelHex, RefusesDamagedRecordsNamingTheLine) {
    const struct {
        std::string text, error;
    } cases[] = {
        {":0300000002000FEB\n", "line 1: bad length or checksum"},
        {":01000000AA55\n:0400000002000FEA\n", "line 2: bad length or checksum"},
        {"0300000002000FEC\n", "line 1: no ':'"},
        {":03000000020G0FEA\n", "line 1: not hexadecimal"},
        {":0300000002000FE\n", "line 1: not hexadecimal"},
        {":00000002FE\n", "line 1: record type 2"},
        {":00000004FC\n", "line 1: extended address record without 2 data bytes"},
    };
    for (const auto& c : cases) {
        const HexReadResult read = ReadIntelHex(c.text);
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_TRUE(read.memory.empty()) << c.text;
    }
}

}  // namespace
}  // namespace standin
