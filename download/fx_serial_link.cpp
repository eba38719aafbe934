#include "fx_serial_link.h"

#include "fxport/fx_parity.h"

namespace vorel {

namespace {
// A character whose parity came wrong: no byte a frame of the protocol holds.
constexpr std::uint8_t kNoCharacter = 0xFF;
}  // namespace

void FxSerialLink::ToLine(std::vector<std::uint8_t>& bytes) const {
    if (!DropsParity()) return;
    for (std::uint8_t& byte : bytes) byte = fxport::WithEvenParity(byte);
}

void FxSerialLink::FromLine(std::vector<std::uint8_t>& bytes) const {
    if (!DropsParity()) return;
    for (std::uint8_t& byte : bytes) byte = fxport::WithoutEvenParity(byte).value_or(kNoCharacter);
}

}  // namespace vorel
