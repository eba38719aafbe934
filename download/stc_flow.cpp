#include "stc_flow.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vorel::stc {
namespace {

constexpr unsigned kReplyMs = 1500;
// Erasing a whole flash takes the chip seconds.
constexpr unsigned kEraseMs = 15000;
constexpr unsigned kTrimMs = 3000;

constexpr StepRow kStc89Steps[] = {
    {Step::Test, 0x8F, 1, kReplyMs},    {Step::Switch, 0x8E, 1, kReplyMs}, {Step::Ping, 0x80, 5, kReplyMs},
    {Step::Erase, 0x80, 1, kEraseMs},   {Step::Write, 0x80, 1, kReplyMs},  {Step::Options, 0x8D, 1, kReplyMs},
    {Step::End, 0x00, 1, 0},
};
constexpr StepRow kStc12Steps[] = {
    {Step::Start, 0x8F, 1, kReplyMs},  {Step::Test, 0x8F, 1, kReplyMs},   {Step::Switch, 0x84, 1, kReplyMs},
    {Step::Erase, 0x00, 1, kEraseMs},  {Step::Write, 0x00, 1, kReplyMs},  {Step::Finish, 0x8D, 1, kReplyMs},
    {Step::Options, 0x50, 1, kReplyMs}, {Step::End, 0x00, 1, 0},
};
constexpr StepRow kStc15Steps[] = {
    {Step::Trim1, 0x00, 1, kTrimMs},   {Step::Trim2, 0x00, 1, kTrimMs},   {Step::Switch, 0x01, 1, kReplyMs},
    {Step::Prepare, 0x05, 1, kReplyMs}, {Step::Erase, 0x03, 1, kEraseMs}, {Step::Write, 0x02, 1, kReplyMs},
    {Step::Finish, 0x07, 1, kReplyMs}, {Step::Options, 0x04, 1, kReplyMs},
};
constexpr StepRow kStc8Steps[] = {
    {Step::Trim1, 0x00, 1, kTrimMs},   {Step::Trim2, 0x00, 1, kTrimMs},   {Step::Switch, 0x01, 1, kReplyMs},
    {Step::Prepare, 0x05, 1, kReplyMs}, {Step::Erase, 0x03, 1, kEraseMs}, {Step::Write, 0x02, 1, kReplyMs},
    {Step::Finish, 0x07, 1, kReplyMs}, {Step::Options, 0x04, 1, kReplyMs}, {Step::End, 0x00, 1, 0},
};

// The coarse challenges: STC15 the three ranges of the recorded sessions
// (trim, range), STC8 two trims of its one range.
constexpr TrimPoint kStc15Coarse[] = {{0x00, 0xC0}, {0x80, 0xC0}, {0xFF, 0xC0}, {0x00, 0x80}, {0x80, 0x80}, {0xFF, 0x80},
                                      {0x00, 0x40}, {0x80, 0x40}, {0xFF, 0x40}, {0x00, 0x00}, {0x80, 0x00}};
constexpr TrimPoint kStc8Coarse[] = {{0x00, 0x00}, {0x80, 0x00}};

constexpr double kStc15ProgramHz = 22118400.0;
constexpr double kStc8ProgramHz = 24000000.0;

// IAP wait states by clock, fastest first: {lowest clock, value}.
struct WaitRow {
    double fromHz;
    std::uint8_t value;
};
constexpr WaitRow kStc89Wait[] = {{20e6, 0x80}, {10e6, 0x81}, {5e6, 0x82}, {0, 0x83}};
constexpr WaitRow kStc12Wait[] = {{30e6, 0x80}, {24e6, 0x81}, {20e6, 0x82}, {12e6, 0x83},
                                  {6e6, 0x84},  {3e6, 0x85},  {2e6, 0x86},  {0, 0x87}};
constexpr std::uint8_t kStc15Wait = 0x81;

template <std::size_t N>
std::uint8_t WaitFor(const WaitRow (&table)[N], double hz) {
    for (const WaitRow& row : table)
        if (hz >= row.fromHz) return row.value;
    return table[N - 1].value;
}

// Constant bytes around the chip's own values.
constexpr std::uint8_t kStc89RateDelay = 0x28;
constexpr std::uint8_t kStc12RateDelay = 0xA0;
constexpr std::uint8_t kKey0 = 0x5A;  // STC15/8: the key after the address
constexpr std::uint8_t kKey1 = 0xA5;
constexpr std::uint8_t kStc89EraseFill = 0x33;
constexpr std::size_t kStc89EraseFillCount = 6;
constexpr std::size_t kStc12EraseZeros = 12;
constexpr std::uint8_t kStc12EraseCountdownFrom = 0x80;
constexpr std::uint8_t kStc12EraseCountdownTo = 0x0E;

// STC89: the option byte reported at 19 and the bytes the recorded session wrote after it.
constexpr std::size_t kStc89OptionAt = 19;
// STC12: MS0..MS3 after the 0x8C at 22; twelve FF bytes follow them.
constexpr std::size_t kStc12OptionsAt = 23;
constexpr std::size_t kStc12OptionCount = 4;
constexpr std::size_t kStc12OptionFill = 12;

// STC15: the 64-byte option body of the recorded session. The clock goes
// into every other byte from 23, MCSX (status 12) to 31, MCSY (status 33)
// to 55, the trim to 59 and 60, MCS2..4 (status 5..7) to 61..63.
constexpr std::array<std::uint8_t, 64> kStc15OptionTemplate = [] {
    std::array<std::uint8_t, 64> body{};
    body.fill(0xFF);
    body[3] = body[6] = body[22] = 0x00;
    body[32] = 0x03;
    return body;
}();
// STC8: the 40-byte option body of the notes: status 1..9 (clock, trim,
// divider, MCS) go to 24..32, status 10..11 to 36..37, 15..16 to 38..39.
constexpr std::array<std::uint8_t, 40> kStc8OptionTemplate = [] {
    std::array<std::uint8_t, 40> body{};
    body.fill(0xFF);
    body[3] = body[6] = body[22] = 0x00;
    return body;
}();

void Append16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void AppendMagic(Bytes& out, const SessionFacts& f) { Append16(out, f.chip->magic); }

Bytes KeyedCommand(std::uint8_t type) { return {type, 0x00, 0x00, kKey0, kKey1}; }

// STC89/12 test frame: the timer values of the rate and their check bytes.
Bytes RateTest(const SessionFacts& f) {
    const Family family = f.chip->family;
    if (family == Family::Stc89) {
        const std::uint32_t reload = 0x10000 - f.rate.divisor;
        const auto hi = static_cast<std::uint8_t>(reload >> 8);
        const auto lo = static_cast<std::uint8_t>(reload);
        return {0x8F, hi, lo, static_cast<std::uint8_t>(0xFF - hi), static_cast<std::uint8_t>(2 * (0x100 - lo)),
                kStc89RateDelay, WaitFor(kStc89Wait, f.clockHz)};
    }
    const auto brt = static_cast<std::uint8_t>(0x100 - f.rate.divisor);
    return {0x8F, 0xC0, brt, 0x3F, static_cast<std::uint8_t>(2 * (0x100 - brt)), kStc12RateDelay,
            WaitFor(kStc12Wait, f.clockHz)};
}

Bytes TrimChallenge(const SessionFacts& f, Step step) {
    Bytes out{0x00, static_cast<std::uint8_t>(f.challenges.size())};
    for (const TrimPoint& p : f.challenges) {
        out.push_back(p.trim);
        out.push_back(p.range);
    }
    // The recorded first round of an STC15 ends with two zero bytes.
    if (f.chip->family == Family::Stc15 && step == Step::Trim1) out.insert(out.end(), {0x00, 0x00});
    return out;
}

Bytes Stc15Options(const SessionFacts& f) {
    auto body = kStc15OptionTemplate;
    const auto hz = static_cast<std::uint32_t>(std::lround(f.targetMeasuredHz));
    for (int i = 0; i < 4; ++i) body[23 + 2 * i] = static_cast<std::uint8_t>(hz >> (24 - 8 * i));
    body[31] = f.status[12];
    body[55] = f.status[33];
    body[59] = f.targetTrim.trim;
    body[60] = static_cast<std::uint8_t>(0x3F + f.targetTrim.range);
    std::copy_n(f.status.begin() + 5, 3, body.begin() + 61);
    Bytes out = KeyedCommand(0x04);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Stc8Options(const SessionFacts& f) {
    auto body = kStc8OptionTemplate;
    std::copy_n(f.status.begin() + 1, 9, body.begin() + 24);
    std::copy_n(f.status.begin() + 10, 2, body.begin() + 36);
    std::copy_n(f.status.begin() + 15, 2, body.begin() + 38);
    Bytes out = KeyedCommand(0x04);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Options(const SessionFacts& f) {
    switch (f.chip->family) {
        case Family::Stc89: return {0x8D, f.status[kStc89OptionAt], 0xFF, 0xF6, 0xFF};
        case Family::Stc12: {
            Bytes out{0x8D};
            out.insert(out.end(), f.status.begin() + kStc12OptionsAt,
                       f.status.begin() + kStc12OptionsAt + kStc12OptionCount);
            out.insert(out.end(), kStc12OptionFill, 0xFF);
            const auto hz = static_cast<std::uint32_t>(std::lround(f.clockHz));
            Append16(out, hz >> 16);
            Append16(out, hz & 0xFFFF);
            return out;
        }
        case Family::Stc15: return Stc15Options(f);
        case Family::Stc8: return Stc8Options(f);
    }
    return {};
}

Bytes Erase(const SessionFacts& f) {
    switch (f.chip->family) {
        case Family::Stc89: {
            Bytes out{0x84, static_cast<std::uint8_t>(f.imageSize / 512)};
            out.insert(out.end(), kStc89EraseFillCount, kStc89EraseFill);
            return out;
        }
        case Family::Stc12: {
            Bytes out{0x84, 0x00, 0x00, static_cast<std::uint8_t>(f.imageSize / 256), 0x00, 0x00,
                      static_cast<std::uint8_t>(f.chip->flashBytes / 256)};
            out.insert(out.end(), kStc12EraseZeros, 0x00);
            for (int b = kStc12EraseCountdownFrom; b >= kStc12EraseCountdownTo; --b) out.push_back(static_cast<std::uint8_t>(b));
            return out;
        }
        case Family::Stc15:
        case Family::Stc8: return KeyedCommand(0x03);
    }
    return {};
}

Bytes Switch(const SessionFacts& f) {
    switch (f.chip->family) {
        case Family::Stc89:
        case Family::Stc12: {
            Bytes out = RateTest(f);
            out[0] = 0x8E;
            out.pop_back();  // no IAP wait in the switch frame
            return out;
        }
        case Family::Stc15: {
            Bytes out{0x01, f.programTrim.trim, f.programTrim.range};
            Append16(out, 0xFFFF - f.rate.divisor);
            Append16(out, 0xFFFF - f.rate.divisor * 3 / 2);
            out.push_back(kStc15Wait);
            return out;
        }
        case Family::Stc8: {
            Bytes out{0x01, 0x00, 0x00};
            Append16(out, 0x10000 - f.rate.divisor);
            out.insert(out.end(), {0x01, f.programTrim.trim, 0x80});
            return out;
        }
    }
    return {};
}

Bytes Write(const SessionFacts& f, std::size_t index, std::span<const std::uint8_t> block) {
    const auto address = static_cast<std::uint32_t>(index * TraitsOf(f.chip->family).blockSize);
    Bytes out;
    if (f.chip->family == Family::Stc89 || f.chip->family == Family::Stc12) {
        out = {0x00, 0x00, 0x00};
        Append16(out, address);
        Append16(out, static_cast<std::uint32_t>(block.size()));
    } else {
        out = {static_cast<std::uint8_t>(index == 0 ? 0x22 : 0x02)};
        Append16(out, address);
        out.insert(out.end(), {kKey0, kKey1});
    }
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

std::uint32_t RateDivisorUnit(Family family, bool sixClock) {
    switch (family) {
        case Family::Stc89: return sixClock ? 16 : 32;
        case Family::Stc12: return 16;
        case Family::Stc15:
        case Family::Stc8: return 4;
    }
    return 1;
}

std::uint32_t RateDivisorLimit(Family family) { return family == Family::Stc12 ? 0xFF : 0xFFFF; }

}  // namespace

std::span<const StepRow> StepsOf(Family family) {
    switch (family) {
        case Family::Stc89: return kStc89Steps;
        case Family::Stc12: return kStc12Steps;
        case Family::Stc15: return kStc15Steps;
        case Family::Stc8: return kStc8Steps;
    }
    return {};
}

double ProgrammingClockHz(Family family) {
    return family == Family::Stc8 ? kStc8ProgramHz : kStc15ProgramHz;
}

std::optional<RateChoice> ChooseRate(Family family, double clockHz, bool sixClock) {
    if (!(clockHz > 0)) return std::nullopt;
    const double unit = RateDivisorUnit(family, sixClock);
    for (std::uint32_t baud : kTransferRates) {
        const long divisor = std::lround(clockHz / (unit * baud));
        if (divisor < 1 || divisor > static_cast<long>(RateDivisorLimit(family))) continue;
        const double made = clockHz / (unit * static_cast<double>(divisor));
        const double error = std::abs(made - baud) * 100.0 / baud;
        if (error <= kRateTolerancePercent) return RateChoice{baud, static_cast<std::uint32_t>(divisor), error};
    }
    return std::nullopt;
}

std::span<const TrimPoint> CoarseChallenges(Family family) {
    if (family == Family::Stc8) return kStc8Coarse;
    return kStc15Coarse;
}

std::optional<TrimPoint> InterpolateTrim(Family family, std::span<const double> coarseHz, double targetHz) {
    const auto coarse = CoarseChallenges(family);
    if (coarseHz.size() != coarse.size()) return std::nullopt;
    // The points of each range, in the order the challenges name the ranges.
    std::vector<std::uint8_t> ranges;
    std::map<std::uint8_t, std::vector<std::pair<double, double>>> points;  // range -> (trim, hz)
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        if (!points.contains(coarse[i].range)) ranges.push_back(coarse[i].range);
        points[coarse[i].range].emplace_back(coarse[i].trim, coarseHz[i]);
    }
    std::optional<TrimPoint> beyond;
    for (std::uint8_t range : ranges) {
        const auto& p = points[range];
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            const auto [t0, f0] = p[i];
            const auto [t1, f1] = p[i + 1];
            if (!(f1 > f0)) continue;
            const double t = t0 + (targetHz - f0) * (t1 - t0) / (f1 - f0);
            if (t < 0 || t > 255) continue;
            const TrimPoint found{static_cast<std::uint8_t>(std::lround(t)), range};
            if (t >= t0 && t <= t1) return found;
            // Beyond the last point of a range: taken only if no range holds it.
            const bool outerSegment = (i == 0 && t < t0) || (i + 2 == p.size() && t > t1);
            if (outerSegment && !beyond) beyond = found;
        }
    }
    return beyond;
}

std::vector<TrimPoint> FineChallenges(Family family, TrimPoint center) {
    std::vector<TrimPoint> out;
    if (family == Family::Stc8) {
        const int first = std::clamp<int>(center.trim - 1, 0, 0xFD);
        for (int t = first; t < first + 3; ++t)
            for (std::uint8_t fine = 0; fine < 4; ++fine) out.push_back({static_cast<std::uint8_t>(t), fine});
        return out;
    }
    const int first = std::clamp<int>(center.trim - 2, 0, 0xFA);
    for (int t = first; t < first + 6; ++t) out.push_back({static_cast<std::uint8_t>(t), center.range});
    return out;
}

double TrimCountToHz(std::uint16_t count, std::uint32_t baud) { return count * (baud / 2.0); }

Bytes StepPayload(const SessionFacts& f, Step step, std::size_t index, std::span<const std::uint8_t> block) {
    switch (step) {
        case Step::Start: {
            Bytes out{0x50, 0x00, 0x00, 0x36, 0x01};
            AppendMagic(out, f);
            return out;
        }
        case Step::Test: return RateTest(f);
        case Step::Switch: return Switch(f);
        case Step::Ping: {
            Bytes out{0x80, 0x00, 0x00, 0x36, 0x01};
            AppendMagic(out, f);
            return out;
        }
        case Step::Trim1:
        case Step::Trim2: return TrimChallenge(f, step);
        case Step::Prepare: return KeyedCommand(0x05);
        case Step::Erase: return Erase(f);
        case Step::Write: return Write(f, index, block);
        case Step::Finish: {
            if (f.chip->family != Family::Stc12) return KeyedCommand(0x07);
            Bytes out{0x69, 0x00, 0x00, 0x36, 0x01};
            AppendMagic(out, f);
            return out;
        }
        case Step::Options: return Options(f);
        case Step::End: return {static_cast<std::uint8_t>(f.chip->family == Family::Stc8 ? 0xFF : 0x82)};
    }
    return {};
}

}  // namespace vorel::stc
