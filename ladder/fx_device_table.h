// The FX programming port's view of the program: for each FX address the
// service on the board answers, where the device lives.  Only devices the
// program uses are listed, in runs: a row stands for consecutive FX
// addresses that lie consecutively on the board too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "device_map.h"

namespace ladder {

// Bits by force address ("7"/"8"; a byte of bits at byte address a holds
// force addresses 8a..8a+7): the first's variable in the bit area, or its
// bit position in plc_xb[] (byte * 8 + bit).
struct FxBitRow {
    unsigned at = 0;
    unsigned count = 0;
    std::string variable;   // "plc_M0"; empty: spilled
    int spillBit = -1;
    friend bool operator==(const FxBitRow&, const FxBitRow&) = default;
};

// Word bytes by byte address ("0"/"1"): `count` bytes from plc_w's byte `offset`.
struct FxWordRow {
    unsigned at = 0;
    unsigned count = 0;
    unsigned offset = 0;
    friend bool operator==(const FxWordRow&, const FxWordRow&) = default;
};

// The service's frame buffer, its four state bytes and the variables of
// carrying a frame out, in internal RAM.
constexpr unsigned kFxBufferBytes = 32;
constexpr unsigned kFxServiceRam = kFxBufferBytes + 4 + 20;

struct FxDeviceTable {
    std::vector<FxBitRow> bits;
    std::vector<FxWordRow> words;
};

// The device bits in the order the layout declares them in the bit area:
// by FX area and number, so that neighbours are neighbours there too.
std::vector<std::string> fxOrderedBits(const DeviceMap& map);

FxDeviceTable fxDeviceTable(const DeviceMap& map);

// The Modbus slave's frame buffer (a read of 17 registers or 280 coils, a
// write of 15 registers or 128 coils), its four state bytes and the
// variables of carrying a frame out, in internal RAM: with FX's 56 counted
// the linker's summary shows 71 bytes more than without a service, with
// these 81 it shows 96.
constexpr unsigned kModbusBufferBytes = 40;
constexpr unsigned kModbusServiceRam = kModbusBufferBytes + 4 + 37;

// For the layout: PLC_SERIAL_FX and what the service needs to know of the map.
std::string fxServiceDefines(const DeviceMap& map);
// PLC_SERIAL_MODBUS, the slave's settings from the board map and where
// spilled bits lie.
std::string modbusServiceDefines(const DeviceMap& map, const std::map<std::string, std::string>& boardDefines);
// The tables as data in code memory: the rows and, for the FX service, the
// map's byte ranges and where the extended commands' addresses lie in it.
std::string fxTablesCode(const FxDeviceTable& table, bool fxRanges = true);

}  // namespace ladder
