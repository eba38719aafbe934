// The listing for people: one row per instruction, from the same translation.
#include "translator_test_support.h"

namespace vorel {
namespace {

TEST(Listing, OneRowPerInstructionWithItsWordsAndText) {
    const std::vector<std::uint8_t> body = test::Body({
        0x2400,                                  // LD X0
        0xC400,                                  // OUT with an X number: error text inside
        0x0028, 0x8064, 0x8000, 0x860A, 0x8600,  // MOV K100 D5: more words than the column
        0x000F,                                  // END
        0x2400,
    });
    const ProgramListing listing = ListProgramBody(body);

    ASSERT_EQ(listing.instructions.size(), 4u);
    EXPECT_TRUE(listing.endWordSeen);
    EXPECT_EQ(FormatListing(listing, body),
              "     0  2400                 _LD (_X0_)\n"
              "     1  C400                 _OUT (__ERROR__0x400! )\n"
              "     2  0028 8064 8000 860A 8600  _MOV (100,_D5)\n"
              "     7  000F                 _END }\n");
}

TEST(Listing, CutOffInstructionTakesTheRestOfTheBody) {
    const std::vector<std::uint8_t> body = test::Body({0xFFFF, 0x0028, 0x8064, 0x8000});
    const ProgramListing listing = ListProgramBody(body);

    ASSERT_EQ(listing.instructions.size(), 2u);
    EXPECT_TRUE(listing.truncated);
    EXPECT_FALSE(listing.endWordSeen);
    EXPECT_EQ(listing.warning, "梯形图文件最后一条指令不完整（第1字，0x28），转换到此为止！");
    EXPECT_EQ(listing.instructions[1].cText, "\t\t__ERROR__0x28!\r\n");
    EXPECT_EQ(FormatListing(listing, body),
              "     0  FFFF                 _NOP\n"
              "     1  0028 8064 8000       __ERROR__0x28!\n");
}

}  // namespace
}  // namespace vorel
