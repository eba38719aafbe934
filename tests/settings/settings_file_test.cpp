#include "settings_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vorel {
namespace {

std::filesystem::path InDir(const QTemporaryDir& dir, const char* name) {
    return std::filesystem::path(dir.path().toStdString()) / name;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

struct LoadCase {
    const char* name;
    std::string content;
    std::string text;
    bool error;
};

TEST(SettingsFileTest, LoadsContentByRules) {
    const LoadCase cases[] = {
        {"directory", "D:\\Keil\\C51\\BIN\\", "D:\\Keil\\C51\\BIN\\", false},
        {"empty file", "", "", false},
        {"line end kept", "/opt/keil/\r\n", "/opt/keil/\r\n", false},
        {"spaces kept", " /opt/keil/ ", " /opt/keil/ ", false},
        {"ends at first zero byte", std::string("/opt/k\0eil/", 11), "/opt/k", false},
        {"double-byte text", "D:\\\xe7\xbc\x96\xe8\xaf\x91\\", "D:\\\xe7\xbc\x96\xe8\xaf\x91\\", false},
        {"255 bytes", std::string(255, 'a'), std::string(255, 'a'), false},
        {"256 bytes refused", std::string(256, 'a'), "", true},
        {"long file with early zero still refused", std::string("/x\0", 3) + std::string(300, 'a'), "", true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = InDir(dir, "Keil51Path.cfg");
        WriteBytes(file, c.content);
        const SettingLoadResult loaded = LoadSetting(file);
        EXPECT_EQ(loaded.text, c.text);
        EXPECT_EQ(!loaded.error.empty(), c.error) << loaded.error;
    }
}

TEST(SettingsFileTest, MissingFileIsEmptyWithoutError) {
    QTemporaryDir dir;
    const SettingLoadResult loaded = LoadSetting(InDir(dir, "absent.cfg"));
    EXPECT_EQ(loaded.text, "");
    EXPECT_EQ(loaded.error, "");
}

TEST(SettingsFileTest, SaveWritesExactlyTheBytesAndReplacesOldContent) {
    QTemporaryDir dir;
    const auto file = InDir(dir, "sub/folder/Keil51Path.cfg");  // folders are created
    EXPECT_EQ(SaveSetting(file, "D:\\Keil\\C51\\BIN\\"), "");
    EXPECT_EQ(ReadBytes(file), "D:\\Keil\\C51\\BIN\\");
    EXPECT_EQ(std::filesystem::file_size(file), 16u);

    EXPECT_EQ(SaveSetting(file, "E:\\"), "");
    EXPECT_EQ(ReadBytes(file), "E:\\");
    EXPECT_EQ(LoadSetting(file).text, "E:\\");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

    EXPECT_EQ(SaveSetting(file, ""), "");
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(SettingsFileTest, SaveFailureIsReportedAndOldContentKept) {
    QTemporaryDir dir;
    const auto file = InDir(dir, "Keil51Path.cfg");
    ASSERT_EQ(SaveSetting(file, "/old/"), "");

    // Too long to be read back whole: refused, old content stays.
    EXPECT_NE(SaveSetting(file, std::string(256, 'x')), "");
    EXPECT_EQ(ReadBytes(file), "/old/");

    // A folder that cannot be created, because a file stands in its place.
    WriteBytes(InDir(dir, "blocker"), "");
    const std::string error = SaveSetting(InDir(dir, "blocker/Keil51Path.cfg"), "/new/");
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST(SettingsFileTest, PathsFollowConfigHome) {
    ::setenv("XDG_CONFIG_HOME", "/cfg/home", 1);
    EXPECT_EQ(CompilerDirSettingsPath(), std::filesystem::path("/cfg/home/vorel/Keil51Path.cfg"));
    EXPECT_EQ(PortSettingsPath(), std::filesystem::path("/cfg/home/vorel/VorelPort.cfg"));

    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", "/home/user", 1);
    EXPECT_EQ(CompilerDirSettingsPath(), std::filesystem::path("/home/user/.config/vorel/Keil51Path.cfg"));
}

}  // namespace
}  // namespace vorel
