#pragma once

// Whole files: read at once, written at once, and replaced in one step.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace vorel {

enum class FileReadStatus {
    Ok,
    CannotOpen,  // missing, no regular file (a folder, a pipe, a device), or not readable
    CannotRead,  // opened, but reading failed
    TooLarge,    // longer than the caller's limit; nothing beyond it was read
    NoMemory,
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Ok;
    std::string bytes;   // the whole file when status is Ok
    std::string reason;  // the system's words for a failure
};

// Reads the whole file at `path`, as raw bytes, holding at most `maxBytes`.
FileRead ReadFileWhole(const std::filesystem::path& path,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Reads the whole file into `bytes`; returns an empty string or why it failed.
std::string ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes `bytes` to `path` (created or truncated); returns an empty string or
// why it failed.
std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` beside `target` (under the name TemporaryNameFor(target))
// and renames the result over it in one step, so `target` is either its old
// self or the whole new file, never half-written. Returns an empty string or
// why it failed; `target` is then unchanged and nothing is left beside it.
std::string ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes);

// Where ReplaceWholeFile writes before the rename.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target);

}  // namespace vorel
