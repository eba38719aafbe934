#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel {
namespace {

TEST(Utf8ArgumentsTest, ArriveWholeInUtf8) {
    const struct {
        const wchar_t* commandLine;
        std::vector<std::string> arguments;
    } cases[] = {
        {L"vorel.exe convert C:\\用户\\灯.pmw", {"vorel.exe", "convert", "C:\\用户\\灯.pmw"}},
        {L"\"C:\\Program Files\\Vorel\\vorel.exe\" build \"C:\\用户 1\\灯 (2)\\灯.pmw\" --compiler-dir \"D:\\Keil C51\\\\\"",
         {"C:\\Program Files\\Vorel\\vorel.exe", "build", "C:\\用户 1\\灯 (2)\\灯.pmw", "--compiler-dir",
          "D:\\Keil C51\\"}},
        // Outside every ANSI code page but one.
        {L"vorel list D:\\한글\\Müller.pmw", {"vorel", "list", "D:\\한글\\Müller.pmw"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ArgumentsOf(c.commandLine), c.arguments);
    }
}

}  // namespace
}  // namespace vorel
