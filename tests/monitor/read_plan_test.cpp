// How the monitor batches its reads, and what a refresh costs on the line.
#include "fake_fx_board.h"
#include "monitor/device_values.h"
#include "monitor/fx_client.h"
#include "monitor/monitor_view.h"
#include "monitor/read_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel::monitor {
namespace {

std::vector<std::uint16_t> Addresses(std::uint16_t first, int count) {
    std::vector<std::uint16_t> addresses;
    for (int i = 0; i < count; ++i) addresses.push_back(static_cast<std::uint16_t>(first + i));
    return addresses;
}

TEST(ReadPlan, NeighboursShareAReadWithinItsBound) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> addresses;
        std::vector<ByteRange> plan;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one word", {0x1000, 0x1001}, {{0x1000, 2}}},
        {"twice the same, out of order", {0x1001, 0x1000, 0x1001}, {{0x1000, 2}}},
        {"a gap of 7 is read through", {0x1000, 0x1008}, {{0x1000, 9}}},
        {"a gap of 8 costs more than a read", {0x1000, 0x1009}, {{0x1000, 1}, {0x1009, 1}}},
        {"X and Y apart", {0x0080, 0x00A0}, {{0x0080, 1}, {0x00A0, 1}}},
        {"32 bytes at most", Addresses(0x1000, 33), {{0x1000, 32}, {0x1020, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanReads(c.addresses), c.plan);
    }
    // Each read: 11 characters out, STX, two digits a byte, ETX and the sum back.
    const std::vector<ByteRange> plan{{0x1000, 9}, {0x0080, 1}};
    EXPECT_EQ(LineChars(plan), (11 + 4 + 18) + (11 + 4 + 2));
}

// A listing row as `vorel list` prints it, for the devices of a C text.
std::string Row(const std::string& cText) { return "     0  0000                 " + cText; }

// 64 devices in six areas: sixteen inputs, sixteen outputs, sixteen relays,
// six timers (contact and value), ten registers.
std::vector<std::string> SixtyFourDevices() {
    std::vector<std::string> rows;
    for (int i = 0; i < 16; ++i) {
        const std::string octal = std::to_string(i / 8) + std::to_string(i % 8);
        rows.push_back(Row("_LD (_X" + octal + "_)"));
        rows.push_back(Row("_OUT (_M" + std::to_string(i) + "_)"));
        rows.push_back(Row("_OUT (_Y" + octal + "_)"));
    }
    for (int i = 0; i < 6; ++i) rows.push_back(Row("_OUT_T (_T" + std::to_string(i) + ",10)"));
    for (int i = 0; i < 10; ++i) rows.push_back(Row("_MOV (1,_D" + std::to_string(i) + ")"));
    return rows;
}

// At 9600 baud a character (start, 7 data, parity, stop) takes 10 bits:
// five refreshes a second leave 192 characters each, less the board's time
// to answer each read at the end of its scan (allowed 4 ms).
TEST(ReadPlan, SixtyFourDevicesRefreshFiveTimesASecondAt9600Baud) {
    MonitorView view("test", SixtyFourDevices());
    ASSERT_EQ(view.Devices().size(), 64u);
    const int chars = LineChars(view.Plan());
    const double seconds = chars * 10.0 / 9600.0 + static_cast<double>(view.Plan().size()) * 0.004;
    EXPECT_LE(seconds, 0.2) << chars << " characters in " << view.Plan().size() << " reads";

    // The plan's count is what crosses the line.
    test::FakeFxBoard board;
    test::FakeLink link(board);
    FxClient client(link);
    ASSERT_TRUE(Refresh(client, view.Plan(), view.Image()).ok());
    EXPECT_EQ(static_cast<int>(link.charsSent + link.charsReceived), chars);
    EXPECT_EQ(board.frames, static_cast<int>(view.Plan().size()));
}

}  // namespace
}  // namespace vorel::monitor
