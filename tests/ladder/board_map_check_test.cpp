// The board map checked against the chip's ports and pins.
#include "board_map_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ladder {
namespace {

// The runtime header's default board map.
const std::map<std::string, std::string> kDefaultMap = {
    {"PLC_CHIP", "GENERIC_8052"}, {"PLC_X_COUNT", "8"},     {"PLC_X_PORT0", "P1"},     {"PLC_X_PORT1", "P3"},
    {"PLC_X_PORT2", "P0"},        {"PLC_X_PORT3", "P3"},    {"PLC_Y_COUNT", "8"},      {"PLC_Y_PORT0", "P2"},
    {"PLC_Y_PORT1", "P0"},        {"PLC_Y_PORT2", "P0"},    {"PLC_Y_PORT3", "P0"},     {"PLC_SERIAL", "1"},
    {"PLC_PWM_TIMER", "2"},       {"PLC_PWM_Y", "0"},       {"PLC_PLSY_TIMER", "1"},   {"PLC_PLSY_Y", "1"},
    {"PLC_SPD_COUNTER", "1"},     {"PLC_SPD_X", "15"},
};

struct Case {
    const char* what;
    std::map<std::string, std::string> changes;
    const char* rule;     // nullptr: the map is sound
    const char* message;  // a part of the message
};

const Case kCases[] = {
    {"the default map", {}, nullptr, ""},
    {"sixteen inputs on P0", {{"PLC_X_COUNT", "16"}, {"PLC_X_PORT1", "P0"}}, nullptr, ""},
    {"X10-X17 on P3 with the serial line kept", {{"PLC_X_COUNT", "16"}}, "serial",
     "P3.0 is taken twice: by the serial line's RXD (PLC_SERIAL 1) and by X10 (PLC_X_PORT1 P3)"},
    {"X10-X17 on P3 on a board that downloads otherwise", {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "0"}}, nullptr, ""},
    {"a port the chip lacks", {{"PLC_Y_COUNT", "16"}, {"PLC_Y_PORT1", "P4"}}, "port",
     "PLC_Y_PORT1 P4 (Y10-Y17): the GENERIC_8052 has no port P4"},
    {"a port with four pins", {{"PLC_CHIP", "STC89C52RC"}, {"PLC_Y_COUNT", "16"}, {"PLC_Y_PORT1", "P4"}}, "port",
     "Y14 on P4.4 (PLC_Y_PORT1): the STC89C52RC's P4 has no such pin"},
    {"P4 on a later STC chip", {{"PLC_CHIP", "STC12C5A60S2"}, {"PLC_Y_COUNT", "16"}, {"PLC_Y_PORT1", "P4"}}, nullptr, ""},
    {"inputs and outputs on one port", {{"PLC_X_COUNT", "24"}, {"PLC_X_PORT1", "P0"}, {"PLC_X_PORT2", "P4"},
                                        {"PLC_CHIP", "STC15W4K56S4"}, {"PLC_Y_COUNT", "16"}}, "pin",
     "P0.0 is taken twice: by X10 (PLC_X_PORT1 P0) and by Y10 (PLC_Y_PORT1 P0)"},
    {"an interrupt input on a pin of the input map",
     {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "0"}, {"PLC_INT0_X", "0"}}, "pin",
     "P3.2 is taken twice: by X0 on INT0 (PLC_INT0_X 0) and by X12 (PLC_X_PORT1 P3)"},
    {"the interrupt input itself", {{"PLC_INT0_X", "0"}, {"PLC_INT1_X", "1"}}, nullptr, ""},
    {"SPD's input on its counter pin", {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "0"}}, nullptr, ""},
    {"timer 2's counter pin under X0", {{"PLC_SPD_COUNTER", "2"}}, "pin",
     "P1.0 is taken twice: by X15 on the counter input of timer 2 (PLC_SPD_COUNTER 2) and by X0 (PLC_X_PORT0 P1)"},
    {"PWM and PLSY on one output", {{"PLC_PLSY_Y", "0"}}, "pin", "Y0 is the pulse output of both PWM"},
    // PLC_SERIAL by name; the older 1 and 0 mean FX and NONE.
    {"X10 beside the FX service", {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "FX"}}, "serial",
     "P3.0 is taken twice: by the serial line's RXD (PLC_SERIAL FX) and by X10 (PLC_X_PORT1 P3)"},
    {"X10 on a board without the service", {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "NONE"}}, nullptr, ""},
    {"a service the runtime lacks", {{"PLC_SERIAL", "PROFIBUS"}}, "serial",
     "PLC_SERIAL PROFIBUS is not a serial service: FX (the FX programming port), MODBUS"},
    // The Modbus slave: the serial line's pins and timer as FX's, its settings checked.
    {"the Modbus slave's defaults", {{"PLC_SERIAL", "MODBUS"}}, nullptr, ""},
    {"X10 beside the Modbus slave", {{"PLC_X_COUNT", "16"}, {"PLC_SERIAL", "MODBUS"}}, "serial",
     "P3.0 is taken twice: by the serial line's RXD (PLC_SERIAL MODBUS) and by X10"},
    {"Modbus on the tick's timer", {{"PLC_SERIAL", "MODBUS"}, {"PLC_SERIAL_TIMER", "0"}}, "timer", "PLC_SERIAL_TIMER 0"},
    {"every Modbus setting sound", {{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_ADDRESS", "247"}, {"PLC_MODBUS_BAUD", "57600"},
                                    {"PLC_MODBUS_PARITY", "NONE"}, {"PLC_RS485_DE", "P3_7"}}, nullptr, ""},
    {"address 0 is the broadcast", {{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_ADDRESS", "0"}}, "modbus",
     "PLC_MODBUS_ADDRESS 0 is no slave address"},
    {"address 248", {{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_ADDRESS", "248"}}, "modbus",
     "PLC_MODBUS_ADDRESS 248 is no slave address"},
    {"a rate Modbus does not use", {{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_BAUD", "4800"}}, "modbus",
     "PLC_MODBUS_BAUD 4800 is no Modbus baud rate"},
    {"115200 beyond timer 1 at 11.0592 MHz", {{"PLC_SERIAL", "MODBUS"}, {"PLC_XTAL_HZ", "11059200UL"}, {"PLC_MODBUS_BAUD", "115200"}},
     "modbus", "PLC_MODBUS_BAUD 115200: the 11059200 Hz crystal (PLC_XTAL_HZ) makes no 115200 baud within 2 % on timer 1"},
    {"115200 on timer 2, too fast for a 12T chip at 11.0592 MHz",
     {{"PLC_SERIAL", "MODBUS"}, {"PLC_XTAL_HZ", "11059200UL"}, {"PLC_MODBUS_BAUD", "115200"}, {"PLC_SERIAL_TIMER", "2"}},
     "modbus", "PLC_MODBUS_BAUD 115200: a character lasts 88 machine cycles of the GENERIC_8052 at 11059200 Hz, fewer than the 150"},
    {"115200 on timer 2 at 22.1184 MHz", {{"PLC_SERIAL", "MODBUS"}, {"PLC_XTAL_HZ", "22118400UL"}, {"PLC_MODBUS_BAUD", "115200"},
                                          {"PLC_SERIAL_TIMER", "2"}}, nullptr, ""},
    {"57600 on timer 1 at 11.0592 MHz", {{"PLC_SERIAL", "MODBUS"}, {"PLC_XTAL_HZ", "11059200UL"}, {"PLC_MODBUS_BAUD", "57600"}},
     nullptr, ""},
    {"19200 from a 12 MHz crystal, 8.5 % off", {{"PLC_SERIAL", "MODBUS"}, {"PLC_XTAL_HZ", "12000000UL"}, {"PLC_MODBUS_BAUD", "19200"}},
     "modbus", "the 12000000 Hz crystal (PLC_XTAL_HZ) makes no 19200 baud within 2 % on timer 1 (20833 baud)"},
    {"115200 on a 1T chip's timer 1 at 22.1184 MHz", {{"PLC_SERIAL", "MODBUS"}, {"PLC_CHIP", "STC12C5A60S2"},
                                                      {"PLC_XTAL_HZ", "22118400"}, {"PLC_MODBUS_BAUD", "115200"}}, nullptr, ""},
    {"a parity Modbus lacks", {{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_PARITY", "MARK"}}, "modbus",
     "PLC_MODBUS_PARITY MARK is no parity"},
    {"the DE pin on an output", {{"PLC_SERIAL", "MODBUS"}, {"PLC_RS485_DE", "P2_1"}}, "pin",
     "P2.1 is taken twice: by the RS485 driver's enable (PLC_RS485_DE P2_1) and by Y1 (PLC_Y_PORT0 P2)"},
    {"the DE pin on the serial line's TXD", {{"PLC_SERIAL", "MODBUS"}, {"PLC_RS485_DE", "P3_1"}}, "serial",
     "P3.1 is taken twice"},
    {"the DE pin named as no pin", {{"PLC_SERIAL", "MODBUS"}, {"PLC_RS485_DE", "P3.7"}}, "pin",
     "PLC_RS485_DE P3.7 is no pin: P0_0 to P3_7"},
    {"the baud rate on timer 2 of an 8052", {{"PLC_SERIAL_TIMER", "2"}}, nullptr, ""},
    {"the baud rate on the tick's timer", {{"PLC_SERIAL_TIMER", "0"}}, "timer", "PLC_SERIAL_TIMER 0: the serial line"},
    {"the baud rate on a timer 2 the chip lacks", {{"PLC_CHIP", "GENERIC_8051"}, {"PLC_SERIAL_TIMER", "2"}}, "timer",
     "PLC_SERIAL_TIMER 2 on the GENERIC_8051, which has no timer 2"},
    {"no baud timer wanted without the service", {{"PLC_SERIAL", "NONE"}, {"PLC_SERIAL_TIMER", "0"}}, nullptr, ""},
};

TEST(BoardMapCheck, PortsPinsAndTheSerialLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> map = kDefaultMap;
        for (const auto& [key, value] : c.changes) map[key] = value;
        const std::vector<BoardMapProblem> problems = checkBoardMap(map);
        if (c.rule == nullptr) {
            EXPECT_TRUE(problems.empty()) << problems.front().message;
            continue;
        }
        ASSERT_FALSE(problems.empty());
        EXPECT_STREQ(problems.front().rule, c.rule);
        EXPECT_NE(problems.front().message.find(c.message), std::string::npos) << problems.front().message;
    }
}

TEST(BoardMapCheck, AnUnknownChipIsLeftToThePass) {
    std::map<std::string, std::string> map = kDefaultMap;
    map["PLC_CHIP"] = "Z80";
    map["PLC_X_COUNT"] = "16";
    EXPECT_TRUE(checkBoardMap(map).empty());
}

}  // namespace
}  // namespace ladder
