// The Modbus slave's protocol core (runtime/modbus/frame.h), built for the
// host unchanged: requests in, replies out, against a small program's
// devices behind visitors that behave as the board's (fx/devices.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

#define PLC_MB_BUFFER 40
#define PLC_MB_ADDRESS 7
#define PLC_MB_READ 0
#define PLC_MB_CHECK 1
#define PLC_MB_WRITE 2
unsigned char plc_mb_buf[PLC_MB_BUFFER];

// The program uses X0, Y0, M0-M7 and the words D0-D3, D8000 and C200's value.
const std::set<unsigned> kUsedBits = {1024, 1280, 2048, 2049, 2050, 2051, 2052, 2053, 2054, 2055};
bool usedByte(unsigned at)
{
    return (at >= 0x1000 && at < 0x1008) || (at >= 0x0E00 && at < 0x0E02) || (at >= 0x0C00 && at < 0x0C04);
}
std::vector<bool> bits(4096);
std::vector<std::uint8_t> wordBytes(0x2000);

unsigned char plc_mb_visit_bits(unsigned int from, unsigned int to, unsigned char how, unsigned char at)
{
    unsigned char any = 0;
    for (unsigned a = from; a < to; ++a) {
        if (!kUsedBits.count(a)) continue;
        any = 1;
        unsigned char& d = plc_mb_buf[at + (a - from) / 8];
        const unsigned char m = static_cast<unsigned char>(1u << ((a - from) % 8));
        if (how == PLC_MB_READ) d |= bits[a] ? m : 0;
        else if (how == PLC_MB_CHECK) d &= static_cast<unsigned char>(~m);
        else bits[a] = (d & m) != 0;
    }
    return any;
}

unsigned char plc_mb_visit_words(unsigned int from, unsigned char n, unsigned char how, unsigned char at)
{
    unsigned char used = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (!usedByte(from + i)) continue;
        ++used;
        if (how == PLC_MB_READ) plc_mb_buf[at + i] = wordBytes[from + i];
        else if (how == PLC_MB_WRITE) wordBytes[from + i] = plc_mb_buf[at + i];
    }
    return used;
}

#include "modbus/frame.h"

using Bytes = std::vector<std::uint8_t>;

// The CRC as the protocol describes it, bit by bit: the table's reference.
Bytes withCrc(Bytes frame)
{
    unsigned crc = 0xFFFF;
    for (std::uint8_t byte : frame) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1;
    }
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

Bytes answer(const Bytes& request)
{
    std::copy(request.begin(), request.end(), plc_mb_buf);
    const unsigned char n = plc_mb_answer(static_cast<unsigned char>(request.size()));
    return Bytes(plc_mb_buf, plc_mb_buf + n);
}

// The reply to a read of X0-X377 and Y0-Y27: Y0 alone on.
Bytes allX280()
{
    Bytes reply = {7, 1, 35};
    reply.resize(3 + 35);
    reply[3 + 32] = 0x01;
    return reply;
}

struct Step {
    const char* what;
    Bytes request;  // without CRC
    Bytes reply;    // without CRC; empty: none
};

// One session on one program: each step sees what the ones before wrote.
const Step kSession[] = {
    {"03: D0, D1, low byte first on the board", {7, 3, 0, 0, 0, 2}, {7, 3, 4, 0x12, 0x34, 0, 0}},
    {"04: the same registers", {7, 4, 0, 0, 0, 1}, {7, 4, 2, 0x12, 0x34}},
    {"03 across D7999 (unused: 0) into D8000", {7, 3, 0x1F, 0x3F, 0, 2}, {7, 3, 4, 0, 0, 0, 200}},
    {"03: C200, low word first", {7, 3, 0x21, 0xC8, 0, 2}, {7, 3, 4, 0x86, 0xA0, 0x00, 0x01}},
    {"01 across X into Y: X377 off, Y0 on", {7, 1, 0x04, 0xFF, 0, 9}, {7, 1, 2, 0x02, 0}},
    {"01 of 280 coils (the most the buffer holds), in two visits", {7, 1, 0x04, 0x00, 0x01, 0x18}, allX280()},
    {"02 from an odd address", {7, 2, 0x04, 0xFF, 0, 3}, {7, 2, 1, 0x02}},
    {"05: M1 on", {7, 5, 0x08, 0x01, 0xFF, 0}, {7, 5, 0x08, 0x01, 0xFF, 0}},
    {"15: M3-M5 = 1, 0, 1", {7, 15, 0x08, 0x03, 0, 3, 1, 0x05}, {7, 15, 0x08, 0x03, 0, 3}},
    {"01: M0-M9", {7, 1, 0x08, 0x00, 0, 10}, {7, 1, 2, 0x2A, 0}},
    {"15 over M6-M8, M8 unused: 02, nothing written", {7, 15, 0x08, 0x06, 0, 3, 1, 0x03}, {7, 0x8F, 2}},
    {"15 writing 0 to an unused bit is refused too", {7, 15, 0x08, 0x07, 0, 2, 1, 0x01}, {7, 0x8F, 2}},
    {"01: M6 still off", {7, 1, 0x08, 0x06, 0, 1}, {7, 1, 1, 0}},
    {"16: D2, D3", {7, 16, 0, 2, 0, 2, 4, 0, 7, 0xAB, 0xCD}, {7, 16, 0, 2, 0, 2}},
    {"16 over D3, D4 (unused): 02, nothing written", {7, 16, 0, 3, 0, 2, 4, 0, 1, 0, 2}, {7, 0x90, 2}},
    {"06: D1", {7, 6, 0, 1, 0xFF, 0xFE}, {7, 6, 0, 1, 0xFF, 0xFE}},
    {"03: D0-D3", {7, 3, 0, 0, 0, 4}, {7, 3, 8, 0x12, 0x34, 0xFF, 0xFE, 0, 7, 0xAB, 0xCD}},
    {"broadcast 06: carried out, no reply", {0, 6, 0, 0, 0x11, 0x22}, {}},
    {"broadcast 03: no reply", {0, 3, 0, 0, 0, 1}, {}},
    {"03: D0 as the broadcast wrote it", {7, 3, 0, 0, 0, 1}, {7, 3, 2, 0x11, 0x22}},
    {"another slave", {8, 3, 0, 0, 0, 1}, {}},
    {"08-00 echoes", {7, 8, 0, 0, 0xA5, 0x37}, {7, 8, 0, 0, 0xA5, 0x37}},
    {"08-01: 01", {7, 8, 0, 1, 0, 0}, {7, 0x88, 1}},
    {"function 0x2B: 01", {7, 0x2B, 0x0E, 1, 0}, {7, 0xAB, 1}},
    {"05 on X0: 02", {7, 5, 0x04, 0x00, 0xFF, 0}, {7, 0x85, 2}},
    {"06 on an unused D: 02", {7, 6, 0, 9, 0, 1}, {7, 0x86, 2}},
    {"03 off the end of the map: 02", {7, 3, 0x22, 0x37, 0, 2}, {7, 0x83, 2}},
    {"01 in the gap after S999: 02", {7, 1, 0x03, 0xE7, 0, 2}, {7, 0x81, 2}},
    {"01 from the last T contact into the gap: 02", {7, 1, 0x06, 0xFF, 0, 2}, {7, 0x81, 2}},
    {"05 with 0x1234: 03", {7, 5, 0x08, 0, 0x12, 0x34}, {7, 0x85, 3}},
    {"03 of no register: 03", {7, 3, 0, 0, 0, 0}, {7, 0x83, 3}},
    {"03 of 126 registers: 03", {7, 3, 0, 0, 0, 126}, {7, 0x83, 3}},
    {"03 of 18 registers, beyond the buffer: 03", {7, 3, 0, 0, 0, 18}, {7, 0x83, 3}},
    {"01 of 281 coils, beyond the buffer: 03", {7, 1, 0x04, 0x00, 0x01, 0x19}, {7, 0x81, 3}},
    {"15 of 129 coils, beyond the buffer: 03",
     {7, 15, 0, 0, 0, 129, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {7, 0x8F, 3}},
    {"16 with a byte count off: 03", {7, 16, 0, 0, 0, 1, 3, 0, 5, 0}, {7, 0x90, 3}},
    {"03 with a byte too many: 03", {7, 3, 0, 0, 0, 1, 0}, {7, 0x83, 3}},
};

TEST(ModbusFrame, ASessionOfRequests)
{
    wordBytes[0x1000] = 0x34, wordBytes[0x1001] = 0x12;                        // D0 0x1234
    wordBytes[0x0E00] = 200;                                                   // D8000
    wordBytes[0x0C00] = 0xA0, wordBytes[0x0C01] = 0x86, wordBytes[0x0C02] = 1;  // C200 100000
    bits[1280] = true;                                                         // Y0
    for (const Step& step : kSession) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(answer(withCrc(step.request)), step.reply.empty() ? Bytes{} : withCrc(step.reply));
    }
}

TEST(ModbusFrame, DamagedFramesGetNoReply)
{
    const Bytes good = withCrc({7, 3, 0, 0, 0, 1});
    ASSERT_FALSE(answer(good).empty());
    for (std::size_t k = 0; k < good.size(); ++k)
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bad = good;
            bad[k] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_TRUE(answer(bad).empty()) << "byte " << k << " bit " << bit;
        }
    EXPECT_TRUE(answer({7, 3, 0}).empty());   // shorter than any frame
}

}  // namespace
