// The tool chain with QProcess and stand-in tools.

#include "hex_loader.h"
#include "qprocess_runner.h"
#include "system_process_runner.h"
#include "stand_in_tools.h"
#include "tool_chain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>

namespace vorel {
namespace {

using namespace std::chrono_literals;
using test::StandInTools;

struct ChainCase {
    const char* name;
    std::vector<std::optional<int>> statuses;
    const char* runs;
    std::string message;     // empty: success
    const char* outputPart;  // in the failed step's output (standard output and error both count)
};

TEST_F(StandInTools, ExitStatusesOfRealProcesses) {
    const ChainCase cases[] = {
        {"all succeed", {0, 0, 0}, "C51.exe\nBL51.exe\nOH51.exe\n", "", ""},
        {"compiler status 1", {1, 0, 0}, "C51.exe\n", kToolSteps[0].failureMessage, "C51.exe diagnostics"},
        {"linker status 1 goes on", {0, 1, 0}, "C51.exe\nBL51.exe\nOH51.exe\n", "", ""},
        {"linker status 2", {0, 2, 0}, "C51.exe\nBL51.exe\n", kToolSteps[1].failureMessage, "BL51.exe output"},
        {"converter status 3", {0, 0, 3}, "C51.exe\nBL51.exe\nOH51.exe\n", kToolSteps[2].failureMessage,
         "OH51.exe diagnostics"},
        {"compiler missing", {std::nullopt, 0, 0}, "", kToolSteps[0].failureMessage, "文件不存在"},
        {"linker missing", {0, std::nullopt, 0}, "C51.exe\n", kToolSteps[1].failureMessage, "BL51.exe"},
    };
    int n = 0;
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(QString("case%1").arg(n++), c.statuses);
        QProcessRunner runner;
        const ToolChainResult result = RunToolChain(ToolsDir(), CFile(), runner);
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(Runs(), c.runs);
        EXPECT_NE(result.toolOutput.find(c.outputPart), std::string::npos) << result.toolOutput;
    }
}

TEST_F(StandInTools, ShellCharactersInPathsReachTheToolsUnchanged) {
    const QString folder = "a b&c%d^e$f`g(h)i'j;touch INJECTED;$(touch INJECTED2)|k\"l";
    Prepare(folder, {0, 0, 0});
    QProcessRunner runner;
    const ToolChainResult result = RunToolChain(ToolsDir(), CFile(), runner);
    ASSERT_TRUE(result.ok) << result.message << result.toolOutput;

    const std::string base = (work_ + "/lamp").toStdString();
    EXPECT_EQ(ArgsOf("C51.exe"), (std::vector<std::string>{base + ".C"}));
    EXPECT_EQ(ArgsOf("BL51.exe"), (std::vector<std::string>{base + ".obj", "to", base, "RAMSIZE(256)"}));
    EXPECT_EQ(ArgsOf("OH51.exe"), (std::vector<std::string>{base}));
    EXPECT_EQ(Runs(), "C51.exe\nBL51.exe\nOH51.exe\n");
    // Nothing else was started.
    EXPECT_FALSE(QFile::exists(root_.filePath("INJECTED")));
    EXPECT_FALSE(QFile::exists(work_ + "/INJECTED2"));
    EXPECT_FALSE(QFile::exists("INJECTED") || QFile::exists("INJECTED2"));

    // The converter's file is the one the download loads.
    EXPECT_EQ(result.hexPath, base + ".HEX");
    EXPECT_EQ(LoadHexImage(CFile()).size, 4u);
}

TEST_F(StandInTools, RunnerReportsCrashAndTimeOut) {
    Prepare("work", {std::nullopt, std::nullopt, std::nullopt});
    WriteScript("crash", "echo before; kill -SEGV $$\n");
    WriteScript("hang", "echo waiting; exec sleep 30\n");
    WriteScript("status", "exit 7\n");
    WriteScript("plain", "exit 0\n");
    QFile(QString::fromStdString(ToolsDir() + "plain")).setPermissions(QFile::ReadOwner);  // not executable
    const struct {
        const char* tool;
        bool started;
        int exitCode;
        const char* errorPart;
        const char* output;
    } cases[] = {
        {"status", true, 7, "", ""},
        {"crash", true, -1, "异常终止", "before\n"},
        {"hang", true, -1, "运行超过 300 毫秒仍未结束", "waiting\n"},
        {"absent", false, -1, "absent：文件不存在。请检查编译器目录。", ""},
        {"plain", false, -1, "plain：它不是可执行的程序或没有执行权限", ""},
    };
    // The dialog's runner and the command-line tool's report alike.
    QProcessRunner qtRunner(300ms);
    SystemProcessRunner systemRunner(300ms);
    for (IProcessRunner* runner : {static_cast<IProcessRunner*>(&qtRunner), static_cast<IProcessRunner*>(&systemRunner)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tool) + (runner == &qtRunner ? " (QProcess)" : " (platform)"));
            const ProcessResult result = runner->Run(ToolsDir() + c.tool, {});
            EXPECT_EQ(result.started, c.started);
            EXPECT_EQ(result.exitCode, c.exitCode);
            EXPECT_NE(result.failure.find(c.errorPart), std::string::npos) << result.failure;
            EXPECT_EQ(result.output, c.output);
        }
    }
}

TEST_F(StandInTools, RunnerStopsAToolWhenAskedTo) {
    Prepare("work", {std::nullopt, std::nullopt, std::nullopt});
    WriteScript("hang", "echo waiting; exec sleep 30\n");
    const std::atomic<bool> stop{true};
    QProcessRunner runner(QProcessRunner::kDefaultTimeLimit, &stop);
    const ProcessResult result = runner.Run(ToolsDir() + "hang", {});
    EXPECT_TRUE(result.started);
    EXPECT_NE(result.failure.find("已被停止"), std::string::npos) << result.failure;
}

}  // namespace
}  // namespace vorel
