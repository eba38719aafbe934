#include "sim/sim_board.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorel::sim {
namespace {

TEST(SimBoard, ReadsTheChipClockAndInputsOfTheBoardMap) {
    const struct {
        const char* boardMap;
        const char* cpu;
        double clockHz;
        int port;
        unsigned invert;
    } cases[] = {
        {"", "8052", 11059200, 1, 0},
        {"#define PLC_CHIP GENERIC_8051\n#define PLC_XTAL_HZ 12000000UL\n", "8051", 12000000, 1, 0},
        {"#define PLC_CHIP STC89C52RC\n#define PLC_X_PORT0 P0\n#define PLC_X_INVERT 0xFF\n", "8052", 11059200, 0, 0xFF},
        // a 1T chip: s51's 12-clock cycles at 12 times the clock count its timers as the chip does
        {"#define PLC_CHIP STC12C5A60S2\n#define PLC_XTAL_HZ 11059200UL\n", "8052", 132710400, 1, 0},
        {"  #  define PLC_X_PORT0   P2  /* X0-X7 */\n", "8052", 11059200, 2, 0},
    };
    for (const auto& c : cases) {
        const SimBoardRead read = ReadSimBoard(c.boardMap);
        ASSERT_EQ(read.error, "") << c.boardMap;
        EXPECT_EQ(read.board.cpu, c.cpu) << c.boardMap;
        EXPECT_EQ(read.board.clockHz, c.clockHz) << c.boardMap;
        EXPECT_EQ(read.board.inputPort, c.port) << c.boardMap;
        EXPECT_EQ(read.board.inputInvert, c.invert) << c.boardMap;
    }
}

TEST(SimBoard, RefusesWhatTheSimulatorCannotPlay) {
    const struct {
        const char* boardMap;
        const char* named;
    } cases[] = {
        {"#define PLC_X_PORT0 P4\n", "P4"},
        {"#define PLC_CHIP AT89X\n", "AT89X"},
        {"#define PLC_XTAL_HZ fast\n", "fast"},
        {"#define PLC_X_INVERT 0x1FF\n", "0x1FF"},
        {"#define PLC_SERIAL MODBUS\n#define PLC_MODBUS_ADDRESS 248\n", "248"},
        {"#define PLC_SERIAL MODBUS\n#define PLC_MODBUS_BAUD fast\n", "fast"},
    };
    for (const auto& c : cases) EXPECT_NE(ReadSimBoard(c.boardMap).error.find(c.named), std::string::npos) << c.boardMap;
}

// The monitor on a Modbus board asks the map's address, at its baud rate.
TEST(SimBoard, ReadsTheModbusLine) {
    const struct {
        const char* boardMap;
        bool modbus;
        int address;
        int baud;
    } cases[] = {
        {"#define PLC_SERIAL FX\n#define PLC_MODBUS_ADDRESS 5\n", false, 1, 9600},
        {"#define PLC_SERIAL MODBUS\n", true, 1, 9600},
        {"#define PLC_SERIAL MODBUS\n#define PLC_MODBUS_ADDRESS 247\n#define PLC_MODBUS_BAUD 19200UL\n", true, 247, 19200},
    };
    for (const auto& c : cases) {
        const SimBoardRead read = ReadSimBoard(c.boardMap);
        ASSERT_EQ(read.error, "") << c.boardMap;
        EXPECT_EQ(read.board.modbus, c.modbus) << c.boardMap;
        EXPECT_EQ(read.board.modbusAddress, c.address) << c.boardMap;
        EXPECT_EQ(read.board.modbusBaud, c.baud) << c.boardMap;
    }
}

TEST(SimBoard, TheRuntimeHeadersBoardMapPlaysAsItIs) {
    std::ifstream in(VOREL_RUNTIME_HEADER);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const SimBoardRead read = ReadSimBoard(text.str());
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.board.inputPort, 1);
    // commented out there: no X is on the interrupt pins
    EXPECT_FALSE(read.board.int0Input);
    EXPECT_FALSE(read.board.int1Input);
}

TEST(SimBoard, PinsFollowTheInputsThroughTheInvertMask) {
    SimBoard board;
    board.inputInvert = 0x0F;
    EXPECT_EQ(InputPins(board, 0x33), 0x3Cu);
    EXPECT_EQ(Port3Pins(board, 0x33), 0xFFu);  // nothing on INT0/INT1

    board.int0Input = 0;  // X0 on P3.2, pulled low when on (inverted)
    board.int1Input = 5;  // X5 on P3.3, high when on
    EXPECT_EQ(Port3Pins(board, 0x00), 0xFFu & ~0x08u);
    EXPECT_EQ(Port3Pins(board, 0x01), 0xFFu & ~0x0Cu);
    EXPECT_EQ(Port3Pins(board, 0x20), 0xFFu);
}

}  // namespace
}  // namespace vorel::sim
