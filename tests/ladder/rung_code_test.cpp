// The code the pass writes for the shapes of a rung: blocks joined by
// ANB/ORB, the MPS stack, MC buses, edges, applied instructions, loops.
#include <gtest/gtest.h>

#include "compile_lines.h"

namespace {

using ladder_test::compileLines;

struct Shape {
    const char* what;
    std::vector<std::string> lines;
    std::string code;   // a run of the rung code, comments left out
};

TEST(RungCode, EachShapeKeepsTheRungInTheCarry)
{
    const Shape shapes[] = {
        {"a block joined by ANB saves the carry at the LD it opens",
         {"_LD(_X0_)", "_OR(_X1_)", "_LD(_X2_)", "_ORI(_X3_)", "_ANB", "_OUT(_Y0_)"},
         "\tmov c,_plc_X0\n\torl c,_plc_X1\n\tmov _plc_b0,c\n\tmov c,_plc_X2\n\torl c,/_plc_X3\n"
         "\tanl c,_plc_b0\n\tmov _plc_Y0,c\n"},
        {"MPS, MRD and MPP keep the branch point",
         {"_LD(_X0_)", "_MPS", "_AND(_X1_)", "_OUT(_Y0_)", "_MRD", "_ANI(_X2_)", "_OUT(_Y1_)", "_MPP", "_OUT(_Y2_)"},
         "\tmov c,_plc_X0\n\tmov _plc_s0,c\n\tanl c,_plc_X1\n\tmov _plc_Y0,c\n\tmov c,_plc_s0\n"
         "\tanl c,/_plc_X2\n\tmov _plc_Y1,c\n\tmov c,_plc_s0\n\tmov _plc_Y2,c\n"},
        {"inside MC every LD takes the bus of its level",
         {"_LD(_X0_)", "_MC(N0,_M100_)", "_LD(_X1_)", "_OUT(_Y0_)", "_MCR(N0)", "_LD(_X2_)", "_OUT(_Y1_)"},
         "\tmov c,_plc_X0\n\tmov _plc_M100,c\n\tmov _plc_n0,c\n\tmov c,_plc_X1\n\tanl c,_plc_n0\n"
         "\tmov _plc_Y0,c\n\tmov c,_plc_X2\n\tmov _plc_Y1,c\n"},
        {"a rising edge against its own memory",
         {"_LDP(_X0_)", "_OUT(_Y0_)"},
         "\tmov c,_plc_X0\n\tmov _plc_t,c\n\tanl c,/_plc_e0\n\tmov _plc_u,c\n\tmov c,_plc_t\n\tmov _plc_e0,c\n"
         "\tmov c,_plc_u\n\tmov _plc_Y0,c\n"},
        {"a falling edge in an AND",
         {"_LD(_X0_)", "_ANDF(_X1_)", "_OUT(_Y0_)"},
         "\tmov c,_plc_X0\n\tmov _plc_v,c\n\tmov c,_plc_X1\n\tmov _plc_t,c\n\tcpl c\n\tanl c,_plc_e0\n"
         "\tmov _plc_u,c\n\tmov c,_plc_t\n\tmov _plc_e0,c\n\tmov c,_plc_u\n\tanl c,_plc_v\n\tmov _plc_Y0,c\n"},
        {"SET only while the rung is on",
         {"_LD(_X0_)", "_SET(_M0_)"},
         "\tmov c,_plc_X0\n\tjnc 1$\n\tsetb _plc_M0\n1$:\n"},
        {"an applied instruction is called while the rung is on",
         {"_LD(_X0_)", "_MOV(_K1X0,_D0)"},
         "\tjnc 1$\n\tlcall _plc_l" + std::to_string(ladder_test::lineNumber(1)) + "\n\tsetb c\n1$:\n"},
        {"a compare contact turns its function's value into the carry",
         {"_LD_EQ(_D0,_K1X0)", "_OUT(_Y0_)"},
         "\tlcall _plc_l" + std::to_string(ladder_test::lineNumber(0)) + "\n\tmov a,dpl\n\tadd a,#0xFF\n\tmov _plc_Y0,c\n"},
        {"a move between words in internal RAM is 8051 code while the rung is on",
         {"_LD(_X0_)", "_MOV(_D1,_D0)"},
         "\tjnc 1$\n\tmov r1,#(_plc_w+0)\n\tmov r0,#(_plc_w+2)\n\tmov a,@r0\n\tmov @r1,a\n\tinc r0\n\tinc r1\n"
         "\tmov a,@r0\n\tmov @r1,a\n1$:\n"},
        {"a sum sets the carry again: the flags of ADD are not the rung",
         {"_LD(_X0_)", "_ADD(_D0,1,_D0)"},
         "\taddc a,#0x00\n\tmov @r0,a\n\tsetb c\n1$:\n"},
        {"a compare contact of a word and a constant is inline, high bytes with their signs flipped first",
         {"_LD_GE(_D0,-2)", "_OUT(_Y0_)"},
         "\tmov r0,#(_plc_w+0+1)\n\tmov a,@r0\n\txrl a,#0x80\n\tcjne a,#0x7F,1$\n\tdec r0\n\tmov a,@r0\n"
         "\tcjne a,#0xFE,1$\n1$:\n\tcpl c\n\tmov _plc_Y0,c\n"},
        {"above a constant is at least the constant + 1; nothing is above 32767",
         {"_LD_GT(_D0,5)", "_OUT(_Y0_)", "_LD_LE(_D0,32767)", "_OUT(_Y1_)"},
         "\tcjne a,#0x06,1$\n1$:\n\tcpl c\n\tmov _plc_Y0,c\n\tsetb c\n\tmov _plc_Y1,c\n"},
        {"a 32-bit sum of two words into a third keeps three bytes in r2-r4",
         {"_LD(_X0_)", "_DADD(_D0,_D2,_D4)"},
         "\tmov a,@r0\n\taddc a,@r1\n\tmov r1,#(_plc_w+8)\n\tmov @r1,0x02\n\tinc r1\n\tmov @r1,0x03\n\tinc r1\n"
         "\tmov @r1,0x04\n\tinc r1\n\tmov @r1,a\n\tsetb c\n"},
        {"ZCP with constant bounds: below, then at most the upper bound",
         {"_LD(_X0_)", "_ZCP(-1,300,_D0,_M0_)"},
         "\tcjne a,#0xFF,1$\n1$:\n\tmov _plc_M0,c\n\tjc 3$\n\tmov r0,#(_plc_w+0+1)\n\tmov a,@r0\n"
         "\txrl a,#0x80\n\tcjne a,#0x81,2$\n\tdec r0\n\tmov a,@r0\n\tcjne a,#0x2D,2$\n2$:\n\tmov _plc_M1,c\n"
         "\tcpl c\n\tmov _plc_M2,c\n\tsjmp 4$\n3$:\n\tclr _plc_M1\n\tclr _plc_M2\n4$:\n"},
        {"equality of two words calls the shared test",
         {"_LD_EQ(_D0,_D1)", "_OUT(_Y0_)"},
         "\tmov r0,#(_plc_w+0)\n\tmov r1,#(_plc_w+2)\n\tlcall plc_eqw\n\tcpl c\n\tmov _plc_Y0,c\n"},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const auto r = compileLines(s.lines);
        ASSERT_TRUE(r.errors.empty()) << r.errors[0];
        EXPECT_NE(ladder_test::rungCode(r).find(s.code), std::string::npos) << ladder_test::rungCode(r);
    }
}

// An interrupt program may come between two instructions of the main
// program: its edges and shifts keep the rung in scratch bits of its own.
TEST(RungCode, InterruptProgramsKeepTheRungInTheirOwnScratchBits)
{
    const auto r = compileLines({"_LD(_X0_)", "_OUT(_Y0_)", "_FEND", "_I10:", "_LD(_M8000_)", "_SFTRP(_X1_,_M0_,4,1)",
                                 "_IRET"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    const std::string code = ladder_test::rungCode(r);
    const size_t routine = code.find("_plc_I10:");
    ASSERT_NE(routine, std::string::npos);
    const std::string inside = code.substr(routine, code.find("\tret\n", routine) - routine);
    EXPECT_NE(inside.find("mov _plc_it,c\n\tanl c,/_plc_e0\n"), std::string::npos) << inside;
    EXPECT_NE(inside.find("1$:\n\tmov c,_plc_it\n"), std::string::npos) << inside;
    EXPECT_EQ(inside.find("_plc_t,"), std::string::npos) << inside;
}

// FX counts its five loop levels through calls: a subroutine's loop takes
// the level after the loops open around its CALL.
TEST(RungCode, LoopsInASubroutineCountOnFromTheLoopsAroundItsCall)
{
    const auto r = compileLines({"_LD(_M8000_)", "_FOR(3)", "_LD(_M8000_)", "_CALL(_P1)", "_NEXT", "_FEND", "_P1:",
                                 "_FOR(4)", "_LD(_M8000_)", "_INC(_D0)", "_NEXT", "_SRET"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_EQ(ladder_test::functionOf(r, ladder_test::lineNumber(1)), "_FOR_AT(0, PLC_K(3))");
    EXPECT_EQ(ladder_test::functionOf(r, ladder_test::lineNumber(7)), "_FOR_AT(1, PLC_K(4))");
    EXPECT_EQ(ladder_test::functionOf(r, ladder_test::lineNumber(10)), "return _NEXT_AT(1);");
    const std::string back = "ljmp plc_for" + std::to_string(ladder_test::lineNumber(7));
    EXPECT_NE(ladder_test::rungCode(r).find(back), std::string::npos);
}

// DECO of a bit device reads its n bits as one value.
TEST(RungCode, DecoOfBitDevicesReadsTheRunOfBits)
{
    const auto r = compileLines({"_LD(_M8000_)", "_DECO(_X0_,_Y0_,3)", "_DNCO(_M0_,_D0,2)"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_EQ(ladder_test::functionOf(r, ladder_test::lineNumber(1)), "_DECO(PLC_G(0), PLC_G(1), PLC_K(3))");
    EXPECT_EQ(ladder_test::functionOf(r, ladder_test::lineNumber(2)), "_DNCO(PLC_G(2), PLC_W(0), PLC_K(2))");
    // The source group holds X0-X2, the destination Y0-Y7, ENCO's M0-M3.
    for (const char* bits : {"plc_X2", "plc_Y7", "plc_M3"}) EXPECT_NE(r.source.find(bits), std::string::npos) << bits;
    EXPECT_EQ(r.source.find("plc_X3"), std::string::npos);
}

}  // namespace
