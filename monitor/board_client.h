// What the monitor asks of a board, whatever protocol carries it: addresses
// are those of the FX map (bytes for reads and writes, force addresses for
// bits), which the Modbus client turns into coils and registers.
#pragma once

#include "fxport/fx_link.h"
#include "monitor/outcome.h"

#include <cstdint>
#include <memory>
#include <span>

namespace vorel::monitor {

class IBoardClient {
public:
    virtual ~IBoardClient() = default;
    virtual Result Read(std::uint16_t address, std::uint8_t count) = 0;
    virtual Result Write(std::uint16_t address, std::span<const std::uint8_t> bytes) = 0;
    virtual Result Force(std::uint16_t bitAddress, bool on) = 0;
};

// The protocol a board's serial line speaks, as its board map chose it.
struct Protocol {
    bool modbus = false;     // else the FX programming port
    std::uint8_t slave = 1;  // Modbus: the board's address
    int baud = 9600;         // Modbus: the line's rate (the FX port runs at 9600)
};

std::unique_ptr<IBoardClient> MakeClient(fxport::IFxLink& link, const Protocol& protocol, ClientOptions options = {});

}  // namespace vorel::monitor
