// Compiler messages about a line of the C file name the ladder step it came from.
#include "translator/c_line_steps.h"
#include "translator/conversion.h"
#include "translator_test_support.h"

#include <optional>

namespace vorel {
namespace {

const std::vector<std::uint16_t> kWords = {
    0x2400,                                  // 0: LD X0
    0xC400,                                  // 1: OUT with an X number: its error text spans two lines
    0x0028, 0x8064, 0x8000, 0x860A, 0x8600,  // 2: MOV K100 D5
    0x000F,                                  // 7: END, "_END" and "}"
};

class CLineStepsTest : public test::TempDirTest {};

TEST_F(CLineStepsTest, EveryLineOfTheConvertedFileNamesItsStep) {
    const std::string header = "/* prologue */\r\nvoid main(void)\r\n{\r\n";
    WriteFile(Dir() / "PLC_S1.H", header);
    WriteProgram(Dir() / "lamp.pmw", test::Body(kWords));
    ASSERT_TRUE(ConvertProgram(Dir() / "PLC_S1.H", Dir() / "lamp.pmw", Dir() / "lamp.C").ok);

    const CLineSteps steps = CLineSteps::Load(Dir() / "lamp.pmw", Dir() / "lamp.C");

    // Line -> step; nothing for the header's lines or beyond the file.
    const std::pair<std::uint32_t, std::optional<std::uint32_t>> lines[] = {
        {0, {}}, {1, {}}, {3, {}}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {8, 7}, {9, 7}, {10, {}},
    };
    for (const auto& [line, step] : lines) {
        SCOPED_TRACE(line);
        const CLineStep* found = steps.At(line);
        ASSERT_EQ(found != nullptr, step.has_value());
        if (found) {
            EXPECT_EQ(found->wordIndex, *step);
        }
    }
    EXPECT_EQ(steps.At(7)->text, "_MOV (100,_D5)");
    EXPECT_EQ(steps.At(5)->text, "_OUT (__ERROR__0x400! )");
}

TEST(CLineSteps, HeaderWithoutLineEndSharesItsLastLineWithTheFirstStep) {
    const ProgramListing listing = ListProgramBody(test::Body({0x2400, 0x000F}));
    const CLineSteps steps = CLineSteps::FromText("void main(void) {" + test::CText(listing), listing);
    ASSERT_NE(steps.At(1), nullptr);
    EXPECT_EQ(steps.At(1)->wordIndex, 0u);
    EXPECT_EQ(steps.At(2)->wordIndex, 1u);
}

TEST(CLineSteps, AFileThatNoLongerHoldsTheProgramNamesNothing) {
    const ProgramListing listing = ListProgramBody(test::Body(kWords));
    std::string text = "{\r\n" + test::CText(listing);
    text[text.find("_D5")] = 'X';
    EXPECT_TRUE(CLineSteps::FromText(text, listing).Empty());
    EXPECT_TRUE(CLineSteps::FromText("{", listing).Empty());
    EXPECT_TRUE(CLineSteps::Load(std::filesystem::path("/no/such/lamp.pmw"), "/no/such/lamp.C").Empty());
}

TEST(CLineSteps, LineOfAToolMessage) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"lamp.C:12: error 20: Undefined identifier 'SMOV_is_not_supported'", 12},
        {"/tmp/程序 1/lamp.C:7: syntax error: token -> '!'", 7},
        {"C:\\work\\LAMP.c:3: warning 215: static assertion failed", 3},
        {"*** ERROR C141 IN LINE 9 OF LAMP.C: syntax error near ')'", 9},
        {"*** WARNING C280 IN LINE 4 OF D:\\WORK\\LAMP.C: 'i': unreferenced local variable", 4},
        {"*** ERROR C141 IN LINE 9 OF D:\\WORK\\LAMP.C", 9},
        {"mylamp.C:12: error 20", 0},            // another file
        {"lamp.C.bak:12: error 20", 0},
        {"lamp.C:12 error 20", 0},               // no colon after the number
        {"lamp.C:: error", 0},
        {"*** ERROR C141 IN LINE 9 OF OTHER.C: x", 0},
        {"*** ERROR C141 IN LINE OF LAMP.C: x", 0},
        {"C51.exe: compiling 'lamp.C' failed; no object file written", 0},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(CLineOfMessage(line, "lamp.C"), expected) << line;
}

TEST(CLineSteps, MessagesAboutTheProgramGetTheStepBelowThem) {
    const ProgramListing listing = ListProgramBody(test::Body(kWords));
    const CLineSteps steps = CLineSteps::FromText("{\r\n" + test::CText(listing), listing);

    const std::string output =
        "lamp.C:1: warning 1: in the header\n"
        "lamp.C:5: error 20: Undefined identifier '_D5'\r\n"
        "  lamp.C:5: \t\t_MOV\t(100,_D5)\r\n"  // the source line, quoted
        "lamp.C:2: error 1: at the start\n"
        "lamp.C:5: error 20: Undefined identifier '_D5'\n"
        "*** ERROR C141 IN LINE 3 OF LAMP.C: syntax error";

    EXPECT_EQ(AnnotateToolOutput(output, "lamp.C", steps),
              "lamp.C:1: warning 1: in the header\n"
              "lamp.C:5: error 20: Undefined identifier '_D5'\r\n"
              "  lamp.C:5: \t\t_MOV\t(100,_D5)\r\n"
              "    梯形图第 2 步：_MOV (100,_D5)\r\n"
              "lamp.C:2: error 1: at the start\n"
              "    梯形图第 0 步：_LD (_X0_)\n"
              "lamp.C:5: error 20: Undefined identifier '_D5'\n"
              "    梯形图第 2 步：_MOV (100,_D5)\n"
              "*** ERROR C141 IN LINE 3 OF LAMP.C: syntax error\n"
              "    梯形图第 1 步：_OUT (__ERROR__0x400! )\n");
    EXPECT_EQ(AnnotateToolOutput(output, "lamp.C", CLineSteps()), output);
}

// C51.exe quotes the source lines after all of SDCC's messages: each message
// is shown once with its step, and a quote whose step is shown is left out.
TEST(CLineSteps, EachMessageOnceWithItsStep) {
    const ProgramListing listing = ListProgramBody(test::Body(kWords));
    const CLineSteps steps = CLineSteps::FromText("{\r\n" + test::CText(listing), listing);

    const std::string output =
        "lamp.C:2: error 20: Undefined identifier 'X'\n"
        "lamp.C:5: error 20: Undefined identifier '_D5'\n"
        "  lamp.C:2: _LD\t(_X0_)\n"
        "  lamp.C:5: _MOV\t(100,_D5)\n"
        "C51.exe: compiling 'lamp.C' failed; no object file written\n";

    EXPECT_EQ(AnnotateToolOutput(output, "lamp.C", steps),
              "lamp.C:2: error 20: Undefined identifier 'X'\n"
              "    梯形图第 0 步：_LD (_X0_)\n"
              "lamp.C:5: error 20: Undefined identifier '_D5'\n"
              "    梯形图第 2 步：_MOV (100,_D5)\n"
              "C51.exe: compiling 'lamp.C' failed; no object file written\n");
}

}  // namespace
}  // namespace vorel
