// Programs the pass refuses, each with a line that names the device or the
// instruction and operand at fault.
#include <gtest/gtest.h>

#include "compile_lines.h"

namespace {

using ladder_test::compileLines;

struct Refusal {
    std::vector<std::string> lines;
    std::string message;   // part of the error line
};

std::vector<std::string> nested(int loops, const std::vector<std::string>& inside)
{
    std::vector<std::string> lines = {"_LD(_M8000_)"};
    for (int i = 0; i < loops; ++i) lines.push_back("_FOR(2)");
    lines.insert(lines.end(), inside.begin(), inside.end());
    for (int i = 0; i < loops; ++i) lines.push_back("_NEXT");
    return lines;
}

TEST(Refusals, NameTheDeviceOrInstructionAndOperand)
{
    auto deepThroughCall = nested(5, {"_LD(_M8000_)", "_CALL(_P1)"});
    deepThroughCall.insert(deepThroughCall.end(), {"_FEND", "_P1:", "_FOR(2)", "_NEXT", "_SRET"});
    std::vector<std::string> deepMps = {"_LD(_X0_)"};
    for (int i = 0; i < 12; ++i) deepMps.push_back("_MPS");
    const Refusal refusals[] = {
        {{"_LD(_X10_)", "_OUT(_Y0_)"}, "X10 has no input pin: the board map gives X0-X7 (PLC_X_COUNT 8)"},
        {{"_LD(_X0_)", "_OUT(_M4000_)"}, "M4000 is outside the devices this runtime has"},
        {{"_LD(_X0_)", "_ANB", "_OUT(_Y0_)"}, "ANB has no block to join"},
        {deepMps, "MPS nested deeper than 11 levels"},
        {nested(6, {}), "FOR nested deeper than 5 levels"},
        {deepThroughCall, "FOR nested deeper than 5 levels, counting the loops around CALL P1 on line"},
        {{"_LD(_X0_)", "_CALL(_P5)"}, "CALL P5: the program has no label P5"},
        {{"_LD(_X0_)", "_DECO(_X0_,_Y0_,9)"}, "DECO of bit devices needs n from 1 to 8"},
        {{"_LD(_X0_)", "_SUM(_X0_,_D0)"}, "SUM takes K, KnX/KnY/KnM/KnS or T/C/D as S, not X0"},
        {{"_LD(_X0_)", "_SUM(_D0,_Y0_)"}, "SUM takes KnY/KnM/KnS or T/C/D as D, not Y0"},
        {{"_LD(_X0_)", "_BON(_D0,_D1,3)"}, "BON takes Y/M/S as D, not D1"},
        {{"_LD(_X0_)", "_ALT(_D0)"}, "ALT takes Y/M/S as D, not D0"},
        {{"_LD(_X0_)", "_DNCO(_D0,_M0_,3)"}, "DNCO takes T/C/D as D, not M0"},
        {{"_LD(_X0_)", "_SER(_D0,5,_M0_,3)"}, "SER takes KnY/KnM/KnS or T/C/D as D, not M0"},
        {{"_LD(_X0_)", "_ABSD(_X0_,_C0,_M0_,4)"}, "ABSD takes KnX/KnY/KnM/KnS or T/C/D as S1, not X0"},
        {{"_LD(_X0_)", "_INCD(_D0,_C0,_D10,4)"}, "INCD writes its outputs to Y, M or S bits, not D10"},
        {{"_LD(_X0_)", "_SFTR(_D0,_M0_,16,4)"}, "SFTR shifts bits: S is X, Y, M or S and D is Y, M or S, not D0"},
        {{"_LD(_X0_)", "_TCMP(1,2,3,_D0,_D10)"}, "TCMP takes Y/M/S as D, not D10"},
        {{"_LD(_X0_)", "_HOUR(10,_D0,_D10)"}, "HOUR takes Y/M/S as D2, not D10"},
        {{"_LD(_X0_)", "_ANS(_T0,10,_M0_)"}, "ANS sets an annunciator S900-S999, not M0"},
        {{"_LD(_X0_)", "_STMR(_T200,5,_M0_)"}, "STMR times with a 100 ms timer T0-T199, not T200"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        const auto result = compileLines(r.lines);
        ASSERT_FALSE(result.errors.empty());
        bool found = false;
        for (const std::string& e : result.errors) found = found || e.find(r.message) != std::string::npos;
        EXPECT_TRUE(found) << result.errors[0];
    }
}

TEST(Refusals, GiveTheLineOfTheInstruction)
{
    const auto r = compileLines({"_LD(_X0_)", "_OUT(_Y0_)", "_LD(_X10_)"});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "prog.C:" + std::to_string(ladder_test::lineNumber(2)) +
                               ": error: X10 has no input pin: the board map gives X0-X7 (PLC_X_COUNT 8)");
}

TEST(Refusals, FormsFxAllowsBuild)
{
    const std::vector<std::string> allowed[] = {
        {"_DECO(_X0_,_Y0_,3)"}, {"_DECO(_X0_,_D0,2)"}, {"_DECO(_K1X0,_M0_,3)"}, {"_DECO(5,_D0,4)"},
        {"_DNCO(_X0_,_D0,3)"}, {"_DNCO(_D1,_D0,4)"}, {"_SUM(_K2X0,_K1Y0)"}, {"_BON(_K2X0,_M0_,3)"},
        {"_SER(_D0,5,_D10,3)"}, {"_ALT(_M0_)"}, {"_TCMP(1,2,_D3,_D0,_M0_)"}, {"_HOUR(10,_D0,_Y0_)"},
        {"_ANS(_T0,10,_S900_)"},
    };
    for (const auto& lines : allowed) {
        SCOPED_TRACE(lines[0]);
        auto program = lines;
        program.insert(program.begin(), "_LD(_X7_)");
        const auto r = compileLines(program);
        EXPECT_TRUE(r.errors.empty()) << r.errors[0];
    }
}

}  // namespace
