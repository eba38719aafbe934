#include "platform/path_text.h"

namespace vorel {

std::string PathWithoutExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t separator = path.find_last_of(kPathSeparators);
    const bool hasExtension = dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    return std::string(hasExtension ? path.substr(0, dot) : path);
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t separator = path.find_last_of(kPathSeparators);
    return std::string(separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1));
}

}  // namespace vorel
