// The conversion as a whole: files in, C file out, and every way it can fail.
#include "translator/conversion.h"
#include "translator_test_support.h"
#include "windows_files.h"

#include <functional>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorel {
namespace {

using test::Body;

// A prologue with a lone LF, non-ASCII bytes and no final line end: it must
// arrive byte for byte.
const std::string kHeader = "/* prologue */\r\n#include \"plc.h\"\n/* \xE4\xB8\xAD */\r\nvoid main(void)\r\n{\r\n\twhile (1) {";

class ConversionTest : public test::TempDirTest {
protected:
    void SetUp() override {
        test::TempDirTest::SetUp();
        header = Dir() / "PLC_S1.H";
        program = Dir() / "lamp.pmw";
        cFile = Dir() / "lamp.C";
        WriteFile(header, kHeader);
    }

    ConversionResult Convert() { return ConvertProgram(header, program, cFile); }

public:
    std::filesystem::path header, program, cFile;
#ifdef _WIN32
    std::unique_ptr<test::HeldOpen> heldOpen;  // by "another program"
#endif
};

TEST_F(ConversionTest, GoldenProgram) {
    WriteProgram(program, Body({
        0xB000,                                      // P0 label
        0x2400,                                      // LD X0
        0x01CB, 0x8401,                              // LDF X1
        0xFFFA, 0x4501, 0xC500, 0xFFFC,              // MPS, AND Y1, OUT Y0, MPP
        0x7800, 0xD805,                              // ORI M0, SET M5
        0x0605, 0x8064, 0x8000,                      // OUT T5 K100
        0x0EC8, 0x80A0, 0x8086, 0x8001, 0x8000,      // OUT C200 K100000
        0x000C, 0x8E05,                              // RST C5
        0x000D, 0x8614, 0x8600,                      // RST D10
        0x0038, 0x8614, 0x8600, 0x821F, 0x8000, 0x860A, 0x8800,  // ADD D10 H1F D1005
        0x1029, 0x80A0, 0x8086, 0x8001, 0x8000, 0x8614, 0x8600, 0x8000, 0x8000,  // DMOVP K100000 D10
        0x0028, 0x8400, 0x8808, 0x8604, 0x8402,      // MOV K4M0 C201
        0x00A8, 0x8A41, 0x8042, 0x8043, 0x8044, 0x8045, 0x8046, 0x8047, 0x8048, 0x8614, 0x8600,  // ASC
        0x000A, 0x8000, 0x8864, 0x000B, 0x8000,      // MC N0 M100, MCR N0
        0xB105,                                      // I5 label
        0x8400, 0x00C5, 0xFFFE, 0xC400,              // words that give error lines
        0x001C,                                      // FEND
        0x000F,                                      // END
        0x2400, 0x0028,                              // after END: not translated
    }));

    const ConversionResult result = Convert();

    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.endWordSeen);
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.warning, "");
    EXPECT_EQ(ReadFile(cFile), kHeader +
                                   "_P0:\r\n"
                                   "\t\t_LD\t(_X0_)\r\n"
                                   "\t\t_LDF\t(_X1_)\r\n"
                                   "\t\t_MPS\r\n"
                                   "\t\t_AND\t(_Y1_)\r\n"
                                   "\t\t_OUT\t(_Y0_)\r\n"
                                   "\t\t_MPP\r\n"
                                   "\t\t_ORI\t(_M0_)\r\n"
                                   "\t\t_SET\t(_M5_)\r\n"
                                   "\t\t_OUT_T\t(_T5,100)\r\n"
                                   "\t\t_OUT_C\t(_C200,100000)\r\n"
                                   "\t\t_RST\t(_C5)\r\n"
                                   "\t\t_RST\t(_D10)\r\n"
                                   "\t\t_ADD\t(_D10,0X001F,_D1005)\r\n"
                                   "\t\t_DMOVP\t(100000,_D10)\r\n"
                                   "\t\t_MOV\t(_K4M0,_C201)\r\n"
                                   "\t\t_ASC\t(\"ABCDEFGH\",_D10)\r\n"
                                   "\t\t_MC\t(N0,_M100_)\r\n"
                                   "\t\t_MCR\t(N0)\r\n"
                                   "_I5:\r\n"
                                   "\t\t__ERROR__0x8400!\r\n"
                                   "\t\t_DERROR\r\n"
                                   "\t\t__ERROR!\r\n"
                                   "\t\t_OUT\t(__ERROR__0x400!\r\n)\r\n"
                                   "\t\t_FEND\r\n"
                                   "\t\t_END\r\n}\r\n");
}

TEST_F(ConversionTest, BodyShapes) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> body;
        std::string text;  // behind the header
        bool endWordSeen;
    } cases[] = {
        {"empty body", {}, "", false},
        {"END first", Body({0x000F, 0x2400}), "\t\t_END\r\n}\r\n", true},
        {"no END word", Body({0x2400, 0xC500}), "\t\t_LD\t(_X0_)\r\n\t\t_OUT\t(_Y0_)\r\n", false},
        // the last odd byte 0x0F is no word, so no END
        {"odd length", {0x00, 0x24, 0x0F}, "\t\t_LD\t(_X0_)\r\n", false},
        {"first word with operand", Body({0x01CA, 0x8400, 0x000F}), "\t\t_LDP\t(_X0_)\r\n\t\t_END\r\n}\r\n", true},
    };
    for (const auto& c : cases) {
        WriteProgram(program, c.body);
        const ConversionResult result = Convert();
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.endWordSeen, c.endWordSeen) << c.name;
        EXPECT_FALSE(result.truncated) << c.name;
        EXPECT_EQ(ReadFile(cFile), kHeader + c.text) << c.name;
    }
}

TEST_F(ConversionTest, RepeatedConversionRewritesTheWholeFile) {
    WriteFile(cFile, std::string(100000, 'x'));  // longer than the result
    WriteProgram(program, Body({0x01CA, 0x8400, 0x0028, 0x8064, 0x8000, 0x860A, 0x8600, 0x000F}));

    ASSERT_TRUE(Convert().ok);
    const std::string first = ReadFile(cFile);
    ASSERT_TRUE(Convert().ok);

    EXPECT_EQ(first, kHeader + "\t\t_LDP\t(_X0_)\r\n\t\t_MOV\t(100,_D5)\r\n\t\t_END\r\n}\r\n");
    EXPECT_EQ(ReadFile(cFile), first);
}

TEST_F(ConversionTest, LargeProgramMatchesTheSumOfItsLines) {
    // More text than one write of the buffered file.
    std::vector<std::uint16_t> words;
    std::string expected = kHeader;
    for (int i = 0; i < 20000; ++i) {
        words.insert(words.end(), {0x0028, 0x8064, 0x8000, 0x860A, 0x8600});
        expected += "\t\t_MOV\t(100,_D5)\r\n";
    }
    WriteProgram(program, Body(words));
    ASSERT_TRUE(Convert().ok);
    EXPECT_EQ(ReadFile(cFile), expected);
}

// An instruction cut off by the end of the body: its error line ends the text.
TEST_F(ConversionTest, CutOffInstructionEndsTheTextWithItsErrorLine) {
    const struct {
        std::vector<std::uint16_t> words;
        std::string text;  // behind the header
    } cases[] = {
        {{0x2400, 0x0002}, "\t\t_LD\t(_X0_)\r\n\t\t__ERROR__0x02!\r\n"},
        {{0x000A, 0x8000}, "\t\t__ERROR__0x0a!\r\n"},
        {{0x01CA}, "\t\t__ERROR__0x1ca!\r\n"},
        {{0x0028, 0x8064, 0x8000, 0x860A}, "\t\t__ERROR__0x28!\r\n"},
        {{0x0605, 0x8064}, "\t\t__ERROR__0x605!\r\n"},
        {{0x0EC8, 0x80A0, 0x8086, 0x8001}, "\t\t__ERROR__0xec8!\r\n"},
        {{0x000D, 0x8A41, 0x8042, 0x8043}, "\t\t__ERROR__0x0d!\r\n"},
        // the odd last byte would complete the word, but belongs to no word
        {{0x2400, 0x0028, 0x8064, 0x8000, 0x860A}, "\t\t_LD\t(_X0_)\r\n\t\t__ERROR__0x28!\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> body = Body(c.words);
        body.push_back(0x86);
        WriteProgram(program, body);
        const ConversionResult result = Convert();
        ASSERT_TRUE(result.ok) << c.text;
        EXPECT_TRUE(result.truncated) << c.text;
        EXPECT_FALSE(result.endWordSeen) << c.text;
        EXPECT_NE(result.warning.find("不完整"), std::string::npos) << result.warning;
        EXPECT_EQ(ReadFile(cFile), kHeader + c.text);
    }
}

TEST_F(ConversionTest, WarningNamesTheCutOffInstruction) {
    WriteProgram(program, Body({0x2400, 0xC500, 0x0028, 0x8064}));
    EXPECT_EQ(Convert().warning, "梯形图文件最后一条指令不完整（第2字，0x28），转换到此为止！");
}

// Every failure: its message, and neither input nor an existing C file changed
// (a failed write aside, which says the C file is incomplete).
TEST_F(ConversionTest, FailuresReportTheirTextAndLeaveTheFilesAlone) {
    const std::string oldCText = "old C text";
    const struct {
        const char* name;
        std::function<void(ConversionTest&)> arrange;
        const char* message;
    } cases[] = {
        {"no header", [](ConversionTest& t) { std::filesystem::remove(t.header); },
         "PLC_S1.H文件没找到，无法正常打开！"},
        {"header is a folder", [](ConversionTest& t) { t.header = t.Dir(); }, "PLC_S1.H文件没找到，无法正常打开！"},
        {"no header and no program",
         [](ConversionTest& t) {
             std::filesystem::remove(t.header);
             std::filesystem::remove(t.program);
         },
         "PLC_S1.H文件没找到，无法正常打开！"},
        {"no program", [](ConversionTest& t) { std::filesystem::remove(t.program); }, "梯形图文件打开失败！"},
        {"program is a folder", [](ConversionTest& t) { t.program = t.Dir(); }, "梯形图文件打开失败！"},
        {"program of 347 bytes", [](ConversionTest& t) { WriteFile(t.program, std::string(347, '\0')); },
         "梯形图文件太短，不是有效的梯形图文件！"},
        {"empty program", [](ConversionTest& t) { WriteFile(t.program, ""); }, "梯形图文件太短，不是有效的梯形图文件！"},
        {"C file in a missing folder", [](ConversionTest& t) { t.cFile = t.Dir() / "missing" / "lamp.C"; },
         "创建输出的C源文件失败！"},
        {"C file is the program", [](ConversionTest& t) { t.cFile = t.program; }, "创建输出的C源文件失败！"},
        {"C file is the header", [](ConversionTest& t) { t.cFile = t.header; }, "创建输出的C源文件失败！"},
#ifdef __linux__
        // opens, but cannot be read from its start
        {"header cannot be read", [](ConversionTest& t) { t.header = "/proc/self/mem"; }, "PLC_S1.H文件读取失败！"},
        {"program cannot be read", [](ConversionTest& t) { t.program = "/proc/self/mem"; }, "梯形图文件读取失败！"},
#endif
#ifdef _WIN32
        {"program held open by another program",
         [](ConversionTest& t) { t.heldOpen = std::make_unique<test::HeldOpen>(t.program); }, "梯形图文件打开失败！"},
        {"C file held open by another program",
         [](ConversionTest& t) { t.heldOpen = std::make_unique<test::HeldOpen>(t.cFile); }, "创建输出的C源文件失败！"},
#endif
    };
    for (const auto& c : cases) {
        header = Dir() / "PLC_S1.H";
        program = Dir() / "lamp.pmw";
        cFile = Dir() / "lamp.C";
        WriteFile(header, kHeader);
        WriteProgram(program, Body({0x2400, 0x000F}));
        const std::string programBytes = ReadFile(program);
        WriteFile(cFile, oldCText);
        c.arrange(*this);

        const ConversionResult result = Convert();
#ifdef _WIN32
        heldOpen.reset();
#endif

        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(ReadFile(Dir() / "lamp.C"), oldCText) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Dir() / "missing")) << c.name;
        if (std::filesystem::exists(Dir() / "PLC_S1.H")) {
            EXPECT_EQ(ReadFile(Dir() / "PLC_S1.H"), kHeader) << c.name;
        }
        if (std::filesystem::exists(Dir() / "lamp.pmw") && c.name != std::string("program of 347 bytes") &&
            c.name != std::string("empty program")) {
            EXPECT_EQ(ReadFile(Dir() / "lamp.pmw"), programBytes) << c.name;
        }
    }
}

#ifndef _WIN32
// A named pipe has no length to read it by, and opening one for reading would
// wait for a writer: it is refused like a folder.
TEST_F(ConversionTest, NamedPipesAreRefused) {
    const std::filesystem::path pipe = Dir() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A writer holds the pipe open, so that a faulty open returns instead of waiting.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    WriteProgram(program, Body({0x000F}));

    EXPECT_EQ(ConvertProgram(pipe, program, cFile).message, "PLC_S1.H文件没找到，无法正常打开！");
    EXPECT_EQ(ConvertProgram(header, pipe, cFile).message, "梯形图文件打开失败！");
    EXPECT_EQ(ReadProgramBody(pipe).message, "梯形图文件打开失败！");
    EXPECT_FALSE(std::filesystem::exists(cFile));
    ::close(writer);
}
#endif

TEST_F(ConversionTest, FailedWriteIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    WriteProgram(program, Body({0x2400, 0x000F}));
    const ConversionResult result = ConvertProgram(header, program, "/dev/full");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "写入C源文件失败，C源文件不完整！");
    // the next conversion starts with a clean C file object
    EXPECT_TRUE(Convert().ok);
    EXPECT_EQ(ReadFile(cFile), kHeader + "\t\t_LD\t(_X0_)\r\n\t\t_END\r\n}\r\n");
}

TEST(ProgramPaths, CFileReplacesTheLastExtension) {
    const struct {
        const char* pmwPath;
        const char* cFilePath;
    } cases[] = {
        {"D:\\work\\lamp.pmw", "D:\\work\\lamp.C"},
        {"/work/lamp.pmw", "/work/lamp.C"},
        {"/work/lamp.v2.pmw", "/work/lamp.v2.C"},
        {"lamp", "lamp.C"},                  // no extension: the name kept whole
        {"/rev1.2/lamp", "/rev1.2/lamp.C"},  // a "." only in a folder name is no extension
        {"/工作/灯.pmw", "/工作/灯.C"},
        {"", ".C"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeriveCFilePath(c.pmwPath), c.cFilePath) << c.pmwPath;
}

TEST(ProgramPaths, FolderKeepsItsLastSeparator) {
    const struct {
        const char* pmwPath;
        const char* folder;
    } cases[] = {
        {"/work/lamp.pmw", "/work/"},
        {"lamp.pmw", ""},
        {"/lamp.pmw", "/"},
        {"/工作/灯.pmw", "/工作/"},
#ifdef _WIN32
        {"D:\\work\\lamp.pmw", "D:\\work\\"},
        {"D:/work\\sub/lamp.pmw", "D:/work\\sub/"},
#else
        {"D:\\work\\lamp.pmw", ""},
        {"dir/D:\\work\\lamp.pmw", "dir/"},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramFolder(c.pmwPath), c.folder) << c.pmwPath;
}

}  // namespace
}  // namespace vorel
