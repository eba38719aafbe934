#include "sim_board.h"

#include "ladder/board.h"
#include "ladder/chip_profiles.h"

#include <cstdlib>

namespace vorel::sim {
namespace {

// s51 plays the four ports of the classic 8051.
constexpr int kSimulatedPorts = 4;
// Machine cycles of s51's 8051, in clocks.
constexpr double kSimulatedCycleClocks = 12;
// s51's 8051 has 128 bytes of internal RAM; chips with more play its 8052.
constexpr unsigned k8051Ram = 128;
constexpr int kInt0Pin = 2;
constexpr int kInt1Pin = 3;

// A number as the board map writes it: "0xFF", "11059200UL", "1".
std::optional<unsigned long> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (end == text.c_str()) return std::nullopt;
    for (; *end; ++end)
        if (*end != 'U' && *end != 'u' && *end != 'L' && *end != 'l') return std::nullopt;
    return value;
}

unsigned PinOf(const SimBoard& board, int input, unsigned x) {
    return ((x ^ board.inputInvert) >> input) & 1u;
}

}  // namespace

SimBoardRead ReadSimBoard(std::string_view boardMapText) {
    const ladder::Board map = ladder::readBoard(std::string(boardMapText));
    SimBoardRead read;
    SimBoard& board = read.board;

    const std::string chipName = map.get("PLC_CHIP", "GENERIC_8052");
    const ladder::ChipProfile* chip = ladder::findChip(chipName);
    if (!chip) {
        read.error = "board map: PLC_CHIP " + chipName + " is no chip Vorel knows";
        return read;
    }
    board.cpu = chip->internalRam <= k8051Ram ? "8051" : "8052";
    const auto xtal = Number(map.get("PLC_XTAL_HZ", "11059200"));
    if (!xtal || *xtal == 0) {
        read.error = "board map: PLC_XTAL_HZ " + map.get("PLC_XTAL_HZ") + " is no frequency";
        return read;
    }
    // A 1T chip's timers count every clock; s51's count every 12th, so it is
    // given a clock 12 times faster and the program's time runs as on the chip.
    board.clockHz = static_cast<double>(*xtal) * kSimulatedCycleClocks / chip->cycleClocks;

    const std::string port = map.get("PLC_X_PORT0", "P1");
    if (port.size() != 2 || port[0] != 'P' || port[1] < '0' || port[1] >= '0' + kSimulatedPorts) {
        read.error = "board map: X0-X7 are on " + port + "; the simulator has the ports P0 to P3 only";
        return read;
    }
    board.inputPort = port[1] - '0';
    const auto invert = Number(map.get("PLC_X_INVERT", "0"));
    if (!invert || *invert > 0xFF) {
        read.error = "board map: PLC_X_INVERT " + map.get("PLC_X_INVERT") + " is no mask of eight inputs";
        return read;
    }
    board.inputInvert = static_cast<unsigned>(*invert);
    board.modbus = map.get("PLC_SERIAL", "FX") == "MODBUS";
    const auto address = Number(map.get("PLC_MODBUS_ADDRESS", "1"));
    const auto baud = Number(map.get("PLC_MODBUS_BAUD", "9600"));
    if (board.modbus && (!address || *address < 1 || *address > 247 || !baud || *baud == 0)) {
        read.error = "board map: PLC_MODBUS_ADDRESS " + map.get("PLC_MODBUS_ADDRESS") + " or PLC_MODBUS_BAUD " +
                     map.get("PLC_MODBUS_BAUD") + " is out of range";
        return read;
    }
    if (board.modbus) {
        board.modbusAddress = static_cast<int>(*address);
        board.modbusBaud = static_cast<int>(*baud);
    }
    for (const auto& [name, input] : {std::pair{"PLC_INT0_X", &board.int0Input}, std::pair{"PLC_INT1_X", &board.int1Input}}) {
        const auto x = Number(map.get(name));
        if (x && *x < 8) *input = static_cast<int>(*x);
    }
    return read;
}

unsigned InputPins(const SimBoard& board, unsigned x) { return (x ^ board.inputInvert) & 0xFFu; }

unsigned Port3Pins(const SimBoard& board, unsigned x) {
    unsigned pins = 0xFF;
    for (const auto& [input, pin] : {std::pair{board.int0Input, kInt0Pin}, std::pair{board.int1Input, kInt1Pin}})
        if (input && !PinOf(board, *input, x)) pins &= ~(1u << pin);
    return pins;
}

}  // namespace vorel::sim
