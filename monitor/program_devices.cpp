#include "monitor/program_devices.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vorel::monitor {
namespace {

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool Digit(char c) { return c >= '0' && c <= '9'; }

void Add(std::vector<fxport::Device>& devices, const fxport::Device& device) {
    if (std::find(devices.begin(), devices.end(), device) == devices.end()) devices.push_back(device);
}

// Bits of a digit group "_K<n><letter><number>": 4n of them from the named one.
void AddGroup(std::vector<fxport::Device>& devices, int digits, std::string_view first) {
    const auto start = fxport::ParseDevice(first);
    if (!start || !HasBit(*start) || start->letter == 'T' || start->letter == 'C') return;
    for (int i = 0; i < 4 * digits; ++i) {
        const fxport::Device bit{start->letter, start->number + i, false};
        if (fxport::AreaOf(bit)) Add(devices, bit);
    }
}

}  // namespace

std::vector<fxport::Device> DevicesInText(std::string_view text) {
    std::vector<fxport::Device> devices;
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] != '_' || (at > 0 && IdentifierChar(text[at - 1]))) continue;
        std::size_t end = at + 1;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        const bool underscored = end < text.size() && text[end] == '_';
        if (end < text.size() && text[end] == '_' && end + 1 < text.size() && IdentifierChar(text[end + 1])) continue;
        if (name.size() >= 4 && name[0] == 'K' && Digit(name[1]) && !Digit(name[2])) {
            AddGroup(devices, name[1] - '0', name.substr(2));
        } else if (name.size() >= 2 && Digit(name[1])) {
            const auto device = fxport::ParseDevice(name);
            // "_X0_" is a bit; "_T0", "_C0" and "_D0" the device itself.
            if (device && (underscored ? HasBit(*device) : HasWord(*device))) Add(devices, *device);
        }
        at = end;
    }
    return devices;
}

bool HasBit(const fxport::Device& device) {
    const fxport::Area* area = fxport::AreaOf({device.letter, device.number, false});
    return area && area->bytesEach == 0;
}

bool HasWord(const fxport::Device& device) {
    const fxport::Area* area = fxport::AreaOf(WordOf(device));
    return area && area->bytesEach > 0;
}

fxport::Device WordOf(const fxport::Device& device) {
    return {device.letter, device.number, device.letter == 'T' || device.letter == 'C'};
}

}  // namespace vorel::monitor
