#pragma once

// Names of the devices that instructions refer to. Every formatter leaves one
// NUL-terminated text in g_textBuf, replacing what it held; a formatter that
// does not accept its input leaves an "__ERROR__..." text there instead, which
// the caller appends like a name.

#include <cstdint>

namespace vorel {

// Written forms of a device name: "_X0_" and "X0".
enum class DeviceForm { Underscored, Bare };

// Any device number (word AND 0x0FFF) in the given form.
void FormatDeviceName(unsigned deviceNumber, DeviceForm form);

// Contacts: every device of the map, underscored.
void FormatBitDevice(unsigned word);
// Coils: Y and M only.
void FormatCoilDevice(unsigned word);
// The upper M page, M1536 to M3071, carried by device numbers 0x800-0xDFF.
void FormatHighMDevice(unsigned word);
// Operand words: class 0x8 names a device of the whole map, class 0xA one of
// the upper M page.
void FormatOperandDevice(unsigned word);
// The timer or counter itself, as reset: "_T5", "_C5".
void FormatTimerCounter(unsigned word);

}  // namespace vorel
