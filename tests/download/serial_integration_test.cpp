// The real CMSComm and protocol over a pseudo-terminal, against the
// simulated board's loader running in a thread.
#include "board_sim.h"
#include "download_runner.h"
#include "hex_loader.h"
#include "ms_comm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace vorel::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr auto kGuard = 20s;

Bytes TestImage(std::size_t size) {
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>((i * 13) ^ (i >> 7));
    return image;
}

// Intel HEX text of `image`: 16-byte data records, CR LF, end-of-file record.
std::string HexText(const Bytes& image) {
    std::string text;
    char field[16];
    for (std::size_t address = 0; address < image.size(); address += 16) {
        const std::size_t length = std::min<std::size_t>(16, image.size() - address);
        std::uint8_t sum = static_cast<std::uint8_t>(length + (address >> 8) + address);
        std::snprintf(field, sizeof field, ":%02X%04X00", static_cast<unsigned>(length), static_cast<unsigned>(address));
        text += field;
        for (std::size_t i = 0; i < length; ++i) {
            std::snprintf(field, sizeof field, "%02X", image[address + i]);
            text += field;
            sum = static_cast<std::uint8_t>(sum + image[address + i]);
        }
        std::snprintf(field, sizeof field, "%02X\r\n", static_cast<std::uint8_t>(0 - sum));
        text += field;
    }
    return text + ":00000001FF\r\n";
}

class RecordingHost : public IDownloadHost {
public:
    std::string cFilePath;
    std::vector<std::string> messages;
    std::vector<std::string> hints;

    std::string CFilePath() const override { return cFilePath; }
    void SetHint(const std::string& text) override { hints.push_back(text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::uint8_t> LoadHexImage() override {
        HexLoadResult loaded = vorel::LoadHexImage(cFilePath);
        if (loaded.size == 0) {
            if (!loaded.message.empty()) messages.push_back(loaded.message);
            return {};
        }
        return std::move(loaded.image);
    }
};

struct Download {
    DownloadEnd end;
    board::BoardReport board;
    RecordingHost host;
};

// One download of `image` against a board with `options`.
Download RunDownload(const Bytes& image, board::BoardOptions options) {
    QTemporaryDir dir;
    Download result{};
    result.host.cFilePath = (dir.path() + "/lamp.C").toStdString();
    std::ofstream(dir.path().toStdString() + "/lamp.HEX", std::ios::binary) << HexText(image);

    options.setUpTimeoutMs = 5000;
    board::BoardSim board(options);
    std::thread boardThread([&] { result.board = board.Run(); });
    DownloadRunner runner(result.host, board.SlavePath());
    result.end = runner.Run(kGuard);
    board.Stop();
    boardThread.join();
    return result;
}

TEST(SerialDownloadTest, FullDownloadArrivesIntact) {
    const Bytes image = TestImage(3058);
    const Download d = RunDownload(image, {});
    EXPECT_EQ(d.end, DownloadEnd::Completed);
    EXPECT_TRUE(d.board.complete) << d.board.end;
    EXPECT_EQ(d.board.problems, std::vector<std::string>{});  // every rate and n,8,2 as the board expected
    EXPECT_EQ(d.board.acceptedBaud, 57600u);
    EXPECT_EQ(d.board.header, (Bytes{0xC0, 0x03, 0x00, 0x00, 0x06, 0x0B, 0xF2, 0x3A}));
    EXPECT_EQ(d.board.image, image);
    EXPECT_EQ(d.board.verifiedBlocks, 24u);
    EXPECT_EQ(d.host.hints.front(), "请重启设备！");
    EXPECT_EQ(d.host.hints.back(), "成功完成!");
    EXPECT_EQ(d.host.messages, std::vector<std::string>{});
}

TEST(SerialDownloadTest, BoardFaults) {
    struct Case {
        const char* name;
        board::BoardFaults faults;
        DownloadEnd end;
        std::size_t blocksReceived;  // of 8
        std::uint32_t acceptedBaud;
        std::string message;  // a message the PC must show ("" = none)
    };
    auto faults = [](auto set) {
        board::BoardFaults f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"first row mismatches", faults([](auto& f) { f.mismatchRows = {0}; }), DownloadEnd::Completed, 8, 38400, ""},
        // probes at 28800 and 14400 too, rates set without a B-constant
        {"five rows mismatch", faults([](auto& f) { f.mismatchRows = {0, 1, 2, 3, 4}; }), DownloadEnd::Completed, 8, 9600, ""},
        {"bad sum", faults([](auto& f) { f.badSumBlock = 2; }), DownloadEnd::VerifyFailed, 8, 57600,
         "下载的数据校验出错！确定后继续校验！"},
        {"bad check word", faults([](auto& f) { f.badCheckBlock = 0; }), DownloadEnd::VerifyFailed, 8, 57600, "通讯有问题!"},
        {"sync reply too short", faults([](auto& f) { f.shortReplyRow = 1; }), DownloadEnd::TimedOut, 0, 0, ""},
        {"silent after 3 blocks", faults([](auto& f) { f.silentAfterBlocks = 3; }), DownloadEnd::TimedOut, 3, 57600, ""},
        // Qt reports a hang-up as a failed read or as a device gone, as the timing falls.
        {"hangs up after 2 blocks", faults([](auto& f) { f.hangUpAfterBlocks = 2; }), DownloadEnd::SerialError, 2, 57600,
         " 出错："},
    };
    const Bytes image = TestImage(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board::BoardOptions options;
        options.faults = c.faults;
        const Download d = RunDownload(image, options);
        EXPECT_EQ(d.end, c.end);
        EXPECT_EQ(d.board.acceptedBaud, c.acceptedBaud);
        const std::size_t received = std::min<std::size_t>(c.blocksReceived * 128, image.size());
        EXPECT_EQ(d.board.image, Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(received)));
        EXPECT_EQ(d.board.problems, std::vector<std::string>{});
        if (c.message.empty()) {
            EXPECT_EQ(d.host.messages, std::vector<std::string>{});
        } else {
            ASSERT_EQ(d.host.messages.size(), 1u);
            EXPECT_NE(d.host.messages[0].find(c.message), std::string::npos) << d.host.messages[0];
        }
        if (c.end == DownloadEnd::TimedOut) {
            EXPECT_EQ(d.host.hints.back(), "通讯超时退出！");
        }
    }
}

TEST(SerialDownloadTest, PortThatCannotBeOpenedIsNamed) {
    QTemporaryDir dir;
    char busyName[256] = {};
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, busyName, nullptr, nullptr), 0);
    CMSComm holder;  // another program holding the port
    holder.SetPortNameOverride(busyName);
    ASSERT_TRUE(holder.SetPortOpen(true)) << holder.LastError();

    for (const QString& port : {dir.path() + "/no-such-port", QString(busyName)}) {
        SCOPED_TRACE(port.toStdString());
        RecordingHost host;
        host.cFilePath = (dir.path() + "/lamp.C").toStdString();
        DownloadRunner runner(host, port.toStdString());
        EXPECT_EQ(runner.Run(kGuard), DownloadEnd::SerialError);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].starts_with("cannot open serial port " + port.toStdString() + ": "))
            << host.messages[0];
    }
    holder.SetPortOpen(false);
    ::close(master);
    ::close(slave);
}

// CMSComm's receive threshold against bytes written on the far side of a pty.
class CommThresholdTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
        m_comm.SetPortNameOverride(name);
        QObject::connect(&m_comm, &CMSComm::OnComm, [this] { ++m_notifications; });
        ASSERT_TRUE(m_comm.SetPortOpen(true)) << m_comm.LastError();
        ASSERT_TRUE(m_comm.SetSettings("115200,n,8,2"));
    }
    void TearDown() override {
        m_comm.SetPortOpen(false);
        ::close(m_master);
        ::close(m_slave);
    }
    void WriteFromBoard(std::size_t count) {
        const Bytes bytes = TestImage(count);
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(count));
    }
    // Runs the event loop until a notification arrives or `limit` passes.
    bool NotifiedWithin(std::chrono::milliseconds limit) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limit.count()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (m_notifications > 0) {
                m_notifications = 0;
                return true;
            }
        }
        return false;
    }

    int m_master = -1;
    int m_slave = -1;
    CMSComm m_comm;
    int m_notifications = 0;
};

TEST_F(CommThresholdTest, NotifiesOnceEnoughBytesWait) {
    m_comm.SetRThreshold(5);
    WriteFromBoard(3);
    EXPECT_FALSE(NotifiedWithin(150ms));
    WriteFromBoard(2);  // small arrivals add up
    ASSERT_TRUE(NotifiedWithin(1s));
    EXPECT_EQ(m_comm.GetCommEvent(), kCommEventReceive);
    std::array<std::uint8_t, 500> buffer{};
    EXPECT_EQ(m_comm.ReadInput(buffer), 5u);
    EXPECT_EQ(m_comm.ReadInput(buffer), 0u);
}

TEST_F(CommThresholdTest, LoweringTheThresholdOverWaitingBytesNotifies) {
    m_comm.SetRThreshold(9);
    WriteFromBoard(4);
    EXPECT_FALSE(NotifiedWithin(150ms));
    m_comm.SetRThreshold(4);  // no new byte arrives: readyRead alone would stay quiet
    EXPECT_TRUE(NotifiedWithin(1s));
}

TEST_F(CommThresholdTest, ReadLargerThanTheBufferLosesNothing) {
    m_comm.SetRThreshold(1);
    WriteFromBoard(700);
    ASSERT_TRUE(NotifiedWithin(1s));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);  // let all 700 arrive
    m_notifications = 0;
    std::array<std::uint8_t, 500> buffer{};
    Bytes received;
    EXPECT_EQ(m_comm.ReadInput(buffer), 500u);
    received.insert(received.end(), buffer.begin(), buffer.end());
    ASSERT_TRUE(NotifiedWithin(1s));  // the rest raises another notification
    const std::size_t rest = m_comm.ReadInput(buffer);
    EXPECT_EQ(rest, 200u);
    received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(rest));
    EXPECT_EQ(received, TestImage(700));
}

// A port failure noticed just before a close belongs to that port only: the
// port opened next (a new download) must not hear of it.
TEST_F(CommThresholdTest, FailureOfAClosedPortIsNotRaisedOnTheNextOne) {
    ::close(m_master);  // the board side goes away: the next write fails
    m_master = -1;
    m_comm.SendBytes(std::array<std::uint8_t, 1>{0xFA});
    m_comm.SetPortOpen(false);

    char name[256] = {};
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    m_comm.SetPortNameOverride(name);
    ASSERT_TRUE(m_comm.SetPortOpen(true)) << m_comm.LastError();
    EXPECT_FALSE(NotifiedWithin(200ms)) << "code " << m_comm.GetCommEvent();
    m_comm.SetPortOpen(false);
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace vorel::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
