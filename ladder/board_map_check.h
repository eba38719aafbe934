// The board map checked against the chip: every port it names exists on the
// chip, no pin serves two uses, and the serial line's pins stay free while
// the serial service is on.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ladder {

// One thing wrong with the board map: the rule it breaks and a message that
// names both uses (or the port and the chip).
struct BoardMapProblem {
    const char* rule;     // "port", "pin", "serial", "timer" or "modbus"
    std::string message;
};

// PLC_SERIAL: FX (the default, also without the line) runs the FX
// programming-port service on the serial line, MODBUS a Modbus RTU slave,
// NONE leaves the UART alone. Board maps written before the services say 1
// and 0, which mean FX and NONE.
enum class SerialService { Fx, Modbus, None, Unknown };
SerialService serialService(const std::map<std::string, std::string>& defines);
// Whether a service takes the UART, its pins and a baud timer.
bool takesSerialLine(SerialService service);

// The Modbus slave's settings, the board map's or their defaults.
enum class ModbusParity { None, Odd, Even };
struct ModbusSettings {
    long address = 1;
    long baud = 9600;
    ModbusParity parity = ModbusParity::Even;
};
// Read leniently: the check reports what is wrong with them.
ModbusSettings modbusSettings(const std::map<std::string, std::string>& defines);

// The board map's #defines (PLC_CHIP, PLC_X_COUNT, PLC_X_PORT0 ...). A chip
// the profiles do not know gives no problems here: the pass reports it.
std::vector<BoardMapProblem> checkBoardMap(const std::map<std::string, std::string>& defines);

}  // namespace ladder
