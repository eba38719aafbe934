#include "hex_loader.h"
#include "hex_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace vorel {
namespace {

class HexFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (std::filesystem::path(dir_.path().toStdString()) / name).string(); }

    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    QTemporaryDir dir_;
};

TEST_F(HexFileTest, LoadsTheHexFileBesideTheCFile) {
    const test::Bytes data = test::Counting(40, 0x11);
    Write("lamp.HEX", test::DataRecord(0x0020, data) + "\r\n:00000001FF\r\n");
    const HexLoadResult result = LoadHexImage(PathOf("lamp.C"));
    EXPECT_EQ(result.size, 0x48u);
    EXPECT_EQ(result.image, test::Image(0x48, {{0x20, data}}));
    EXPECT_EQ(result.effect, HexImageEffect::Replaced);
}

TEST_F(HexFileTest, FailuresBeforeTheImageLeaveItUntouched) {
    std::filesystem::create_directory(PathOf("folder.HEX"));
    Write("huge.HEX", "");
    std::filesystem::resize_file(PathOf("huge.HEX"), kMaxHexFileSize + 1);  // sparse
    const struct {
        std::string cFile;
        const char* message;
    } cases[] = {
        {"", ""},  // nothing converted yet: no message of the loader's own
        {PathOf("missing.C"), kHexOpenFailedMessage},
        {PathOf("folder.C"), kHexOpenFailedMessage},
        {PathOf("huge.C"), kHexFileTooLargeMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cFile);
        const HexLoadResult result = LoadHexImage(c.cFile);
        EXPECT_EQ(result.size, 0u);
        EXPECT_TRUE(result.image.empty());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.effect, HexImageEffect::Untouched);
    }
}

}  // namespace
}  // namespace vorel
