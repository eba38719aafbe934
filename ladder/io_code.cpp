#include "io_code.h"

#include <cstdlib>
#include <sstream>

namespace ladder {
namespace {

bool isPortName(const std::string& text) { return text.size() == 2 && text[0] == 'P' && text[1] >= '0' && text[1] <= '7'; }

unsigned inversion(const Board& board, char letter, Diagnostics& out)
{
    const std::string invertText = board.get(letter == 'X' ? "PLC_X_INVERT" : "PLC_Y_INVERT", "0");
    char* end = nullptr;
    const unsigned invert = static_cast<unsigned>(std::strtoul(invertText.c_str(), &end, 0));
    if (*end != '\0' || invert > 0xFF)
        out.general("board map: PLC_" + std::string(1, letter) + "_INVERT is '" + invertText +
                    "', not a byte such as 0x00 or 0xFF");
    return invert;
}

// One routine: in the first pass (outputs with M8034 used) every output
// pin off, in the second each used device to or from its pin.
std::string image(const Board& board, const ChipProfile& chip, const DeviceMap& map, bool in, Diagnostics& out)
{
    std::ostringstream c;
    const char letter = in ? 'X' : 'Y';
    c << "void plc_" << (in ? "read_inputs" : "write_outputs") << "(void) __naked\n{\n    __asm\n";
    const unsigned invert = inversion(board, letter, out);
    const bool allOff = !in && map.use.usesBit("M8034");  // M8034 on: every output off
    for (int pass = allOff ? 0 : 1; pass < 2; ++pass) {
        if (pass == 0) c << map.bits.op("mov c,", "plc_M8034") << "\tjnc 00001$\n";
        for (const std::string& b : map.use.bits()) {
            auto d = parseBare(b);
            if (!d || d->letter != letter || b.find('_') != std::string::npos) continue;
            const std::string key = "PLC_" + std::string(1, letter) + "_PORT" + std::to_string(d->number / 8);
            auto sfr = portAddress(chip, board.get(key));
            if (!sfr) {
                // A port name the chip lacks is the board map check's to report.
                if (pass == 1 && !isPortName(board.get(key)))
                    out.general("board map: " + key + " is '" + board.get(key) + "', not a port P0-P7");
                continue;
            }
            std::string pin = hex(*sfr + d->number % 8);
            for (int k = 0; in && k < 2; ++k)  // an input on an interrupt pin is read there
                if (board.get("PLC_INT" + std::to_string(k) + "_X") == std::to_string(d->number)) pin = hex(0xB2 + k);
            const char* flip = (invert >> (d->number % 8)) & 1 ? "\tcpl c\n" : "";
            if (pass == 0)
                c << "\t" << (*flip ? "setb " : "clr ") << pin << "\n";
            else if (in)
                c << "\tmov c," << pin << "\n" << flip << map.bits.op("store", "plc_" + b);
            else
                c << map.bits.op("mov c,", "plc_" + b) << flip << "\tmov " << pin << ",c\n";
        }
        if (pass == 0) c << "\tret\n00001$:\n";
    }
    c << "\tret\n    __endasm;\n}\n";
    return c.str();
}

}  // namespace

std::string ioCode(const Board& board, const ChipProfile& chip, const DeviceMap& map, Diagnostics& out)
{
    return image(board, chip, map, true, out) + image(board, chip, map, false, out);
}

}  // namespace ladder
