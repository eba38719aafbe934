#pragma once

// Paths as UTF-8 text. In UTF-8 the bytes of '.', '/' and '\\' never occur
// inside a multi-byte character, so byte searches find whole characters.

#include <string>
#include <string_view>

namespace vorel {

// The characters that end a folder name in a path.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

// `path` without its extension: up to, not including, the last '.' of its
// file name. A path whose file name holds no '.' is given whole, so a '.' in
// a folder's name never cuts the path inside that folder.
std::string PathWithoutExtension(std::string_view path);

// The folder part of `path`, with its last separator; empty when `path`
// names no folder.
std::string FolderOfPath(std::string_view path);

}  // namespace vorel
