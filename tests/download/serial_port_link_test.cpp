// The download's serial link on the platform's port and its event loop,
// against bytes written on the far side of a pseudo-terminal.
#include "event_loop.h"
#include "serial_port_link.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vorel::test {
namespace {

using namespace std::chrono_literals;

TEST(EventLoopTest, CallsRunInOrderBeforeTimersAndTimersByDueTime) {
    EventLoop loop;
    std::string order;
    LoopTimer late(loop, [&] { order += "L"; });
    LoopTimer early(loop, [&] {
        order += "E";
        loop.Post([&] { order += "p"; });  // posted from a tick: before the next tick
    });
    LoopTimer quit(loop, [&] { loop.Quit(); });
    late.Start(120ms, false);
    early.Start(30ms);
    quit.Start(105ms, false);
    loop.Post([&] { order += "a"; });
    loop.Post([&] { order += "b"; });
    loop.Run();
    // early ticks at 30, 60 and 90 ms; the quit at 105 ms comes before the late timer
    EXPECT_EQ(order, "abEpEpEp");
    EXPECT_TRUE(early.IsActive());
    EXPECT_FALSE(quit.IsActive());
}

TEST(EventLoopTest, StartingAgainReplacesThePeriod) {
    EventLoop loop;
    int ticks = 0;
    LoopTimer timer(loop, [&] { ++ticks; });
    LoopTimer quit(loop, [&] { loop.Quit(); });
    timer.Start(10ms);
    timer.Start(1000ms);  // as timer 1 is set again: the 10 ms period is gone
    quit.Start(60ms, false);
    loop.Run();
    EXPECT_EQ(ticks, 0);
}

class SerialPortLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
        m_link = std::make_unique<SerialPortLink>(m_loop, name);
        m_link->SetOnComm([this] { m_events.push_back(m_link->GetCommEvent()); });
        ASSERT_TRUE(m_link->SetPortOpen(true)) << m_link->LastError();
        ASSERT_TRUE(m_link->SetSettings("115200,n,8,2")) << m_link->LastError();
    }
    void TearDown() override {
        m_link->SetPortOpen(false);
        if (m_master >= 0) ::close(m_master);
        ::close(m_slave);
    }
    void WriteFromBoard(std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(count));
    }
    // The notifications the loop raises within `time`.
    std::vector<short> EventsWithin(std::chrono::milliseconds time) {
        m_events.clear();
        LoopTimer quit(m_loop, [this] { m_loop.Quit(); });
        quit.Start(time, false);
        m_loop.Run();
        return m_events;
    }

    EventLoop m_loop;
    std::unique_ptr<SerialPortLink> m_link;
    int m_master = -1;
    int m_slave = -1;
    std::vector<short> m_events;
};

TEST_F(SerialPortLinkTest, OpensTheNamedPortWhichKeepsNoParity) {
    // The name given wins over $VOREL_PORT and the system's first port.
    EventLoop loop;
    SerialPortLink named(loop, "/dev/null-no-such-port");
    EXPECT_EQ(named.PortName(), "/dev/null-no-such-port");
    EXPECT_FALSE(named.SetPortOpen(true));
    EXPECT_NE(named.LastError().find("/dev/null-no-such-port"), std::string::npos) << named.LastError();
    EXPECT_TRUE(m_link->IsPseudoTerminal());
    // 28800 baud has no termios constant.
    EXPECT_TRUE(m_link->SetSettings("28800,n,8,1")) << m_link->LastError();
    EXPECT_FALSE(m_link->SetSettings("fast,n,8,1"));
}

TEST_F(SerialPortLinkTest, AnotherProgramCannotTakeTheOpenPortButTheClosedOne) {
    SerialPort second;
    EXPECT_FALSE(second.Open(ttyname(m_slave)));
    EXPECT_NE(second.Error().find("busy"), std::string::npos) << second.Error();
    // The test keeps the device open: closing must give it back all the same.
    m_link->SetPortOpen(false);
    EXPECT_TRUE(second.Open(ttyname(m_slave))) << second.Error();
}

TEST_F(SerialPortLinkTest, NotifiesOnceEnoughBytesWait) {
    m_link->SetRThreshold(5);
    WriteFromBoard(3);
    EXPECT_EQ(EventsWithin(100ms), std::vector<short>{});
    WriteFromBoard(2);  // small arrivals add up
    EXPECT_EQ(EventsWithin(100ms), std::vector<short>{kCommEventReceive});
    std::array<std::uint8_t, 500> buffer{};
    EXPECT_EQ(m_link->ReadInput(buffer), 5u);
    EXPECT_EQ(m_link->ReadInput(buffer), 0u);
}

TEST_F(SerialPortLinkTest, LoweringTheThresholdOverWaitingBytesNotifies) {
    m_link->SetRThreshold(9);
    WriteFromBoard(4);
    EXPECT_EQ(EventsWithin(100ms), std::vector<short>{});
    m_link->SetRThreshold(4);  // no new byte arrives
    EXPECT_EQ(EventsWithin(100ms), std::vector<short>{kCommEventReceive});
}

TEST_F(SerialPortLinkTest, ReadLargerThanTheBufferLosesNothing) {
    m_link->SetRThreshold(1);
    WriteFromBoard(700);
    EXPECT_FALSE(EventsWithin(100ms).empty());
    std::array<std::uint8_t, 500> buffer{};
    std::vector<std::uint8_t> received;
    EXPECT_EQ(m_link->ReadInput(buffer), 500u);
    received.insert(received.end(), buffer.begin(), buffer.end());
    EXPECT_EQ(EventsWithin(50ms), std::vector<short>{kCommEventReceive});  // the rest raises another
    const std::size_t rest = m_link->ReadInput(buffer);
    received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(rest));
    ASSERT_EQ(received.size(), 700u);
    for (std::size_t i = 0; i < received.size(); ++i) ASSERT_EQ(received[i], static_cast<std::uint8_t>(i * 7)) << i;
}

TEST_F(SerialPortLinkTest, AFarSideThatHangsUpRaisesOneError) {
    m_link->SetRThreshold(1);
    ::close(m_master);
    m_master = -1;
    EXPECT_EQ(EventsWithin(100ms), std::vector<short>{kCommEventError});
    EXPECT_NE(m_link->LastError().find("gone"), std::string::npos) << m_link->LastError();
}

}  // namespace
}  // namespace vorel::test
