#include "settings_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorel {

#ifdef _WIN32

namespace {

// Converts between two code pages through UTF-16.
std::string Recode(std::string_view bytes, UINT from, UINT to) {
    if (bytes.empty()) {
        return {};
    }
    const int wideLength = MultiByteToWideChar(from, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(from, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(to, 0, wide.data(), wideLength, out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace

std::string SettingBytesFromText(std::string_view text) {
    return Recode(text, CP_UTF8, CP_ACP);
}

std::string SettingTextFromBytes(std::string_view bytes) {
    return Recode(bytes, CP_ACP, CP_UTF8);
}

#else

std::string SettingBytesFromText(std::string_view text) {
    return std::string(text);
}

std::string SettingTextFromBytes(std::string_view bytes) {
    return std::string(bytes);
}

#endif

}  // namespace vorel
