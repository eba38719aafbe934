#pragma once

// Helpers that write HEX records and expected images for the tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vorel::test {

using Bytes = std::vector<std::uint8_t>;

// One record ":LLAAAATT<data>CC" with a correct checksum, in upper case and
// without a line end.
std::string Record(std::uint8_t type, std::uint16_t address, const Bytes& data);
std::string DataRecord(std::uint16_t address, const Bytes& data);

// `count` bytes counting up from `first`.
Bytes Counting(std::size_t count, std::uint8_t first = 0);

// The image the loader should build: `size` bytes of erased flash with the
// given blocks placed at their addresses.
Bytes Image(std::size_t size, std::initializer_list<std::pair<std::uint16_t, Bytes>> blocks);

}  // namespace vorel::test
