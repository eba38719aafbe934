#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vorel {

// The leading block of a program file, skipped and never interpreted.
inline constexpr std::uint64_t kProgramHeaderSize = 348;

// A file opened for reading and read in one piece.
class InputFile {
public:
    // False if the file cannot be opened (a folder or a named pipe cannot).
    bool Open(const std::filesystem::path& path);
    // Length in bytes; false if it cannot be told.
    bool Length(std::uint64_t& length);
    // Reads everything from `offset` to the end into `bytes`.
    bool ReadFrom(std::uint64_t offset, std::vector<std::uint8_t>& bytes);
    void Close() { m_stream.close(); }

private:
    std::ifstream m_stream;
};

}  // namespace vorel
