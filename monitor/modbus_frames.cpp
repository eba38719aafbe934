#include "monitor/modbus_frames.h"

#include <algorithm>
#include <cstdio>

namespace vorel::monitor::modbus {
namespace {

struct ExceptionRow {
    std::uint8_t code;
    const char* name;
};
constexpr ExceptionRow kExceptions[] = {
    {0x01, "illegal function"},
    {0x02, "illegal data address"},
    {0x03, "illegal data value"},
    {0x04, "server device failure"},
    {0x05, "acknowledge"},
    {0x06, "server device busy"},
    {0x08, "memory parity error"},
    {0x0A, "gateway path unavailable"},
    {0x0B, "gateway target device failed to respond"},
};

constexpr std::size_t kCrcBytes = 2;
constexpr std::size_t kExceptionReplyBytes = 5;  // address, function | 0x80, code, CRC
constexpr std::size_t kWriteReplyBytes = 8;      // address, function, the request's 4 bytes echoed, CRC

void Put16(std::vector<std::uint8_t>& frame, std::uint16_t value) {
    frame.push_back(static_cast<std::uint8_t>(value >> 8));
    frame.push_back(static_cast<std::uint8_t>(value));
}

std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> frame) {
    const std::uint16_t crc = Crc16(frame);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

std::vector<std::uint8_t> Head(std::uint8_t slave, std::uint8_t function, std::uint16_t first, std::uint16_t second) {
    std::vector<std::uint8_t> frame{slave, function};
    Put16(frame, first);
    Put16(frame, second);
    return frame;
}

// The data bytes a read request's reply carries.
std::size_t ReadDataBytes(std::span<const std::uint8_t> request) {
    const std::size_t count = static_cast<std::size_t>(request[4] << 8 | request[5]);
    return request[1] <= kReadDiscreteInputs ? (count + 7) / 8 : 2 * count;
}

}  // namespace

std::uint16_t Crc16(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

std::vector<std::uint8_t> ReadRequest(std::uint8_t slave, std::uint8_t function, std::uint16_t first, std::uint16_t count) {
    return Sealed(Head(slave, function, first, count));
}

std::vector<std::uint8_t> WriteCoilRequest(std::uint8_t slave, std::uint16_t address, bool on) {
    return Sealed(Head(slave, kWriteCoil, address, on ? 0xFF00 : 0x0000));
}

std::vector<std::uint8_t> WriteRegisterRequest(std::uint8_t slave, std::uint16_t address, std::uint16_t value) {
    return Sealed(Head(slave, kWriteRegister, address, value));
}

std::vector<std::uint8_t> WriteCoilsRequest(std::uint8_t slave, std::uint16_t first, std::uint16_t count,
                                            std::span<const std::uint8_t> packed) {
    std::vector<std::uint8_t> frame = Head(slave, kWriteCoils, first, count);
    frame.push_back(static_cast<std::uint8_t>(packed.size()));
    frame.insert(frame.end(), packed.begin(), packed.end());
    return Sealed(std::move(frame));
}

std::vector<std::uint8_t> WriteRegistersRequest(std::uint8_t slave, std::uint16_t first,
                                                std::span<const std::uint16_t> values) {
    std::vector<std::uint8_t> frame = Head(slave, kWriteRegisters, first, static_cast<std::uint16_t>(values.size()));
    frame.push_back(static_cast<std::uint8_t>(2 * values.size()));
    for (std::uint16_t value : values) Put16(frame, value);
    return Sealed(std::move(frame));
}

Reply ParseReply(std::span<const std::uint8_t> received, std::span<const std::uint8_t> request) {
    if (received.size() < 2) return {};
    if (received[0] != request[0] || (received[1] & ~kExceptionFlag) != request[1]) return {ReplyKind::Garbled, {}, 0};
    const bool exception = (received[1] & kExceptionFlag) != 0;
    const bool read = request[1] <= kReadInputRegisters;
    std::size_t length = exception ? kExceptionReplyBytes : kWriteReplyBytes;
    if (!exception && read) {
        if (received.size() < 3) return {};
        if (received[2] != ReadDataBytes(request)) return {ReplyKind::Garbled, {}, 0};
        length = 3 + received[2] + kCrcBytes;
    }
    if (received.size() < length) return {};
    // The CRC over a frame with its own CRC appended leaves nothing.
    if (received.size() > length || Crc16(received.first(length)) != 0) return {ReplyKind::Garbled, {}, 0};
    if (exception) return {ReplyKind::Exception, {}, received[2]};
    if (read) return {ReplyKind::Ok, {received.begin() + 3, received.begin() + static_cast<std::ptrdiff_t>(length - kCrcBytes)}, 0};
    if (!std::equal(received.begin() + 2, received.begin() + 6, request.begin() + 2)) return {ReplyKind::Garbled, {}, 0};
    return {ReplyKind::Ok, {}, 0};
}

std::string ExceptionName(std::uint8_t code) {
    char number[8];
    std::snprintf(number, sizeof number, "%02X", code);
    for (const ExceptionRow& row : kExceptions)
        if (row.code == code) return std::string(number) + " (" + row.name + ")";
    return number;
}

}  // namespace vorel::monitor::modbus
