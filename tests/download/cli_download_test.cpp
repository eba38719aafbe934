// vorel download as a user runs it, against the simulated board.
#include "board_sim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace vorel::test {
namespace {

constexpr int kProcessLimitMs = 30000;

struct Case {
    const char* name;
    board::BoardFaults faults;
    bool useBoard;           // false: the port does not exist
    bool relativePath;       // name the board by a link relative to the working directory
    int interruptAfterMs;    // > 0: Ctrl+C after this long
    int exitCode;
    std::string stdoutEnd;   // last line on stdout ("" = nothing on stdout)
    std::string stderrText;  // must appear on stderr ("" = nothing)
};

TEST(CliDownloadTest, ExitCodesAndTexts) {
    QTemporaryDir dir;
    const std::string hexPath = dir.path().toStdString() + "/lamp.HEX";
    // 18 bytes at address 0, in two records
    std::ofstream(hexPath) << ":10000000000102030405060708090A0B0C0D0E0F78\n"
                              ":02001000AA55EF\n"
                              ":00000001FF\n";
    // Named rather than written "{}" in the table: GCC 12 warns (wrongly) that
    // the std::set of a brace-initialised copy may be used uninitialised.
    const board::BoardFaults none;
    board::BoardFaults hangUp;
    hangUp.hangUpAfterBlocks = 1;
    board::BoardFaults silent;
    silent.neverWakes = true;
    board::BoardFaults badSum;
    badSum.badSumBlock = 0;
    const std::string timeoutAdvice = "Check that:\n  - the board runs Vorel's serial loader";
    const Case cases[] = {
        {"completes", none, true, false, 0, 0, "成功完成!", ""},
        {"completes on a relative port path", none, true, true, 0, 0, "成功完成!", ""},
        // Nothing to restart for while the port is not open.
        {"no such port", none, false, false, 0, 1, "", "cannot open serial port " + dir.path().toStdString() + "/none"},
        // The console has no OK button to press: it says what happens instead.
        {"a block's sum wrong", badSum, true, false, 0, 1, "下载的数据校验出错！请重新下载！",
         "下载的数据校验出错！继续校验其余的数据块，之后请重新下载。"},
        {"the board never answers", silent, true, false, 0, 1, "通讯超时退出！", timeoutAdvice},
        {"board hangs up", hangUp, true, false, 0, 1, "下载中...", "failed"},
        {"Ctrl+C while waiting for the board", silent, true, false, 300, 1, "请重启设备！", "download cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board::BoardOptions options;
        options.faults = c.faults;
        options.setUpTimeoutMs = 5000;
        board::BoardSim board(options);
        board::BoardReport report;
        std::thread boardThread;
        if (c.useBoard) boardThread = std::thread([&] { report = board.Run(); });

        QProcess vorel;
        QString port = c.useBoard ? QString::fromStdString(board.SlavePath()) : dir.path() + "/none";
        if (c.relativePath) {
            QDir(dir.path()).mkpath("line");
            QFile::remove(dir.filePath("line/board"));
            ASSERT_TRUE(QFile::link(port, dir.filePath("line/board")));
            vorel.setWorkingDirectory(dir.path());
            port = "line/board";
        }
        vorel.start(VOREL_CLI_PATH, {"download", QString::fromStdString(hexPath), "--port", port});
        ASSERT_TRUE(vorel.waitForStarted());
        if (c.interruptAfterMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.interruptAfterMs));
            ::kill(static_cast<pid_t>(vorel.processId()), SIGINT);
        }
        const bool finished = vorel.waitForFinished(kProcessLimitMs);
        board.Stop();
        if (boardThread.joinable()) boardThread.join();
        ASSERT_TRUE(finished);
        EXPECT_EQ(vorel.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(vorel.exitCode(), c.exitCode);
        const QStringList lines = QString::fromUtf8(vorel.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const std::string errors = QString::fromUtf8(vorel.readAllStandardError()).toStdString();
        EXPECT_EQ(errors.find("确定"), std::string::npos) << errors;
        if (c.stdoutEnd.empty()) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('|').toStdString();
        } else {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.front().toStdString(), "请重启设备！");
            EXPECT_EQ(lines.back().toStdString(), c.stdoutEnd);
        }
        if (!c.stderrText.empty()) {
            EXPECT_NE(errors.find(c.stderrText), std::string::npos) << errors;
        }
        if (c.exitCode == 0) {
            EXPECT_TRUE(report.complete);
            EXPECT_EQ(report.image.size(), 18u);
            EXPECT_EQ(report.image[17], 0x55);
        }
    }
}

}  // namespace
}  // namespace vorel::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
