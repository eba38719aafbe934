// The PC's side of the FX programming port: its frames byte for byte, and
// its requests against a board that answers right, wrong or not at all.
#include "fake_fx_board.h"
#include "monitor/fx_client.h"
#include "monitor/fx_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel::monitor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    Bytes bytes;
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c == '<' ? kStx : c == '>' ? kEtx : c));
    return bytes;
}

// "<" stands for STX, ">" for ETX; the sums worked out by hand.
TEST(FxFrames, RequestsByteForByte) {
    EXPECT_EQ(ReadRequest(0x10F6, 2), Text("<010F602>72"));               // D123
    EXPECT_EQ(ForceRequest(0x0500, true), Text("<70005>FF"));              // Y0 on: low byte first
    EXPECT_EQ(ForceRequest(0x0801, false), Text("<80108>04"));             // M1 off
    EXPECT_EQ(WriteRequest(0x1000, Bytes{0x34, 0x12}), Text("<11000023412>21"));  // D0 = 0x1234
}

TEST(FxFrames, Replies) {
    struct Case {
        const char* name;
        Bytes received;
        std::size_t dataBytes;
        ReplyKind kind;
        Bytes data;
    };
    const Case cases[] = {
        {"two bytes", Text("<3412>CD"), 2, ReplyKind::Data, {0x34, 0x12}},
        {"lower-case digits", Text("<ab>C6"), 1, ReplyKind::Data, {0xAB}},
        {"noise before it", Text("x\x7f<3412>CD"), 2, ReplyKind::Data, {0x34, 0x12}},
        {"the sum's last digit to come", Text("<3412>C"), 2, ReplyKind::Incomplete, {}},
        {"nothing yet", Bytes{}, 2, ReplyKind::Incomplete, {}},
        {"noise alone", Text("zz"), 2, ReplyKind::Incomplete, {}},
        {"a wrong sum", Text("<3412>CE"), 2, ReplyKind::Garbled, {}},
        {"too short: ETX early", Text("<34>67"), 2, ReplyKind::Garbled, {}},
        {"a control character in the data", Text("<3\x06"), 2, ReplyKind::Garbled, {}},
        {"no ETX where it belongs", Text("<341234"), 2, ReplyKind::Garbled, {}},
        {"a parity error in the data", Bytes{kStx, '3', 0xB4}, 2, ReplyKind::Garbled, {}},
        {"NAK to a read", Bytes{kNak}, 2, ReplyKind::Nak, {}},
        {"ACK to a read", Bytes{kAck}, 2, ReplyKind::Garbled, {}},
        {"ACK to a write", Bytes{kAck}, 0, ReplyKind::Ack, {}},
        {"data to a write", Text("<3412>CD"), 0, ReplyKind::Garbled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedReply reply = ParseReply(c.received, c.dataBytes);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.data, c.data);
    }
}

class FxClientTest : public ::testing::Test {
protected:
    FxClientTest() {
        board.Use(std::vector<std::string>{"D100", "Y0", "M0"});
        board.memory[0x1000 + 2 * 100] = 5;
    }
    test::FakeFxBoard board;
    test::FakeLink link{board};
    // Short waits: the fake answers at once or never.
    FxClient client{link, {.attempts = 3, .turnaroundMs = 20, .settleMs = 5}};
};

TEST_F(FxClientTest, ReadsWritesAndForces) {
    EXPECT_TRUE(client.Enquire().ok());
    const Result d100 = client.Read(0x10C8, 2);
    ASSERT_TRUE(d100.ok()) << d100.error;
    EXPECT_EQ(d100.data, (Bytes{5, 0}));

    ASSERT_TRUE(client.Write(0x10C8, Bytes{0xFE, 0xFF}).ok());
    EXPECT_EQ(board.memory[0x10C8], 0xFE);
    EXPECT_EQ(board.memory[0x10C9], 0xFF);

    ASSERT_TRUE(client.Force(0x0500, true).ok());  // Y0
    EXPECT_EQ(board.memory[0x00A0], 0x01);
    ASSERT_TRUE(client.Force(0x0800, true).ok());  // M0
    ASSERT_TRUE(client.Force(0x0500, false).ok());
    EXPECT_EQ(board.memory[0x00A0], 0x00);
    EXPECT_EQ(board.memory[0x0100], 0x01);

    // Unused devices read as 0 but keep nothing; the board says no.
    const Result unused = client.Write(0x10CA, Bytes{1, 0});  // D101
    EXPECT_EQ(unused.outcome, Outcome::Refused);
    EXPECT_EQ(unused.attempts, 3);
    EXPECT_EQ(client.Force(0x0508, true).outcome, Outcome::Refused);  // Y10
}

TEST_F(FxClientTest, FaultsAreTriedAgainThenReported) {
    struct Case {
        const char* name;
        std::vector<test::Fault> faults;
        test::Fault lasting;
        Outcome read;
        Outcome write;  // an ACK cut in half is no answer at all
        int attempts;
    };
    using test::Fault;
    const Case cases[] = {
        {"noise before a good answer", {Fault::Noise}, Fault::None, Outcome::Ok, Outcome::Ok, 1},
        {"silence once", {Fault::Silence}, Fault::None, Outcome::Ok, Outcome::Ok, 2},
        {"a frame cut in half", {Fault::Cut}, Fault::None, Outcome::Ok, Outcome::Ok, 2},
        {"a wrong sum, then garbage", {Fault::WrongSum, Fault::Garbage}, Fault::None, Outcome::Ok, Outcome::Ok, 3},
        {"NAK once", {Fault::Nak}, Fault::None, Outcome::Ok, Outcome::Ok, 2},
        {"never an answer", {}, Fault::Silence, Outcome::NoAnswer, Outcome::NoAnswer, 3},
        {"always cut", {}, Fault::Cut, Outcome::Garbled, Outcome::NoAnswer, 3},
        {"always garbage", {}, Fault::Garbage, Outcome::Garbled, Outcome::Garbled, 3},
        {"always NAK", {}, Fault::Nak, Outcome::Refused, Outcome::Refused, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool write : {false, true}) {
            board.faults.assign(c.faults.begin(), c.faults.end());
            board.lastingFault = c.lasting;
            const Result result = write ? client.Write(0x10C8, Bytes{9, 0}) : client.Read(0x10C8, 2);
            const Outcome expected = write ? c.write : c.read;
            EXPECT_EQ(result.outcome, expected) << result.error;
            EXPECT_EQ(result.attempts, c.attempts);
            if (expected != Outcome::Ok) {
                EXPECT_NE(result.error.find(OutcomeText(expected)), std::string::npos);
            }
        }
        // The line is clear for the next request.
        board.faults.clear();
        board.lastingFault = Fault::None;
        const Result after = client.Read(0x10C8, 2);
        EXPECT_TRUE(after.ok());
        EXPECT_EQ(after.attempts, 1);
    }
}

// An answer that comes after its time is not taken for the next one's.
TEST_F(FxClientTest, ALateAnswerIsDroppedBeforeTheNextRequest) {
    FxClient once(link, {.attempts = 1, .turnaroundMs = 20, .settleMs = 5});
    board.faults = {test::Fault::Late};
    EXPECT_EQ(once.Read(0x10C8, 2).outcome, Outcome::NoAnswer);
    const Result write = once.Write(0x10C8, Bytes{1, 0});
    EXPECT_TRUE(write.ok()) << write.error;
    const Result read = once.Read(0x10C8, 2);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data, (Bytes{1, 0}));
}

}  // namespace
}  // namespace vorel::monitor
