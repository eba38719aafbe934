// What the simulator needs from a board map (the #define lines at the top of
// PLC_S1.H): the chip s51 plays, its clock, and where X0-X7 come in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorel::sim {

struct SimBoard {
    std::string cpu = "8052";      // s51's -t: "8051" or "8052"
    double clockHz = 11059200.0;   // s51's -X: its 8051 takes 12 clocks a machine cycle
    int inputPort = 1;             // the port of X0-X7 (PLC_X_PORT0), 0 to 3
    unsigned inputInvert = 0;      // PLC_X_INVERT: a set bit is on when its pin is low
    std::optional<int> int0Input;  // the X (0-7) whose pin is also INT0, P3.2 (PLC_INT0_X)
    std::optional<int> int1Input;  // ... INT1, P3.3 (PLC_INT1_X)
    // PLC_SERIAL MODBUS: a silence inside a frame spoils it, so the UART
    // reads its input every cycle all along rather than from the first
    // character a request brings, which it might take alone.
    bool modbus = false;
    int modbusAddress = 1;    // PLC_MODBUS_ADDRESS: the slave the monitor asks
    int modbusBaud = 9600;    // PLC_MODBUS_BAUD: how long its characters take
};

struct SimBoardRead {
    SimBoard board;
    std::string error;  // why s51 cannot play this board; empty when it can
};

SimBoardRead ReadSimBoard(std::string_view boardMapText);

// The value of the pins of X0-X7's port for inputs `x` (bit n: Xn on).
unsigned InputPins(const SimBoard& board, unsigned x);
// The value of port 3's pins: high, but INT0/INT1 follow the X wired to them.
unsigned Port3Pins(const SimBoard& board, unsigned x);

}  // namespace vorel::sim
