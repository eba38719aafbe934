#include "program_file.h"

#include <limits>
#include <new>
#include <system_error>

namespace vorel {

bool InputFile::Open(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A folder cannot be read whole; a named pipe has no length, and opening
    // one would wait for a writer that may never come.
    if (std::filesystem::is_directory(status) || std::filesystem::is_fifo(status)) return false;
    m_stream.open(path, std::ios::binary | std::ios::in);
    return m_stream.is_open();
}

bool InputFile::Length(std::uint64_t& length) {
    m_stream.clear();
    if (!m_stream.seekg(0, std::ios::end)) return false;
    const std::streamoff end = m_stream.tellg();
    if (end < 0) return false;
    length = static_cast<std::uint64_t>(end);
    return true;
}

bool InputFile::ReadFrom(std::uint64_t offset, std::vector<std::uint8_t>& bytes) {
    std::uint64_t length = 0;
    if (!Length(length) || length < offset) return false;
    // The word loop counts in 32 bits.
    if (length - offset > std::numeric_limits<std::uint32_t>::max()) return false;
    try {
        bytes.resize(static_cast<std::size_t>(length - offset));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!m_stream.seekg(static_cast<std::streamoff>(offset), std::ios::beg)) return false;
    try {
        m_stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    } catch (const std::ios_base::failure&) {
        return false;  // the stream library throws on a failing read() of the system
    }
    return m_stream.gcount() == static_cast<std::streamsize>(bytes.size());
}

}  // namespace vorel
