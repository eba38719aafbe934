// Where the pass puts a program's devices: bits in the bit area or spilled
// to direct RAM, words in one array in internal or on-chip external RAM.
#include <gtest/gtest.h>

#include <regex>

#include "compile_lines.h"

namespace {

using ladder_test::compileLines;

bool declaredAsBit(const ladder::PassResult& r, const std::string& var)
{
    return std::regex_search(r.source, std::regex("__bit [^;]*\\b" + var + "\\b"));
}

// X0 through a chain of M0-M150 to Y0: 151 M bits, more than the bit area holds.
std::vector<std::string> chainOfBits()
{
    std::vector<std::string> lines = {"_LD(_X0_)", "_OUT(_M0_)"};
    for (int n = 0; n < 150; ++n) {
        lines.push_back("_LD(_M" + std::to_string(n) + "_)");
        lines.push_back("_OUT(_M" + std::to_string(n + 1) + "_)");
    }
    return lines;
}

TEST(Layout, BitsThatFitStayInTheBitArea)
{
    const auto r = compileLines({"_LD(_X0_)", "_OUT(_Y0_)", "_LDP(_X1_)", "_SET(_M5_)"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    for (const char* var : {"plc_X0", "plc_Y0", "plc_X1", "plc_M5", "plc_e0"}) EXPECT_TRUE(declaredAsBit(r, var)) << var;
    EXPECT_EQ(r.source.find("plc_xb"), std::string::npos);
}

TEST(Layout, BeyondTheBitAreaTheLeastNamedBitsSpillAndCWrittenBitsStay)
{
    auto lines = chainOfBits();
    // M99 named more often than the others; T0's contact is written by C code.
    lines.insert(lines.end(), {"_LD(_M99_)", "_OUT(_Y1_)", "_LD(_X2_)", "_OUT_T(_T0,10)", "_LD(_T0_)", "_OUT(_Y2_)"});
    const auto r = compileLines(lines);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_NE(r.source.find("__data unsigned char plc_xb["), std::string::npos);
    EXPECT_TRUE(declaredAsBit(r, "plc_T0"));
    EXPECT_TRUE(declaredAsBit(r, "plc_M99"));
    EXPECT_FALSE(declaredAsBit(r, "plc_M98"));
    // A spilled bit is reached through the accumulator.
    EXPECT_TRUE(std::regex_search(r.source, std::regex(R"(mov a,\(_plc_xb\+\d+\)\n\tmov c,acc\.\d)")));
}

// A spilled bit is written back a byte at a time: an interrupt program in
// between would undo its change to the neighbours, so its bits stay.
TEST(Layout, BitsAnInterruptProgramNamesStayInTheBitArea)
{
    auto lines = chainOfBits();
    lines.insert(lines.end(), {"_FEND", "_I10:", "_LD(_M8000_)", "_OUT(_M2000_)", "_IRET"});
    const auto r = compileLines(lines);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_NE(r.source.find("__data unsigned char plc_xb["), std::string::npos);
    // Named once, M2000 would be the first to spill.
    EXPECT_TRUE(declaredAsBit(r, "plc_M2000"));
    EXPECT_TRUE(declaredAsBit(r, "plc_it"));   // and the interrupt programs' own scratch bits
}

TEST(Layout, MoreBitsThanBitAreaAndDirectRamHoldIsRefused)
{
    std::vector<std::string> lines;
    for (int n = 0; n < 700; ++n) lines.push_back("_LD(_M" + std::to_string(n) + "_)"), lines.push_back("_OUT(_Y0_)");
    const auto r = compileLines(lines);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.back().find("bits; the GENERIC_8052 holds 110 in bit-addressable RAM and 512 more in direct RAM"),
              std::string::npos) << r.errors.back();
}

TEST(Layout, WordsLieInOneArrayEachRunOfAnOperandTogether)
{
    const auto r = compileLines({"_LD(_M8000_)", "_MOV(2,_D0)", "_DMOV(1,_D10)", "_MOV(_D11,_D12)", "_OUT_C(_C200,5)"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    // D0 first, then D10-D12 in one run, then the two words of C200.
    const std::string rungs = ladder_test::rungCode(r);
    EXPECT_NE(rungs.find("\tmov r1,#(_plc_w+0)\n\tmov @r1,#0x02\n"), std::string::npos) << rungs;   // MOV K2 D0
    EXPECT_NE(rungs.find("\tmov r1,#(_plc_w+2)\n\tmov @r1,#0x01\n\tinc r1\n\tmov @r1,#0x00\n\tinc r1\n"
                         "\tmov @r1,#0x00\n\tinc r1\n\tmov @r1,#0x00\n"),
              std::string::npos) << rungs;   // DMOV K1 D10: four bytes from D10
    EXPECT_NE(rungs.find("\tmov r1,#(_plc_w+6)\n\tmov r0,#(_plc_w+4)\n"), std::string::npos);   // MOV D11 D12
    EXPECT_NE(ladder_test::functionOf(r, ladder_test::lineNumber(4)).find("PLC_L(4)"), std::string::npos);
    EXPECT_NE(r.source.find("#define PLC_WORD_COUNT 6\n"), std::string::npos);
    EXPECT_NE(r.source.find("#define PLC_WORDS_IN __idata\n"), std::string::npos);
    EXPECT_EQ(r.wordBytes, 12u);
}

TEST(Layout, WordsBeyondInternalRamGoToExternalRamWhereTheChipHasIt)
{
    std::vector<std::string> lines = {"_LD(_M8000_)"};
    for (int n = 0; n < 100; ++n) lines.push_back("_DMOV(" + std::to_string(n) + ",_D" + std::to_string(2 * n) + ")");
    const struct {
        const char* chip;
        bool builds;
    } cases[] = {{"STC12C5A60S2", true}, {"STC89C52RC", false}, {"GENERIC_8052", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        const auto r = compileLines(lines, {{"PLC_CHIP", c.chip}});
        EXPECT_EQ(r.errors.empty(), c.builds);
        EXPECT_EQ(r.wordsInXdata, c.builds);
        if (c.builds) EXPECT_NE(r.source.find("#define PLC_WORDS_IN __xdata\n"), std::string::npos);
        else EXPECT_NE(r.errors.back().find("word devices need 400 bytes of RAM; the " + std::string(c.chip)),
                       std::string::npos) << r.errors.back();
    }
}

}  // namespace
