#include "platform/process.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace vorel {
namespace {

using namespace std::chrono_literals;

TEST(RunProcess, PassesEveryArgumentUnchangedAndNoShellActsOnThem) {
    const test::TempFolder work;
    const std::vector<std::string> args = {"a b", "&(%^)", "$HOME", "'q'", "\"dq\"", "*", "", "程序"};
    const ProcessResult run = RunProcess("printf", [&] {
        std::vector<std::string> all{"[%s]\\n"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }(), work.Path(), 10s);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "[a b]\n[&(%^)]\n[$HOME]\n['q']\n[\"dq\"]\n[*]\n[]\n[程序]\n");
}

TEST(RunProcess, MergesBothStreamsRunsInTheFolderAndKeepsTheExitStatus) {
    const test::TempFolder work;
    const ProcessResult run = RunProcess("sh", {"-c", "echo out; echo err >&2; pwd; exit 3"}, work.Path(), 10s);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "out\nerr\n" + std::filesystem::canonical(work.Path()).string() + "\n");
}

TEST(RunProcess, StopsAProgramAtTheTimeLimit) {
    const test::TempFolder work;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult run = RunProcess("sleep", {"30"}, work.Path(), 300ms);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.finished);
    EXPECT_TRUE(run.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(RunProcess, SaysWhenAProgramCannotBeStarted) {
    const test::TempFolder work;
    const ProcessResult run = RunProcess("no-such-program-here", {}, work.Path(), 10s);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.finished);
    EXPECT_NE(run.failure, "");
}

}  // namespace
}  // namespace vorel
