// The tools' command lines as Windows splits them: every path, whatever
// its folder is named, must reach the tool as one argument.
#include "build_program.h"
#include "hex_loader.h"
#include "native_command_runner.h"
#include "temp_folder.h"
#include "tool_chain.h"
#include "platform/console.h"
#include "platform/text_encoding.h"
#include "platform/windows_argument.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace vorel {
namespace {

using test::TempFolder;

// What each tool must receive, after its own path.
std::vector<std::vector<std::string>> ExpectedArguments(const std::string& cFile) {
    const std::string base = ToolChainBasePath(cFile);
    return {{cFile}, {base + ".obj", "to", base, "RAMSIZE(256)"}, {base}};
}

TEST(WindowsCommandLineTest, EveryPathArrivesAsOneArgument) {
    const char* const cFiles[] = {
        "C:\\用户 1\\灯 (2)\\灯.C",
        "C:\\My Programs\\lamp.C",
        "D:\\a&b %PATH% ^x (x86)\\plc.1.C",
        "C:\\Users\\张三\\Desktop\\lamp.C",
        "C:\\my dir\\.C",  // the base path ends in a backslash
    };
    for (const char* cFile : cFiles) {
        SCOPED_TRACE(cFile);
        const auto expected = ExpectedArguments(cFile);
        for (std::size_t step = 0; step < kToolSteps.size(); ++step) {
            const std::string program = std::string("C:\\Program Files (x86)\\Keil\\C51\\BIN\\") +
                                        kToolSteps[step].fileName;
            std::string commandLine = QuoteWindowsArgument(program);
            for (const std::string& arg : ToolArgumentList(kToolSteps[step], cFile)) commandLine += " " + arg;
            std::vector<std::string> wanted{program};
            wanted.insert(wanted.end(), expected[step].begin(), expected[step].end());
            EXPECT_EQ(Utf8ArgumentsOf(WideFromUtf8(commandLine).c_str()), wanted) << commandLine;
        }
    }
}

TEST(WindowsCommandLineTest, TheLinkersOutputNameIsAlwaysQuoted) {
    const std::vector<std::string> linker = ToolArgumentList(kToolSteps[1], "D:\\work\\lamp.C");
    EXPECT_EQ(linker, std::vector<std::string>{"D:\\work\\lamp.obj to \"D:\\work\\lamp\" RAMSIZE(256)"});
}

// The road in folders named as users name them: the program converts, each
// tool (a recording stand-in) receives whole arguments, and the HEX file
// beside the program loads.
TEST(WindowsCommandLineTest, TheRoadThroughFoldersOfAnyName) {
    const std::filesystem::path recorder = ExecutableFolder() / "record_args.exe";
    ASSERT_TRUE(std::filesystem::exists(recorder)) << recorder;

    const TempFolder dir;
    std::filesystem::create_directories(dir / "工具 (x86) & 100%");
    for (const char* tool : {"C51.exe", "BL51.exe", "OH51.exe"}) {
        std::filesystem::copy_file(recorder, dir / (std::string("工具 (x86) & 100%/") + tool));
    }
    const auto record = dir / "record.txt";
    SetEnvironmentVariableW(L"VOREL_RECORD_FILE", record.c_str());

    for (const char* folder : {"用户 1/灯 (2)", "a&b %PATH% ^x", "한글 Müller"}) {
        SCOPED_TRACE(folder);
        const auto in = [&](const char* name) { return dir / (std::string(folder) + "/" + name); };
        std::filesystem::create_directories(dir / folder);
        const std::string programFolder = dir.Utf8(folder) + "\\";
        TempFolder::Write(in("PLC_S1.H"), "/* prologue */\r\n");
        TempFolder::Write(in("灯.pmw"), std::string(348, '\0') + std::string("\x0F\x00", 2));
        std::filesystem::remove(record);

        test::NativeCommandRunner runner;
        const BuildOutcome outcome =
            ConvertAndBuild({programFolder + "灯.pmw", "", dir.Utf8("工具 (x86) & 100%") + "\\"}, runner);
        EXPECT_TRUE(outcome.converted) << outcome.message;
        EXPECT_TRUE(outcome.hexBuilt) << outcome.message << outcome.toolOutput;
        EXPECT_EQ(outcome.cFilePath, programFolder + "灯.C");
        EXPECT_EQ(TempFolder::Read(in("灯.C")), "/* prologue */\r\n\t\t_END\r\n}\r\n");

        std::string expectedRecord;
        for (const auto& args : ExpectedArguments(outcome.cFilePath)) {
            for (std::size_t i = 0; i < args.size(); ++i) expectedRecord += (i > 0 ? "\t" : "") + args[i];
            expectedRecord += "\n";
        }
        EXPECT_EQ(TempFolder::Read(record), expectedRecord);

        // What OH51 leaves beside the C file.
        TempFolder::Write(in("灯.HEX"), ":0100000055AA\r\n:00000001FF\r\n");
        const HexLoadResult loaded = LoadHexImage(outcome.cFilePath);
        EXPECT_EQ(loaded.message, "");
        EXPECT_EQ(loaded.image, std::vector<std::uint8_t>{0x55});
    }
    SetEnvironmentVariableW(L"VOREL_RECORD_FILE", nullptr);
}

}  // namespace
}  // namespace vorel
