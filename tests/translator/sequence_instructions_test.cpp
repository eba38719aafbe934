// Sequence instructions: contacts, coils, small codes, two-word contacts,
// labels and the block and stack words.
#include "translator_test_support.h"

namespace vorel {
namespace {

using test::WordCase;

class SequenceInstructionTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(SequenceInstructionTest, GivesItsLineAndTakesItsWords) {
    test::ExpectTranslation(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    InlineContactsAndCoils, SequenceInstructionTest,
    ::testing::Values(WordCase{{0x2400}, "\t\t_LD\t(_X0_)\r\n", 1},
                      WordCase{{0x3500}, "\t\t_LDI\t(_Y0_)\r\n", 1},
                      WordCase{{0x4F00}, "\t\t_AND\t(_M8000_)\r\n", 1},
                      WordCase{{0x5800}, "\t\t_ANI\t(_M0_)\r\n", 1},
                      WordCase{{0x6605}, "\t\t_OR\t(_T5_)\r\n", 1},
                      WordCase{{0x7E05}, "\t\t_ORI\t(_C5_)\r\n", 1},
                      WordCase{{0xC500}, "\t\t_OUT\t(_Y0_)\r\n", 1},
                      WordCase{{0xD800}, "\t\t_SET\t(_M0_)\r\n", 1},
                      WordCase{{0xE501}, "\t\t_RST\t(_Y1_)\r\n", 1},
                      // a wrong coil device puts the error text inside the parentheses
                      WordCase{{0xC400, 0x2400}, "\t\t_OUT\t(__ERROR__0x400!\r\n)\r\n\t\t_LD\t(_X0_)\r\n", 1},
                      WordCase{{0xC600}, "\t\t_OUT\t(__ERROR__0x600!\r\n)\r\n", 1}));

INSTANTIATE_TEST_SUITE_P(
    SmallCodes, SequenceInstructionTest,
    ::testing::Values(WordCase{{0x0000}, "\t\t__ERROR__0000!\r\n", 1},
                      WordCase{{0x0001, 0x2400}, "\t\t__ERROR__0x01!\r\n\t\t_LD\t(_X0_)\r\n", 1},
                      WordCase{{0x000E}, "\t\t__ERROR__0x0e!\r\n", 1},
                      WordCase{{0x0002, 0x8F00}, "\t\t_OUT\t(_M8000_)\r\n", 2},
                      WordCase{{0x0003, 0xA801}, "\t\t_SET\t(_M1537_)\r\n", 2},
                      WordCase{{0x0004, 0x4400}, "\t\t_RST\t(__ERROR__0x4400!\r\n)\r\n", 2},
                      WordCase{{0x0005, 0x8500}, "\t\t_OUT\t(_Y0_)\r\n", 2},
                      WordCase{{0x0006, 0x8500}, "\t\t_SET\t(_Y0_)\r\n", 2},
                      WordCase{{0x0007, 0x8500}, "\t\t_RST\t(_Y0_)\r\n", 2},
                      WordCase{{0x0008, 0x8501}, "\t\t_PLS\t(_Y1_)\r\n", 2},
                      WordCase{{0x0009, 0x8501}, "\t\t_PLF\t(_Y1_)\r\n", 2},
                      WordCase{{0x000A, 0x8000, 0x8864}, "\t\t_MC\t(N0,_M100_)\r\n", 3},
                      WordCase{{0x000A, 0x8107, 0xA800}, "\t\t_MC\t(N7,_M1536_)\r\n", 3},
                      WordCase{{0x000B, 0x8000}, "\t\t_MCR\t(N0)\r\n", 2},
                      WordCase{{0x000C, 0x8600}, "\t\t_RST\t(_T0)\r\n", 2},
                      WordCase{{0x000C, 0x8E05}, "\t\t_RST\t(_C5)\r\n", 2},
                      WordCase{{0x000D, 0x8614, 0x8600}, "\t\t_RST\t(_D10)\r\n", 3},
                      // a word 0x000F taken as an operand is not END
                      WordCase{{0x000B, 0x000F, 0x2400}, "\t\t_MCR\t(N15)\r\n\t\t_LD\t(_X0_)\r\n", 2}));

INSTANTIATE_TEST_SUITE_P(
    TwoWordContacts, SequenceInstructionTest,
    ::testing::Values(WordCase{{0x01C2, 0xA800}, "\t\t_LD\t(_M1536_)\r\n", 2},
                      WordCase{{0x01C3, 0x8400}, "\t\t_LDI\t(_X0_)\r\n", 2},
                      WordCase{{0x01C4, 0x8400}, "\t\t_AND\t(_X0_)\r\n", 2},
                      WordCase{{0x01C5, 0x8400}, "\t\t_ANI\t(_X0_)\r\n", 2},
                      WordCase{{0x01C6, 0x8400}, "\t\t_OR\t(_X0_)\r\n", 2},
                      WordCase{{0x01C7, 0x8400}, "\t\t_ORI\t(_X0_)\r\n", 2},
                      WordCase{{0x01CA, 0x8400}, "\t\t_LDP\t(_X0_)\r\n", 2},
                      WordCase{{0x01CB, 0x8400}, "\t\t_LDF\t(_X0_)\r\n", 2},
                      WordCase{{0x01CC, 0x8400}, "\t\t_ANDP\t(_X0_)\r\n", 2},
                      WordCase{{0x01CD, 0x8400}, "\t\t_ANDF\t(_X0_)\r\n", 2},
                      WordCase{{0x01CE, 0x8400}, "\t\t_ORP\t(_X0_)\r\n", 2},
                      WordCase{{0x01CF, 0x8400}, "\t\t_ORF\t(_X0_)\r\n", 2},
                      WordCase{{0x01C2, 0x9400}, "\t\t_LD\t(__ERROR__0x9400!\r\n)\r\n", 2},
                      // error slots stand alone; the next word is an instruction of its own
                      WordCase{{0x01C1, 0x8400}, "\t\t__ERROR__0x1c1!\r\n\t\t__ERROR__0x8400!\r\n", 1},
                      WordCase{{0x01C8, 0x8400}, "\t\t__ERROR__0x1c8!\r\n\t\t__ERROR__0x8400!\r\n", 1},
                      WordCase{{0x01C9}, "\t\t__ERROR__0x1c9!\r\n", 1}));

INSTANTIATE_TEST_SUITE_P(
    LabelsAndUnrecognisedClasses, SequenceInstructionTest,
    ::testing::Values(WordCase{{0xB000}, "_P0:\r\n", 1}, WordCase{{0xB00A}, "_P10:\r\n", 1},
                      WordCase{{0xB0FF}, "_P255:\r\n", 1}, WordCase{{0xB105}, "_I5:\r\n", 1},
                      WordCase{{0xBF05}, "_I5:\r\n", 1}, WordCase{{0x8400}, "\t\t__ERROR__0x8400!\r\n", 1},
                      WordCase{{0x9000}, "\t\t__ERROR__0x9000!\r\n", 1},
                      WordCase{{0xA000}, "\t\t__ERROR__0xa000!\r\n", 1}));

INSTANTIATE_TEST_SUITE_P(
    BlockAndStackWords, SequenceInstructionTest,
    ::testing::Values(WordCase{{0xFFF8}, "\t\t_ANB\r\n", 1}, WordCase{{0xFFF9}, "\t\t_ORB\r\n", 1},
                      WordCase{{0xFFFA}, "\t\t_MPS\r\n", 1}, WordCase{{0xFFFB}, "\t\t_MRD\r\n", 1},
                      WordCase{{0xFFFC}, "\t\t_MPP\r\n", 1}, WordCase{{0xFFFD}, "\t\t_INV\r\n", 1},
                      WordCase{{0xFFFF}, "\t\t_NOP\r\n", 1}, WordCase{{0xFFFE}, "\t\t__ERROR!\r\n", 1},
                      WordCase{{0xFFF7}, "\t\t__ERROR!\r\n", 1}, WordCase{{0xF000}, "\t\t__ERROR!\r\n", 1}));

}  // namespace
}  // namespace vorel
