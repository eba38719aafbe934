#include "monitor/modbus_client.h"

#include "monitor/modbus_frames.h"
#include "monitor/modbus_map.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vorel::monitor {
namespace {

// 11 bits a character: start, 8 data, parity (or a second stop bit), stop.
constexpr double kBitsPerChar = 11.0;
// The longest reply: a read of 125 registers.
constexpr std::size_t kLongestReply = 3 + 250 + 2;

std::string Hex(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

Result Unmapped(std::uint16_t address) {
    return {Outcome::Exception, {}, 0, "no Modbus coil or register holds FX byte " + Hex(address)};
}

}  // namespace

ModbusClient::ModbusClient(fxport::IFxLink& link, ModbusLine line, ClientOptions options)
    : m_link(link), m_line(line), m_options(options) {}

Result ModbusClient::Read(std::uint16_t address, std::uint8_t count) {
    std::vector<std::uint8_t> bytes(count, 0);  // bytes no coil or register holds read 0
    int attempts = 1;
    for (const modbus::Piece& piece : modbus::PiecesOf(address, count)) {
        const std::uint8_t function = piece.bits ? modbus::kReadCoils : modbus::kReadHoldingRegisters;
        Result read = Transact(modbus::ReadRequest(m_line.slave, function, piece.first, piece.count));
        if (!read.ok()) return read;
        attempts = std::max(attempts, read.attempts);
        for (std::size_t i = 0; i < read.data.size(); ++i) {
            // Registers come high byte first; the FX map keeps words low byte first.
            const std::size_t fx = piece.fxByte + (piece.bits ? i : i ^ 1);
            if (fx >= address && fx < address + static_cast<std::size_t>(count)) bytes[fx - address] = read.data[i];
        }
    }
    return {Outcome::Ok, std::move(bytes), attempts, {}};
}

Result ModbusClient::Write(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    const std::vector<modbus::Piece> pieces = modbus::PiecesOf(address, static_cast<int>(bytes.size()));
    std::size_t covered = 0;
    int attempts = 1;
    for (const modbus::Piece& piece : pieces) {
        // A write changes whole coils' bytes and whole words, all of them given.
        if (piece.fxByte != address + covered) return Unmapped(static_cast<std::uint16_t>(address + covered));
        const std::size_t length = piece.bits ? (piece.count + 7u) / 8u : 2u * piece.count;
        if (covered + length > bytes.size()) return Unmapped(static_cast<std::uint16_t>(address + bytes.size()));
        const std::span<const std::uint8_t> own = bytes.subspan(covered, length);
        std::vector<std::uint8_t> request;
        if (piece.bits) {
            request = modbus::WriteCoilsRequest(m_line.slave, piece.first, piece.count, own);
        } else {
            std::vector<std::uint16_t> values;
            for (std::size_t i = 0; i < own.size(); i += 2)
                values.push_back(static_cast<std::uint16_t>(own[i] | own[i + 1] << 8));
            request = values.size() == 1 ? modbus::WriteRegisterRequest(m_line.slave, piece.first, values[0])
                                         : modbus::WriteRegistersRequest(m_line.slave, piece.first, values);
        }
        Result written = Transact(request);
        if (!written.ok()) return written;
        attempts = std::max(attempts, written.attempts);
        covered += length;
    }
    if (covered != bytes.size()) return Unmapped(static_cast<std::uint16_t>(address + covered));
    return {Outcome::Ok, {}, attempts, {}};
}

Result ModbusClient::Force(std::uint16_t bitAddress, bool on) {
    // Coils lie at the force addresses.
    return Transact(modbus::WriteCoilRequest(m_line.slave, bitAddress, on));
}

Result ModbusClient::Transact(const std::vector<std::uint8_t>& request) {
    const double charMs = kBitsPerChar * 1000.0 / m_line.baud;
    const auto window = std::chrono::milliseconds(
        m_options.turnaroundMs + static_cast<int>(static_cast<double>(request.size() + kLongestReply) * charMs) + 1);
    return Exchange(m_link, m_options, request, window, [&request](const std::vector<std::uint8_t>& received) {
        modbus::Reply reply = modbus::ParseReply(received, request);
        switch (reply.kind) {
            case modbus::ReplyKind::Ok: return Verdict{Verdict::Done, Outcome::Ok, std::move(reply.data), {}};
            case modbus::ReplyKind::Exception:
                return Verdict{Verdict::Done, Outcome::Exception, {},
                               "the board answered exception " + modbus::ExceptionName(reply.exception)};
            case modbus::ReplyKind::Garbled: return Verdict{Verdict::Retry, Outcome::Garbled, {}, {}};
            case modbus::ReplyKind::Incomplete: break;
        }
        return Verdict{};
    });
}

}  // namespace vorel::monitor
