// The board's Modbus RTU code (runtime/modbus/line.h, frame.h, fx/devices.h)
// fed bytes and the silences between them. The input is a run of chunks: a
// control byte k, then k >> 4 & 7 bytes that arrive one tick (about a
// character at 9600 baud) apart. Before them the line is silent for k & 7
// ticks; with k & 8 a scan ends after each of those ticks, else once after
// them, and a scan ends after every byte. With k & 0x80 the harness sends
// the right CRC of the bytes since the last chunk with a silence before it
// (so that whole, valid frames are easy to come by). A tick also lets one reply byte
// go out. After the input the line stays silent until the reply has gone,
// then a read proves the slave answers again.
//
// Beside ASan's checks, a reference slave written here from the protocol
// says what must come back: a reply only to a whole frame (3.5 characters'
// silence before and after, no gap over 1.5 inside) with a right CRC, for
// this slave's address (a broadcast carried out, never answered), as a
// correct slave answers it; no reply longer than the buffer; the devices
// (with the canaries around them) changed only by a valid write of used
// devices, exactly as asked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "board_places.h"
#include "board_ram.h"
#include "fuzz_check.h"
#include "mb_board.h"

namespace {

using vorel::fuzz::bitPlace;
using vorel::fuzz::bytePlace;
using vorel::fuzz::Check;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned kBuffer = MB_BOARD_BUFFER;
// 1.5 and 3.5 characters of 11 bits at 9600 baud, in whole ms, and one tick
// more: a count of q ticks since a character means more than q - 1 ms.
constexpr unsigned charMicroseconds(unsigned tenths) { return tenths * 11 * 100000 / MB_BOARD_BAUD; }
constexpr unsigned kGapTicks = (charMicroseconds(15) + 999) / 1000 + 1;
constexpr unsigned kEndTicks = (charMicroseconds(35) + 999) / 1000 + 1;
// A character after 3.5 characters' silence is received 4.5 characters
// after the one before, so at least that many whole ms have been counted:
// it begins a frame.
constexpr unsigned kStartTicks = charMicroseconds(45) / 1000;
static_assert(kGapTicks == 3 && kEndTicks == 6 && kStartTicks == 5);


// The Modbus map as runtime/README.md gives it: coils and inputs at the FX
// force addresses, registers one after the other from 0 at FX byte addresses.
struct CoilArea { unsigned first, last; bool writable; };
constexpr CoilArea kCoils[] = {{0, 999, true},      {1024, 1279, false}, {1280, 1535, true}, {1536, 1791, true},
                               {2048, 3583, true},  {3584, 3839, true},  {3840, 4095, true}};
struct RegisterArea { unsigned first, last, fx; };
constexpr RegisterArea kRegisters[] = {{0, 7999, 0x1000},    {8000, 8191, 0x0E00}, {8192, 8447, 0x0800},
                                       {8448, 8647, 0x0A00}, {8648, 8759, 0x0C00}};

const CoilArea* coilArea(unsigned a)
{
    for (const CoilArea& c : kCoils)
        if (a >= c.first && a <= c.last) return &c;
    return nullptr;
}
std::optional<unsigned> registerAt(unsigned r)
{
    for (const RegisterArea& a : kRegisters)
        if (r >= a.first && r <= a.last) return a.fx + 2 * (r - a.first);
    return std::nullopt;
}

// The CRC bit by bit, as the protocol describes it.
unsigned crc(const Bytes& bytes, std::size_t n)
{
    unsigned c = 0xFFFF;
    for (std::size_t k = 0; k < n; ++k) {
        c ^= bytes[k];
        for (int b = 0; b < 8; ++b) c = c & 1 ? c >> 1 ^ 0xA001 : c >> 1;
    }
    return c;
}
Bytes withCrc(Bytes frame)
{
    const unsigned c = crc(frame, frame.size());
    frame.push_back(std::uint8_t(c));
    frame.push_back(std::uint8_t(c >> 8));
    return frame;
}

// A correct slave's answer to a whole frame, and what it does to `ram`,
// board_ram as it must be. Empty: no reply.
struct Reference {
    std::vector<std::uint8_t> ram;

    Bytes answer(const Bytes& frame)
    {
        if (frame.size() < 4 || crc(frame, frame.size()) != 0) return {};
        const std::uint8_t address = frame[0];
        if (address != MB_BOARD_ADDRESS && address != 0) return {};
        const Bytes pdu(frame.begin(), frame.end() - 2);
        Bytes reply = carryOut(pdu);
        if (address == 0) return {};
        return withCrc(reply);
    }

    Bytes carryOut(const Bytes& pdu)
    {
        const std::uint8_t function = pdu[1];
        auto exception = [&](std::uint8_t code) { return Bytes{pdu[0], std::uint8_t(function | 0x80), code}; };
        if (function == 8) {
            if (pdu.size() < 4 || pdu[2] || pdu[3]) return exception(1);
            return pdu;
        }
        const bool bits = function == 1 || function == 2 || function == 5 || function == 15;
        const bool writes = function == 5 || function == 6 || function == 15 || function == 16;
        if (!bits && function != 3 && function != 4 && !writes) return exception(1);
        if (pdu.size() < 6) return exception(3);
        const unsigned first = pdu[2] << 8 | pdu[3];
        unsigned count = pdu[4] << 8 | pdu[5];
        Bytes data;   // registers high byte first, as on the line
        if (function == 5 || function == 6) {
            if (pdu.size() != 6) return exception(3);
            if (function == 5 && count != 0xFF00 && count != 0) return exception(3);
            data = function == 5 ? Bytes{std::uint8_t(count != 0)} : Bytes{pdu[4], pdu[5]};
            count = 1;
        } else {
            const unsigned most = function <= 2 ? 2000 : function <= 4 ? 125 : function == 15 ? 1968 : 123;
            if (count == 0 || count > most) return exception(3);
            const unsigned bytes = bits ? (count + 7) / 8 : 2 * count;
            if (writes) {
                if (pdu.size() != 7 + bytes || pdu[6] != bytes) return exception(3);
                // the board checks written bits on a copy beside them
                if (7 + (bits ? 2 * bytes : bytes) > kBuffer) return exception(3);
                data.assign(pdu.begin() + 7, pdu.end());
            } else {
                if (pdu.size() != 6) return exception(3);
                if (3 + bytes + 2 > kBuffer) return exception(3);
            }
        }
        for (unsigned k = 0; k < count; ++k) {
            if (bits) {
                const CoilArea* area = coilArea(first + k);
                if (!area || (writes && !area->writable)) return exception(2);
            } else if (!registerAt(first + k)) {
                return exception(2);
            }
        }
        if (!writes) return read(pdu, bits, first, count);
        for (unsigned k = 0; k < count; ++k) {
            const bool used = bits ? bitPlace(first + k).has_value()
                                   : bytePlace(*registerAt(first + k)) && bytePlace(*registerAt(first + k) + 1);
            if (!used) return exception(2);
        }
        for (unsigned k = 0; k < count; ++k) {
            if (bits) {
                const auto place = *bitPlace(first + k);
                if (data[k / 8] >> (k % 8) & 1) ram[place.first] |= std::uint8_t(1u << place.second);
                else ram[place.first] &= std::uint8_t(~(1u << place.second));
            } else {
                const unsigned at = *registerAt(first + k);
                ram[*bytePlace(at)] = data[2 * k + 1];
                ram[*bytePlace(at + 1)] = data[2 * k];
            }
        }
        return Bytes(pdu.begin(), pdu.begin() + 6);
    }

    Bytes read(const Bytes& pdu, bool bits, unsigned first, unsigned count) const
    {
        Bytes reply = {pdu[0], pdu[1], 0};
        if (bits) {
            reply.resize(3 + (count + 7) / 8);
            for (unsigned k = 0; k < count; ++k)
                if (const auto place = bitPlace(first + k); place && (ram[place->first] >> place->second & 1))
                    reply[3 + k / 8] |= std::uint8_t(1u << (k % 8));
        } else {
            for (unsigned k = 0; k < count; ++k) {
                const unsigned at = *registerAt(first + k);
                const auto low = bytePlace(at), high = bytePlace(at + 1);
                reply.push_back(high ? ram[*high] : 0);
                reply.push_back(low ? ram[*low] : 0);
            }
        }
        reply[2] = std::uint8_t(reply.size() - 3);
        return reply;
    }
};

// The line between a master and the board: the board's code on one side,
// the reference's judgement of the same bytes and silences on the other.
class Line {
public:
    explicit Line(std::uint8_t seed)
    {
        board_ram_fill(seed);
        mb_board_start();
        ref_.ram.assign(board_ram, board_ram + BOARD_RAM_BYTES);
    }

    void receive(std::uint8_t c)
    {
        mb_board_got(c);
        if (!sending_) {
            if (quiet_ >= kStartTicks) {
                state_ = kIn;
                frame_.clear();
            } else if (quiet_ >= kGapTicks && state_ == kIn) {
                state_ = kSpoilt;   // a gap inside the frame
            }
            if (state_ == kIn) {
                if (frame_.size() == kBuffer) state_ = kSpoilt;
                else frame_.push_back(c);
            }
        }
        quiet_ = 0;
        checkRam();
    }

    void tick()
    {
        mb_board_tick();
        if (quiet_ != 255) ++quiet_;
        if (onLine_) {
            onLine_ = false;
            const int c = mb_board_sent();
            if (c < 0) replyLength_ = 0;
            put(c);
        }
        if (sending_ > 0 && --sending_ == 0) {
            state_ = kIdle;
            quiet_ = kEndTicks;   // the reply's end is a frame's end
        }
    }

    void scanEnd()
    {
        put(mb_board_scan_end());
        if (state_ == kIn && quiet_ >= kEndTicks) {
            const Bytes reply = ref_.answer(frame_);
            Check(reply.size() <= kBuffer, "a reply the buffer holds");
            expected_.insert(expected_.end(), reply.begin(), reply.end());
            sending_ = reply.size();
            state_ = kIdle;
        }
        checkRam();
        Check(sent_.size() <= expected_.size() && std::equal(sent_.begin(), sent_.end(), expected_.begin()),
              "every byte sent is the reference's");
    }

    void settle()
    {
        for (unsigned k = 0; k < kEndTicks + kBuffer + 2; ++k) {
            tick();
            scanEnd();
        }
        Check(sent_ == expected_, "the whole reply, and nothing more, went out");
    }

    // A read of D0-D3 answered as the devices stand.
    void probe()
    {
        settle();
        const Bytes request = withCrc({MB_BOARD_ADDRESS, 3, 0, 0, 0, 4});
        for (std::uint8_t c : request) {
            receive(c);
            tick();
            scanEnd();
        }
        settle();
        const Bytes want = withCrc(ref_.read(request, false, 0, 4));
        Check(sent_.size() >= want.size() && std::equal(want.begin(), want.end(), sent_.end() - long(want.size())),
              "a read after the input answered as a correct slave does");
    }

private:
    void put(int c)
    {
        if (c < 0) return;
        Check(!onLine_, "one byte on the line at a time");
        Check(++replyLength_ <= kBuffer, "no reply longer than the buffer");
        sent_.push_back(std::uint8_t(c));
        onLine_ = true;
    }
    void checkRam()
    {
        Check(std::memcmp(board_ram, ref_.ram.data(), BOARD_RAM_BYTES) == 0,
              "devices and canaries as a correct slave leaves them");
    }

    enum { kIdle, kIn, kSpoilt };
    Reference ref_;
    int state_ = kIdle;
    unsigned quiet_ = 255;
    std::size_t sending_ = 0;
    Bytes frame_, sent_, expected_;
    bool onLine_ = false;
    unsigned replyLength_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Line line(size ? data[0] : 0);
    Bytes frame;
    auto send = [&](std::uint8_t c) {
        line.receive(c);
        line.tick();
        line.scanEnd();
        frame.push_back(c);
    };
    for (std::size_t k = 0; k < size;) {
        const std::uint8_t control = data[k++];
        if (control & 7) frame.clear();
        for (unsigned t = 0; t < (control & 7u); ++t) {
            line.tick();
            if (control & 8) line.scanEnd();
        }
        line.scanEnd();
        for (unsigned n = control >> 4 & 7; n && k < size; --n) send(data[k++]);
        if (control & 0x80) {
            const unsigned c = crc(frame, frame.size());
            send(std::uint8_t(c));
            send(std::uint8_t(c >> 8));
        }
    }
    line.probe();
    return 0;
}
