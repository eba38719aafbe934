#include "platform/windows_argument.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

TEST(WindowsArgumentTest, QuotedWhereTheSplitNeedsIt) {
    const struct {
        const char* argument;
        bool alwaysQuoted;
        const char* text;
    } cases[] = {
        {"C:\\work\\lamp.C", false, "C:\\work\\lamp.C"},
        {"C:\\a&b%c%(1)^\\lamp.C", false, "C:\\a&b%c%(1)^\\lamp.C"},  // no shell reads it
        {"C:\\work\\lamp", true, "\"C:\\work\\lamp\""},
        {"C:\\My Programs\\lamp.C", false, "\"C:\\My Programs\\lamp.C\""},
        {"a b&(%^)", false, "\"a b&(%^)\""},
        {"a\tb", false, "\"a\tb\""},
        {"C:\\my dir\\", false, "\"C:\\my dir\\\\\""},  // the closing quote is not escaped
        {"say \"hi\"", false, "\"say \\\"hi\\\"\""},
        {"a\\\"b", false, "\"a\\\\\\\"b\""},          // a\"b: backslash doubled, quote escaped
        {"a\\\\\"b", false, "\"a\\\\\\\\\\\"b\""},    // a\\"b: both doubled, plus the quote's own
        {"", false, "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteWindowsArgument(c.argument, c.alwaysQuoted), c.text) << c.argument;
    }
}

TEST(WindowsCommandLine, QuotesOnlyTheArgumentsThatNeedIt) {
    EXPECT_EQ(WindowsCommandLine({"sdcc", "-c", "my file.c"}), "sdcc -c \"my file.c\"");
    EXPECT_EQ(WindowsCommandLine({"sdcc", "", "C:\\my dir\\"}), "sdcc \"\" \"C:\\my dir\\\\\"");
}

}  // namespace
}  // namespace vorel
