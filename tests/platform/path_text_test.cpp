#include "platform/path_text.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

TEST(PathTextTest, ExtensionIsCutOnlyFromTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/work/lamp.C", "/work/lamp"},
        {"/a.b/plc.1.C", "/a.b/plc.1"},
        {"/rev1.2/lamp", "/rev1.2/lamp"},  // a '.' in a folder's name stays
        {"/工作/灯.pmw", "/工作/灯"},
        {".C", ""},
        {"nodot", "nodot"},
        {"", ""},
#ifdef _WIN32
        {"D:\\rev1.2\\lamp", "D:\\rev1.2\\lamp"},
        {"D:\\a.b\\plc.1.C", "D:\\a.b\\plc.1"},
#endif
    };
    for (const auto& [path, base] : cases) {
        EXPECT_EQ(PathWithoutExtension(path), base) << path;
    }
}

}  // namespace
}  // namespace vorel
