#include "platform/files.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

using test::TempFolder;

TEST(FilesTest, ReplaceWritesTheWholeNewContentAndLeavesNothingBeside) {
    const TempFolder dir;
    const auto file = dir / "image.bin";
    const std::string bytes("\x00\r\n\x1a\xff end", 9);
    for (const std::string& content : {std::string("old"), bytes}) {
        ASSERT_EQ(ReplaceWholeFile(file, content), "");
        EXPECT_EQ(TempFolder::Read(file), content);
        EXPECT_FALSE(std::filesystem::exists(TemporaryNameFor(file)));
    }
}

TEST(FilesTest, AFailedReplaceKeepsTheOldFileAndLeavesNothingBeside) {
    const TempFolder dir;
    // A folder in the way of the rename: the new content is written, but
    // cannot take the target's place.
    const auto target = dir / "taken";
    std::filesystem::create_directories(target / "inside");
    EXPECT_NE(ReplaceWholeFile(target, "new"), "");
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_FALSE(std::filesystem::exists(TemporaryNameFor(target)));

    // A missing folder: not even the temporary file can be written.
    EXPECT_NE(ReplaceWholeFile(dir / "missing/file", "new"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FilesTest, ReadGivesTheRawBytesOrSaysWhyNot) {
    const TempFolder dir;
    const std::string bytes("a\r\nb\x00\x1a", 6);
    TempFolder::Write(dir / "file", bytes);
    const struct {
        std::filesystem::path path;
        std::size_t maxBytes;
        FileReadStatus status;
        std::string bytes;
    } cases[] = {
        {dir / "file", 1000, FileReadStatus::Ok, bytes},
        {dir / "file", 6, FileReadStatus::Ok, bytes},
        {dir / "file", 5, FileReadStatus::TooLarge, ""},
        {dir / "missing", 1000, FileReadStatus::CannotOpen, ""},
    };
    for (const auto& c : cases) {
        const FileRead read = ReadFileWhole(c.path, c.maxBytes);
        EXPECT_EQ(read.status, c.status) << c.path << " " << c.maxBytes;
        EXPECT_EQ(read.bytes, c.bytes) << c.path << " " << c.maxBytes;
    }
    EXPECT_EQ(ReadFileWhole(dir.Path()).status, FileReadStatus::CannotOpen);
}

}  // namespace
}  // namespace vorel
