#include "platform/files.h"

#include "platform/utf8_path.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorel {

namespace {

std::string Reason() { return std::generic_category().message(errno); }

// Renames `from` over `to`, replacing it in one step; on Windows also
// through the disk's cache, so a crash leaves the old or the new file.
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

// Reads `in` to its end into `bytes`, holding at most `maxBytes`; `expected`
// is the size to make room for at once.
FileReadStatus ReadToEnd(std::istream& in, std::size_t maxBytes, std::size_t expected, std::string& bytes) {
    std::array<char, 64 * 1024> chunk;
    try {
        bytes.reserve(expected);
        while (in) {
            in.read(chunk.data(), chunk.size());
            const auto count = static_cast<std::size_t>(in.gcount());
            if (count > maxBytes - bytes.size()) return FileReadStatus::TooLarge;
            bytes.append(chunk.data(), count);
        }
    } catch (const std::bad_alloc&) {
        return FileReadStatus::NoMemory;
    }
    return in.bad() ? FileReadStatus::CannotRead : FileReadStatus::Ok;
}

}  // namespace

FileRead ReadFileWhole(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead read;
    // A folder or a device would open on some systems, and a pipe would
    // block the reader until someone writes to it.
    std::error_code kindError;
    if (!std::filesystem::is_regular_file(path, kindError)) {
        read.status = FileReadStatus::CannotOpen;
        read.reason = kindError ? kindError.message() : "not a file";
        return read;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.status = FileReadStatus::CannotOpen;
        read.reason = Reason();
        return read;
    }
    // The size the system gives is only a first guess: the file may change
    // while it is read, and some files (a pipe, a folder) have none.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > maxBytes) {
        read.status = FileReadStatus::TooLarge;
        return read;
    }
    errno = 0;
    read.status = ReadToEnd(in, maxBytes, sizeError ? 0 : static_cast<std::size_t>(size), read.bytes);
    if (read.status != FileReadStatus::Ok) {
        if (read.status == FileReadStatus::CannotRead) read.reason = Reason();
        std::string().swap(read.bytes);
    }
    return read;
}

std::string ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    FileRead read = ReadFileWhole(path);
    if (read.status != FileReadStatus::Ok) return read.reason.empty() ? "cannot read" : read.reason;
    bytes = std::move(read.bytes);
    return {};
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? std::string() : "cannot write '" + Utf8FromPath(path) + "': " + Reason();
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".new";
    return temporary;
}

std::string ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryNameFor(target);
    std::string error = WriteWholeFile(temporary, bytes);
    if (error.empty()) {
        if (const std::error_code renamed = RenameOver(temporary, target)) {
            error = "cannot replace '" + Utf8FromPath(target) + "': " + renamed.message();
        }
    }
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return error;
}

}  // namespace vorel
