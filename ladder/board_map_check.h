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
    const char* rule;     // "port", "pin", "serial" or "timer"
    std::string message;
};

// PLC_SERIAL: FX (the default, also without the line) runs the FX
// programming-port service on the serial line, NONE leaves the UART alone.
// Board maps written before the service say 1 and 0, which mean the same.
enum class SerialService { Fx, None, Unknown };
SerialService serialService(const std::map<std::string, std::string>& defines);

// The board map's #defines (PLC_CHIP, PLC_X_COUNT, PLC_X_PORT0 ...). A chip
// the profiles do not know gives no problems here: the pass reports it.
std::vector<BoardMapProblem> checkBoardMap(const std::map<std::string, std::string>& defines);

}  // namespace ladder
