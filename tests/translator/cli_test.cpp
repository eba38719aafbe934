// The vorel commands convert and list, run as the user runs them.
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
        {{"convert", PathArg("nohdr.pmw")}, 1, "PLC_S1.H文件没找到，无法正常打开！\n"},
        {{"convert", PathArg("sub/none.pmw")}, 1, "梯形图文件打开失败！\n"},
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
    WriteFile(Dir() / "short.pmw", "too short");
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"list", PathArg("none.pmw")}, 1, "梯形图文件打开失败！\n"},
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

}  // namespace
}  // namespace vorel
