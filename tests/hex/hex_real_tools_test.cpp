// HEX files written by real tools, loaded and compared with the image that
// objcopy makes of the same file.

#include "hex_loader.h"
#include "hex_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace vorel {
namespace {

class HexRealToolsTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(name); }

    // Runs a tool found on PATH in the temporary folder; fails the test when
    // the tool is missing or fails.
    void Run(const QString& tool, const QStringList& args, const char* outputFile = nullptr) const {
        const QString program = QStandardPaths::findExecutable(tool);
        ASSERT_FALSE(program.isEmpty()) << tool.toStdString() << " is not installed";
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        if (outputFile != nullptr) {
            process.setStandardOutputFile(PathOf(outputFile));
        }
        process.start(program, args);
        ASSERT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    }

    test::Bytes Read(const char* name) const {
        std::ifstream in(PathOf(name).toStdString(), std::ios::binary);
        return test::Bytes(std::istreambuf_iterator<char>(in), {});
    }

    void WriteRandom(const char* name, std::size_t count, unsigned seed) const {
        std::mt19937 random(seed);
        std::ofstream out(PathOf(name).toStdString(), std::ios::binary);
        for (std::size_t i = 0; i < count; ++i) {
            out.put(static_cast<char>(random() & 0xFF));
        }
    }

    // The loader's image of `hexFile` must equal objcopy's binary of it, with
    // gaps filled as erased flash. Both start at address 0 here.
    void ExpectSameAsObjcopy(const char* hexFile) const {
        Run("objcopy", {"--gap-fill", "0xff", "-I", "ihex", "-O", "binary", hexFile, "objcopy.bin"});
        const test::Bytes expected = Read("objcopy.bin");
        const HexLoadResult result = LoadHexFile(PathOf(hexFile).toStdString());
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.size, expected.size());
        EXPECT_TRUE(result.image == expected);
    }

    QTemporaryDir dir_;
};

TEST_F(HexRealToolsTest, SrecCatImageWithGapMatchesObjcopy) {
    WriteRandom("low.bin", 3058, 1);
    WriteRandom("high.bin", 700, 2);
    Run("srec_cat", {"low.bin", "-binary", "high.bin", "-binary", "-offset", "0x2000", "-o", "out.hex", "-intel"});
    ExpectSameAsObjcopy("out.hex");
    EXPECT_EQ(LoadHexFile(PathOf("out.hex").toStdString()).size, 0x2000u + 700u);
}

TEST_F(HexRealToolsTest, SdccProgramMatchesObjcopy) {
    std::ofstream(PathOf("blink.c").toStdString())
        << "__sfr __at(0x90) P1;\n"
           "void main(void) { unsigned int i; for (;;) { P1 = ~P1; for (i = 0; i < 1000; ++i) {} } }\n";
    Run("sdcc", {"-mmcs51", "blink.c"});
    Run("packihx", {"blink.ihx"}, "blink.hex");
    ExpectSameAsObjcopy("blink.hex");
}

}  // namespace
}  // namespace vorel
