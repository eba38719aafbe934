// The bytes the monitor has read from the board and the device values in
// them, and the reads that refresh them.
#pragma once

#include "fxport/fx_address_map.h"
#include "monitor/board_client.h"
#include "monitor/read_plan.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::monitor {

// The bytes a device's state is read from: its bit's byte, its value's bytes.
std::vector<std::uint16_t> BytesOf(const fxport::Device& device);

class ByteImage {
public:
    void Store(std::uint16_t first, std::span<const std::uint8_t> bytes);
    void Forget() { m_bytes.clear(); }
    std::optional<bool> Bit(const fxport::Device& device) const;
    // A word value as signed, C200-C255 as 32 bits; empty until read.
    std::optional<long> Word(const fxport::Device& device) const;
    // "1", "0", "1234", a timer or counter "1/12"; "?" for what is not read yet.
    std::string Text(const fxport::Device& device) const;

private:
    std::optional<std::uint8_t> At(std::uint16_t address) const;
    std::map<std::uint16_t, std::uint8_t> m_bytes;
};

// Reads every range of `plan` into `image`; the first failure stops it.
Result Refresh(IBoardClient& client, std::span<const ByteRange> plan, ByteImage& image);

struct WordWrite {
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;  // low byte first
};
// The write that stores the decimal `text` in the value of `device` (a D,
// or a T or C value); empty, with `error` set, when it has no value or the
// number does not fit it.
std::optional<WordWrite> WordWriteOf(const fxport::Device& device, std::string_view text, std::string& error);

}  // namespace vorel::monitor
