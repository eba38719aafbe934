#include "files.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "paths/utf8_path.h"

namespace standin {

namespace {

std::string Reason() { return std::generic_category().message(errno); }

// Renames `from` over `to`, replacing it in one step.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
    return {};
#else
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
#endif
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Reason();
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? Reason() : std::string();
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? std::string() : "cannot write '" + vorel::Utf8FromPath(path) + "': " + Reason();
}

std::string ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::string error = WriteWholeFile(temporary, bytes);
    if (error.empty()) {
        if (const std::error_code renamed = RenameOver(temporary, target)) {
            error = "cannot replace '" + vorel::Utf8FromPath(target) + "': " + renamed.message();
        }
    }
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace standin
