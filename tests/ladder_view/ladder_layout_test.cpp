// Small programs and the diagrams they make, in LayoutText's compact form:
// "+" where a vertical link meets a row, "-" a wire, "." an empty cell.
#include "layout_checks.h"

#include "translator/assembler.h"
#include "translator/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel::ladder_view {
namespace {

LadderLayout LayOutList(const std::string& instructionList) {
    const Assembly assembly = AssembleInstructionList(instructionList);
    EXPECT_TRUE(assembly.errors.empty()) << instructionList << "\n" << assembly.errors.front().message;
    std::vector<std::uint8_t> body;
    for (ProgramWord word : assembly.words) {
        body.push_back(static_cast<std::uint8_t>(word & 0xFF));
        body.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return LayOut(ListProgramBody(body));
}

struct DrawnCase {
    const char* what;
    const char* program;
    std::vector<std::string> diagram;
};

const DrawnCase kDrawn[] = {
    {"series with negated and pulse contacts", "LD X0\nANI X1\nANDP X2\nOUT Y0\nEND",
     {"-X0-/X1-↑X2-(Y0)", "", "-[END]"}},
    {"self-hold: OR beside the first contact", "LDF X0\nOR Y0\nANI X1\nOUT Y0",
     {"+↓X0+/X1-(Y0)", "+Y0+."}},
    {"two parallel blocks in series (ANB)", "LD X0\nOR X1\nLD X2\nOR X3\nANB\nOUT Y0",
     {"+X0+X2+(Y0)", "+X1+X3+"}},
    {"two series blocks in parallel (ORB)", "LD X4\nAND X5\nLD X6\nAND X7\nORB\nOUT Y1",
     {"+X4-X5+(Y1)", "+X6-X7+"}},
    {"a short branch filled with wire up to its join", "LD X0\nAND X1\nOR X2\nOUT Y0",
     {"+X0-X1+(Y0)", "+X2--+"}},
    {"MPS, MRD, MPP: one rung, three outputs",
     "LD X0\nMPS\nAND X1\nOUT Y0\nMRD\nAND X2\nOUT Y1\nMPP\nANI X1\nOUT Y2",
     {"-X0+X1-(Y0)", " .+X2-(Y1)", " .+/X1-(Y2)"}},
    {"nested MPS, and a branch with no contact",
     "LD X0\nMPS\nAND X1\nMPS\nAND X2\nOUT Y0\nMPP\nOUT Y1\nMPP\nOUT Y2",
     {"-X0+X1+X2-(Y0)", " .+.+--(Y1)", " .+----(Y2)"}},
    {"MPS and MPP with nothing between them", "LD X0\nMPS\nMPS\nMPP\nMRD\nMPP\nOUT Y0", {"-X0-(Y0)"}},
    {"outputs one after another on the same result", "LD X0\nOUT Y0\nAND X1\nOUT Y1\nOUT Y2",
     {"-X0+--(Y0)", " .+X1+(Y1)", " . .+(Y2)"}},
    {"MC and MCR: the rungs between them inside the bar",
     "LD X0\nMC N0 M100\nLD X1\nOUT Y1\nMCR N0\nLD X2\nOUT Y2",
     {"-X0-[MC N0 M100]", "", "|-X1-(Y1)", "", "-[MCR N0]", "", "-X2-(Y2)"}},
    {"CJ to a label, FEND and a subroutine",
     "LD X0\nCJ P0\nLD X1\nOUT Y0\nP0\nLD X2\nCALL P1\nFEND\nP1\nLD X3\nOUT Y1\nSRET\nEND",
     {"-X0-[CJ P0]", "", "-X1-(Y0)", "", "P0:", "-X2-[CALL P1]", "", "-[FEND]", "", "P1:", "-X3-(Y1)", "",
      "-[SRET]", "", "-[END]"}},
    {"timer coil, applied instructions with several operands, compare contacts",
     "LD X0\nOUT T0 K10\nLD T0\nMOV K100 D5\nLDP X1\nBMOV D0 D10 K4\nLD>= D0 K100\nOR= D2 K5\nINV\nOUT Y0",
     {"-X0-(T0 K10)", "", "-T0-[MOV K100 D5]", "", "-↑X1-[BMOV D0 D10 K4]", "",
      "+[>= D0 K100]+INV-(Y0)", "+[= D2 K5]+."}},
};

class Drawn : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(Drawn, GridAsExpectedAndEveryInstructionOnce) {
    const LadderLayout layout = LayOutList(GetParam().program);
    ASSERT_TRUE(layout.drawn) << layout.failure;
    EXPECT_EQ(LayoutText(layout), GetParam().diagram);
    EXPECT_EQ(test::LayoutFault(layout), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, Drawn, ::testing::ValuesIn(kDrawn));

struct RefusedCase {
    const char* program;
    const char* failure;
};

const RefusedCase kRefused[] = {
    {"LD X0\nANB\nOUT Y0", "第1步 ANB：前面没有可连接的块"},
    {"AND X0\nOUT Y0", "第0步 AND：前面没有触点"},
    {"LD X0\nMPS\nAND X1\nOUT Y0\nMPP\nOR X2\nOUT Y1", "第5步 OR：并联跨过了分支点或输出"},
    {"LD X0\nOUT Y0\nORB\nOUT Y1", "第2步 ORB：前面没有可连接的块"},
    {"LD X0\nOUT Y0\nOR X1\nOUT Y1", "第2步 OR：并联跨过了分支点或输出"},
    {"LD X0\nMRD\nOUT Y0", "第1步 MRD：前面没有MPS"},
    {"LD X0\nMPS\nAND X1\nMPP\nOUT Y0", "第3步 MPP：分支没有输出"},
    {"LD X0\nLD X1\nOUT Y0", "第2步 OUT：分支或输出前还有未连接的块"},
    {"LD X0\nAND X1\nEND", "第2步 END：梯级没有完成"},
    {"LD X0\nMPS\nAND X1\nOUT Y0", "第3步 OUT：梯级没有完成"},
};

TEST(Refused, NamesTheStepWhereTheDrawingStops) {
    for (const RefusedCase& refused : kRefused) {
        const LadderLayout layout = LayOutList(refused.program);
        EXPECT_FALSE(layout.drawn) << refused.program;
        EXPECT_TRUE(layout.rungs.empty()) << refused.program;
        EXPECT_EQ(layout.failure, refused.failure) << refused.program;
    }
}

TEST(Refused, UnreadableWordNamedByItsText) {
    const std::vector<std::uint8_t> body = {0x00, 0x24, 0x00, 0x80, 0x00, 0xC5};  // LD X0, a word of no instruction, OUT Y0
    const LadderLayout layout = LayOut(ListProgramBody(body));
    EXPECT_FALSE(layout.drawn);
    EXPECT_EQ(layout.failedInstruction, 1);
    EXPECT_EQ(layout.failure, "第1步 __ERROR__0x8000!：无法识别的指令");
}

TEST(Steps, RungStartsAtItsFirstInstructionsStep) {
    // MOV takes five words: the next rung starts at step 7, as FX software counts.
    const LadderLayout layout = LayOutList("LD X0\nMOV K100 D5\nP3\nLD X1\nOUT Y0\nEND");
    ASSERT_TRUE(layout.drawn) << layout.failure;
    ASSERT_EQ(layout.rungs.size(), 3u);
    EXPECT_EQ(FirstStep(layout, layout.rungs[0]), 0u);
    EXPECT_EQ(FirstStep(layout, layout.rungs[1]), 6u);
    EXPECT_EQ(layout.instructions[static_cast<std::size_t>(layout.rungs[1].label)].step, 6u);
    EXPECT_EQ(FirstStep(layout, layout.rungs[2]), 9u);
}

TEST(Operands, AsFxSoftwareWritesThem) {
    const struct {
        const char* c;
        const char* fx;
    } cases[] = {{"_X17_", "X17"}, {"_D5", "D5"}, {"100", "K100"}, {"-5", "K-5"},
                 {"0x1f", "H1F"},  {"_K2X0", "K2X0"}, {"_P0", "P0"}, {"\"AB\"", "\"AB\""}};
    for (const auto& operand : cases) EXPECT_EQ(OperandName(operand.c), operand.fx) << operand.c;
}

}  // namespace
}  // namespace vorel::ladder_view
