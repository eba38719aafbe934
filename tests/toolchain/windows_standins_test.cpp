// The stand-ins C51.exe, BL51.exe and OH51.exe as Windows programs, and the
// process layer they start SDCC with.
#include "platform/console.h"
#include "platform/process.h"
#include "temp_folder.h"
#include "tool_chain.h"
#include "windows_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace vorel {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

std::filesystem::path BesideThisProgram(const std::filesystem::path& relative) {
    return (ExecutableFolder() / relative).lexically_normal();
}

std::string Utf8Of(const std::filesystem::path& path) { return Utf8FromPath(path); }

TEST(WindowsStandInsTest, TheProcessLayerPassesEveryArgumentWhole) {
    const TempFolder dir;
    const auto record = dir / "record.txt";
    const test::ScopedEnvironment recordFile(L"VOREL_RECORD_FILE", record.wstring());
    const std::vector<std::string> args{"C:\\用户 1\\灯 (2)\\灯.C", "a&b %PATH% ^x", "\"dq\"", "", "C:\\my dir\\", "한"};
    const ProcessResult run =
        RunProcess(Utf8Of(BesideThisProgram("record_args.exe")), args, dir.Path(), 60s);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.exitCode, 0);
    std::string expected;
    for (std::size_t i = 0; i < args.size(); ++i) expected += (i > 0 ? "\t" : "") + args[i];
    EXPECT_EQ(TempFolder::Read(record), expected + "\n");
}

// Without SDCC each tool starts, fails its step with status 2 and says why,
// from a folder as users name them.
TEST(WindowsStandInsTest, ToolsStartAndFailCleanlyWithoutSdcc) {
    const TempFolder dir;
    std::filesystem::create_directories(dir / "用户 1/灯 (2)");
    const std::string cFile = dir.Utf8("用户 1/灯 (2)/灯.C");
    TempFolder::Write(PathFromUtf8(cFile), "void main(void) {}\n");
    const std::string base = ToolChainBasePath(cFile);

    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const test::ScopedEnvironment path(L"PATH", system);
    const struct {
        const char* tool;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"C51.exe", {cFile}, "install SDCC"},
        {"BL51.exe", {base + ".obj", "to", base, "RAMSIZE(256)"}, "BL51.exe: "},
        {"OH51.exe", {base}, "OH51.exe: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::filesystem::path tool = BesideThisProgram(VOREL_STANDINS_FROM_TESTS) / c.tool;
        const ProcessResult run = RunProcess(Utf8Of(tool), c.args, dir.Path(), 60s);
        ASSERT_TRUE(run.finished) << run.failure;
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(base + ".obj")));
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(base + ".HEX")));
}

}  // namespace
}  // namespace vorel
