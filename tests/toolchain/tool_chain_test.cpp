#include "tool_chain.h"

#include "fake_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vorel {
namespace {

using test::Call;
using test::FakeRunner;

ProcessResult Exit(int code) {
    return test::Exited(code, "tool says " + std::to_string(code));
}

const std::string kCompile = kToolSteps[0].failureMessage;
const std::string kLink = kToolSteps[1].failureMessage;
const std::string kConvert = kToolSteps[2].failureMessage;

struct StatusCase {
    const char* name;
    std::map<std::string, ProcessResult> results;
    std::size_t toolsRun;
    std::string message;  // empty: success
    std::string toolOutput;
};

TEST(ToolChainTest, ExitStatusesDecideHowFarTheChainGoes) {
    const StatusCase cases[] = {
        {"all succeed", {}, 3, "", ""},
        {"compiler warning stops", {{"C51.exe", Exit(1)}}, 1, kCompile, "tool says 1"},
        {"compiler negative status stops", {{"C51.exe", Exit(-1)}}, 1, kCompile, "tool says -1"},
        {"linker warning goes on", {{"BL51.exe", Exit(1)}}, 3, "", ""},
        {"linker negative status goes on", {{"BL51.exe", Exit(-5)}}, 3, "", ""},
        {"linker error stops", {{"BL51.exe", Exit(2)}}, 2, kLink, "tool says 2"},
        {"converter failure", {{"OH51.exe", Exit(1)}}, 3, kConvert, "tool says 1"},
        {"compiler missing", {{"C51.exe", test::Unfinished(false, -1, "", "cannot start")}}, 1, kCompile, "cannot start"},
        {"linker crashed with status 0", {{"BL51.exe", test::Unfinished(true, 0, "partial", "crashed")}}, 2, kLink,
         "partial\ncrashed"},
        {"converter stopped on time-out", {{"OH51.exe", test::Unfinished(true, -1, "", "stopped")}}, 3, kConvert, "stopped"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRunner runner(c.results);
        std::vector<std::string> progress;
        const ToolChainResult result = RunToolChain("/keil/bin/", "/work/lamp.C", runner,
                                                    [&](const ToolStep& step) { progress.push_back(step.fileName); });
        EXPECT_EQ(result.ok, c.message.empty());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.toolOutput, c.toolOutput);
        EXPECT_EQ(result.hexPath, "/work/lamp.HEX");
        EXPECT_EQ(runner.calls.size(), c.toolsRun);
        EXPECT_EQ(progress.size(), c.toolsRun);
    }
}

TEST(ToolChainTest, ToolsRunInOrderWithTheirArguments) {
    FakeRunner runner;
    ASSERT_TRUE(RunToolChain("/keil dir/bin/", "/a.b/plc.1.C", runner).ok);
#ifdef _WIN32
    const std::vector<std::string> linker{"/a.b/plc.1.obj to \"/a.b/plc.1\" RAMSIZE(256)"};
#else
    const std::vector<std::string> linker{"/a.b/plc.1.obj", "to", "/a.b/plc.1", "RAMSIZE(256)"};
#endif
    const std::vector<Call> expected{
        {"/keil dir/bin/C51.exe", {"/a.b/plc.1.C"}},
        {"/keil dir/bin/BL51.exe", linker},
        {"/keil dir/bin/OH51.exe", {"/a.b/plc.1"}},
    };
    EXPECT_EQ(runner.calls, expected);
}

TEST(ToolChainTest, BasePathEndsBeforeTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\work\\lamp.C", "D:\\work\\lamp"},
        {"D:\\a.b\\plc.1.C", "D:\\a.b\\plc.1"},
        {".C", ""},
        {"nodot", "nodot"},
    };
    for (const auto& [cFile, base] : cases) {
        EXPECT_EQ(ToolChainBasePath(cFile), base) << cFile;
    }
}

}  // namespace
}  // namespace vorel
