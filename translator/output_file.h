#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vorel {

// The generated C file. Text is gathered in memory and handed to the stream in
// large pieces; the bytes on disk are exactly the pieces in the order written.
class OutputFile {
public:
    // Creates the file, or empties an existing one. False when that fails.
    bool Create(const std::filesystem::path& path);
    void Write(std::string_view text);
    // Writes what is pending and closes the file. False if any write failed.
    // Does nothing (and returns true) when the file is not open.
    bool Close();

private:
    void Flush();

    std::ofstream m_stream;
    std::string m_pending;
    bool m_failed = false;
};

}  // namespace vorel
