// Modbus RTU frames as the PC (the client) sends and reads them: the
// slave's address, the function, its data, and the CRC-16 (polynomial
// 0xA001 reflected, from 0xFFFF) low byte first. Registers travel high byte first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorel::monitor::modbus {

inline constexpr std::uint8_t kReadCoils = 1;
inline constexpr std::uint8_t kReadDiscreteInputs = 2;
inline constexpr std::uint8_t kReadHoldingRegisters = 3;
inline constexpr std::uint8_t kReadInputRegisters = 4;
inline constexpr std::uint8_t kWriteCoil = 5;
inline constexpr std::uint8_t kWriteRegister = 6;
inline constexpr std::uint8_t kWriteCoils = 15;
inline constexpr std::uint8_t kWriteRegisters = 16;
inline constexpr std::uint8_t kExceptionFlag = 0x80;

std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

// 01-04: `count` bits or registers from `first`.
std::vector<std::uint8_t> ReadRequest(std::uint8_t slave, std::uint8_t function, std::uint16_t first, std::uint16_t count);
std::vector<std::uint8_t> WriteCoilRequest(std::uint8_t slave, std::uint16_t address, bool on);
std::vector<std::uint8_t> WriteRegisterRequest(std::uint8_t slave, std::uint16_t address, std::uint16_t value);
// `packed`: the coils 8 to a byte, the first in bit 0 of the first byte.
std::vector<std::uint8_t> WriteCoilsRequest(std::uint8_t slave, std::uint16_t first, std::uint16_t count,
                                            std::span<const std::uint8_t> packed);
std::vector<std::uint8_t> WriteRegistersRequest(std::uint8_t slave, std::uint16_t first,
                                                std::span<const std::uint16_t> values);

enum class ReplyKind {
    Incomplete,  // more bytes are needed
    Ok,
    Exception,
    Garbled,     // a wrong CRC, another slave or function, a length or echo that does not fit the request
};

struct Reply {
    ReplyKind kind = ReplyKind::Incomplete;
    std::vector<std::uint8_t> data;  // a read's data bytes (after the byte count)
    std::uint8_t exception = 0;
};

// What `received` holds so far of the reply to `request` (a frame made above).
Reply ParseReply(std::span<const std::uint8_t> received, std::span<const std::uint8_t> request);

// "02 (illegal data address)"; an unknown code as its number alone.
std::string ExceptionName(std::uint8_t code);

}  // namespace vorel::monitor::modbus
