#include "device_names.h"

#include "device_map.h"
#include "translator_state.h"

namespace vorel {
namespace {

constexpr const char* kDeviceNumberError = "__ERROR__%#03x!\r\n";
constexpr const char* kWordError = "__ERROR__%#04x!\r\n";

const DeviceRange& RangeOf(unsigned deviceNumber) {
    const DeviceRange* row = &kDeviceMap[0];
    for (const DeviceRange& range : kDeviceMap) {
        if (deviceNumber >= range.first) row = &range;
    }
    return *row;
}

bool IsY(unsigned n) { return n >= 0x500 && n <= 0x5FF; }
bool IsT(unsigned n) { return n >= 0x600 && n <= 0x7FF; }
bool IsM(unsigned n) { return n >= 0x800 && n <= 0xDFF; }
bool IsC(unsigned n) { return n >= 0xE00 && n <= 0xEFF; }

}  // namespace

void FormatDeviceName(unsigned deviceNumber, DeviceForm form) {
    const unsigned n = deviceNumber & 0x0FFF;
    const DeviceRange& range = RangeOf(n);
    FormatText(form == DeviceForm::Underscored ? range.underscored : range.bare, n - range.first);
}

void FormatBitDevice(unsigned word) { FormatDeviceName(word, DeviceForm::Underscored); }

void FormatCoilDevice(unsigned word) {
    const unsigned n = word & 0x0FFF;
    if (IsY(n) || IsM(n)) {
        FormatDeviceName(n, DeviceForm::Underscored);
    } else {
        FormatText(kDeviceNumberError, n);
    }
}

void FormatHighMDevice(unsigned word) {
    const unsigned n = word & 0x0FFF;
    if (IsM(n)) {
        FormatText("_M%d_", n - kHighMBase);
    } else {
        FormatText(kDeviceNumberError, n);
    }
}

void FormatOperandDevice(unsigned word) {
    switch ((word >> 12) & 0xF) {
        case 0x8: FormatBitDevice(word); break;
        case 0xA: FormatHighMDevice(word); break;
        default: FormatText(kWordError, word & 0xFFFF); break;
    }
}

void FormatTimerCounter(unsigned word) {
    const unsigned n = word & 0x0FFF;
    if (IsT(n)) {
        FormatText("_T%d", n - 0x600);
    } else if (IsC(n)) {
        FormatText("_C%d", n - 0xE00);
    } else {
        FormatText(kDeviceNumberError, n);
    }
}

}  // namespace vorel
