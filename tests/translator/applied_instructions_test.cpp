// Applied instructions, their name table, and the timer and counter coils.
#include "translator_test_support.h"

namespace vorel {
namespace {

using test::WordCase;

class AppliedInstructionTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(AppliedInstructionTest, GivesItsLineAndTakesItsWords) {
    test::ExpectTranslation(GetParam());
}

// Operand groups used below.
#define K100 0x8064, 0x8000             // decimal constant 100
#define D10 0x8614, 0x8600              // data register D10
#define M0 0x8400, 0x8008               // bit device M0
#define P0 0x8800, 0x8000               // pointer P0
#define K100000_32 0x80A0, 0x8086, 0x8001, 0x8000
#define D10_32 0x8614, 0x8600, 0x8000, 0x8000
#define P0_32 0x8800, 0x8000, 0x8000, 0x8000

INSTANTIATE_TEST_SUITE_P(
    HeadsAndForms, AppliedInstructionTest,
    ::testing::Values(WordCase{{0x001C}, "\t\t_FEND\r\n", 1},
                      WordCase{{0x001D}, "\t\t_DFEND\r\n", 1},
                      WordCase{{0x0018, 0x000F}, "\t\t_EI\r\n\t\t_END\r\n}\r\n", 1},
                      // pulse form: "P" only when the row takes operands
                      WordCase{{0x101E}, "\t\t_WDT\r\n", 1},
                      WordCase{{0x1010, P0}, "\t\t_CJP\t(_P0)\r\n", 3},
                      WordCase{{0x1011, P0_32}, "\t\t_DCJP\t(_P0)\r\n", 5},
                      WordCase{{0x0010, P0}, "\t\t_CJ\t(_P0)\r\n", 3},
                      WordCase{{0x0028, 0x8064, 0x8000, 0x860A, 0x8600}, "\t\t_MOV\t(100,_D5)\r\n", 5},
                      WordCase{{0x1029, K100000_32, D10_32}, "\t\t_DMOVP\t(100000,_D10)\r\n", 9},
                      WordCase{{0x0094, M0}, "\t\t_ALT\t(_M0_)\r\n", 3},
                      WordCase{{0x002A, K100, K100, K100, K100, D10}, "\t\t_SMOV\t(100,100,100,100,_D10)\r\n", 11},
                      // class-1 words of the coil ranges are applied instructions too
                      WordCase{{0x1610, P0}, "\t\t_CJP\t(_P0)\r\n", 3}));

INSTANTIATE_TEST_SUITE_P(
    TableRowsToNote, AppliedInstructionTest,
    ::testing::Values(WordCase{{0x0024, K100, D10, M0}, "\t\t_CMP\t(100,_D10,_M0_)\r\n", 7},  // row 10
                      WordCase{{0x002C, K100, D10}, "\t\t_CMP\t(100,_D10)\r\n", 5},        // row 14
                      WordCase{{0x006E, 0x2400}, "\t\t_ANR\r\n\t\t_LD\t(_X0_)\r\n", 1},   // row 47
                      WordCase{{0x106F}, "\t\t_DANR\r\n", 1},
                      WordCase{{0x00BC, D10, D10}, "\t\t_VRSC\t(_D10,_D10)\r\n", 5},     // row 86
                      WordCase{{0x00BE}, "\t\t_ERROR\r\n", 1},                            // row 87
                      WordCase{{0x00C0, D10, D10, D10, D10}, "\t\t_PID\t(_D10,_D10,_D10,_D10)\r\n", 9},
                      WordCase{{0x0136, D10}, "\t\t_SWAP\t(_D10)\r\n", 3},               // row 147
                      WordCase{{0x01C0}, "\t\t_ERROR\r\n", 1},                            // row 216
                      WordCase{{0x01D0, D10, D10}, "\t\t_LD_EQ\t(_D10,_D10)\r\n", 5},    // row 224
                      WordCase{{0x01FC, D10, D10}, "\t\t_OR_GE\t(_D10,_D10)\r\n", 5},    // row 246
                      WordCase{{0x020E}, "\t\t_ERROR\r\n", 1},                            // row 255
                      // rows without an instruction consume nothing
                      WordCase{{0x00C4}, "\t\t_ERROR\r\n", 1},
                      WordCase{{0x0200}, "\t\t_ERROR\r\n", 1},
                      WordCase{{0x00C5, 0x8064}, "\t\t_DERROR\r\n\t\t__ERROR__0x8064!\r\n", 1},
                      WordCase{{0x1000}, "\t\t_ERROR\r\n", 1},
                      // larger words repeat the rows
                      WordCase{{0x0210, P0}, "\t\t_CJ\t(_P0)\r\n", 3},
                      WordCase{{0x0700, D10, D10, D10}, "\t\t_EADD\t(_D10,_D10,_D10)\r\n", 7}));

INSTANTIATE_TEST_SUITE_P(
    TimerAndCounterCoils, AppliedInstructionTest,
    ::testing::Values(WordCase{{0x0605, K100}, "\t\t_OUT_T\t(_T5,100)\r\n", 3},
                      WordCase{{0x06FF, K100}, "\t\t_OUT_T\t(_T255,100)\r\n", 3},
                      WordCase{{0x0600, D10}, "\t\t_OUT_T\t(_T0,_D10)\r\n", 3},
                      WordCase{{0x0E05, 0x800A, 0x8000}, "\t\t_OUT_C\t(_C5,10)\r\n", 3},
                      WordCase{{0x0EC7, 0x800A, 0x8000}, "\t\t_OUT_C\t(_C199,10)\r\n", 3},
                      WordCase{{0x0EC8, K100000_32}, "\t\t_OUT_C\t(_C200,100000)\r\n", 5},
                      WordCase{{0x0EFF, D10_32}, "\t\t_OUT_C\t(_C255,_D10)\r\n", 5}));

}  // namespace
}  // namespace vorel
