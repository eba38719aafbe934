#include "fx_device_table.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "board_map_check.h"
#include "fxport/fx_address_map.h"

namespace ladder {
namespace {

namespace fx = vorel::fxport;

// The force address of a device bit of the program ("M5", "T3" its contact), if the map has it.
std::optional<unsigned> forceAddress(const std::string& name)
{
    if (name.find('_') != std::string::npos) return std::nullopt;   // the runtime's own ("C200_in")
    auto d = parseBare(name);
    if (!d) return std::nullopt;
    auto at = fx::BitAddress(fx::Device{d->letter, d->number, false});
    if (!at) return std::nullopt;
    return *at;
}

// Where word k of plc_w's family run lies in the map's bytes: C200-C255 (family L) take
// two words each, the rest one.
std::optional<unsigned> wordByteAddress(char family, int number)
{
    if (family == 'L') {
        auto at = fx::ByteAddress(fx::Device{'C', 200 + number / 2, true});
        if (!at) return std::nullopt;
        return *at + 2 * (number % 2);
    }
    auto at = fx::ByteAddress(fx::Device{family, number, family == 'T' || family == 'C'});
    if (!at) return std::nullopt;
    return *at;
}

constexpr unsigned kMostPerBitRow = 255;
constexpr unsigned kSpilledFlag = 0x8000;

std::string bytes(std::initializer_list<std::string> items)
{
    std::string line = "\t.db ";
    for (const std::string& item : items) line += (line.size() > 5 ? ", " : "") + item;
    return line + "\n";
}

std::string low(unsigned v) { return hex(v & 0xFF); }
std::string high(unsigned v) { return hex(v >> 8 & 0xFF); }

}  // namespace

std::vector<std::string> fxOrderedBits(const DeviceMap& map)
{
    std::vector<std::string> bits(map.use.bits().begin(), map.use.bits().end());
    auto key = [](const std::string& name) {
        auto at = forceAddress(name);
        return std::pair{at ? *at : 0x10000u, name};
    };
    std::stable_sort(bits.begin(), bits.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return bits;
}

FxDeviceTable fxDeviceTable(const DeviceMap& map)
{
    FxDeviceTable table;
    int declared = 0;   // index among the bits declared in the bit area
    int lastDeclared = -2;
    for (const std::string& name : fxOrderedBits(map)) {
        const std::string var = "plc_" + name;
        const int spill = map.bits.spilledAt(var);
        const int here = spill < 0 ? declared++ : -1;
        auto at = forceAddress(name);
        if (!at) continue;
        FxBitRow* last = table.bits.empty() ? nullptr : &table.bits.back();
        const bool follows = last && last->at + last->count == *at && last->count < kMostPerBitRow &&
                             (spill < 0 ? last->variable.size() && here == lastDeclared + 1
                                        : last->spillBit >= 0 && last->spillBit + int(last->count) == spill);
        if (follows) ++last->count;
        else table.bits.push_back({*at, 1, spill < 0 ? var : "", spill});
        if (spill < 0) lastDeclared = here;
    }
    for (const auto& [family, _] : map.use.wordUses())
        for (auto [from, to] : map.words.runs(family))
            for (int n = from; n <= to; ++n) {
                auto at = wordByteAddress(family, n);
                if (!at) continue;
                const unsigned offset = 2 * unsigned(map.words.index(family, n));
                FxWordRow* last = table.words.empty() ? nullptr : &table.words.back();
                if (last && last->at + last->count == *at && last->offset + last->count == offset) last->count += 2;
                else table.words.push_back({*at, 2, offset});
            }
    std::sort(table.words.begin(), table.words.end(), [](const FxWordRow& a, const FxWordRow& b) { return a.at < b.at; });
    return table;
}

std::string fxServiceDefines(const DeviceMap& map)
{
    const auto d8001 = fx::ByteAddress(fx::Device{'D', 8001, false});
    std::ostringstream c;
    c << "#define PLC_SERIAL_FX\n";
    c << "#define PLC_FX_BUFFER " << kFxBufferBytes << "\n";
    c << "#define PLC_FX_WORDS_FROM " << hex(fx::kWordBytesFrom) << "\n";
    c << "#define PLC_FX_SPILL_BASE " << (map.bits.spilledBytes() ? "((unsigned char)plc_xb)" : "0") << "\n";
    c << "#define PLC_FX_ID_AT " << hex(*d8001) << "\n";
    c << "#define PLC_FX_ID " << low(fx::kFx1nModel) << ", " << high(fx::kFx1nModel) << ", "
      << low(fx::kFx1nCapacity) << ", " << high(fx::kFx1nCapacity) << "\n";
    return c.str();
}

std::string modbusServiceDefines(const DeviceMap& map, const std::map<std::string, std::string>& boardDefines)
{
    const ModbusSettings settings = modbusSettings(boardDefines);
    constexpr const char* kParity[] = {"PLC_MB_NONE", "PLC_MB_ODD", "PLC_MB_EVEN"};
    std::ostringstream c;
    c << "#define PLC_SERIAL_MODBUS\n";
    c << "#define PLC_MB_ADDRESS " << settings.address << "\n";
    c << "#define PLC_MB_BAUD " << settings.baud << "UL\n";
    c << "#define PLC_MB_PARITY " << kParity[static_cast<int>(settings.parity)] << "\n";
    c << "#define PLC_MB_BUFFER " << kModbusBufferBytes << "\n";
    c << "#define PLC_FX_SPILL_BASE " << (map.bits.spilledBytes() ? "((unsigned char)plc_xb)" : "0") << "\n";
    return c.str();
}

std::string fxTablesCode(const FxDeviceTable& table, bool fxRanges)
{
    std::ostringstream c;
    c << "void plc_fx_tables(void) __naked\n{\n    __asm\n_plc_fx_bits::\n";
    for (const FxBitRow& r : table.bits) {
        const unsigned at = r.at | (r.variable.empty() ? kSpilledFlag : 0);
        if (r.variable.empty())
            c << bytes({low(at), high(at), std::to_string(r.count), low(r.spillBit), high(r.spillBit)});
        else
            c << bytes({low(at), high(at), std::to_string(r.count), "_" + r.variable, "0"});
    }
    c << bytes({"0xFF", "0xFF"}) << "_plc_fx_words::\n";
    for (const FxWordRow& r : table.words)
        c << bytes({low(r.at), high(r.at), low(r.count), high(r.count), low(r.offset), high(r.offset)});
    if (!fxRanges) {
        c << bytes({"0xFF", "0xFF"}) << "    __endasm;\n}\n";
        return c.str();
    }
    c << bytes({"0xFF", "0xFF"}) << "_plc_fx_areas::\n";
    for (const fx::ByteRange& r : fx::ByteRanges()) c << bytes({low(r.first), high(r.first), low(r.last), high(r.last)});
    c << bytes({"0xFF", "0xFF"}) << "_plc_fx_extended::\n";
    for (const fx::ExtendedMove& m : fx::ExtendedMoves())
        c << bytes({low(m.first), high(m.first), low(m.last), high(m.last), low(m.to), high(m.to)});
    c << bytes({"0xFF", "0xFF"}) << "    __endasm;\n}\n";
    return c.str();
}

}  // namespace ladder
