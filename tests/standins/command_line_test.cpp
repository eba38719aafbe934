#include "command_line.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(JoinArguments, SplitAndWholeArgumentsGiveTheSameText) {
    const struct {
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {{"/a b/p.C"}, "/a b/p.C"},
        {{"/a", "b/p.C"}, "/a b/p.C"},
        {{"/a  b/p.obj", "to", "\"/a  b/p\"", "RAMSIZE(256)"}, "/a  b/p.obj to \"/a  b/p\" RAMSIZE(256)"},
        {{" ", "x\t"}, "x"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinArguments(c.args), c.text);
    }
}

}  // namespace
}  // namespace standin
