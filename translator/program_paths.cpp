#include "conversion.h"

namespace vorel {
namespace {

// In UTF-8 the bytes of '.', '/' and '\\' never occur inside a multi-byte
// character, so a byte search finds whole characters.
#ifdef _WIN32
constexpr std::string_view kPathSeparators = "\\/";
#else
constexpr std::string_view kPathSeparators = "/";
#endif

}  // namespace

std::string DeriveCFilePath(std::string_view pmwPath) {
    const std::size_t dot = pmwPath.rfind('.');
    std::string cFilePath{dot == std::string_view::npos ? std::string_view{} : pmwPath.substr(0, dot)};
    cFilePath += ".C";
    return cFilePath;
}

std::string ProgramFolder(std::string_view pmwPath) {
    const std::size_t separator = pmwPath.find_last_of(kPathSeparators);
    return std::string{separator == std::string_view::npos ? std::string_view{} : pmwPath.substr(0, separator + 1)};
}

}  // namespace vorel
