#include "monitor/modbus_map.h"

#include "fxport/fx_address_map.h"
#include "runtime/modbus/map.h"

#include <algorithm>

namespace vorel::monitor::modbus {

std::vector<Piece> PiecesOf(std::uint16_t fxAddress, int bytes) {
    const int from = fxAddress;
    const int to = fxAddress + bytes;  // one past the last
    std::vector<Piece> pieces;
    // Bits: coils 8 * from .. 8 * to - 1, one piece per run of areas that follow one another.
    const int bitsTo = std::min(to, static_cast<int>(fxport::kWordBytesFrom)) * 8;
    for (const plc_mb_bit_area& area : plc_mb_bit_areas) {
        const int lo = std::max(from * 8, static_cast<int>(area.first));
        const int hi = std::min(bitsTo, static_cast<int>(area.last) + 1);
        if (lo >= hi) continue;
        if (!pieces.empty() && pieces.back().first + pieces.back().count == lo)
            pieces.back().count = static_cast<std::uint16_t>(pieces.back().count + hi - lo);
        else
            pieces.push_back({true, static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(hi - lo),
                              static_cast<std::uint16_t>(lo / 8)});
    }
    // Words: each register area's stretch of FX bytes, rounded out to whole words.
    for (const plc_mb_register_area& area : plc_mb_register_areas) {
        const int areaTo = static_cast<int>(area.fx + 2 * (area.last - area.first + 1));
        const int lo = std::max(from, static_cast<int>(area.fx));
        const int hi = std::min(to, areaTo);
        if (lo >= hi) continue;
        const int firstWord = (lo - static_cast<int>(area.fx)) / 2;
        const int endWord = (hi - static_cast<int>(area.fx) + 1) / 2;
        pieces.push_back({false, static_cast<std::uint16_t>(area.first + firstWord),
                          static_cast<std::uint16_t>(endWord - firstWord),
                          static_cast<std::uint16_t>(area.fx + 2 * firstWord)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.fxByte < b.fxByte; });
    return pieces;
}

}  // namespace vorel::monitor::modbus
