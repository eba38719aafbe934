#include "build_program.h"

#include "fake_runner.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

constexpr std::size_t kProgramLeadingBlock = 348;
const std::string kHeader = "/* prologue */\r\nvoid main(void) {\r\n";

class ConvertAndBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program whose body is the END word alone.
        std::string program(kProgramLeadingBlock, '\0');
        program += std::string("\x0F\x00", 2);
        Write("lamp.pmw", program);
        Write("PLC_S1.H", kHeader);
    }

    std::string PathOf(const char* name) const { return dir_.Utf8(name); }

    void Write(const char* name, const std::string& bytes) const { test::TempFolder::Write(dir_ / name, bytes); }

    std::string Read(const std::string& path) const { return test::TempFolder::Read(PathFromUtf8(path)); }

    test::TempFolder dir_;
};

TEST_F(ConvertAndBuildTest, ConvertsThenRunsTheToolsOnTheCFile) {
    test::FakeRunner runner;
    const BuildOutcome outcome = ConvertAndBuild({PathOf("lamp.pmw"), "", "/keil/"}, runner);
    EXPECT_TRUE(outcome.converted);
    EXPECT_TRUE(outcome.hexBuilt);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.cFilePath, PathOf("lamp.C"));
    EXPECT_EQ(outcome.hexPath, PathOf("lamp.HEX"));
    EXPECT_EQ(Read(outcome.cFilePath), kHeader + "\t\t_END\r\n}\r\n");
    ASSERT_EQ(runner.calls.size(), 3u);
    EXPECT_EQ(runner.calls[0], (test::Call{"/keil/C51.exe", {PathOf("lamp.C")}}));
}

TEST_F(ConvertAndBuildTest, StopsWhereTheRoadEnds) {
    Write("other.h", "/* other */\r\n");
    const struct {
        const char* name;
        BuildRequest request;
        std::map<std::string, ProcessResult> results;
        bool converted;
        std::size_t toolsRun;
        std::string message;
        std::string toolOutput;
        std::string startFailure;
    } cases[] = {
        {"no compiler directory", {PathOf("lamp.pmw"), "", ""}, {}, true, 0, kCompileYourselfMessage, "", ""},
        {"header missing", {PathOf("lamp.pmw"), PathOf("none.h"), "/keil/"}, {}, false, 0,
         "PLC_S1.H文件没找到，无法正常打开！", "", ""},
        {"program missing", {PathOf("none.pmw"), "", "/keil/"}, {}, false, 0, "梯形图文件打开失败！", "", ""},
        // A tool that never ran is told apart from one that failed.
        {"compiler cannot start", {PathOf("lamp.pmw"), "", "/keil/"}, {{"C51.exe", test::Unfinished(false, -1, "", "no such file")}},
         true, 1, kToolSteps[0].failureMessage, "no such file", "no such file"},
        {"given header, linker fails", {PathOf("lamp.pmw"), PathOf("other.h"), "/keil/"},
         {{"BL51.exe", test::Exited(2, "L2 error")}}, true, 2, kToolSteps[1].failureMessage, "L2 error", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeRunner runner(c.results);
        const BuildOutcome outcome = ConvertAndBuild(c.request, runner);
        EXPECT_EQ(outcome.converted, c.converted);
        EXPECT_FALSE(outcome.hexBuilt);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.toolOutput, c.toolOutput);
        EXPECT_EQ(outcome.startFailure, c.startFailure);
        EXPECT_EQ(outcome.hexPath, "");
        EXPECT_EQ(runner.calls.size(), c.toolsRun);
    }
    EXPECT_EQ(Read(PathOf("lamp.C")), "/* other */\r\n\t\t_END\r\n}\r\n");
}

}  // namespace
}  // namespace vorel
