#pragma once

// Paths are UTF-8 text inside the program. A std::filesystem::path made from
// a plain std::string takes the bytes in the system's narrow encoding, which
// on Windows is not UTF-8: a folder such as "C:\用户\" would name another
// file or none. These two are the only crossings between the two forms.

#include <filesystem>
#include <string>
#include <string_view>

namespace vorel {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vorel
