#include "stc_chip_model.h"

#include <array>
#include <cmath>

namespace vorel::stcsim {
namespace {

using stc::Bytes;
using stc::Family;

// STC89C52RC, BSL 4.3C, in 6T mode (option byte FC): the status packet of
// the recorded session; bytes 1..16 are the sync counts.
const Bytes kStc89Status = [] {
    Bytes b{0x00};
    b.insert(b.end(), 16, 0x00);
    b.insert(b.end(), {0x43, 0x43, 0xFC, 0xF0, 0x02, 0x82});
    b.insert(b.end(), 31, 0x00);
    return b;
}();

// STC12C5A60S2, BSL 6.2I.
const Bytes kStc12Status = [] {
    Bytes b{0x50};
    b.insert(b.end(), 16, 0x00);
    b.insert(b.end(), {0x62, 0x49, 0x00, 0xD1, 0x7E, 0x8C, 0xFF, 0x7F, 0xF7, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                       0x00, 0x03, 0x00, 0xB0, 0x02, 0x2E, 0x6B, 0x00, 0xCD, 0x80, 0x00, 0x00});
    return b;
}();

// STC15W4K56S4, BSL 7.3T, no clock set yet (FF FF FF FF at 8..11).
const Bytes kStc15Status{0x50, 0x8D, 0xFF, 0x73, 0x96, 0xF5, 0x7B, 0x9F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x27, 0xED, 0x00,
                         0x00, 0x73, 0x54, 0x00, 0xF5, 0x28, 0x04, 0x06, 0x70, 0x96, 0x02, 0x15, 0x19, 0x1C, 0x1E, 0x23,
                         0x00, 0xEC, 0xE0, 0x04, 0xD7, 0xF8, 0x73, 0xBF, 0xFF, 0xFF, 0x15, 0x09, 0x25, 0x60};

// STC8A8K64S4A12, BSL 7.3U, set to 24 MHz. No STC8H session is recorded:
// the STC8H8K64U plays this packet with its own magic.
const Bytes kStc8Status{0x50, 0x01, 0x6E, 0x0B, 0xD0, 0x78, 0x00, 0x01, 0xFF, 0xFF, 0x8B, 0xBF, 0xFF, 0x28,
                        0x43, 0xF7, 0xFE, 0x73, 0x55, 0x00, 0xF6, 0x28, 0x09, 0x85, 0xE3, 0x5F, 0x80, 0x07,
                        0x20, 0x20, 0x20, 0x01, 0x00, 0x00, 0xFE, 0x05, 0x3A, 0x17, 0x05, 0x25, 0x91, 0xFF};

// Clocks at trims 00, 80 and FF of each range, from the recorded counts at
// 2400 baud (a count is the clock over 1200 Hz); range 00's FF is extrapolated.
struct RangeCurve {
    std::uint8_t range;
    std::array<double, 3> hz;
};
constexpr RangeCurve kStc15Curves[] = {
    {0xC0, {4.033e6, 5.755e6, 7.447e6}},
    {0x80, {7.993e6, 11.359e6, 14.653e6}},
    {0x40, {16.225e6, 22.831e6, 29.107e6}},
    {0x00, {25.453e6, 35.359e6, 45.1e6}},
};
constexpr RangeCurve kStc8Curve{0x00, {16.796e6, 24.119e6, 31.301e6}};
// STC8: each fine step (00..03) a little faster.
constexpr double kStc8FineStep = 0.001;

double OnCurve(const RangeCurve& curve, std::uint8_t trim) {
    if (trim <= 0x80) return curve.hz[0] + (curve.hz[1] - curve.hz[0]) * trim / 128.0;
    return curve.hz[1] + (curve.hz[2] - curve.hz[1]) * (trim - 0x80) / 127.0;
}

}  // namespace

Bytes StatusPayload(const stc::ChipModel& chip, double clockHz, std::uint32_t baud) {
    Bytes status;
    switch (chip.family) {
        case Family::Stc89: status = kStc89Status; break;
        case Family::Stc12: status = kStc12Status; break;
        case Family::Stc15: status = kStc15Status; break;
        case Family::Stc8: status = kStc8Status; break;
    }
    status[stc::kStatusMagicAt] = static_cast<std::uint8_t>(chip.magic >> 8);
    status[stc::kStatusMagicAt + 1] = static_cast<std::uint8_t>(chip.magic);
    if (chip.family == Family::Stc89 || chip.family == Family::Stc12) {
        // The bootloader counts 6 or 12 clocks per count over 7 bit times of 0x7F.
        const bool sixClock = chip.family == Family::Stc89 && (status[19] & 0x01) == 0;
        const auto count = static_cast<std::uint16_t>(std::lround(clockHz * 7.0 / ((sixClock ? 6.0 : 12.0) * baud)));
        for (std::size_t i = 0; i < stc::kSyncCountCount; ++i) {
            status[stc::kSyncCountAt + 2 * i] = static_cast<std::uint8_t>(count >> 8);
            status[stc::kSyncCountAt + 2 * i + 1] = static_cast<std::uint8_t>(count);
        }
    }
    return status;
}

double RcClockHz(Family family, std::uint8_t trim, std::uint8_t range) {
    if (family == Family::Stc8) return OnCurve(kStc8Curve, trim) * (1.0 + kStc8FineStep * (range & 0x03));
    for (const RangeCurve& curve : kStc15Curves)
        if (curve.range == range) return OnCurve(curve, trim);
    return 0;
}

Bytes Stc12OptionAck() {
    return {0x50, 0xFF, 0x7F, 0xF7, 0xFF, 0xFF, 0x03, 0xFF, 0x62, 0x49, 0xFF, 0x7F, 0xF7, 0xFF, 0xFF,
            0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 0xB0, 0x02, 0x2E, 0x6B, 0x00, 0xCD, 0x80, 0x00, 0x00};
}

Bytes RecordedUid() { return {0xF5, 0x28, 0x00, 0xA5, 0x03, 0x27, 0x49}; }

}  // namespace vorel::stcsim
