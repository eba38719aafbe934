// The tool chain with QProcess and stand-in tools: shell scripts named like
// the real tools that record their arguments, write the file the next step
// reads, and exit with the status a test chooses.

#include "hex_loader.h"
#include "qprocess_runner.h"
#include "tool_chain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace vorel {
namespace {

using namespace std::chrono_literals;

// What each stand-in does besides recording: the file its successor reads.
const char* const kToolWork[] = {
    R"(: > "${1%.*}.obj")",                                           // C51: base.obj
    R"(: > "$3")",                                                    // BL51: base
    R"(printf ':0400000001020304F2\r\n:00000001FF\r\n' > "$1.HEX")",  // OH51: base.HEX
};

class StandInTools : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    // Makes `folder` (a path below the temporary folder) with a C file, and
    // a tools folder whose stand-ins exit with the given statuses (no value:
    // the tool is missing).
    void Prepare(const QString& folder, const std::vector<std::optional<int>>& statuses) {
        work_ = root_.filePath(folder);
        ASSERT_TRUE(QDir().mkpath(work_ + "/tools"));
        for (std::size_t i = 0; i < kToolSteps.size(); ++i) {
            if (statuses[i]) {
                WriteScript(kToolSteps[i].fileName,
                            std::string("printf '%s\\n' \"$(basename \"$0\")\" >> \"$(dirname \"$0\")/runs.log\"\n") +
                                "printf '%s\\0' \"$@\" > \"$0.args\"\n"
                                "echo \"$(basename \"$0\") output\"; echo \"$(basename \"$0\") diagnostics\" >&2\n" +
                                kToolWork[i] + "\nexit " + std::to_string(*statuses[i]) + "\n");
            }
        }
        QFile cFile(work_ + "/lamp.C");
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
    }

    void WriteScript(const char* name, const std::string& body) {
        QFile script(work_ + "/tools/" + name);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n" + body).c_str());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::string ToolsDir() const { return (work_ + "/tools/").toStdString(); }
    std::string CFile() const { return (work_ + "/lamp.C").toStdString(); }

    std::string Runs() const { return ReadFile(work_ + "/tools/runs.log"); }

    std::vector<std::string> ArgsOf(const char* tool) const {
        const std::string raw = ReadFile(work_ + "/tools/" + tool + ".args");
        std::vector<std::string> args;
        for (std::size_t start = 0, end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
            args.push_back(raw.substr(start, end - start));
        }
        return args;
    }

    static std::string ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir root_;
    QString work_;
};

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
        {"compiler missing", {std::nullopt, 0, 0}, "", kToolSteps[0].failureMessage, "cannot start"},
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
    const struct {
        const char* tool;
        bool started;
        int exitCode;
        const char* errorPart;
        const char* output;
    } cases[] = {
        {"status", true, 7, "", ""},
        {"crash", true, -1, "crashed", "before\n"},
        {"hang", true, -1, "did not end within 300 ms", "waiting\n"},
        {"absent", false, -1, "cannot start", ""},
    };
    QProcessRunner runner(300ms);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const ProcessResult result = runner.Run(ToolsDir() + c.tool, {});
        EXPECT_EQ(result.started, c.started);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        EXPECT_EQ(result.output, c.output);
    }
}

}  // namespace
}  // namespace vorel
