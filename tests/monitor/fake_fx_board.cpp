#include "fake_fx_board.h"

#include "fxport/fx_address_map.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace vorel::monitor::test {
namespace {

constexpr std::uint8_t kStx = 0x02, kEtx = 0x03, kEnq = 0x05, kAck = 0x06, kNak = 0x15;

std::optional<unsigned> Hex(std::span<const std::uint8_t> digits) {
    unsigned value = 0;
    for (std::uint8_t c : digits) {
        const char* const hex = "0123456789ABCDEF";
        const char* at = std::find(hex, hex + 16, static_cast<char>(c));
        if (at == hex + 16) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(at - hex);
    }
    return value;
}

void PutHex(std::vector<std::uint8_t>& out, unsigned value) {
    const char* const hex = "0123456789ABCDEF";
    out.push_back(static_cast<std::uint8_t>(hex[value >> 4 & 0xF]));
    out.push_back(static_cast<std::uint8_t>(hex[value & 0xF]));
}

}  // namespace

void FakeFxBoard::Use(std::span<const std::string> names, bool values) {
    for (const std::string& name : names) {
        const auto device = fxport::ParseDevice(name, values);
        const fxport::Area* area = fxport::AreaOf(*device);
        for (int i = 0; i < std::max(1, area->bytesEach); ++i)
            used.insert(static_cast<std::uint16_t>(*fxport::ByteAddress(*device) + i));
    }
}

std::vector<std::uint8_t> FakeFxBoard::Take(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t c : bytes) {
        if (m_frame.empty()) {
            if (c == kEnq) out.push_back(kAck);
            if (c == kStx) m_frame.push_back(c);
            continue;  // anything else between frames is line noise
        }
        m_frame.push_back(c);
        const auto etx = std::find(m_frame.begin(), m_frame.end(), kEtx);
        if (etx == m_frame.end() || m_frame.end() - etx < 3) continue;
        ++frames;
        const std::vector<std::uint8_t> answer = Faulty(Answer(m_frame));
        out.insert(out.end(), answer.begin(), answer.end());
        m_frame.clear();
    }
    return out;
}

std::vector<std::uint8_t> FakeFxBoard::Answer(std::span<const std::uint8_t> frame) {
    const std::size_t etx = frame.size() - 3;
    unsigned sum = 0;
    for (std::size_t i = 1; i <= etx; ++i) sum += frame[i];
    const auto sent = Hex(frame.subspan(etx + 1, 2));
    if (!sent || *sent != (sum & 0xFF) || etx < 2) return {kNak};
    const std::uint8_t command = frame[1];
    const std::span<const std::uint8_t> data = frame.subspan(2, etx - 2);
    if ((command == '0' || command == '1') && data.size() >= 6) {
        const auto address = Hex(data.subspan(0, 4));
        const auto count = Hex(data.subspan(4, 2));
        if (!address || !count) return {kNak};
        for (unsigned i = 0; i < *count; ++i)
            if (!fxport::LocateByte(static_cast<std::uint16_t>(*address + i))) return {kNak};
        if (command == '0' && data.size() == 6) {
            std::vector<std::uint8_t> reply{kStx};
            for (unsigned i = 0; i < *count; ++i) PutHex(reply, memory[*address + i]);
            reply.push_back(kEtx);
            unsigned replySum = 0;
            for (std::size_t i = 1; i < reply.size(); ++i) replySum += reply[i];
            PutHex(reply, replySum & 0xFF);
            return reply;
        }
        if (command == '1' && data.size() == 6 + 2 * *count) {
            for (unsigned i = 0; i < *count; ++i)
                if (!used.contains(static_cast<std::uint16_t>(*address + i))) return {kNak};
            for (unsigned i = 0; i < *count; ++i) memory[*address + i] = static_cast<std::uint8_t>(*Hex(data.subspan(6 + 2 * i, 2)));
            return {kAck};
        }
        return {kNak};
    }
    if ((command == '7' || command == '8') && data.size() == 4) {
        const auto low = Hex(data.subspan(0, 2));
        const auto high = Hex(data.subspan(2, 2));
        const auto device = low && high ? fxport::LocateBit(static_cast<std::uint16_t>(*high << 8 | *low)) : std::nullopt;
        if (!device) return {kNak};
        const std::uint16_t byte = *fxport::ByteAddress(*device);
        if (!used.contains(byte)) return {kNak};
        const auto mask = static_cast<std::uint8_t>(1 << (device->number - fxport::AreaOf(*device)->first) % 8);
        memory[byte] = command == '7' ? memory[byte] | mask : memory[byte] & ~mask;
        return {kAck};
    }
    return {kNak};
}

std::vector<std::uint8_t> FakeFxBoard::Faulty(std::vector<std::uint8_t> answer) {
    Fault fault = lastingFault;
    if (!faults.empty()) {
        fault = faults.front();
        faults.pop_front();
    }
    const std::vector<std::uint8_t> junk{'#', 0x7F, '9', 0x03};
    switch (fault) {
        case Fault::None: return answer;
        case Fault::Silence: return {};
        case Fault::Noise: answer.insert(answer.begin(), junk.begin(), junk.end()); return answer;
        case Fault::Garbage: return junk;
        case Fault::Cut: answer.resize(answer.size() / 2); return answer;
        case Fault::WrongSum:
            if (answer.size() > 1) answer.back() = answer.back() == '0' ? '1' : '0';
            else answer = junk;
            return answer;
        case Fault::Nak: return {kNak};
        case Fault::Late: m_late = std::move(answer); return {};
    }
    return answer;
}

bool FakeLink::Send(std::span<const std::uint8_t> bytes) {
    charsSent += bytes.size();
    const std::vector<std::uint8_t> answer = m_board.Take(bytes);
    m_toPc.insert(m_toPc.end(), answer.begin(), answer.end());
    return true;
}

std::vector<std::uint8_t> FakeLink::Receive(int timeoutMs) {
    if (m_toPc.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        m_toPc = m_board.TakeLate();
        return {};
    }
    constexpr std::ptrdiff_t kPiece = 5;
    const std::ptrdiff_t count = std::min<std::ptrdiff_t>(kPiece, static_cast<std::ptrdiff_t>(m_toPc.size()));
    std::vector<std::uint8_t> piece(m_toPc.begin(), m_toPc.begin() + count);
    m_toPc.erase(m_toPc.begin(), m_toPc.begin() + count);
    charsReceived += piece.size();
    return piece;
}

}  // namespace vorel::monitor::test
