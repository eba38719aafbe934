// The monitor's view apart from the terminal: the devices it finds in the
// listing, the values it shows, and what its keys ask of the board.
#include "monitor/device_values.h"
#include "monitor/monitor_view.h"
#include "monitor/program_devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorel::monitor {
namespace {

std::vector<std::string> Names(const std::vector<fxport::Device>& devices) {
    std::vector<std::string> names;
    for (const fxport::Device& device : devices) names.push_back(fxport::DeviceName(device));
    return names;
}

TEST(ProgramDevices, NamedInTheCText) {
    struct Case {
        const char* text;
        std::vector<std::string> devices;
    };
    const Case cases[] = {
        {"     0  0400                 _LD (_X17_)", {"X17"}},
        {"_OUT_T (_T0,10)", {"T0"}},
        {"_LD (_T200_)", {"T200"}},
        {"_RST (_C100)", {"C100"}},
        {"_LD (_M8000_)", {"M8000"}},
        {"_AND_EQ (_D1001,200)", {"D1001"}},
        {"_BON (_D5,_M10_,2)", {"D5", "M10"}},
        {"_MOV (_K1Y4,_D1)", {"Y4", "Y5", "Y6", "Y7", "D1"}},
        {"_ADD (_D0,_K2X0,_D0)", {"D0", "X0", "X1", "X2", "X3", "X4", "X5", "X6", "X7"}},
        {"_MOV (0X0050,_D2)", {"D2"}},
        {"_OUT (__ERROR__0x400! )", {}},
        {"_LD (_X18_)", {}},  // no such input: X is octal
        {"_END }", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(DevicesInText(c.text)), c.devices) << c.text;
}

TEST(DeviceValues, ReadFromTheBoardsBytes) {
    ByteImage image;
    image.Store(0x0080, std::vector<std::uint8_t>{0x81});  // X0 and X7 on
    image.Store(0x00C0, std::vector<std::uint8_t>{0x02});  // T1 done
    image.Store(0x0802, std::vector<std::uint8_t>{12, 0});  // T1 = 12
    image.Store(0x1000, std::vector<std::uint8_t>{0xFF, 0xFF, 0x39, 0x30});  // D0 = -1, D1 = 12345
    image.Store(0x0C00, std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF});  // C200 = -2
    const std::pair<const char*, const char*> cases[] = {
        {"X0", "1"}, {"X1", "0"}, {"X7", "1"}, {"T1", "1/12"}, {"D0", "-1"}, {"D1", "12345"},
        {"C200", "?/-2"},  // its contact's byte not read
        {"D2", "?"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(image.Text(*fxport::ParseDevice(name)), text) << name;
}

TEST(DeviceValues, WritesOfAValue) {
    struct Case {
        const char* device;
        const char* text;
        std::uint16_t address;
        std::vector<std::uint8_t> bytes;  // empty: refused
    };
    const Case cases[] = {
        {"D100", "5", 0x10C8, {5, 0}},
        {"D100", "-1", 0x10C8, {0xFF, 0xFF}},
        {"D100", "65535", 0x10C8, {0xFF, 0xFF}},
        {"D100", "-32768", 0x10C8, {0x00, 0x80}},
        {"T3", "300", 0x0806, {0x2C, 0x01}},
        {"C200", "-2", 0x0C00, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"D100", "65536", 0, {}},
        {"D100", "-32769", 0, {}},
        {"D100", "5x", 0, {}},
        {"D100", "", 0, {}},
        {"X0", "1", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + "=" + c.text);
        std::string error;
        const auto write = WordWriteOf(*fxport::ParseDevice(c.device), c.text, error);
        ASSERT_EQ(write.has_value(), !c.bytes.empty());
        if (!write) {
            EXPECT_NE(error.find(c.device), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(write->address, c.address);
        EXPECT_EQ(write->bytes, c.bytes);
    }
}

TEST(MonitorKeys, FromTerminalBytes) {
    EXPECT_EQ(KeysFromBytes("\x1b[A\x1bOBq"), (std::vector<int>{kKeyUp, kKeyDown, 'q'}));
    EXPECT_EQ(KeysFromBytes("\x1b[5~\x1b[1;5C"), (std::vector<int>{kKeyRight}));  // Page Up has no use here
    EXPECT_EQ(KeysFromBytes("12\x7f\r\x1b"), (std::vector<int>{'1', '2', kKeyBackspace, kKeyEnter, kKeyEscape}));
}

class MonitorViewTest : public ::testing::Test {
protected:
    MonitorView view{"timer.pmw on /dev/ttyUSB0",
                     {"     0  0400                 _LD (_X0_)", "     1  C600 8000 800A       _OUT_T (_T0,10)",
                      "     4  0600                 _LD (_T0_)", "     5  C500                 _OUT (_Y0_)",
                      "     6  0028 8064 8000 860A  _MOV (100,_D5)", "     9  000F                 _END }"}};

    Action Keys(std::string_view bytes) {
        Action last;
        for (int key : KeysFromBytes(bytes)) last = view.HandleKey(key);
        return last;
    }
    std::string Screen(int width = 100, int height = 20) {
        std::string text;
        for (const std::string& line : view.Render(width, height)) text += line + "\n";
        return text;
    }
};

TEST_F(MonitorViewTest, ShowsEachLinesStatesAndTheDeviceTable) {
    EXPECT_EQ(Names(view.Devices()), (std::vector<std::string>{"X0", "Y0", "T0", "D5"}));
    // X0, Y0, T0's contact, T0's value, D5: each in an area of its own.
    EXPECT_EQ(view.Plan().size(), 5u);
    EXPECT_NE(Screen().find("[?]     0  0400                 _LD (_X0_)"), std::string::npos);  // not read yet

    view.Image().Store(0x0080, std::vector<std::uint8_t>{0x01});
    view.Image().Store(0x00A0, std::vector<std::uint8_t>{0x00});
    view.Image().Store(0x00C0, std::vector<std::uint8_t>{0x00});
    view.Image().Store(0x0800, std::vector<std::uint8_t>{7, 0});
    view.Image().Store(0x100A, std::vector<std::uint8_t>{100, 0});
    const std::string screen = Screen();
    EXPECT_NE(screen.find("[*]     0  0400                 _LD (_X0_)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("X0=1"), std::string::npos);
    EXPECT_NE(screen.find("[ ]     5  C500                 _OUT (_Y0_)"), std::string::npos);
    EXPECT_NE(screen.find("T0=0/7"), std::string::npos);
    EXPECT_NE(screen.find("D5=100"), std::string::npos);
    EXPECT_NE(screen.find(">X0 1"), std::string::npos);  // the chosen device
    for (const std::string& line : view.Render(40, 8)) EXPECT_LE(line.size(), 40u);
    EXPECT_EQ(view.Render(40, 8).size(), 8u);
}

TEST_F(MonitorViewTest, KeysChooseSetResetAndWrite) {
    Action set = Keys("js");  // Y0
    EXPECT_EQ(set.kind, Action::Force);
    EXPECT_EQ(set.address, 0x0500);
    EXPECT_TRUE(set.on);
    EXPECT_EQ(set.what, "set Y0");
    Action reset = Keys("jr");  // T0's contact
    EXPECT_EQ(reset.kind, Action::Force);
    EXPECT_EQ(reset.address, 0x0600);
    EXPECT_FALSE(reset.on);

    Action write = Keys("w-2\r");  // T0's value
    EXPECT_EQ(write.kind, Action::Write);
    EXPECT_EQ(write.address, 0x0800);
    EXPECT_EQ(write.bytes, (std::vector<std::uint8_t>{0xFE, 0xFF}));

    EXPECT_EQ(Keys("gd5\r").kind, Action::None);
    EXPECT_EQ(fxport::DeviceName(view.Devices()[view.Selected()]), "D5");
    EXPECT_EQ(Keys("s").kind, Action::None);  // a register has no bit
    EXPECT_NE(Screen().find("D5 is no bit"), std::string::npos);
    EXPECT_EQ(Keys("w12\x7f" "5\r").bytes, (std::vector<std::uint8_t>{15, 0}));
    EXPECT_EQ(Keys("w99999\r").kind, Action::None);  // too big: said, not sent
    EXPECT_NE(Screen().find("\"99999\" is no number for D5"), std::string::npos);
    EXPECT_EQ(Keys("w1\x1bs").kind, Action::None);  // Escape drops the number; s is a key again
    EXPECT_EQ(Keys("gM7\r").kind, Action::None);
    EXPECT_NE(Screen().find("M7 is not used by the program"), std::string::npos);
    EXPECT_EQ(fxport::DeviceName(view.Devices()[view.Selected()]), "D5");

    EXPECT_EQ(Keys("\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A").kind, Action::None);
    EXPECT_EQ(view.Selected(), 0u);  // stops at the first
    EXPECT_EQ(Keys("0").kind, Action::Unused);  // for the caller's own keys
    EXPECT_EQ(Keys("q").kind, Action::Quit);
    EXPECT_EQ(view.HandleKey(kKeyEnd).kind, Action::Quit);
}

}  // namespace
}  // namespace vorel::monitor
