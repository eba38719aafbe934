// The vorel commands convert and list, run as the user runs them.
#include "translator/assembler.h"
#include "translator_test_support.h"

#include <QProcess>
#include <QStringList>

namespace vorel {
namespace {

struct VorelRun {
    int exitCode;
    std::string out;
    std::string err;
};

class CliTest : public test::TempDirTest {
protected:
    VorelRun Vorel(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(Dir().string()));
        process.start(QStringLiteral(VOREL_EXECUTABLE), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }
    QString PathArg(const std::string& name) { return QString::fromStdString((Dir() / name).string()); }
};

TEST_F(CliTest, ConvertWritesTheCFileBesideTheProgram) {
    WriteFile(Dir() / "PLC_S1.H", "{\r\n");
    WriteProgram(Dir() / "lamp.pmw", test::Body({0x2400, 0xC500, 0x000F}));

    const VorelRun run = Vorel({"convert", PathArg("lamp.pmw")});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (Dir() / "lamp.C").string() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(Dir() / "lamp.C"), "{\r\n\t\t_LD\t(_X0_)\r\n\t\t_OUT\t(_Y0_)\r\n\t\t_END\r\n}\r\n");
}

TEST_F(CliTest, ConvertTakesHeaderAndOutputFromOptions) {
    std::filesystem::create_directories(Dir() / "rt");
    WriteFile(Dir() / "rt" / "prologue.h", "HEAD\r\n");
    WriteProgram(Dir() / "lamp.pmw", test::Body({0x000F}));

    const VorelRun run = Vorel({"convert", PathArg("lamp.pmw"), "--header", PathArg("rt/prologue.h"), "-o", PathArg("out.c")});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (Dir() / "out.c").string() + "\n");
    EXPECT_EQ(ReadFile(Dir() / "out.c"), "HEAD\r\n\t\t_END\r\n}\r\n");
    EXPECT_FALSE(std::filesystem::exists(Dir() / "lamp.C"));
}

TEST_F(CliTest, ConvertReportsFailuresAndUsageErrors) {
    WriteProgram(Dir() / "nohdr.pmw", test::Body({0x000F}));
    std::filesystem::create_directories(Dir() / "sub");
    WriteFile(Dir() / "sub" / "PLC_S1.H", "{\r\n");
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;  // start of stderr
    } cases[] = {
        // The console adds where it looked, why it failed and the option that points elsewhere.
        {{"convert", PathArg("nohdr.pmw")}, 1,
         "PLC_S1.H文件没找到，无法正常打开！\n  " + (Dir() / "PLC_S1.H").string() +
             ": No such file or directory\n  --header FILE takes the header from elsewhere"},
        {{"convert", PathArg("sub/none.pmw")}, 1,
         "梯形图文件打开失败！\n  " + PathArg("sub/none.pmw").toStdString() + ": No such file or directory\n"},
        {{"convert"}, 2, ""},
        {{"convert", PathArg("nohdr.pmw"), "--bogus"}, 2, ""},
        {{}, 2, ""},
    };
    for (const auto& c : cases) {
        const VorelRun run = Vorel(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        if (c.exitCode == 2) {
            EXPECT_FALSE(run.err.empty() && run.out.empty());
        }
    }
}

TEST_F(CliTest, ConvertWarnsAboutACutOffInstruction) {
    WriteFile(Dir() / "PLC_S1.H", "{\r\n");
    WriteProgram(Dir() / "cut.pmw", test::Body({0x2400, 0x0028, 0x8064}));

    const VorelRun run = Vorel({"convert", PathArg("cut.pmw")});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, (Dir() / "cut.C").string() + "\n");
    EXPECT_EQ(run.err, "梯形图文件最后一条指令不完整（第1字，0x28），转换到此为止！\n");
    EXPECT_EQ(ReadFile(Dir() / "cut.C"), "{\r\n\t\t_LD\t(_X0_)\r\n\t\t__ERROR__0x28!\r\n");
}

TEST_F(CliTest, ListShowsEveryInstruction) {
    WriteProgram(Dir() / "lamp.pmw", test::Body({0x01CA, 0x8400, 0xC500, 0x000F}));

    const VorelRun run = Vorel({"list", PathArg("lamp.pmw")});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "     0  01CA 8400            _LDP (_X0_)\n"
              "     2  C500                 _OUT (_Y0_)\n"
              "     3  000F                 _END }\n");
}

TEST_F(CliTest, ListReportsFailures) {
    WriteFile(Dir() / "short.pmw", std::string("\x01\x02", 2));
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"list", PathArg("none.pmw")}, 1,
         "梯形图文件打开失败！\n  " + PathArg("none.pmw").toStdString() + ": No such file or directory\n"},
        {{"list", Dir().string().c_str()}, 1, "梯形图文件打开失败！\n  " + Dir().string() + ": Is a directory\n"},
        {{"list", PathArg("short.pmw")}, 1, "梯形图文件太短，不是有效的梯形图文件！\n"},
        {{"list"}, 2, ""},
    };
    for (const auto& c : cases) {
        const VorelRun run = Vorel(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliTest, AsmWritesTheProgramFileBesideTheList) {
    WriteFile(Dir() / "lamp.il", "; lamp\nLD X0 ; start\nOUT Y0\nEND\n");

    const VorelRun run = Vorel({"asm", PathArg("lamp.il")});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (Dir() / "lamp.pmw").string() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(Dir() / "lamp.pmw"), std::string(348, '\0') + std::string("\x00\x24\x00\xC5\x0F\x00", 6));
}

TEST_F(CliTest, AsmNamesLineAndColumnAndWritesNothingOnError) {
    WriteFile(Dir() / "bad.il", "LD X0\nLD  X9\nMOV K1\nEND\n");
    WriteFile(Dir() / "noend.il", "LD X0\nOUT Y0\n");

    const VorelRun bad = Vorel({"asm", PathArg("bad.il"), "-o", PathArg("out.pmw")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    const std::string il = PathArg("bad.il").toStdString();
    EXPECT_EQ(bad.err, il + ":2:5: error: X and Y numbers are octal: 'X9'\n" + il +
                           ":3:1: error: MOV takes 2 operands, not 1\n");
    EXPECT_FALSE(std::filesystem::exists(Dir() / "out.pmw"));

    const VorelRun noEnd = Vorel({"asm", PathArg("noend.il"), "-o", PathArg("noend.pmw")});
    EXPECT_EQ(noEnd.exitCode, 0);
    EXPECT_EQ(noEnd.err, PathArg("noend.il").toStdString() + ": warning: no END instruction\n");
    EXPECT_TRUE(std::filesystem::exists(Dir() / "noend.pmw"));

    EXPECT_EQ(Vorel({"asm", PathArg("none.il")}).exitCode, 1);
    EXPECT_EQ(Vorel({"asm"}).exitCode, 2);
}

// Every example: `vorel asm` writes the committed program file byte for
// byte, and `vorel asm` of its `vorel list` gives it back.
TEST_F(CliTest, AsmAndListRoundTripEveryExample) {
    int programs = 0;
    for (const char* folder : {"examples", "tests/runtime/fx_semantics"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VOREL_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".il") continue;
            const std::string name = entry.path().stem().string();
            SCOPED_TRACE(entry.path().string());
            std::filesystem::path committed = entry.path();
            committed.replace_extension(".pmw");

            const VorelRun assembled =
                Vorel({QStringLiteral("asm"), QString::fromStdString(entry.path().string()), QStringLiteral("-o"), PathArg(name + ".pmw")});
            ASSERT_EQ(assembled.exitCode, 0) << assembled.err;
            EXPECT_EQ(ReadFile(Dir() / (name + ".pmw")), ReadFile(committed));

            const VorelRun listed = Vorel({"list", PathArg(name + ".pmw")});
            ASSERT_EQ(listed.exitCode, 0) << listed.err;
            WriteFile(Dir() / (name + ".lst"), listed.out);
            const VorelRun again = Vorel({"asm", PathArg(name + ".lst"), "-o", PathArg(name + ".again.pmw")});
            ASSERT_EQ(again.exitCode, 0) << again.err;
            EXPECT_EQ(ReadFile(Dir() / (name + ".again.pmw")), ReadFile(committed));
            ++programs;
        }
    }
    EXPECT_GT(programs, 40);
}

TEST_F(CliTest, ListAndConvertSendAnInstructionListToAsm) {
    WriteFile(Dir() / "PLC_S1.H", "{\r\n");
    WriteFile(Dir() / "lamp.pmw", "LD X0\r\nOUT Y0\r\nEND\r\n");
    const std::string expected = PathArg("lamp.pmw").toStdString() + ": " + kInstructionListHint + "\n";
    for (const char* command : {"list", "convert"}) {
        SCOPED_TRACE(command);
        const VorelRun run = Vorel({command, PathArg("lamp.pmw")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(Dir() / "lamp.C"));
}

}  // namespace
}  // namespace vorel
