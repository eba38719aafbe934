#include "board_map_check.h"

#include "chip_profiles.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace ladder {
namespace {

// The rules, with the reason each stops the build.
struct Rule {
    const char* name;
    const char* reason;
};
constexpr Rule kRules[] = {
    {"port", "the runtime would read or write whatever sits at that address on this chip"},
    {"pin", "two uses of one pin fight over it: an input reads what an output drives, a peripheral "
            "takes the pin from its port"},
    {"serial", "the board's loader takes every download through P3.0 (RXD) and P3.1 (TXD): an input or "
               "output wired there garbles the download (PLC_SERIAL NONE on a board that downloads otherwise)"},
    {"timer", "the serial line's baud rate needs a timer of its own: timer 1, or 2 on a chip with the "
              "8052's timer 2 (PLC_SERIAL NONE turns the service off)"},
    {"modbus", "a panel or PC must be set to the slave's address, baud rate and parity, which the "
               "Modbus serial line allows only so: address 1-247, 9600, 19200, 38400, 57600 or 115200 baud "
               "made within 2 %, parity EVEN, ODD or NONE"},
};

// A Modbus character is 11 bits. The UART interrupt must take each one
// before the next is complete, even behind the tick's interrupt: in s51 a
// 12T 8052 at 11.0592 MHz lost characters at 115200 baud (88 cycles a
// character) and kept every one at 57600 (176).
constexpr long kModbusCharacterBits = 11;
constexpr long kModbusCharacterCycles = 150;

const Rule& rule(const char* name)
{
    for (const Rule& r : kRules)
        if (std::string(name) == r.name) return r;
    return kRules[0];
}

constexpr int kGroupSize = 8;
constexpr int kMaxGroups = 4;

// A pin and the use it has: `owner` is the device or line that holds it, so
// one device reaching its pin two ways (SPD's X on the counter pin) is one use.
struct PinUse {
    std::string owner;
    std::string text;
};

class Checker {
public:
    Checker(const std::map<std::string, std::string>& defines, const ChipProfile& chip) : defines_(defines), chip_(chip) {}

    std::vector<BoardMapProblem> run()
    {
        const SerialService serial = serialService(defines_);
        const std::string mode = "PLC_SERIAL " + get("PLC_SERIAL", "FX");
        if (serial == SerialService::Unknown)
            problems_.push_back({"serial", mode + " is not a serial service: FX (the FX programming port), MODBUS "
                                                  "(a Modbus RTU slave) or NONE"});
        if (serial == SerialService::Modbus) modbus();
        if (takesSerialLine(serial)) {
            take("P3", 0, "SERIAL", "the serial line's RXD (" + mode + ")");
            take("P3", 1, "SERIAL", "the serial line's TXD (" + mode + ")");
            const std::string timer = get("PLC_SERIAL_TIMER", "1");
            if (timer != "1" && !(timer == "2" && chip_.timer2))
                problem("timer", "PLC_SERIAL_TIMER " + timer + (timer == "2" ? " on the " + std::string(chip_.name) + ", which has no timer 2" : ""));
        }
        const std::optional<int> int0 = number("PLC_INT0_X"), int1 = number("PLC_INT1_X");
        if (int0) take("P3", 2, device('X', *int0), device('X', *int0) + " on INT0 (PLC_INT0_X " + get("PLC_INT0_X") + ")");
        if (int1) take("P3", 3, device('X', *int1), device('X', *int1) + " on INT1 (PLC_INT1_X " + get("PLC_INT1_X") + ")");
        const std::optional<int> counter = number("PLC_SPD_COUNTER", 10), spdX = number("PLC_SPD_X");
        if (counter && spdX && (*counter == 1 || *counter == 2)) {
            const std::string x = device('X', *spdX);
            take(*counter == 1 ? "P3" : "P1", *counter == 1 ? 5 : 0, x,
                 x + " on the counter input of timer " + std::to_string(*counter) + " (PLC_SPD_COUNTER " +
                     get("PLC_SPD_COUNTER") + ")");
        }
        groups('X', int0, int1);
        groups('Y', std::nullopt, std::nullopt);
        const std::optional<int> pwm = number("PLC_PWM_Y"), plsy = number("PLC_PLSY_Y");
        if (pwm && plsy && *pwm == *plsy)
            problem("pin", device('Y', *pwm) + " is the pulse output of both PWM (PLC_PWM_Y) and PLSY (PLC_PLSY_Y)");
        return problems_;
    }

private:
    // The Modbus slave's address, baud rate (one the crystal makes on the
    // baud timer), parity and RS485 driver pin.
    void modbus()
    {
        const ModbusSettings settings = modbusSettings(defines_);
        const std::string address = get("PLC_MODBUS_ADDRESS", "1");
        if (settings.address < 1 || settings.address > 247)
            problem("modbus", "PLC_MODBUS_ADDRESS " + address + " is no slave address");
        const std::string parity = get("PLC_MODBUS_PARITY", "EVEN");
        if (parity != "EVEN" && parity != "ODD" && parity != "NONE")
            problem("modbus", "PLC_MODBUS_PARITY " + parity + " is no parity");
        const std::string baudText = get("PLC_MODBUS_BAUD", "9600");
        const long baud = settings.baud;
        if (baud != 9600 && baud != 19200 && baud != 38400 && baud != 57600 && baud != 115200) {
            problem("modbus", "PLC_MODBUS_BAUD " + baudText + " is no Modbus baud rate");
        } else if (const std::optional<long> xtal = decimal("PLC_XTAL_HZ")) {
            // As the runtime makes it: timer 1 counts machine cycles and
            // overflows 16 times a bit (SMOD), timer 2 counts clocks, 32 a bit.
            const bool timer2 = get("PLC_SERIAL_TIMER", "1") == "2";
            const long clocks = timer2 ? 32 : 16 * long(chip_.cycleClocks);
            const long divisor = (*xtal + clocks * baud / 2) / (clocks * baud);
            const long made = divisor >= 1 ? *xtal / (clocks * divisor) : 0;
            const long characterCycles = *xtal / long(chip_.cycleClocks) * kModbusCharacterBits / baud;
            if (divisor < 1 || (!timer2 && divisor > 256) || made * 50 < baud * 49 || made * 50 > baud * 51)
                problem("modbus", "PLC_MODBUS_BAUD " + baudText + ": the " + std::to_string(*xtal) +
                                      " Hz crystal (PLC_XTAL_HZ) makes no " + baudText + " baud within 2 % on timer " +
                                      (timer2 ? "2" : "1") + (divisor >= 1 ? " (" + std::to_string(made) + " baud)" : ""));
            else if (characterCycles < kModbusCharacterCycles)
                problem("modbus", "PLC_MODBUS_BAUD " + baudText + ": a character lasts " +
                                      std::to_string(characterCycles) + " machine cycles of the " + chip_.name + " at " +
                                      std::to_string(*xtal) + " Hz, fewer than the " +
                                      std::to_string(kModbusCharacterCycles) +
                                      " the UART interrupt needs beside the tick (a lower rate, a faster crystal or "
                                      "a 1T chip)");
        }
        const std::string de = get("PLC_RS485_DE");
        if (de.empty()) return;
        const bool pinName = de.size() == 4 && de[0] == 'P' && de[1] >= '0' && de[1] <= '3' && de[2] == '_' &&
                             de[3] >= '0' && de[3] <= '7';
        if (!pinName) {
            problem("pin", "PLC_RS485_DE " + de + " is no pin: P0_0 to P3_7, as SDCC's 8052.h names them");
            return;
        }
        take(de.substr(0, 2), de[3] - '0', "RS485_DE", "the RS485 driver's enable (PLC_RS485_DE " + de + ")");
    }

    // A number such as "11059200UL".
    std::optional<long> decimal(const std::string& key) const
    {
        const std::string text = get(key);
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || n <= 0 || std::string(end).find_first_not_of("uUlL") != std::string::npos) return std::nullopt;
        return n;
    }

    std::string get(const std::string& key, const std::string& fallback = "") const
    {
        auto it = defines_.find(key);
        return it == defines_.end() ? fallback : it->second;
    }

    // A count in decimal; an X or Y (PLC_INT0_X, PLC_PWM_Y ...) by its written
    // digits, which are octal.
    std::optional<int> number(const std::string& key, int base = 8) const
    {
        const std::string text = get(key);
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, base);
        if (text.empty() || *end != '\0' || n < 0 || n > 0777) return std::nullopt;
        return static_cast<int>(n);
    }

    // "X12": the letter and the number in octal, as FX names inputs and outputs.
    static std::string device(char letter, int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%c%o", letter, n);
        return text;
    }

    void problem(const char* name, const std::string& message)
    {
        problems_.push_back({rule(name).name, message + ": " + rule(name).reason});
    }

    void take(const std::string& port, int bit, const std::string& owner, const std::string& text)
    {
        const std::string pin = port + "." + std::to_string(bit);
        auto [it, fresh] = pins_.try_emplace(pin, PinUse{owner, text});
        if (fresh || it->second.owner == owner) return;
        const bool serial = it->second.owner == "SERIAL" || owner == "SERIAL";
        problem(serial ? "serial" : "pin", pin + " is taken twice: by " + it->second.text + " and by " + text);
    }

    // The X or Y groups of eight that the counts use, on the ports the map names.
    void groups(char letter, std::optional<int> int0, std::optional<int> int1)
    {
        const std::string prefix = std::string("PLC_") + letter + "_";
        const std::optional<int> count = number(prefix + "COUNT", 10);
        const int used = count ? (*count + kGroupSize - 1) / kGroupSize : 1;
        for (int g = 0; g < used && g < kMaxGroups; ++g) {
            const std::string key = prefix + "PORT" + std::to_string(g);
            const std::string portName = get(key);
            if (portName.empty()) continue;
            const ChipPort* port = findPort(chip_, portName);
            const std::string range = device(letter, g * kGroupSize) + "-" + device(letter, g * kGroupSize + 7);
            if (!port) {
                problem("port", key + " " + portName + " (" + range + "): the " + chip_.name + " has no port " + portName);
                continue;
            }
            for (int bit = 0; bit < kGroupSize; ++bit) {
                const int n = g * kGroupSize + bit;
                if ((int0 && *int0 == n) || (int1 && *int1 == n)) continue;  // that input reads its INT pin
                const std::string name = device(letter, n);
                if (!(port->pins & (1u << bit))) {
                    problem("port", name + " on " + portName + "." + std::to_string(bit) + " (" + key + "): the " +
                                        chip_.name + "'s " + portName + " has no such pin");
                    continue;
                }
                take(portName, bit, name, name + " (" + key + " " + portName + ")");
            }
        }
    }

    const std::map<std::string, std::string>& defines_;
    const ChipProfile& chip_;
    std::map<std::string, PinUse> pins_;
    std::vector<BoardMapProblem> problems_;
};

}  // namespace

SerialService serialService(const std::map<std::string, std::string>& defines)
{
    auto it = defines.find("PLC_SERIAL");
    const std::string value = it == defines.end() ? "FX" : it->second;
    if (value == "FX" || value == "1") return SerialService::Fx;
    if (value == "MODBUS") return SerialService::Modbus;
    if (value == "NONE" || value == "0") return SerialService::None;
    return SerialService::Unknown;
}

bool takesSerialLine(SerialService service) { return service == SerialService::Fx || service == SerialService::Modbus; }

ModbusSettings modbusSettings(const std::map<std::string, std::string>& defines)
{
    ModbusSettings settings;
    auto number = [&](const char* key, long fallback) {
        auto it = defines.find(key);
        return it == defines.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 10);
    };
    settings.address = number("PLC_MODBUS_ADDRESS", settings.address);
    settings.baud = number("PLC_MODBUS_BAUD", settings.baud);
    auto parity = defines.find("PLC_MODBUS_PARITY");
    if (parity != defines.end())
        settings.parity = parity->second == "NONE" ? ModbusParity::None
                          : parity->second == "ODD" ? ModbusParity::Odd
                                                    : ModbusParity::Even;
    return settings;
}

std::vector<BoardMapProblem> checkBoardMap(const std::map<std::string, std::string>& defines)
{
    auto it = defines.find("PLC_CHIP");
    const ChipProfile* chip = findChip(it == defines.end() ? "GENERIC_8052" : it->second);
    if (!chip) return {};
    return Checker(defines, *chip).run();
}

}  // namespace ladder
