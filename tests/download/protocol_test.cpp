#include "download_frames.h"
#include "download_protocol.h"
#include "protocol_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorel::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Sync(std::size_t row) {
    const auto reply = BuildSyncReply(kRateTable[row]);
    return {reply.begin(), reply.end()};
}

// Start, wake-up and full matches at 115200 and 57600: waits for the ready byte.
void NegotiateOn(FakeLink& link, CDownloadProtocol& protocol) {
    protocol.StartDownload();
    for (const Bytes& bytes : {Bytes{0x00, 0x00}, Sync(0)}) {
        link.Deliver(bytes);
        protocol.OnCommEvent();
        protocol.OnTimer(kDownloadTimerId);
    }
    link.Deliver(Sync(1));
    protocol.OnCommEvent();
}

class ProtocolTest : public ::testing::Test, public DownloadRig {
public:

    void Receive(const Bytes& bytes) {
        link.Deliver(bytes);
        protocol.OnCommEvent();
    }
    void Tick() { protocol.OnTimer(kDownloadTimerId); }

    void Negotiate() {
        NegotiateOn(link, protocol);
        ASSERT_EQ(protocol.State(), CDownloadProtocol::kStateReadyWait);
    }

    // Ready byte for the header and one per block: all blocks sent.
    void SendBlocks() {
        Negotiate();
        for (std::uint32_t i = 0; i <= BlockCount(static_cast<std::uint32_t>(host.image.size())); ++i) {
            Receive({kReadyByte});
        }
        ASSERT_EQ(protocol.State(), CDownloadProtocol::kStateVerify);
    }

    void ReplyForBlock(std::size_t block) {
        Bytes reply = VerifyReply(host.image, block);
        if (block == 0) reply.insert(reply.begin(), 0x00);
        Receive(reply);
    }

    std::size_t Count(const std::string& entry) const { return std::count(trace.begin(), trace.end(), entry); }
    Trace Since(std::size_t mark) const { return Trace(trace.begin() + static_cast<std::ptrdiff_t>(mark), trace.end()); }

    void ExpectClosedAndReleased() const {
        EXPECT_FALSE(link.GetPortOpen());
        EXPECT_EQ(timer.period, 0u);
        EXPECT_FALSE(protocol.HoldsImage());
    }
};

// Something that ends a download, and the end it must report.
struct EndCase {
    const char* name;
    std::function<void(ProtocolTest&)> action;
    DownloadEnd end;
};

// The download of a 3,058-byte image with full matches at 115200 and 57600,
// operation by operation.
TEST_F(ProtocolTest, WorkedExampleGoldenTrace) {
    host.image = PatternImage(3058);
    protocol.StartDownload();
    Receive({0x00, 0x00});
    Tick();
    Receive(Sync(0));
    Tick();
    Receive(Sync(1));
    Receive({0xFA});
    for (int block = 0; block < 24; ++block) Receive({0xFA});
    for (std::size_t block = 0; block < 24; ++block) ReplyForBlock(block);

    Trace expected{
        "hint 请重启设备！", "port 1", "open", "timer 10000", "settings 115200,n,8,2", "mode 1",
        "threshold 2", "inputlen 0", "break on",
        // wake-up
        "timer 1000", "break off", "timer 36",
        // first probe at 115200
        "inputlen 0", "settings 115200,n,8,2", "threshold 9", "send 31", "timer 1000",
        // first full match: reject
        "timer 1000", "send 00 00", "timer 30",
        "inputlen 0", "settings 57600,n,8,2", "threshold 9", "send 31", "timer 1000",
        // second full match: accept
        "timer 1000", "send 55 AA", "inputlen 0", "threshold 1",
        // ready byte: header
        "timer 1000", "load", "threshold 1", "send C0 03 00 00 06 0B F2 3A", "inputlen 0"};
    for (std::size_t block = 0; block < 24; ++block) {
        const std::size_t begin = block * 128;
        const std::size_t end = std::min<std::size_t>(begin + 128, 3058);
        expected.insert(expected.end(), {"timer 1000", "hint 下载中..."});
        if (block == 23) expected.push_back("threshold 5");
        expected.push_back("send " + Hex(std::span(host.image).subspan(begin, end - begin)));
    }
    for (int block = 0; block < 24; ++block) expected.insert(expected.end(), {"timer 1000", "send FA", "threshold 4"});
    expected.insert(expected.end(), {"close", "kill", "hint 成功完成!"});

    EXPECT_EQ(trace, expected);
    EXPECT_EQ(protocol.State(), CDownloadProtocol::kStateFinished);
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::Completed});
    ExpectClosedAndReleased();
}

struct NegotiationCase {
    const char* name;
    std::vector<int> replies;  // rate row the board answers for at each probe; -1: a differing reply
    int acceptedRow;           // -1: no rate accepted
    std::size_t rejects;
};

TEST_F(ProtocolTest, RateNegotiation) {
    const std::vector<int> eightDiffering(8, -1);
    auto with = [](std::vector<int> head, std::vector<int> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const NegotiationCase cases[] = {
        {"matches at 115200 and 57600", {0, 1}, 1, 1},
        {"differing at 115200, matches at 57600 and 38400", {-1, 1, 2}, 2, 2},
        {"a differing reply between two matches", {0, 0, 2}, 2, 2},
        {"first full match at the last row", with(eightDiffering, {8}), -1, 8},
        {"second full match at the last row is accepted", with({0}, with(std::vector<int>(7, -1), {8})), 8, 8},
        {"nine differing replies", with(eightDiffering, {-1}), -1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        p.StartDownload();
        l.Deliver(Bytes{0x00, 0x00});
        p.OnCommEvent();
        for (std::size_t i = 0; i < c.replies.size(); ++i) {
            p.OnTimer(kDownloadTimerId);
            const auto settings = std::find_if(t.rbegin(), t.rend(), [](const std::string& e) { return e.starts_with("settings"); });
            EXPECT_EQ(*settings, "settings " + RateSettings(kRateTable[i].baud)) << "probe " << i;
            Bytes reply = c.replies[i] >= 0 ? Sync(static_cast<std::size_t>(c.replies[i])) : Bytes(9, 0x5A);
            l.Deliver(reply);
            p.OnCommEvent();
        }
        EXPECT_EQ(std::count(t.begin(), t.end(), "send 00 00"), static_cast<long>(c.rejects));
        if (c.acceptedRow >= 0) {
            EXPECT_EQ(p.State(), CDownloadProtocol::kStateReadyWait);
            EXPECT_EQ(t[t.size() - 3], "send 55 AA");
            const auto settings = std::find_if(t.rbegin(), t.rend(), [](const std::string& e) { return e.starts_with("settings"); });
            EXPECT_EQ(*settings, "settings " + RateSettings(kRateTable[static_cast<std::size_t>(c.acceptedRow)].baud));
            EXPECT_TRUE(l.GetPortOpen());
        } else {
            EXPECT_EQ(t.back(), "message 无法建立正常的串行通讯，下载失败！");
            EXPECT_EQ(std::count(t.begin(), t.end(), "send 55 AA"), 0);
            EXPECT_EQ(h.ends, std::vector{DownloadEnd::NoRate});
            EXPECT_FALSE(l.GetPortOpen());
            EXPECT_EQ(tm.period, 0u);
        }
    }
}

// Nine wake-up bytes are judged as the sync reply of row 0.
TEST_F(ProtocolTest, NineWakeUpBytesAreASyncReply) {
    struct Case {
        const char* name;
        Bytes wakeUp;
        bool syncSeen;
    };
    const Case cases[] = {{"a full match", Sync(0), true}, {"differing bytes", Bytes(9, 0x11), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        p.StartDownload();
        const std::size_t mark = t.size();
        l.Deliver(c.wakeUp);
        p.OnCommEvent();
        EXPECT_EQ(Trace(t.begin() + static_cast<std::ptrdiff_t>(mark), t.end()),
                  (Trace{"timer 1000", "break off", "timer 36", "send 00 00", "timer 30"}));
        EXPECT_EQ(p.SyncSeen(), c.syncSeen);
        EXPECT_GE(p.State(), CDownloadProtocol::kPause);
        p.OnTimer(kDownloadTimerId);
        EXPECT_EQ(t[t.size() - 4], "settings 57600,n,8,2");
        EXPECT_EQ(p.State(), CDownloadProtocol::kStateSyncWait);
    }
}

TEST_F(ProtocolTest, SyncReplyOfWrongLengthGetsNoAnswerAndTimesOut) {
    for (std::size_t length : {8u, 10u}) {
        SCOPED_TRACE(length);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        p.StartDownload();
        l.Deliver(Bytes{0x00, 0x00});
        p.OnCommEvent();
        p.OnTimer(kDownloadTimerId);
        Bytes reply = Sync(0);
        reply.resize(length, 0x10);
        const std::size_t mark = t.size();
        l.Deliver(reply);
        p.OnCommEvent();
        EXPECT_EQ(Trace(t.begin() + static_cast<std::ptrdiff_t>(mark), t.end()), Trace{"timer 1000"});
        p.OnTimer(kDownloadTimerId);
        EXPECT_EQ(t.back(), "hint 通讯超时退出！");
        EXPECT_EQ(h.ends, std::vector{DownloadEnd::TimedOut});
    }
}

TEST_F(ProtocolTest, BytesDuringAPausePushTheProbeBack) {
    protocol.StartDownload();
    Receive({0x00, 0x00});
    const std::size_t mark = trace.size();
    Receive({0x55, 0xAA, 0x00});
    EXPECT_EQ(Since(mark), Trace{"timer 1000"});
    EXPECT_GE(protocol.State(), CDownloadProtocol::kPause);
    Tick();
    EXPECT_EQ(Since(mark).back(), "timer 1000");
    EXPECT_EQ(Count("send 31"), 1u);
    EXPECT_EQ(protocol.State(), CDownloadProtocol::kStateSyncWait);
}

TEST(ImageHeaderTest, HeaderOfEachSize) {
    const std::pair<std::uint32_t, ImageHeader> cases[] = {
        {1, {0xC0, 0x03, 0x00, 0x00, 0x01, 0x00, 0x01, 0x3B}},
        {128, {0xC0, 0x03, 0x00, 0x00, 0x01, 0x00, 0x80, 0xBC}},
        {129, {0xC0, 0x03, 0x00, 0x00, 0x01, 0x00, 0x81, 0xBB}},
        {512, {0xC0, 0x03, 0x00, 0x00, 0x01, 0x02, 0x00, 0x3A}},
        {513, {0xC0, 0x03, 0x00, 0x00, 0x02, 0x02, 0x01, 0x38}},
        {3058, {0xC0, 0x03, 0x00, 0x00, 0x06, 0x0B, 0xF2, 0x3A}},
        {65535, {0xC0, 0x03, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xBF}},
    };
    for (const auto& [size, header] : cases) EXPECT_EQ(BuildImageHeader(size), header) << size;
}

// Blocks of at most 128 bytes, one verification reply each; the first reply
// has a byte in front whatever its value.
TEST_F(ProtocolTest, BlocksAndRepliesForEachSize) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> blocks;
        std::uint8_t leadingByte;
    };
    const Case cases[] = {{1, {1}, 0x00}, {128, {128}, 0xFA}, {129, {128, 1}, 0xFF}, {300, {128, 128, 44}, 0x55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        h.image = PatternImage(c.size);
        NegotiateOn(l, p);
        const std::size_t framesBefore = l.frames.size();
        for (std::size_t i = 0; i <= c.blocks.size(); ++i) {
            l.Deliver(Bytes{kReadyByte});
            p.OnCommEvent();
        }
        ASSERT_EQ(p.State(), CDownloadProtocol::kStateVerify);
        const std::vector<Bytes> frames(l.frames.begin() + static_cast<std::ptrdiff_t>(framesBefore), l.frames.end());
        ASSERT_EQ(frames.size(), c.blocks.size() + 1);
        EXPECT_EQ(frames[0].size(), kImageHeaderSize);
        Bytes sentImage;
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(frames[i + 1].size(), c.blocks[i]) << "block " << i;
            sentImage.insert(sentImage.end(), frames[i + 1].begin(), frames[i + 1].end());
        }
        EXPECT_EQ(sentImage, h.image);

        for (std::size_t block = 0; block < c.blocks.size(); ++block) {
            EXPECT_EQ(p.State(), CDownloadProtocol::kStateVerify);
            Bytes reply = VerifyReply(h.image, block);
            if (block == 0) reply.insert(reply.begin(), c.leadingByte);
            l.Deliver(reply);
            p.OnCommEvent();
        }
        EXPECT_EQ(h.ends, std::vector{DownloadEnd::Completed});
        EXPECT_EQ(std::count(t.begin(), t.end(), "send FA"), static_cast<long>(c.blocks.size()));
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& e) { return e.starts_with("message"); }), 0);
    }
}

// A bad check word or sum is reported and the download goes on: FA is sent
// and the next block is verified. At the end the download is not called a
// success: the board holds a block that was never verified.
TEST_F(ProtocolTest, VerificationFaultsAreReportedAndTheDownloadGoesOn) {
    struct Case {
        const char* name;
        std::size_t badBlock;
        std::uint16_t checkXor;
        int sumDelta;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"check word not the complement", 0, 0xFF00, 0, {"message 通讯有问题!"}},
        // S changes, C stays: S OR C may still be FFFF, the sum test catches it
        {"sum differs", 1, 0xFFFF, 1, {"message 下载的数据校验出错！确定后继续校验！"}},
        {"both", 2, 0x0000, 0, {"message 通讯有问题!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        host.ends.clear();
        host.image = PatternImage(3 * 128 + 5);
        SendBlocks();
        for (std::size_t block = 0; block < 4; ++block) {
            if (block == c.badBlock) {
                Bytes reply = VerifyReply(host.image, block, c.checkXor);
                if (c.sumDelta != 0) {
                    // a sum off by one, with its complement kept intact from the true sum
                    reply[1] = static_cast<std::uint8_t>(reply[1] + c.sumDelta);
                    reply[3] = static_cast<std::uint8_t>(~reply[1]);
                    reply[2] = static_cast<std::uint8_t>(~reply[0]);
                }
                if (block == 0) reply.insert(reply.begin(), 0x00);
                const std::size_t mark = trace.size();
                Receive(reply);
                Trace messages;
                for (const auto& e : Since(mark)) if (e.starts_with("message")) messages.push_back(e);
                EXPECT_EQ(messages, c.messages);
                EXPECT_EQ(Since(mark).back(), block == 3 ? "hint 下载的数据校验出错！请重新下载！" : "threshold 4");
            } else {
                ReplyForBlock(block);
            }
        }
        EXPECT_EQ(Count("send FA"), 4u);
        EXPECT_EQ(Count("hint 成功完成!"), 0u);
        EXPECT_EQ(trace.back(), "hint 下载的数据校验出错！请重新下载！");
        EXPECT_EQ(host.ends, std::vector{DownloadEnd::VerifyFailed});
    }
}

// A tick of timer 1 in any state below a pause ends the download.
TEST_F(ProtocolTest, TimeOutInEveryState) {
    struct Case {
        int state;
        std::function<void(ProtocolTest&)> reach;
    };
    const Case cases[] = {
        {CDownloadProtocol::kStateWakeUp, [](ProtocolTest& t) { t.protocol.StartDownload(); }},
        {CDownloadProtocol::kStateSyncWait,
         [](ProtocolTest& t) {
             t.protocol.StartDownload();
             t.Receive({0, 0});
             t.Tick();
         }},
        {CDownloadProtocol::kStateReadyWait, [](ProtocolTest& t) { t.Negotiate(); }},
        {CDownloadProtocol::kStateBlockSend,
         [](ProtocolTest& t) {
             t.Negotiate();
             t.Receive({kReadyByte});
         }},
        {CDownloadProtocol::kStateVerify,
         [](ProtocolTest& t) {
             t.SendBlocks();
             t.ReplyForBlock(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        trace.clear();
        host.ends.clear();
        host.image = PatternImage(300);
        c.reach(*this);
        ASSERT_EQ(protocol.State(), c.state);
        const std::size_t mark = trace.size();
        Tick();
        EXPECT_EQ(Since(mark), (Trace{"break off", "close", "kill", "hint 通讯超时退出！"}));
        EXPECT_EQ(protocol.State(), c.state);
        EXPECT_EQ(host.ends, std::vector{DownloadEnd::TimedOut});
        ExpectClosedAndReleased();
    }
}

TEST_F(ProtocolTest, WaitsTenSecondsForTheBoard) {
    protocol.StartDownload();
    EXPECT_EQ(timer.period, 10000u);
    EXPECT_TRUE(link.GetPortOpen());
    protocol.OnTimer(kDownloadTimerId + 1);  // not timer 1: nothing happens
    EXPECT_TRUE(link.GetPortOpen());
    EXPECT_TRUE(host.ends.empty());
}

// While a message box is open the event loop runs: a tick or a new start
// may end this download. The interrupted verification must then stop.
TEST_F(ProtocolTest, MessageBoxDuringVerificationEndsCleanly) {
    const EndCase cases[] = {
        {"timer 1 runs out", [](ProtocolTest& t) { t.Tick(); }, DownloadEnd::TimedOut},
        {"the board is unplugged",
         [](ProtocolTest& t) {
             t.link.RaiseError("Input/output error");
             t.protocol.OnCommEvent();
         },
         DownloadEnd::SerialError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        host.ends.clear();
        host.image = PatternImage(256);
        SendBlocks();
        host.duringMessage = [&, once = true]() mutable {
            if (once) c.action(*this);
            once = false;
        };
        Bytes reply = VerifyReply(host.image, 0, 0x0F0F);
        reply.insert(reply.begin(), 0x00);
        Receive(reply);
        host.duringMessage = nullptr;
        EXPECT_EQ(Count("send FA"), 0u);
        EXPECT_EQ(Count("message 下载的数据校验出错！确定后继续校验！"), 0u);
        EXPECT_EQ(host.ends, std::vector{c.end});
        ExpectClosedAndReleased();
    }
}

// The board's next reply may arrive while a message about the previous one is
// open. It waits for its turn: judged against its own block once the
// previous one is answered, not lost or judged against another block.
TEST_F(ProtocolTest, ReplyDuringAMessageBoxWaitsItsTurn) {
    host.image = PatternImage(300);
    SendBlocks();
    host.duringMessage = [&, once = true]() mutable {
        if (!once) return;
        once = false;
        Receive(VerifyReply(host.image, 1));
        EXPECT_EQ(Count("send FA"), 0u);  // block 0 is not answered yet
    };
    Bytes first = VerifyReply(host.image, 0, 0x0F0F);  // a bad check word
    first.insert(first.begin(), 0x00);
    Receive(first);
    host.duringMessage = nullptr;
    EXPECT_EQ(Count("send FA"), 1u);
    protocol.OnCommEvent();  // the link notifies again for the reply that waits
    EXPECT_EQ(Count("send FA"), 2u);
    ReplyForBlock(2);
    EXPECT_EQ(Count("message 通讯有问题!"), 1u);
    EXPECT_EQ(Count("message 下载的数据校验出错！确定后继续校验！"), 0u);
    // Every block was answered in turn; block 0's reply was garbled.
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::VerifyFailed});
}

TEST_F(ProtocolTest, NewStartDuringAMessageBoxIsNotDisturbed) {
    host.image = PatternImage(256);
    SendBlocks();
    host.duringMessage = [&] {
        host.duringMessage = nullptr;
        protocol.StartDownload();
    };
    const std::size_t framesBefore = link.frames.size();
    Receive({0x00, 0x12, 0x34, 0x00, 0x00});  // bad check word and sum
    EXPECT_EQ(link.frames.size(), framesBefore);  // nothing sent on the new download's port
    EXPECT_EQ(protocol.State(), CDownloadProtocol::kStateWakeUp);
    EXPECT_TRUE(link.GetPortOpen());
    EXPECT_EQ(timer.period, 10000u);
}

TEST_F(ProtocolTest, TimeOutWhileTheLoaderShowsAMessage) {
    host.image = PatternImage(256);
    Negotiate();
    host.duringLoad = [&] { Tick(); };
    Receive({kReadyByte});
    EXPECT_EQ(Count("send C0 03 00 00 01 01 00 3B"), 0u);
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::TimedOut});
    ExpectClosedAndReleased();
}

// Fewer bytes than a verification reply: nothing read past what arrived,
// no answer; the full reply afterwards is verified as usual.
TEST_F(ProtocolTest, ShortVerificationDeliveryIsDropped) {
    host.image = PatternImage(200);
    SendBlocks();
    for (const Bytes& shortReply : {Bytes{0x00, 0x12, 0x34, 0xED}, Bytes{0x00}}) {
        const std::size_t mark = trace.size();
        Receive(shortReply);
        EXPECT_EQ(Since(mark), Trace{"timer 1000"});
    }
    ReplyForBlock(0);
    EXPECT_EQ(protocol.SendOffset(), 128u);
    const std::size_t mark = trace.size();
    Receive({0x12, 0x34, 0xED});
    EXPECT_EQ(Since(mark), Trace{"timer 1000"});
    ReplyForBlock(1);
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::Completed});
}

TEST_F(ProtocolTest, ImageTooLargeForTheHeaderIsRefusedBeforeSending) {
    for (std::size_t size : {65536u, 65658u}) {
        SCOPED_TRACE(size);
        trace.clear();
        host.ends.clear();
        host.image.assign(size, 0x11);
        Negotiate();
        const std::size_t framesBefore = link.frames.size();
        Receive({kReadyByte});
        EXPECT_EQ(link.frames.size(), framesBefore);
        EXPECT_TRUE(trace.back().starts_with("message ")) << trace.back();
        EXPECT_NE(trace.back().find(std::to_string(size)), std::string::npos) << trace.back();
        EXPECT_EQ(host.ends, std::vector{DownloadEnd::ImageTooLarge});
        ExpectClosedAndReleased();
    }
}

TEST_F(ProtocolTest, ImageLoadFailureEndsTheDownload) {
    Negotiate();
    const std::size_t mark = trace.size();
    Receive({0x12});  // not the ready byte: nothing
    EXPECT_EQ(Since(mark), Trace{"timer 1000"});
    Receive({kReadyByte});
    EXPECT_EQ(Since(mark + 1),
              (Trace{"timer 1000", "load", "break off", "close", "kill", "message HEX文件转换过程中出现错误"}));
    EXPECT_EQ(protocol.State(), CDownloadProtocol::kStateReadyWait);
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::ImageLoadFailed});
}

// A new start in the middle of a transfer that then ends before loading an
// image of its own keeps nothing of the old image.
TEST_F(ProtocolTest, AnEndAfterARestartReleasesTheOldImage) {
    const EndCase cases[] = {
        {"the image fails to load",
         [](ProtocolTest& t) {
             t.host.image.clear();
             t.Negotiate();
             t.Receive({kReadyByte});
         },
         DownloadEnd::ImageLoadFailed},
        {"the port cannot be reopened",
         [](ProtocolTest& t) {
             t.link.failOpen = true;
             t.protocol.StartDownload();
         },
         DownloadEnd::SerialError},
        {"no rate is accepted",
         [](ProtocolTest& t) {
             t.protocol.StartDownload();
             t.Receive({0x00, 0x00});
             for (std::size_t row = 0; row < kRateTable.size(); ++row) {
                 t.Tick();
                 t.Receive(Bytes(kSyncReplySize, 0x00));
             }
         },
         DownloadEnd::NoRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        host.ends.clear();
        link.failOpen = false;
        host.image = PatternImage(300);
        Negotiate();
        Receive({kReadyByte});  // header
        Receive({kReadyByte});  // first block
        ASSERT_TRUE(protocol.HoldsImage());
        c.action(*this);
        EXPECT_EQ(host.ends, std::vector{c.end});
        EXPECT_FALSE(protocol.HoldsImage());
    }
}

// Serial failures end the download with a message naming the port and the
// system's reason; nothing is sent afterwards.
TEST_F(ProtocolTest, SerialFailuresEndTheDownloadCleanly) {
    struct Case {
        const char* name;
        int sendsBeforeRefusal;       // -1: sends never refused
        std::size_t errorAfterBlocks;  // port error raised after this many blocks (0: none)
        const char* reason;
    };
    // Sends before the header: probe, reject, probe, accept.
    const Case cases[] = {
        {"header refused", 4, 0, "Input/output error"},
        {"third block refused", 7, 0, "Input/output error"},
        {"port gone after two blocks", -1, 2, "Resource temporarily unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        h.image = PatternImage(1000);
        l.sendsBeforeRefusal = c.sendsBeforeRefusal;
        NegotiateOn(l, p);
        for (std::size_t i = 0; i < 10 && h.ends.empty(); ++i) {
            if (c.errorAfterBlocks != 0 && i == c.errorAfterBlocks + 1) {
                l.RaiseError(c.reason);
            } else {
                l.Deliver(Bytes{kReadyByte});
            }
            p.OnCommEvent();
        }
        ASSERT_EQ(h.ends, std::vector{DownloadEnd::SerialError});
        const std::string& message = t.back();
        EXPECT_NE(message.find("/dev/ttyFAKE"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_FALSE(l.GetPortOpen());
        EXPECT_EQ(tm.period, 0u);
        EXPECT_FALSE(p.HoldsImage());
        // Nothing more reaches the port once it has failed.
        const auto lastSend = std::find_if(t.rbegin(), t.rend(), [](const std::string& e) { return e.starts_with("send"); });
        EXPECT_LT(std::find(t.rbegin(), t.rend(), "close"), lastSend);
    }
}

TEST_F(ProtocolTest, StartRefusals) {
    // The port, the reason, and what to do.
    const std::string kCannotOpenFake =
        "message cannot open serial port /dev/ttyFAKE: No such file or directory\n"
        "请确认串口存在、没有被其他程序占用，并有使用它的权限。";
    struct Case {
        const char* name;
        std::string cFilePath;
        bool failOpen;
        bool stuckOpen;
        bool whileRunning;  // a download in its wake-up pause is restarted
        std::string messageStart;
    };
    const Case cases[] = {
        {"nothing converted", "", false, false, false, "message 请先选择转换操作！"},
        {"port cannot be opened", "lamp.C", true, false, false, kCannotOpenFake},
        {"port cannot be reopened for a new start", "lamp.C", true, false, true, kCannotOpenFake},
        {"port still open after the close", "lamp.C", false, true, false, "message cannot open serial port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRig rig;
        auto& [t, l, tm, h, p] = rig;
        h.cFilePath = c.cFilePath;
        l.reportOpenAfterClose = c.stuckOpen;
        if (c.stuckOpen) l.SetPortOpen(true);
        if (c.whileRunning) {
            p.StartDownload();
            l.Deliver(Bytes{0x00, 0x00});
            p.OnCommEvent();
        }
        l.failOpen = c.failOpen;
        const std::size_t mark = t.size();
        p.StartDownload();
        const Trace refused(t.begin() + static_cast<std::ptrdiff_t>(mark), t.end());
        EXPECT_EQ(refused.back(), c.messageStart);
        EXPECT_EQ(std::count(refused.begin(), refused.end(), "timer 10000"), 0);
        EXPECT_EQ(std::count(refused.begin(), refused.end(), "break on"), 0);
        EXPECT_EQ(h.ends.size(), 1u);
        // The port is closed: timer 1 has nothing left to pace or watch.
        if (c.failOpen) {
            EXPECT_EQ(tm.period, 0u);
        }
    }
}

// A new start whose port stays open after the close ends the download it
// replaces: no tick of its timer may follow, and its image goes.
TEST_F(ProtocolTest, ARestartOnAStuckPortEndsTheRunningDownload) {
    host.image = PatternImage(300);
    Negotiate();
    Receive({kReadyByte});
    ASSERT_TRUE(protocol.HoldsImage());
    link.reportOpenAfterClose = true;
    protocol.StartDownload();
    EXPECT_EQ(trace.back(), "message cannot open serial port");
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::SerialError});
    EXPECT_EQ(timer.period, 0u);
    EXPECT_FALSE(protocol.HoldsImage());
}

TEST_F(ProtocolTest, CancelEndsARunningDownloadOnly) {
    host.image = PatternImage(300);
    Negotiate();
    Receive({kReadyByte});
    ASSERT_TRUE(protocol.HoldsImage());
    const std::size_t mark = trace.size();
    protocol.Cancel();
    EXPECT_EQ(Since(mark), (Trace{"break off", "close", "kill"}));
    EXPECT_EQ(host.ends, std::vector{DownloadEnd::Cancelled});
    ExpectClosedAndReleased();
    protocol.Cancel();  // nothing runs any more
    EXPECT_EQ(Since(mark).size(), 3u);
    EXPECT_EQ(host.ends.size(), 1u);
}

TEST_F(ProtocolTest, ReceiveAfterCompletion) {
    host.image = PatternImage(10);
    SendBlocks();
    ReplyForBlock(0);
    ASSERT_EQ(protocol.State(), CDownloadProtocol::kStateFinished);
    const std::size_t mark = trace.size();
    // a notification the link still delivers after the close
    link.Deliver(Bytes{0xFA});
    link.SetPortOpen(true);
    protocol.OnCommEvent();
    EXPECT_EQ(Since(mark + 1), (Trace{"timer 1000", "close", "kill", "message 成功完成所有操作，请检查!"}));
}

}  // namespace
}  // namespace vorel::test
