// Where the FX map's bytes lie among the board's Modbus coils and
// registers. The table is the board's own (runtime/modbus/map.h): coils at
// the force addresses, so a byte of bits is the eight coils from 8 times
// its address; registers area by area, each word's high byte first on the line.
#pragma once

#include <cstdint>
#include <vector>

namespace vorel::monitor::modbus {

// One request's worth of the bytes from an FX address: `count` coils or
// registers from `first`, their data landing at FX byte `fxByte` onwards.
struct Piece {
    bool bits = false;
    std::uint16_t first = 0;
    std::uint16_t count = 0;
    std::uint16_t fxByte = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// The pieces holding FX bytes `fxAddress`.. (`bytes` of them), in address
// order. Bytes no coil or register holds are in none (a word piece may
// begin a byte early or end a byte late, to hold whole words).
std::vector<Piece> PiecesOf(std::uint16_t fxAddress, int bytes);

}  // namespace vorel::monitor::modbus
