#include "hex_loader.h"
#include "hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace vorel {
namespace {

using test::Bytes;
using test::Counting;
using test::DataRecord;
using test::Image;
using test::Record;

const std::string kEnd = ":00000001FF";
const Bytes kLow = Counting(16, 0x00);
const Bytes kHigh = Counting(16, 0x80);
const std::string kRecLow = DataRecord(0x0000, kLow);
const std::string kRecHigh = DataRecord(0x0010, kHigh);

std::string Lines(std::initializer_list<std::string> records, const std::string& lineEnd) {
    std::string text;
    for (const std::string& r : records) {
        text += r + lineEnd;
    }
    return text;
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
    Bytes image;  // expected image; its size is the expected result
    const char* message;
    HexImageEffect effect;
};

const Bytes kTwoRecords = Image(0x20, {{0x00, kLow}, {0x10, kHigh}});
const Bytes k123 = Counting(123, 0x40);
const Bytes k124 = Counting(124, 0x40);

const TextCase kTextCases[] = {
    {"CR LF", Lines({kRecLow, kRecHigh, kEnd}, "\r\n"), kTwoRecords, "", HexImageEffect::Replaced},
    {"LF only", Lines({kRecLow, kRecHigh, kEnd}, "\n"), kTwoRecords, "", HexImageEffect::Replaced},
    {"CR only", Lines({kRecLow, kRecHigh, kEnd}, "\r"), kTwoRecords, "", HexImageEffect::Replaced},
    {"no line end after the end record", Lines({kRecLow, kRecHigh}, "\r\n") + kEnd, kTwoRecords, "",
     HexImageEffect::Replaced},
    {"text without ':' after the end record", Lines({kRecLow, kRecHigh, kEnd}, "\r\n") + "\x1a", kTwoRecords, "",
     HexImageEffect::Replaced},
    {"lower-case data digits", LowerCase(Lines({kRecLow, kRecHigh}, "\r\n")) + kEnd + "\r\n", kTwoRecords, "",
     HexImageEffect::Replaced},
    {"lower-case end record", Lines({kRecLow, kRecHigh, ":00000001ff"}, "\r\n"), {}, kHexBadEndMessage,
     HexImageEffect::Untouched},
    {"records out of order", Lines({kRecHigh, kRecLow, kEnd}, "\r\n"), kTwoRecords, "", HexImageEffect::Replaced},
    {"gap between records", Lines({kRecLow, DataRecord(0x40, kHigh), kEnd}, "\r\n"),
     Image(0x50, {{0x00, kLow}, {0x40, kHigh}}), "", HexImageEffect::Replaced},
    {"only a record at 0x1000", Lines({DataRecord(0x1000, kHigh), kEnd}, "\r\n"), Image(0x1010, {{0x1000, kHigh}}),
     "", HexImageEffect::Replaced},
    {"overlapping records: the later wins", Lines({kRecLow, DataRecord(0x08, Counting(4, 0xF0)), kEnd}, "\r\n"),
     Image(0x10, {{0x00, kLow}, {0x08, Counting(4, 0xF0)}}), "", HexImageEffect::Replaced},
    {"type 02 and 04 records ignored",
     Lines({Record(2, 0, {0x12, 0x34}), Record(4, 0, {0x00, 0x01}), kRecLow, kRecHigh, kEnd}, "\r\n"), kTwoRecords,
     "", HexImageEffect::Replaced},
    {"end record in the middle", Lines({kRecLow, kEnd, DataRecord(0x40, kHigh), kEnd}, "\r\n"),
     Image(0x10, {{0x00, kLow}}), "", HexImageEffect::Replaced},
    {"record after the end record", Lines({kRecLow, kEnd, kRecHigh}, "\r\n"), {}, kHexBadEndMessage,
     HexImageEffect::Untouched},
    {"end record cut short", kRecLow + "\r\n:00000001F", {}, kHexBadEndMessage, HexImageEffect::Untouched},
    {"empty file", "", {}, kHexBadEndMessage, HexImageEffect::Untouched},
    {"only the end record", kEnd, {}, "", HexImageEffect::Replaced},
    {"wrong checksum in a data record", Lines({kRecLow.substr(0, kRecLow.size() - 2) + "00", kEnd}, "\r\n"), {},
     kHexChecksumMessage, HexImageEffect::Released},
    {"wrong checksum in a type 04 record", Lines({":020000040001FA", kRecLow, kEnd}, "\r\n"), {},
     kHexChecksumMessage, HexImageEffect::Released},
    {"record of 123 data bytes", Lines({DataRecord(0x0100, k123), kEnd}, "\r\n"), Image(0x17B, {{0x0100, k123}}), "",
     HexImageEffect::Replaced},
    {"record of 123 data bytes, LF only, last", Lines({kRecLow, DataRecord(0x0100, k123), kEnd}, "\n"),
     Image(0x17B, {{0x00, kLow}, {0x0100, k123}}), "", HexImageEffect::Replaced},
    {"record of 124 data bytes", Lines({DataRecord(0x0100, k124), kEnd}, "\r\n"), {}, kHexRecordTooLongMessage,
     HexImageEffect::Released},
    {"two records on one line", Lines({kRecLow + DataRecord(0x40, kHigh), kEnd}, "\r\n"),
     Image(0x50, {{0x00, kLow}, {0x40, kHigh}}), "", HexImageEffect::Replaced},
    {"two records on one line, the higher first", Lines({DataRecord(0x40, kHigh) + kRecLow, kEnd}, "\r\n"), {},
     kHexOutsideImageMessage, HexImageEffect::Released},
    {"data and end record on one line", kRecLow + kEnd + "\r\n", {}, kHexOutsideImageMessage,
     HexImageEffect::Released},
    {"text after a record's checksum is not data", Lines({kRecLow + "0102", kEnd}, "\r\n"), Image(0x10, {{0, kLow}}),
     "", HexImageEffect::Replaced},
};

TEST(HexLoaderTest, TextsGiveSizeImageAndMessage) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        const HexLoadResult result = LoadHexText(c.text);
        EXPECT_EQ(result.size, c.image.size());
        EXPECT_EQ(result.image, c.image);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.effect, c.effect);
    }
}

TEST(HexLoaderTest, FullAddressRangeGivesTheLargestImage) {
    // The last record ends beyond 0xFFFF: the image grows past 64 KB
    // rather than wrapping, and a download has to refuse it.
    const std::string text = Lines({DataRecord(0xFFFF, k123), kEnd}, "\r\n");
    const HexLoadResult result = LoadHexText(text);
    ASSERT_EQ(result.size, 0xFFFFu + 123u);
    EXPECT_TRUE(std::equal(k123.begin(), k123.end(), result.image.begin() + 0xFFFF));
    EXPECT_EQ(result.image[0], kUncoveredImageByte);
}

TEST(HexLoaderTest, HexPathReplacesTheCFilesExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\work\\lamp.C", "D:\\work\\lamp.HEX"},
        {"/a.b/plc.1.C", "/a.b/plc.1.HEX"},
        {"/Code/Cx.C", "/Code/Cx.HEX"},
        {"/work/\xe7\xa8\x8b\xe5\xba\x8f.C", "/work/\xe7\xa8\x8b\xe5\xba\x8f.HEX"},
        {".C", ".HEX"},
        {"/work/lamp.c", "/work/lamp.HEX"},
        {"/rev1.2/lamp", "/rev1.2/lamp.HEX"},
    };
    for (const auto& [cFile, hexFile] : cases) {
        EXPECT_EQ(HexPathForCFile(cFile), hexFile);
    }
}

}  // namespace
}  // namespace vorel
