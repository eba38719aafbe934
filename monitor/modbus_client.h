// The PC end of a board's Modbus RTU slave, answering the monitor's requests
// in the FX map's addresses: byte reads become reads of coils (01) and
// holding registers (03), byte writes writes of coils (15) and registers
// (06, 16), a force a write of one coil (05). Timeouts and retries as the FX
// client has them; an exception reply is the board's considered answer and
// comes back at once, named.
#pragma once

#include "fxport/fx_link.h"
#include "monitor/board_client.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vorel::monitor {

struct ModbusLine {
    std::uint8_t slave = 1;  // the board's address, 1-247
    int baud = 9600;         // for the time the characters take
};

class ModbusClient : public IBoardClient {
public:
    ModbusClient(fxport::IFxLink& link, ModbusLine line, ClientOptions options = {});

    Result Read(std::uint16_t address, std::uint8_t count) override;
    Result Write(std::uint16_t address, std::span<const std::uint8_t> bytes) override;
    Result Force(std::uint16_t bitAddress, bool on) override;

    // One request frame (modbus_frames.h) and its reply: a read's data bytes.
    Result Transact(const std::vector<std::uint8_t>& request);

private:
    fxport::IFxLink& m_link;
    ModbusLine m_line;
    ClientOptions m_options;
};

}  // namespace vorel::monitor
