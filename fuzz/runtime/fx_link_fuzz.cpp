// The board's FX programming-port code (runtime/fx/link.h, devices.h) fed
// the characters of a line. The first input byte says at which characters
// a scan ends (bit k: after character k mod 8); with bit 0 of the second
// the harness follows every ETX with the right sum of the frame since STX
// (so that whole, valid frames are easy to come by), else the input gives
// it. Every further byte arrives on the UART as it is, parity bit included,
// and each character's time lets one answer character go out. After the input the line stays silent
// until the answer has gone, then a read proves the link answers again.
//
// Beside ASan's checks, a reference FX slave written here from the
// protocol says what must come back for every character and scan end:
// only a whole frame with a right sum is carried out, ACK/NAK/data as a
// correct slave answers, no answer longer than the buffer, and the devices
// (with the canaries around them) changed only by a valid write or force of
// a used device, exactly as asked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "board_places.h"
#include "board_ram.h"
#include "fuzz_check.h"
#include "fx_board.h"

namespace {

using vorel::fuzz::bitPlace;
using vorel::fuzz::bytePlace;
using vorel::fuzz::Check;

constexpr char kStx = 2, kEtx = 3, kEnq = 5, kAck = 6, kNak = 0x15;
constexpr unsigned char kGarbled = 0xFF;
constexpr unsigned kWordsFrom = 0x0800;
constexpr unsigned kIdAt = 0x0E02;
constexpr std::uint8_t kId[] = {0x62, 0x66, 0x08, 0x00};
constexpr unsigned kBuffer = FX_BOARD_BUFFER;

struct Range { unsigned first, last; };
struct Move { unsigned first, last, to; };
// The same map the board's tables give (fx_board.c).
constexpr Range kAreas[] = {{0x0000, 0x007C}, {0x0080, 0x00DF}, {0x0100, 0x01FF},
                            {0x0800, 0x0B8F}, {0x0C00, 0x0CDF}, {0x0E00, 0x4E7F}};
constexpr Move kMoves[] = {{0x0000, 0x00BF, 0x0100}, {0x0180, 0x019F, 0x00A0}, {0x0240, 0x025F, 0x0080},
                           {0x0E00, 0x0FFF, 0x0E00}, {0x4000, 0x7E7F, 0x1000}};


bool inside(unsigned at, unsigned n)
{
    for (const Range& a : kAreas)
        if (at >= a.first && at + n - 1 <= a.last) return true;
    return false;
}
std::optional<unsigned> fromExtended(unsigned at, unsigned n)
{
    for (const Move& m : kMoves)
        if (at >= m.first && at + n - 1 <= m.last) return m.to + (at - m.first);
    return std::nullopt;
}

char hexDigit(unsigned v) { return "0123456789ABCDEF"[v & 15]; }
std::optional<std::vector<unsigned>> hexBytes(const std::string& text)
{
    if (text.size() % 2) return std::nullopt;
    std::vector<unsigned> bytes;
    for (std::size_t k = 0; k < text.size(); k += 2) {
        unsigned v = 0;
        for (char c : text.substr(k, 2)) {
            if (c >= '0' && c <= '9') v = v * 16 + unsigned(c - '0');
            else if (c >= 'A' && c <= 'F') v = v * 16 + unsigned(c - 'A' + 10);
            else return std::nullopt;
        }
        bytes.push_back(v);
    }
    return bytes;
}

// A correct slave: what it answers to a whole frame (the characters after
// STX, ETX and sum included; kGarbled for a wrong parity), and what it does
// to `ram`, board_ram as it must be.
struct Reference {
    std::vector<std::uint8_t> ram;

    std::string answer(const std::vector<unsigned char>& frame)
    {
        const std::string nak(1, kNak);
        if (frame.size() > kBuffer) return nak;                 // more than the board can hold
        for (unsigned char c : frame)
            if (c == kGarbled) return nak;
        const std::size_t etx = frame.size() - 3;
        unsigned sum = 0;
        for (std::size_t k = 0; k <= etx; ++k) sum += frame[k];
        const auto given = hexBytes(std::string(frame.end() - 2, frame.end()));
        if (!given || (*given)[0] != (sum & 0xFF)) return nak;
        std::string body(frame.begin(), frame.begin() + long(etx));
        bool extended = false;
        if (!body.empty() && body[0] == 'E') {
            extended = true;
            if (body.size() >= 2 && (body[1] == '7' || body[1] == '8')) body.erase(0, 1);
            else if (body.size() >= 3 && (body[1] == '0' || body[1] == '1') && body[2] == '0') body.erase(2, 1), body.erase(0, 1);
            else return nak;
        }
        if (body.empty()) return nak;
        const char command = body[0];
        const auto bytes = hexBytes(body.substr(1));
        if (!bytes) return nak;
        if (command == '7' || command == '8') {
            if (bytes->size() != 2) return nak;
            unsigned bit = (*bytes)[0] | (*bytes)[1] << 8;
            if (extended) {
                const auto byte = fromExtended(bit >> 3, 1);
                if (!byte) return nak;
                bit = *byte << 3 | (bit & 7);
            }
            const auto place = bitPlace(bit);
            if (!place) return nak;
            setBit(*place, command == '7');
            return std::string(1, kAck);
        }
        if ((command != '0' && command != '1') || bytes->size() < 3) return nak;
        unsigned at = (*bytes)[0] << 8 | (*bytes)[1];
        const unsigned n = (*bytes)[2];
        if (bytes->size() != (command == '0' ? 3 : 3 + n) || n == 0 || n > kBuffer) return nak;
        if (extended) {
            const auto moved = fromExtended(at, n);
            if (!moved) return nak;
            at = *moved;
        }
        if (!inside(at, n)) return nak;
        if (command == '0') return readAnswer(at, n);
        const std::vector<unsigned> data(bytes->begin() + 3, bytes->end());
        if (at >= kWordsFrom) {
            for (unsigned i = 0; i < n; ++i)
                if (!bytePlace(at + i)) return nak;
            for (unsigned i = 0; i < n; ++i) ram[*bytePlace(at + i)] = std::uint8_t(data[i]);
            return std::string(1, kAck);
        }
        bool any = false;
        for (unsigned i = 0; i < 8 * n; ++i) {
            const bool used = bitPlace(8 * at + i).has_value();
            any |= used;
            if (!used && (data[i / 8] >> (i % 8) & 1)) return nak;   // a 1 for a device the program lacks
        }
        if (!any) return nak;
        for (unsigned i = 0; i < 8 * n; ++i)
            if (const auto place = bitPlace(8 * at + i)) setBit(*place, data[i / 8] >> (i % 8) & 1);
        return std::string(1, kAck);
    }

    std::string readAnswer(unsigned at, unsigned n) const
    {
        std::string text;
        for (unsigned a = at; a < at + n; ++a) {
            unsigned v = 0;
            if (a < kWordsFrom) {
                for (unsigned k = 0; k < 8; ++k)
                    if (const auto place = bitPlace(8 * a + k); place && (ram[place->first] >> place->second & 1)) v |= 1u << k;
            } else if (const auto place = bytePlace(a)) {
                v = ram[*place];
            } else if (a >= kIdAt && a < kIdAt + sizeof kId) {
                v = kId[a - kIdAt];
            }
            text += hexDigit(v >> 4);
            text += hexDigit(v);
        }
        text += kEtx;
        unsigned sum = 0;
        for (char c : text) sum += static_cast<unsigned char>(c);
        return std::string(1, kStx) + text + hexDigit(sum >> 4) + hexDigit(sum);
    }

    void setBit(std::pair<unsigned, unsigned> place, bool on)
    {
        if (on) ram[place.first] |= std::uint8_t(1u << place.second);
        else ram[place.first] &= std::uint8_t(~(1u << place.second));
    }
};

// The line between a tool and the board: the board's code on one side, the
// reference slave's judgement of the same characters on the other.
class Line {
public:
    explicit Line(std::uint8_t seed)
    {
        board_ram_fill(seed);
        fx_board_start();
        ref_.ram.assign(board_ram, board_ram + BOARD_RAM_BYTES);
    }

    // One character's time: the character arrives, one answer character goes
    // out, and maybe a scan ends.
    void step(std::uint8_t raw, bool scanEnd)
    {
        const bool even = __builtin_parity(raw) == 0;
        const unsigned char c = even ? raw & 0x7F : kGarbled;
        put(fx_board_got(c));
        refReceive(c);
        charGone();
        if (scanEnd) this->scanEnd();
        compare();
    }

    // Silence until the answer has gone; then everything expected was sent.
    void settle()
    {
        for (int k = 0; k < 2 * int(kBuffer) + 8; ++k) {
            charGone();
            scanEnd();
            compare();
        }
        Check(sent_ == expected_, "the whole answer, and nothing more, went out");
    }

    // A read of D0-D3 answered as the devices stand: the link works again
    // whatever came before.
    void probe()
    {
        settle();
        const std::string request = frame("0100008");
        for (char c : request) step(std::uint8_t(c), false);
        scanEnd();
        settle();
        Check(sent_.size() >= 2 * 8 + 4 && sent_.substr(sent_.size() - (2 * 8 + 4)) == ref_.readAnswer(0x1000, 8),
              "a read after the input answered as a correct slave does");
    }

    static std::string frame(const std::string& body)
    {
        unsigned sum = kEtx;
        for (char c : body) sum += static_cast<unsigned char>(c);
        std::string text = std::string(1, kStx) + body + kEtx + hexDigit(sum >> 4) + hexDigit(sum);
        for (char& c : text) c = char(withParity(static_cast<unsigned char>(c)));
        return text;
    }

    static std::uint8_t withParity(unsigned char c) { return std::uint8_t(__builtin_parity(c) ? c | 0x80 : c); }

private:
    void compare() const
    {
        Check(std::memcmp(board_ram, ref_.ram.data(), BOARD_RAM_BYTES) == 0,
              "devices and canaries as a correct slave leaves them");
        Check(sent_ == expected_.substr(0, sent_.size()), "every character sent is the reference's");
    }

    void put(unsigned char c)
    {
        if (!c) return;
        Check(!onLine_, "one character on the line at a time");
        Check(c < 0x80, "seven data bits");
        Check(++answerLength_ <= 2 * kBuffer + 4, "no answer longer than the buffer's bytes give");
        sent_ += char(c);
        onLine_ = true;
    }
    void charGone()
    {
        if (!onLine_) return;
        onLine_ = false;
        const unsigned char c = fx_board_next();
        if (!c) answerLength_ = 0;
        put(c);
        if (refSending_ > 0) --refSending_;
    }
    void scanEnd()
    {
        put(fx_board_scan_end());
        if (refFrame_ != kWaiting) return;
        const std::string answer = ref_.answer(frame_);
        Check(answer.size() <= 2 * kBuffer + 4, "an answer the buffer holds");
        expected_ += answer;
        refSending_ = answer.size();
        refFrame_ = kIdle;
    }
    void refReceive(unsigned char c)
    {
        if (refFrame_ == kWaiting || refSending_ > 0) return;   // busy: dropped
        if (c == kStx) {
            frame_.clear();
            refFrame_ = kBody;
        } else if (c == kEnq) {
            expected_ += kAck;
            refSending_ = 1;
            refFrame_ = kIdle;
        } else if (refFrame_ == kBody) {
            frame_.push_back(c);
            if (c == kEtx) refFrame_ = kSum1;
        } else if (refFrame_ == kSum1) {
            frame_.push_back(c);
            refFrame_ = kSum2;
        } else if (refFrame_ == kSum2) {
            frame_.push_back(c);
            refFrame_ = kWaiting;
        }
    }

    enum { kIdle, kBody, kSum1, kSum2, kWaiting };
    Reference ref_;
    int refFrame_ = kIdle;
    std::size_t refSending_ = 0;
    std::vector<unsigned char> frame_;
    std::string sent_, expected_;
    bool onLine_ = false;
    unsigned answerLength_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const std::uint8_t scans = data[0];
    const bool sums = data[1] & 1;
    Line line(scans);
    unsigned sum = 0;
    std::size_t at = 0;
    auto send = [&](std::uint8_t raw) {
        line.step(raw, scans >> (at++ % 8) & 1);
        sum += raw & 0x7F;
    };
    for (std::size_t k = 2; k < size; ++k) {
        if ((data[k] & 0x7F) == kStx) sum = 0;
        send(data[k]);
        if (sums && data[k] == kEtx) {
            const unsigned frame = sum - kStx;
            send(Line::withParity(hexDigit(frame >> 4)));
            send(Line::withParity(hexDigit(frame)));
        }
    }
    line.probe();
    return 0;
}
