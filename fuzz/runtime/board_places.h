// Where the fake program's used devices lie in board_ram, read from the
// same rows the board's tables are built from (board_ram.h): the reference
// slaves of both targets write and read devices through these.
#pragma once

#include <optional>
#include <utility>

#include "board_ram.h"

namespace vorel::fuzz {

struct BitRow { unsigned at, n, loc; };
struct WordRow { unsigned at, n, offset; };
inline constexpr BitRow kBitRows[] = {BOARD_BIT_ROWS};
inline constexpr WordRow kWordRows[] = {BOARD_WORD_ROWS};

// The byte and bit of the bit at FX force address `force`, or nothing when the program does not use it.
inline std::optional<std::pair<unsigned, unsigned>> bitPlace(unsigned force)
{
    for (const BitRow& r : kBitRows) {
        const unsigned at = r.at & ~unsigned(BOARD_SPILLED);
        if (r.at == 0xFFFF || force < at || force >= at + r.n) continue;
        const unsigned loc = r.loc + (force - at);
        return std::pair{(r.at & BOARD_SPILLED ? BOARD_SPILL_AT : BOARD_BITS_AT) + loc / 8, loc % 8};
    }
    return std::nullopt;
}

// The byte of FX byte address `address`, or nothing when the program does not use its word.
inline std::optional<unsigned> bytePlace(unsigned address)
{
    for (const WordRow& r : kWordRows)
        if (r.at != 0xFFFF && address >= r.at && address < r.at + r.n) return BOARD_WORDS_AT + r.offset + (address - r.at);
    return std::nullopt;
}

}  // namespace vorel::fuzz
