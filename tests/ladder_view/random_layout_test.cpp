// Any sequence of instructions, ladder or not, is either drawn whole and
// sound, or refused at a named instruction; never a crash.
#include "layout_checks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorel::ladder_view {
namespace {

const char* const kTexts[] = {
    "_LD (_X0_)", "_ANI (_X1_)", "_OR (_X2_)", "_ORF (_M3_)", "_ANB", "_ORB", "_MPS", "_MRD", "_MPP", "_INV",
    "_OUT (_Y0_)", "_MOV (1,_D0)", "_MC (N0,_M100_)", "_MCR (N0)", "_FEND", "_P0:", "_NOP", "_LD_EQ (_D0,5)",
};

TEST(RandomPrograms, DrawnSoundOrRefusedWithAPlace) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kTexts) - 1);
    std::uniform_int_distribution<int> length(1, 24);
    int drawn = 0;
    for (int program = 0; program < 20000; ++program) {
        std::vector<LadderInstruction> instructions;
        const int count = length(random);
        for (int i = 0; i < count; ++i) instructions.push_back(ReadInstruction(static_cast<std::uint32_t>(i), kTexts[pick(random)]));
        const LadderLayout layout = LayOut(instructions);
        if (layout.drawn) {
            ++drawn;
            ASSERT_EQ(test::LayoutFault(layout), "") << "program " << program;
        } else {
            ASSERT_GE(layout.failedInstruction, 0);
            ASSERT_LT(layout.failedInstruction, count);
            ASSERT_FALSE(layout.failure.empty());
        }
    }
    // Not a vacuous run: enough of them are ladders for the checks above to bite.
    EXPECT_GT(drawn, 500);
}

}  // namespace
}  // namespace vorel::ladder_view
