// vorel monitor as a user runs it, against the fake board on a
// pseudo-terminal: the board's 8-bit UART end, parity in bit 7.
#include "fake_fx_board.h"
#include "fxport/fx_parity.h"
#include "monitor/fx_frames.h"
#include "pty_line.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace vorel::monitor::test {
namespace {

constexpr int kProcessLimitMs = 20000;

// The fake board answering on the device end of a pseudo-terminal until stopped.
class PtyBoard {
public:
    explicit PtyBoard(FakeFxBoard& board) : m_board(board), m_thread([this] { Serve(); }) {}
    ~PtyBoard() {
        m_stop = true;
        m_thread.join();
    }
    const std::string& Port() const { return m_line.SlavePath(); }
    std::uint8_t Peek(std::uint16_t address) {
        const std::lock_guard lock(m_mutex);
        return m_board.memory[address];
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd master{m_line.Master(), POLLIN, 0};
            if (poll(&master, 1, 20) <= 0 || !(master.revents & POLLIN)) continue;
            std::uint8_t bytes[256];
            const ssize_t count = read(m_line.Master(), bytes, sizeof bytes);
            if (count <= 0) continue;
            std::vector<std::uint8_t> answer;
            {
                const std::lock_guard lock(m_mutex);
                for (ssize_t i = 0; i < count; ++i) bytes[i] = fxport::WithoutEvenParity(bytes[i]).value_or(0xFF);
                answer = m_board.Take(std::span(bytes, static_cast<std::size_t>(count)));
            }
            for (std::uint8_t& byte : answer) byte = fxport::WithEvenParity(byte);
            m_line.WriteAll(answer);
        }
    }

    FakeFxBoard& m_board;
    board::PtyLine m_line;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// X0 on, Y0 on, T0 done at 12, C200 at -2, D100 = 5; D200 is not the program's.
void LoadBoard(FakeFxBoard& board) {
    board.Use(std::vector<std::string>{"X0", "Y0", "M0", "T0", "C200", "D100"});
    board.Use(std::vector<std::string>{"T0", "C200"}, true);
    board.memory[0x0080] = 0x01;
    board.memory[0x00A0] = 0x01;
    board.memory[0x00C0] = 0x01;
    board.memory[0x0800] = 12;
    for (int i = 0; i < 4; ++i) board.memory[0x0C00 + i] = i == 0 ? 0xFE : 0xFF;
    board.memory[0x10C8] = 5;
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

Outcome Vorel(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess vorel;
    vorel.setProcessEnvironment(environment);
    vorel.start(VOREL_CLI_PATH, QStringList{"monitor"} + arguments);
    vorel.closeWriteChannel();
    EXPECT_TRUE(vorel.waitForFinished(kProcessLimitMs));
    return {vorel.exitCode(), vorel.readAllStandardOutput().toStdString(), vorel.readAllStandardError().toStdString()};
}

TEST(CliMonitor, ScriptModeReadsWritesAndSaysWhatFailed) {
    struct Case {
        const char* name;
        QStringList arguments;
        Fault lasting;
        int exitCode;
        std::string out;
        std::string errors;  // must appear on stderr
    };
    const Case cases[] = {
        {"reads", {"--read", "D100", "--read", "Y0", "--read", "T0", "--read", "C200", "--read", "X1"}, Fault::None, 0,
         "D100 = 5\nY0 = 1\nT0 = 1/12\nC200 = 0/-2\nX1 = 0\n", ""},
        {"changes, then reads", {"--read", "D100", "--write", "D100=-7", "--set", "M0", "--reset", "Y0", "--read", "M0", "--read", "Y0"},
         Fault::None, 0, "D100 = -7\nM0 = 1\nY0 = 0\n", ""},
        {"a device the program does not use", {"--write", "D200=1", "--read", "D100"}, Fault::None, 1, "D100 = 5\n",
         "write D200=1: the board refused (NAK) (3 tries) on "},
        {"a board that does not answer", {"--read", "D100", "--set", "M0"}, Fault::Silence, 1, "",
         "set M0: the board did not answer (3 tries) on "},
        {"garbled answers", {"--read", "D100"}, Fault::WrongSum, 1, "", "read D100: the board's answers were garbled"},
        {"no such device", {"--read", "Q1"}, Fault::None, 2, "", "Q1: no device of the FX map"},
        {"no value to write", {"--write", "Y0=1"}, Fault::None, 2, "", "Y0 has no value to write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFxBoard board;
        LoadBoard(board);
        board.lastingFault = c.lasting;
        PtyBoard line(board);
        const Outcome run = Vorel(c.arguments + QStringList{"--port", QString::fromStdString(line.Port())});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_EQ(run.out, c.out);
        EXPECT_NE(run.errors.find(c.errors), std::string::npos) << run.errors;
        if (c.errors.empty()) {
            EXPECT_EQ(run.errors, "");
        }
    }
}

TEST(CliMonitor, ThePortAsTheDownloadChoosesIt) {
    FakeFxBoard board;
    LoadBoard(board);
    PtyBoard line(board);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VOREL_PORT", QString::fromStdString(line.Port()));
    const Outcome run = Vorel({"--read", "D100"}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.out, "D100 = 5\n");

    const Outcome missing = Vorel({"--read", "D100", "--port", "/nonexistent/tty"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("cannot open serial port /nonexistent/tty"), std::string::npos) << missing.errors;
}

// The interactive view on a real program: its lines marked, a key forcing an output.
TEST(CliMonitor, InteractiveViewForcesAnOutput) {
    FakeFxBoard board;
    LoadBoard(board);
    board.memory[0x00A0] = 0;  // Y0 off
    PtyBoard line(board);
    QProcess vorel;
    vorel.start(VOREL_CLI_PATH, {"monitor", VOREL_EXAMPLES "/timer.pmw", "--port", QString::fromStdString(line.Port())});
    ASSERT_TRUE(vorel.waitForStarted());
    vorel.write("gY0\rs");
    ASSERT_TRUE(vorel.waitForBytesWritten());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((line.Peek(0x00A0) & 1) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(line.Peek(0x00A0) & 1, 1);
    vorel.write("q");
    ASSERT_TRUE(vorel.waitForFinished(kProcessLimitMs));
    EXPECT_EQ(vorel.exitCode(), 0);
    const std::string screen = vorel.readAllStandardOutput().toStdString();
    EXPECT_NE(screen.find("[*]     0  "), std::string::npos);  // LD X0, on
    EXPECT_NE(screen.find("X0=1"), std::string::npos);
    EXPECT_NE(screen.find("T0=1/12"), std::string::npos);
    EXPECT_NE(screen.find("set Y0: done"), std::string::npos) << screen.substr(screen.size() > 3000 ? screen.size() - 3000 : 0);
    EXPECT_NE(screen.find("refreshes/s"), std::string::npos);
}

}  // namespace
}  // namespace vorel::monitor::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
