// Operand groups of applied instructions, coils and the word-device reset.
#include "translator/applied_operands.h"
#include "translator/translator_state.h"
#include "translator_test_support.h"

#include <ios>

namespace vorel {
namespace {

struct OperandCase {
    std::vector<std::uint16_t> words;  // the operand words of one operand
    bool wide;
    std::string text;
    std::uint32_t words_consumed;
};

void PrintTo(const OperandCase& c, std::ostream* os) {
    for (auto w : c.words) *os << std::hex << w << ' ';
    *os << (c.wide ? "32-bit" : "16-bit");
}

class OperandKindTest : public ::testing::TestWithParam<OperandCase> {};

// The operands follow an instruction word at index 3, so the cursor's
// arithmetic is checked away from the start of the body.
TEST_P(OperandKindTest, WritesItsTextAndLeavesTheCursorOnItsLastWord) {
    const OperandCase& c = GetParam();
    std::vector<std::uint16_t> words = {0xFFFF, 0xFFFF, 0xFFFF, 0x0028};
    words.insert(words.end(), c.words.begin(), c.words.end());
    g_programBody = test::Body(words);
    g_wordOffset = 2 * 3;
    std::string line = "head(";

    ASSERT_TRUE(WriteAppliedOperands(1, c.wide ? 1 : 0, line));
    EXPECT_EQ(line, "head(" + c.text + ")\r\n");
    EXPECT_EQ(g_wordOffset, 2 * (3 + c.words_consumed));
}

INSTANTIATE_TEST_SUITE_P(
    Constants, OperandKindTest,
    ::testing::Values(OperandCase{{0x8064, 0x8000}, false, "100", 2},
                      OperandCase{{0x80FF, 0x80FF}, false, "-1", 2},
                      OperandCase{{0x8000, 0x8080}, false, "-32768", 2},
                      OperandCase{{0x80A0, 0x8086, 0x8001, 0x8000}, true, "100000", 4},
                      OperandCase{{0x80FF, 0x80FF, 0x80FF, 0x80FF}, true, "-1", 4},
                      OperandCase{{0x821F, 0x8000}, false, "0X001F", 2},
                      OperandCase{{0x82FF, 0x807F}, false, "0X7FFF", 2},
                      OperandCase{{0x8200, 0x8080}, false, "0XFFFF8000", 2},  // sign-extended first
                      OperandCase{{0x8200, 0x8000}, false, "000000", 2},      // no prefix on zero
                      OperandCase{{0x821F, 0x8000, 0x8000, 0x8000}, true, "0X0000001F", 4},
                      OperandCase{{0x8278, 0x8056, 0x8034, 0x8012}, true, "0X12345678", 4},
                      OperandCase{{0x8200, 0x8000, 0x8000, 0x8000}, true, "0000000000", 4}));

INSTANTIATE_TEST_SUITE_P(
    Devices, OperandKindTest,
    ::testing::Values(OperandCase{{0x8400, 0x8004}, false, "_X0_", 2},
                      OperandCase{{0x8400, 0x800F}, false, "_M8000_", 2},
                      OperandCase{{0x8400, 0x8008, 0x8000, 0x8000}, true, "_M0_", 4},
                      OperandCase{{0x8400, 0x8205}, false, "_K1Y0", 2},
                      OperandCase{{0x8408, 0x8404}, false, "_K2X10", 2},
                      OperandCase{{0x8400, 0x8608}, false, "_K3M0", 2},
                      OperandCase{{0x8400, 0x8808}, false, "_K4M0", 2},
                      OperandCase{{0x8400, 0x8A00}, false, "_K5S0", 2},
                      OperandCase{{0x8400, 0x8C06}, false, "_K6T0", 2},
                      OperandCase{{0x8405, 0x8E0F}, false, "_K7M8005", 2},
                      OperandCase{{0x8400, 0x900E}, false, "_K8C0", 2},
                      // a digit group outside K1 to K8 has no prefix: an error operand
                      OperandCase{{0x8400, 0x9208}, false, "__ERROR__0x0800!", 2},
                      OperandCase{{0x860C, 0x8000}, false, "_D8012", 2},
                      OperandCase{{0x860A, 0x8200}, false, "_T5", 2},
                      OperandCase{{0x868E, 0x8401}, false, "_C199", 2},
                      OperandCase{{0x8600, 0x8402}, false, "_C200", 2},
                      OperandCase{{0x8604, 0x8402}, false, "_C201", 2},
                      OperandCase{{0x86DC, 0x8402}, false, "_C255", 2},
                      OperandCase{{0x8614, 0x8600}, false, "_D10", 2},
                      OperandCase{{0x860A, 0x8800}, false, "_D1005", 2},
                      OperandCase{{0x8600, 0x8800}, false, "_D1000", 2},
                      OperandCase{{0x880A, 0x8000}, false, "_P5", 2}));

INSTANTIATE_TEST_SUITE_P(
    StringsAndErrors, OperandKindTest,
    ::testing::Values(
        OperandCase{{0x8A41, 0x8042, 0x8043, 0x8044, 0x8045, 0x8046, 0x8047, 0x8048}, false, "\"ABCDEFGH\"", 8},
        OperandCase{{0x8A41, 0x8042, 0x8000, 0x8044, 0x8045, 0x8046, 0x8047, 0x8048}, false, "\"AB\"", 8},
        OperandCase{{0x8A00, 0x8042, 0x8043, 0x8044, 0x8045, 0x8046, 0x8047, 0x8048}, false, "\"\"", 8},
        // 32-bit form: the third and fourth words give no characters
        OperandCase{{0x8A41, 0x8042, 0x8058, 0x8059, 0x8043, 0x8044, 0x8045, 0x8046, 0x8047, 0x8048}, true,
                    "\"ABCDEFGH\"", 10},
        OperandCase{{0x8C34, 0x8012}, false, "__ERROR__0x1234!", 2},
        OperandCase{{0x8C00, 0x8080}, false, "__ERROR__0xffff8000!", 2},
        OperandCase{{0x8000, 0x8600}, false, "__ERROR__000000!", 2},
        OperandCase{{0x8C34, 0x8012, 0x8078, 0x8056}, true, "__ERROR__0X56781234!", 4}));

TEST(OperandList, SeparatesOperandsAndEndsTheLine) {
    const struct {
        std::uint8_t count;
        const char* line;
        std::uint32_t lastWord;
    } cases[] = {
        {0, "\r\n", 0},  // nothing consumed: the cursor stays on the instruction word
        {1, "1)\r\n", 2},
        {3, "1,2,3)\r\n", 6},
    };
    for (const auto& c : cases) {
        g_programBody = test::Body({0x0024, 0x8001, 0x8000, 0x8002, 0x8000, 0x8003, 0x8000});
        g_wordOffset = 0;
        std::string line;
        ASSERT_TRUE(WriteAppliedOperands(c.count, 0, line));
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(g_wordOffset, 2 * c.lastWord);
    }
}

TEST(OperandList, StopsAtTheEndOfTheBody) {
    const struct {
        std::vector<std::uint16_t> words;
        std::uint8_t wide;
    } cases[] = {
        {{0x0028, 0x8064}, 0},
        {{0x0029, 0x8064, 0x8000, 0x8000}, 1},
        {{0x0028, 0x8A41, 0x8042, 0x8043, 0x8044, 0x8045, 0x8046, 0x8047}, 0},  // string one word short
        {{0x0028}, 0},
    };
    for (const auto& c : cases) {
        g_programBody = test::Body(c.words);
        g_wordOffset = 0;
        std::string line;
        EXPECT_FALSE(WriteAppliedOperands(1, c.wide, line)) << c.words.size() << " words";
    }
}

}  // namespace
}  // namespace vorel
