#include "platform/line_settings.h"

#include <gtest/gtest.h>

namespace vorel {
namespace {

TEST(LineSettingsTest, ParsesTheSettingsString) {
    struct Case {
        const char* text;
        std::uint32_t baud;
        Parity parity;
        int dataBits;
        StopBits stopBits;
    };
    const Case valid[] = {
        {"115200,n,8,2", 115200, Parity::None, 8, StopBits::Two},
        {"2400,n,8,2", 2400, Parity::None, 8, StopBits::Two},
        {"9600,E,7,1", 9600, Parity::Even, 7, StopBits::One},
        {"300,o,5,1.5", 300, Parity::Odd, 5, StopBits::OneAndHalf},
    };
    for (const auto& c : valid) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseLineSettings(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->baud, c.baud);
        EXPECT_EQ(parsed->parity, c.parity);
        EXPECT_EQ(parsed->dataBits, c.dataBits);
        EXPECT_EQ(parsed->stopBits, c.stopBits);
    }
    for (const char* text : {"", "115200", "115200,n,8", "115200,n,8,2,1", "0,n,8,2", "-9600,n,8,2", "96x0,n,8,2",
                             "9600,x,8,2", "9600,nn,8,2", "9600,n,9,2", "9600,n,4,2", "9600,n,8,3", "9600,n,8,"}) {
        EXPECT_FALSE(ParseLineSettings(text)) << text;
    }
}

}  // namespace
}  // namespace vorel
