#include "output_file.h"

namespace vorel {
namespace {

// Large enough that a whole program rarely needs more than a few stream writes.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

bool OutputFile::Create(const std::filesystem::path& path) {
    m_pending.clear();
    m_failed = false;
    m_stream.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    return m_stream.is_open();
}

void OutputFile::Write(std::string_view text) {
    m_pending.append(text);
    if (m_pending.size() >= kFlushSize) Flush();
}

void OutputFile::Flush() {
    if (!m_pending.empty() && !m_failed) {
        m_stream.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
        if (!m_stream) m_failed = true;
    }
    m_pending.clear();
}

bool OutputFile::Close() {
    if (!m_stream.is_open()) return true;
    Flush();
    m_stream.close();
    if (m_stream.fail()) m_failed = true;
    m_stream.clear();
    return !m_failed;
}

}  // namespace vorel
