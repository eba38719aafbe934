#pragma once

#include "fuzz_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorel::fuzz {

// A folder of this process's own for the files of each input, removed when
// the run ends. It is made in memory where the system offers that: on disk
// every truncation and rename of a file waits for the disk, which slows a
// run a hundredfold.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vorel-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The harness's own file access goes straight to the system: a file stream
// allocates and fills a buffer of 8 KB on every open, which under the
// sanitizers costs more than the system calls themselves.

// Writes `bytes` as the whole content of `file`; its folder exists.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0, "the input can be written to a file");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        Check(n > 0, "the input can be written to a file");
        done += static_cast<std::size_t>(n);
    }
    Check(::close(fd) == 0, "the input can be written to a file");
}

// The bytes of `file`; false when it is no regular file.
inline bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    bytes.clear();
    if (regular) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            Check(n >= 0, "a file of the run can be read");
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return regular;
}

}  // namespace vorel::fuzz
