#include "hex_loader.h"
#include "hex_text.h"
#include "vorel_cli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vorel {
namespace {

TEST(CliHexTest, ReportsSizeWritesImageAndFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::Bytes data = test::Counting(32, 0x20);
    const test::Bytes full = test::Counting(123);
    const struct {
        const char* name;
        std::string text;  // written to in.hex
        int exitCode;
        std::string out;
        std::string errPart;
        test::Bytes image;  // expected in out.bin; empty: no file
    } cases[] = {
        {"image written", test::DataRecord(0x10, data) + "\r\n:00000001FF\r\n", 0, "image size: 48 bytes (0x0030)\n",
         "", test::Image(48, {{0x10, data}})},
        {"too large to download", test::DataRecord(0xFFFF, full) + "\n:00000001FF\n", 0,
         "image size: 65658 bytes (0x1007A)\n", "cannot be downloaded", test::Image(65658, {{0xFFFF, full}})},
        {"checksum", ":0100000000FE\r\n:00000001FF\r\n", 1, "", kHexChecksumMessage, {}},
        {"no data record", ":00000001FF", 1, "", "no data record", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("out.bin"));
        QFile in(dir.filePath("in.hex"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(c.text.data(), static_cast<qint64>(c.text.size()));
        in.close();

        const test::CliRun run = test::RunVorel({"hex", dir.filePath("in.hex"), "-o", dir.filePath("out.bin")});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        QFile out(dir.filePath("out.bin"));
        EXPECT_EQ(out.exists(), !c.image.empty());
        if (out.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = out.readAll();
            EXPECT_TRUE(test::Bytes(bytes.begin(), bytes.end()) == c.image);
        }
    }
    const test::CliRun missing = test::RunVorel({"hex", dir.filePath("missing.hex")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, std::string(kHexOpenFailedMessage) + "\n");
}

}  // namespace
}  // namespace vorel
