// The session against s51 itself, running uart_board.c (see there what it answers).
#include "sim/s51_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vorel::sim {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Sends `request` and collects the answer's `length` characters.
std::string Ask(ParityLink& link, const std::string& request, std::size_t length) {
    EXPECT_TRUE(link.Send(std::vector<std::uint8_t>(request.begin(), request.end()))) << link.Error();
    std::string answer;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (answer.size() < length && Clock::now() < deadline)
        for (std::uint8_t c : link.Receive(200)) answer += static_cast<char>(c);
    return answer;
}

class S51SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session's pipes are made in TMPDIR: a folder of this test's own shows they are removed.
        m_tmp = fs::temp_directory_path() / ("vorel-sim-test-" + std::to_string(::getpid()));
        fs::create_directories(m_tmp);
        setenv("TMPDIR", m_tmp.c_str(), 1);
    }
    void TearDown() override {
        EXPECT_TRUE(fs::is_empty(m_tmp)) << "the session left files in " << m_tmp;
        fs::remove_all(m_tmp);
        unsetenv("TMPDIR");
    }

    static SessionOptions Options(SimBoard board = {}) {
        return {.image = VOREL_UART_BOARD, .board = board};
    }

    // A stand-in for s51: a shell script of this test.
    std::string Script(const std::string& name, const std::string& body) const {
        const fs::path path = m_tmp.parent_path() / (m_tmp.filename().string() + "-" + name);
        std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
        fs::permissions(path, fs::perms::owner_all);
        m_scripts.push_back(path);
        return path;
    }

    fs::path m_tmp;
    mutable std::vector<fs::path> m_scripts;
    ~S51SessionTest() override {
        for (const fs::path& path : m_scripts) fs::remove(path);
    }
};

TEST_F(S51SessionTest, CharactersCrossTheUartWithTheirParity) {
    std::string error;
    auto session = S51Session::Start(Options(), error);
    ASSERT_TRUE(session) << error;
    ParityLink link(*session);
    // The board answers '?' to a character whose parity is wrong; these have
    // even and odd numbers of ones, and one at a time, as the board echoes
    // each while the next would come in.
    for (const std::string c : {"A", "C", "q", "s", "~", "\x02"}) EXPECT_EQ(Ask(link, c, 1), c);
    // A character the board sends with wrong parity is dropped, the next one kept.
    EXPECT_EQ(Ask(link, "B", 1), "b");
    EXPECT_EQ(link.ParityErrors(), 1u);
    EXPECT_EQ(session->Error(), "");
}

TEST_F(S51SessionTest, InputsDriveThePinsOfTheirPort) {
    const struct {
        unsigned invert;
        unsigned x;
        const char* pins;
    } cases[] = {{0x00, 0x5A, "5A"}, {0xFF, 0x5A, "A5"}, {0x00, 0x00, "00"}, {0x0F, 0x81, "8E"}};
    for (const auto& c : cases) {
        SimBoard board;
        board.inputInvert = c.invert;
        std::string error;
        auto session = S51Session::Start(Options(board), error);
        ASSERT_TRUE(session) << error;
        ParityLink link(*session);
        // From the start X0-X7 are off, not left on s51's pins, which start high.
        char off[3];
        std::snprintf(off, sizeof off, "%02X", c.invert);
        EXPECT_EQ(Ask(link, "X", 2), off) << "invert " << c.invert;
        // The slices already queued in s51 run before the pins change: a few milliseconds.
        session->SetInputs(c.x);
        std::string pins;
        for (int tries = 0; tries < 20 && pins != c.pins; ++tries) pins = Ask(link, "X", 2);
        EXPECT_EQ(pins, c.pins) << "inputs " << c.x << " invert " << c.invert;
    }
}

TEST_F(S51SessionTest, SimulatedTimeFollowsTheWallClock) {
    std::string error;
    const auto start = Clock::now();
    auto session = S51Session::Start(Options(), error);
    ASSERT_TRUE(session) << error;
    ParityLink link(*session);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const double before = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const std::string answer = Ask(link, "T", 4);
    const double after = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ASSERT_EQ(answer.size(), 4u);
    const double ms = std::stoul(answer, nullptr, 16);
    // Never ahead of the clock by more than the two queued slices. How far it
    // falls behind depends on what else the host runs, so only that it keeps
    // running is checked here.
    EXPECT_LE(ms, after + 30) << "simulated " << ms << " ms in " << after << " ms";
    EXPECT_GT(ms, 0) << "simulated " << ms << " ms in " << before << " ms";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string later = Ask(link, "T", 4);
    ASSERT_EQ(later.size(), 4u);
    EXPECT_GT(std::stoul(later, nullptr, 16), ms) << "the simulated clock stood still";
}

TEST_F(S51SessionTest, AMissingSimulatorIsNamedWithItsPackage) {
    SessionOptions options = Options();
    options.simulator = "vorel-no-such-simulator";
    std::string error;
    EXPECT_FALSE(S51Session::Start(options, error));
    EXPECT_NE(error.find("cannot start vorel-no-such-simulator"), std::string::npos) << error;
    EXPECT_NE(error.find("sdcc-ucsim"), std::string::npos) << error;
}

TEST_F(S51SessionTest, ASimulatorThatEndsOrHangsAtStartIsAnError) {
    const struct {
        const char* body;
        const char* said;
    } cases[] = {
        {"echo 'no such CPU' >&2; exit 1", "no such CPU"},
        {"exec sleep 30", "no answer within 300 ms"},
    };
    for (const auto& c : cases) {
        SessionOptions options = Options();
        options.simulator = Script("start", c.body);
        options.answerTimeout = std::chrono::milliseconds(300);
        std::string error;
        const auto start = Clock::now();
        EXPECT_FALSE(S51Session::Start(options, error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
}

TEST_F(S51SessionTest, AnEndWhileRunningIsReportedAndNothingWaitsOnIt) {
    SessionOptions options = Options();
    options.simulator = Script("brief", "exec timeout 2 s51 \"$@\"");
    std::string error;
    auto session = S51Session::Start(options, error);
    ASSERT_TRUE(session) << error;
    ParityLink link(*session);
    EXPECT_EQ(Ask(link, "A", 1), "A");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (session->Error().empty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(session->Error().find("s51 has ended"), std::string::npos) << session->Error();
    const auto start = Clock::now();
    EXPECT_TRUE(link.Receive(3000).empty());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(link.Send(std::vector<std::uint8_t>{'A'}));
}

}  // namespace
}  // namespace vorel::sim
