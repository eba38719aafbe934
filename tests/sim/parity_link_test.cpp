#include "sim/parity_link.h"

#include <gtest/gtest.h>

#include <deque>

namespace vorel::sim {
namespace {

// A UART that records what is sent and hands out prepared arrivals, one per Receive.
class FakeUart : public EightBitUart {
public:
    bool Send(std::span<const std::uint8_t> bytes) override {
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        return true;
    }
    std::vector<std::uint8_t> Receive(int) override {
        if (arrivals.empty()) return {};
        auto next = arrivals.front();
        arrivals.pop_front();
        return next;
    }
    std::string Error() const override { return {}; }

    std::vector<std::uint8_t> sent;
    std::deque<std::vector<std::uint8_t>> arrivals;
};

TEST(ParityLink, SendsEachCharacterWithItsParityBit) {
    FakeUart uart;
    ParityLink link(uart);
    const std::uint8_t frame[] = {0x02, '0', '1', 0x03};
    ASSERT_TRUE(link.Send(frame));
    EXPECT_EQ(uart.sent, (std::vector<std::uint8_t>{0x82, '0', 0xB1, 0x03}));
}

TEST(ParityLink, DropsCharactersWithWrongParityAndWaitsOnForGoodOnes) {
    FakeUart uart;
    ParityLink link(uart);
    uart.arrivals = {{0x61, 0x83}, {0x82, 0x61, 0x41}};  // two wrong; then STX, a wrong one, 'A'
    EXPECT_EQ(link.Receive(200), (std::vector<std::uint8_t>{0x02, 'A'}));
    EXPECT_EQ(link.ParityErrors(), 3u);
}

TEST(ParityLink, OnlyWrongCharactersAreNoAnswer) {
    FakeUart uart;
    ParityLink link(uart);
    uart.arrivals = {{0x61}};
    EXPECT_TRUE(link.Receive(20).empty());
    EXPECT_EQ(link.ParityErrors(), 1u);
}

}  // namespace
}  // namespace vorel::sim
