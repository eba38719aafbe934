// The STC bootloader's frames against the packets recorded from real chips
// in the public protocol notes, and the choices made from a status packet.
#include "stc_board_map.h"
#include "stc_flow.h"
#include "stc_frames.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vorel::stc {
namespace {

Bytes FromHex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    for (unsigned value; in >> std::hex >> value;) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

Bytes Repeat(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// STC89C52RC (BSL 4.3C, 6T), STC12C5A60S2 (6.2I, at 9600 baud), STC8A8K64S4A12 (7.3U, set to 5.5 MHz).
const Bytes kStc89Status = Join({{0x00}, FromHex("25 E6 25 E6 25 E6 25 E6 25 E6 25 E6 25 E2 25 E6"),
                                 FromHex("43 43 FC F0 02 82"), Repeat(0x00, 31)});
const Bytes kStc12Status = FromHex(
    "50 04 BD 04 BC 04 BC 04 BD 04 BC 04 BC 04 BC 04 BC 62 49 00 D1 7E 8C FF 7F F7 FF FF FF 00 00 00 03 00 B0 02 "
    "2E 6B 00 CD 80 00 00");
const Bytes kStc8Status = FromHex(
    "50 00 54 62 58 5D 00 04 FF FD 8B BF FF 27 4A F7 FE 73 55 00 F6 28 09 85 E3 5F 80 07 20 20 20 01 00 00 FE 05 "
    "3A 17 05 25 91 FF");

TEST(StcFrames, FramesAsRecorded) {
    // STC89: one-byte sum; the later families: a 16-bit sum.
    EXPECT_EQ(BuildFrame(kToChip, 1, FromHex("8F FD F8 02 10 28 81")),
              FromHex("46 B9 6A 00 0C 8F FD F8 02 10 28 81 B5 16"));
    EXPECT_EQ(BuildFrame(kToChip, 2, FromHex("05 00 00 5A A5")), FromHex("46 B9 6A 00 0B 05 00 00 5A A5 01 79 16"));
    EXPECT_EQ(BuildFrame(kFromChip, 2, FromHex("01")), FromHex("46 B9 68 00 07 01 00 70 16"));
}

TEST(StcFrames, ScanFindsCheckedFramesOnly) {
    struct Case {
        const char* name;
        Bytes bytes;
        int checksumBytes;
        bool bareStart;
        ScanResult result;
        Bytes payload;
    };
    const Bytes ack = FromHex("46 B9 68 00 07 8F 00 FE 16");
    Bytes badSum = ack;
    badSum[7] ^= 1;
    Bytes stc89Status = Join({FromHex("68 00 3B"), kStc89Status, FromHex("ED 16")});
    const Case cases[] = {
        {"a frame after noise", Join({FromHex("00 7F 46"), ack}), 2, false, ScanResult::Frame, {0x8F}},
        {"half a frame", Bytes(ack.begin(), ack.end() - 2), 2, false, ScanResult::Incomplete, {}},
        {"a wrong sum", badSum, 2, false, ScanResult::BadChecksum, {}},
        {"no end mark", Join({Bytes(ack.begin(), ack.end() - 1), {0x00}}), 2, false, ScanResult::BadFrame, {}},
        {"a length too short to hold a sum", FromHex("46 B9 68 00 02 16"), 2, false, ScanResult::BadFrame, {}},
        {"either sum width while the family is unknown", ack, 0, false, ScanResult::Frame, {0x8F}},
        // The recorded STC89 status packet lacks the start bytes.
        {"an STC89 status without its start", stc89Status, 0, true, ScanResult::Frame, kStc89Status},
        {"a bare start where none is allowed", stc89Status, 0, false, ScanResult::Incomplete, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scan scan = ScanFrame(c.bytes, kFromChip, c.checksumBytes, c.bareStart);
        EXPECT_EQ(scan.result, c.result);
        if (c.result == ScanResult::Frame) {
            EXPECT_EQ(scan.payload, c.payload);
        }
    }
}

TEST(StcFrames, StatusNamesChipVersionAndClock) {
    struct Case {
        Bytes status;
        std::uint32_t baud;
        const char* chip;
        const char* version;
        double clockHz;  // 0: none reported
    };
    const Case cases[] = {
        // 6T: six clocks per count; the recorded session's chip ran at about 20 MHz.
        {kStc89Status, 2400, "STC89C52RC", "4.3C", 19.95e6},
        // The recorded option frame states 19 946 057 Hz for this chip.
        {kStc12Status, 9600, "STC12C5A60S2", "6.2I", 19.95e6},
        {kStc8Status, 2400, "STC8A8K64S4A12", "7.3U", 5530200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        const auto info = ParseStatus(c.status, c.baud);
        ASSERT_TRUE(info);
        ASSERT_NE(info->chip, nullptr);
        EXPECT_STREQ(info->chip->name, c.chip);
        EXPECT_EQ(info->version, c.version);
        ASSERT_TRUE(info->clockHz);
        EXPECT_NEAR(*info->clockHz, c.clockHz, c.clockHz * 0.002);
    }
    Bytes unknown = kStc12Status;
    unknown[kStatusMagicAt] = 0x12;
    const auto info = ParseStatus(unknown, 2400);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->chip, nullptr);
    EXPECT_EQ(info->magic, 0x127E);
    EXPECT_FALSE(ParseStatus(Bytes(kStc12Status.begin(), kStc12Status.begin() + 21), 2400));
}

TEST(StcFlow, PayloadsAsRecorded) {
    SessionFacts stc89;
    stc89.chip = FindChipByName("STC89C52RC");
    stc89.status = kStc89Status;
    stc89.clockHz = 19.95e6;
    stc89.rate = {2400, 520, 0};  // the recorded session kept 2400 baud
    stc89.imageSize = 512;

    SessionFacts stc12;
    stc12.chip = FindChipByName("STC12C5A60S2");
    stc12.status = kStc12Status;
    stc12.clockHz = 19946057;
    stc12.imageSize = 512;

    SessionFacts stc8;
    stc8.chip = FindChipByName("STC8A8K64S4A12");
    stc8.status = kStc8Status;

    const Bytes block(128, 0x00);
    const struct {
        const char* name;
        Bytes payload;
        Bytes recorded;
    } cases[] = {
        {"STC89 rate test", StepPayload(stc89, Step::Test, 0), FromHex("8F FD F8 02 10 28 81")},
        {"STC89 rate switch", StepPayload(stc89, Step::Switch, 0), FromHex("8E FD F8 02 10 28")},
        {"STC89 ping", StepPayload(stc89, Step::Ping, 3), FromHex("80 00 00 36 01 F0 02")},
        {"STC89 erase", StepPayload(stc89, Step::Erase, 0), FromHex("84 01 33 33 33 33 33 33")},
        {"STC89 options", StepPayload(stc89, Step::Options, 0), FromHex("8D FC FF F6 FF")},
        {"STC12 handshake", StepPayload(stc12, Step::Start, 0), FromHex("50 00 00 36 01 D1 7E")},
        {"STC12 erase", StepPayload(stc12, Step::Erase, 0),
         Join({FromHex("84 00 00 02 00 00 F0"), Repeat(0, 12), [] {
                   Bytes countdown;
                   for (int b = 0x80; b >= 0x0E; --b) countdown.push_back(static_cast<std::uint8_t>(b));
                   return countdown;
               }()})},
        {"STC12 second block", StepPayload(stc12, Step::Write, 1, block), Join({FromHex("00 00 00 00 80 00 80"), block})},
        {"STC12 finish", StepPayload(stc12, Step::Finish, 0), FromHex("69 00 00 36 01 D1 7E")},
        {"STC12 options", StepPayload(stc12, Step::Options, 0),
         Join({FromHex("8D FF 7F F7 FF"), Repeat(0xFF, 12), FromHex("01 30 5A 49")})},
        {"STC8 first block", StepPayload(stc8, Step::Write, 0, Bytes(64, 0xFF)), Join({FromHex("22 00 00 5A A5"), Repeat(0xFF, 64)})},
        // Written back as the chip reported them (the notes' 5.5 MHz session).
        {"STC8 options", StepPayload(stc8, Step::Options, 0),
         FromHex("04 00 00 5A A5 FF FF FF 00 FF FF 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF 00 54 62 58 "
                 "5D 00 04 FF FD FF FF FF 8B BF F7 FE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.payload, c.recorded);
    }

    SessionFacts stc15;
    stc15.chip = FindChipByName("STC15W4K56S4");
    stc15.challenges.assign(CoarseChallenges(Family::Stc15).begin(), CoarseChallenges(Family::Stc15).end());
    EXPECT_EQ(StepPayload(stc15, Step::Trim1, 0),
              FromHex("00 0B 00 C0 80 C0 FF C0 00 80 80 80 FF 80 00 40 80 40 FF 40 00 00 80 00 00 00"));
}

TEST(StcFlow, RateWithinTheChipsTolerance) {
    struct Case {
        Family family;
        double clockHz;
        bool sixClock;
        std::uint32_t baud;  // 0: none
        std::uint32_t divisor;
    };
    const Case cases[] = {
        {Family::Stc89, 11059200, false, 115200, 3},
        {Family::Stc89, 11059200, true, 115200, 6},
        {Family::Stc12, 19.95e6, false, 115200, 11},  // 1.6 % off: still offered
        {Family::Stc12, 12e6, false, 57600, 13},      // 115200 would be 8.5 % off
        {Family::Stc8, 24e6, false, 115200, 52},
        {Family::Stc89, 500000, false, 0, 0},  // nothing within 2 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockHz);
        const auto rate = ChooseRate(c.family, c.clockHz, c.sixClock);
        if (c.baud == 0) {
            EXPECT_FALSE(rate);
            continue;
        }
        ASSERT_TRUE(rate);
        EXPECT_EQ(rate->baud, c.baud);
        EXPECT_EQ(rate->divisor, c.divisor);
        EXPECT_LE(rate->errorPercent, kRateTolerancePercent);
    }
}

TEST(StcFlow, TrimFoundBetweenTheCoarseClocks) {
    // The recorded first round of an STC15W4K56S4 at 2400 baud.
    const std::uint16_t counts[] = {0x0D21, 0x12BC, 0x183E, 0x1A05, 0x24FA, 0x2FB3,
                                    0x34D1, 0x4A52, 0x5EC0, 0x52DB, 0x731A};
    std::vector<double> hz;
    for (std::uint16_t c : counts) hz.push_back(TrimCountToHz(c, 2400));
    // The recorded second round tried 0x71..0x76 in range 80 for 11.0592 MHz
    // and 0x6F..0x74 in range 40 for the programming clock.
    const auto target = InterpolateTrim(Family::Stc15, hz, 11059200);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->range, 0x80);
    EXPECT_NEAR(target->trim, 0x73, 3);
    const auto program = InterpolateTrim(Family::Stc15, hz, ProgrammingClockHz(Family::Stc15));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->range, 0x40);
    EXPECT_NEAR(program->trim, 0x71, 3);
    EXPECT_FALSE(InterpolateTrim(Family::Stc15, hz, 60e6));
    EXPECT_EQ(FineChallenges(Family::Stc15, *program).size(), 6u);
    EXPECT_EQ(FineChallenges(Family::Stc8, {0xFF, 0}).front().trim, 0xFD);
}

}  // namespace
}  // namespace vorel::stc

namespace vorel {
namespace {

TEST(StcBoardMap, MethodFromTheBoardMap) {
    struct Case {
        const char* name;
        const char* text;
        DownloadMethod method;
        const char* chip;
        double clockHz;
        bool error;
    };
    const Case cases[] = {
        {"an STC chip takes its ROM bootloader", "#define PLC_CHIP STC89C52RC\n#define PLC_XTAL_HZ 12000000UL /* x */\n",
         DownloadMethod::StcIsp, "STC89C52RC", 12e6, false},
        {"a generic chip its loader", "#define PLC_CHIP GENERIC_8052\n", DownloadMethod::Loader, "GENERIC_8052", 11059200,
         false},
        {"LOADER overrides", "#define PLC_CHIP STC12C5A60S2\n  #  define PLC_DOWNLOAD LOADER\n", DownloadMethod::Loader,
         "STC12C5A60S2", 11059200, false},
        {"STC_ISP for a generic board", "#define PLC_DOWNLOAD STC_ISP\n", DownloadMethod::StcIsp, "", 11059200, false},
        {"a commented define does not count", "/* #define PLC_CHIP STC8H8K64U */\n", DownloadMethod::Loader, "", 11059200,
         false},
        {"an unknown method", "#define PLC_DOWNLOAD USB\n", DownloadMethod::Loader, "", 11059200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardDownload board = ReadBoardDownload(c.text);
        EXPECT_EQ(board.method, c.method);
        EXPECT_EQ(board.chip, c.chip);
        EXPECT_DOUBLE_EQ(board.clockHz, c.clockHz);
        EXPECT_EQ(!board.error.empty(), c.error);
    }
    EXPECT_EQ(ParseDownloadMethod("stc"), DownloadMethod::StcIsp);
    EXPECT_EQ(ParseDownloadMethod("loader"), DownloadMethod::Loader);
    EXPECT_FALSE(ParseDownloadMethod("STC"));
}

}  // namespace
}  // namespace vorel
