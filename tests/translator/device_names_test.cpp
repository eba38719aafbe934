// Device names: the map of device numbers and the five formatters.
#include "translator/device_names.h"
#include "translator/translator_state.h"

#include <gtest/gtest.h>

#include <string>

namespace vorel {
namespace {

struct FormatterCase {
    void (*formatter)(unsigned);
    const char* formatterName;
    unsigned word;
    const char* expected;
};

void PrintTo(const FormatterCase& c, std::ostream* os) { *os << c.formatterName << "(" << std::hex << c.word << ")"; }

class DeviceFormatterTest : public ::testing::TestWithParam<FormatterCase> {};

TEST_P(DeviceFormatterTest, LeavesTheNameOrErrorTextInTheBuffer) {
    const FormatterCase& c = GetParam();
    g_textBuf[0] = '?';
    c.formatter(c.word);
    EXPECT_EQ(std::string(g_textBuf), c.expected);
}

#define F(fn) fn, #fn
INSTANTIATE_TEST_SUITE_P(
    RangeEdges, DeviceFormatterTest,
    ::testing::Values(
        // every row of the map at both ends; X and Y in octal
        FormatterCase{F(FormatBitDevice), 0x000, "_S0_"}, FormatterCase{F(FormatBitDevice), 0x3FF, "_S1023_"},
        FormatterCase{F(FormatBitDevice), 0x400, "_X0_"}, FormatterCase{F(FormatBitDevice), 0x40F, "_X17_"},
        FormatterCase{F(FormatBitDevice), 0x4FF, "_X377_"}, FormatterCase{F(FormatBitDevice), 0x500, "_Y0_"},
        FormatterCase{F(FormatBitDevice), 0x5FF, "_Y377_"}, FormatterCase{F(FormatBitDevice), 0x600, "_T0_"},
        FormatterCase{F(FormatBitDevice), 0x7FF, "_T511_"}, FormatterCase{F(FormatBitDevice), 0x800, "_M0_"},
        FormatterCase{F(FormatBitDevice), 0xDFF, "_M1535_"}, FormatterCase{F(FormatBitDevice), 0xE00, "_C0_"},
        FormatterCase{F(FormatBitDevice), 0xEFF, "_C255_"}, FormatterCase{F(FormatBitDevice), 0xF00, "_M8000_"},
        FormatterCase{F(FormatBitDevice), 0xF02, "_M8002_"}, FormatterCase{F(FormatBitDevice), 0xFFF, "_M8255_"},
        // the class bits are ignored
        FormatterCase{F(FormatBitDevice), 0x2400, "_X0_"}, FormatterCase{F(FormatBitDevice), 0x8400, "_X0_"}));

INSTANTIATE_TEST_SUITE_P(
    CoilsAcceptOnlyYAndM, DeviceFormatterTest,
    ::testing::Values(FormatterCase{F(FormatCoilDevice), 0xC500, "_Y0_"},
                      FormatterCase{F(FormatCoilDevice), 0xC5FF, "_Y377_"},
                      FormatterCase{F(FormatCoilDevice), 0xD800, "_M0_"},
                      FormatterCase{F(FormatCoilDevice), 0xEDFF, "_M1535_"},
                      FormatterCase{F(FormatCoilDevice), 0xC400, "__ERROR__0x400!\r\n"},
                      FormatterCase{F(FormatCoilDevice), 0xE600, "__ERROR__0x600!\r\n"},
                      FormatterCase{F(FormatCoilDevice), 0xCE00, "__ERROR__0xe00!\r\n"},
                      FormatterCase{F(FormatCoilDevice), 0xCF00, "__ERROR__0xf00!\r\n"},
                      FormatterCase{F(FormatCoilDevice), 0xC005, "__ERROR__0x5!\r\n"},
                      FormatterCase{F(FormatCoilDevice), 0xC000, "__ERROR__000!\r\n"}));

INSTANTIATE_TEST_SUITE_P(
    OperandWords, DeviceFormatterTest,
    ::testing::Values(FormatterCase{F(FormatOperandDevice), 0x8F05, "_M8005_"},
                      FormatterCase{F(FormatOperandDevice), 0x8400, "_X0_"},
                      FormatterCase{F(FormatOperandDevice), 0xA800, "_M1536_"},
                      FormatterCase{F(FormatOperandDevice), 0xADFF, "_M3071_"},
                      FormatterCase{F(FormatOperandDevice), 0xA500, "__ERROR__0x500!\r\n"},
                      FormatterCase{F(FormatOperandDevice), 0xAE00, "__ERROR__0xe00!\r\n"},
                      FormatterCase{F(FormatOperandDevice), 0x9400, "__ERROR__0x9400!\r\n"},
                      FormatterCase{F(FormatOperandDevice), 0x0400, "__ERROR__0x400!\r\n"},
                      FormatterCase{F(FormatOperandDevice), 0x0005, "__ERROR__0x05!\r\n"},
                      FormatterCase{F(FormatOperandDevice), 0x0000, "__ERROR__0000!\r\n"},
                      FormatterCase{F(FormatHighMDevice), 0xA7FF, "__ERROR__0x7ff!\r\n"}));

INSTANTIATE_TEST_SUITE_P(
    TimersAndCounters, DeviceFormatterTest,
    ::testing::Values(FormatterCase{F(FormatTimerCounter), 0x8600, "_T0"},
                      FormatterCase{F(FormatTimerCounter), 0x87FF, "_T511"},
                      FormatterCase{F(FormatTimerCounter), 0x8E05, "_C5"},
                      FormatterCase{F(FormatTimerCounter), 0x8EFF, "_C255"},
                      FormatterCase{F(FormatTimerCounter), 0x8800, "__ERROR__0x800!\r\n"},
                      FormatterCase{F(FormatTimerCounter), 0x8F00, "__ERROR__0xf00!\r\n"},
                      FormatterCase{F(FormatTimerCounter), 0x85FF, "__ERROR__0x5ff!\r\n"}));
#undef F

TEST(DeviceNameForms, BareFormDropsTheUnderscores) {
    const struct {
        unsigned deviceNumber;
        const char* bare;
    } cases[] = {{0x000, "S0"}, {0x408, "X10"}, {0x5FF, "Y377"}, {0x605, "T5"}, {0x800, "M0"}, {0xE00, "C0"}, {0xF05, "M8005"}};
    for (const auto& c : cases) {
        FormatDeviceName(c.deviceNumber, DeviceForm::Bare);
        EXPECT_EQ(std::string(g_textBuf), c.bare) << std::hex << c.deviceNumber;
    }
}

}  // namespace
}  // namespace vorel
