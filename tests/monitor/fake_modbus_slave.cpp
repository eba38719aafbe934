#include "fake_modbus_slave.h"

#include "monitor/modbus_frames.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vorel::monitor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

int Word(std::span<const std::uint8_t> frame, std::size_t at) { return frame[at] << 8 | frame[at + 1]; }

Bytes Sealed(Bytes frame) {
    const std::uint16_t crc = modbus::Crc16(frame);
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

}  // namespace

bool FakeModbusSlave::Send(std::span<const std::uint8_t> bytes) {
    // Each Send is one frame: the silence after it ends it.
    if (bytes.size() < 4 || modbus::Crc16(bytes) != 0) return true;
    if (bytes[0] != address && bytes[0] != 0) return true;
    ++requests;
    Bytes reply = Answer(bytes.first(bytes.size() - 2));
    if (bytes[0] == 0) return true;  // broadcast: carried out, not answered
    const MbFault fault = faults.empty() ? MbFault::None : faults.front();
    if (!faults.empty()) faults.pop_front();
    switch (fault) {
        case MbFault::None: break;
        case MbFault::Silence: reply.clear(); break;
        case MbFault::WrongCrc: reply.back() ^= 0x01; break;
        case MbFault::OtherSlave: reply = Sealed(Bytes{static_cast<std::uint8_t>(address + 1), reply[1], reply[2]}); break;
        case MbFault::Cut: reply.resize(reply.size() / 2); break;
    }
    m_toPc.insert(m_toPc.end(), reply.begin(), reply.end());
    return true;
}

std::vector<std::uint8_t> FakeModbusSlave::Receive(int timeoutMs) {
    if (m_toPc.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return {};
    }
    // A few bytes at a time, as a serial port hands them over.
    const std::ptrdiff_t count = std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(m_toPc.size()));
    Bytes piece(m_toPc.begin(), m_toPc.begin() + count);
    m_toPc.erase(m_toPc.begin(), m_toPc.begin() + count);
    return piece;
}

Bytes FakeModbusSlave::Answer(std::span<const std::uint8_t> frame) {
    const std::uint8_t function = frame[1];
    const auto exception = [&](std::uint8_t code) {
        return Sealed(Bytes{frame[0], static_cast<std::uint8_t>(function | 0x80), code});
    };
    const bool bits = function == 1 || function == 2 || function == 5 || function == 15;
    const bool known = bits || function == 3 || function == 4 || function == 6 || function == 16;
    if (!known || frame.size() < 6) return exception(1);
    const int first = Word(frame, 2);
    const bool single = function == 5 || function == 6;
    const int count = single ? 1 : Word(frame, 4);
    const int most = bits ? (function == 15 ? 1968 : 2000) : (function == 16 ? 123 : 125);
    if (count < 1 || count > most) return exception(3);
    if (function == 5 && Word(frame, 4) != 0x0000 && Word(frame, 4) != 0xFF00) return exception(3);
    bool mapped = bits || first + count <= registerCount;
    for (int bit = first; bits && bit < first + count; ++bit)  // areas that follow one another make one
        mapped = mapped && std::any_of(bitAreas.begin(), bitAreas.end(),
                                       [&](const auto& a) { return bit >= a.first && bit <= a.second; });
    if (!mapped) return exception(2);
    Bytes reply{frame[0], function};
    if (function <= 2) {
        reply.push_back(static_cast<std::uint8_t>((count + 7) / 8));
        for (int i = 0; i < count; ++i) {
            if (i % 8 == 0) reply.push_back(0);
            if (coils[first + i]) reply.back() |= static_cast<std::uint8_t>(1 << (i % 8));
        }
        return Sealed(reply);
    }
    if (function <= 4) {
        reply.push_back(static_cast<std::uint8_t>(2 * count));
        for (int i = 0; i < count; ++i) {
            reply.push_back(static_cast<std::uint8_t>(registers[first + i] >> 8));
            reply.push_back(static_cast<std::uint8_t>(registers[first + i]));
        }
        return Sealed(reply);
    }
    if (function == 5) coils[first] = Word(frame, 4) == 0xFF00;
    if (function == 6) registers[first] = static_cast<std::uint16_t>(Word(frame, 4));
    for (int i = 0; function == 15 && i < count; ++i) coils[first + i] = (frame[7 + i / 8] >> (i % 8)) & 1;
    for (int i = 0; function == 16 && i < count; ++i) registers[first + i] = static_cast<std::uint16_t>(Word(frame, 7 + 2 * i));
    reply.insert(reply.end(), frame.begin() + 2, frame.begin() + 6);
    return Sealed(reply);
}

}  // namespace vorel::monitor::test
