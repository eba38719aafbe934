#include "settings_file.h"

#ifdef _WIN32
#include "platform/text_encoding.h"
#endif

namespace vorel {

#ifdef _WIN32

// Characters the code page lacks are refused rather than stored as "?" or a
// look-alike, which would name a directory other than the one chosen.
std::optional<std::string> SettingBytesFromText(std::string_view text) {
    return RecodeExactly(text, kUtf8CodePage, SystemCodePage());
}

std::optional<std::string> SettingTextFromBytes(std::string_view bytes) {
    return RecodeExactly(bytes, SystemCodePage(), kUtf8CodePage);
}

std::string SettingEncodingName() {
    return "code page " + std::to_string(SystemCodePage());
}

#else

std::optional<std::string> SettingBytesFromText(std::string_view text) {
    return std::string(text);
}

std::optional<std::string> SettingTextFromBytes(std::string_view bytes) {
    return std::string(bytes);
}

std::string SettingEncodingName() {
    return "UTF-8";
}

#endif

}  // namespace vorel
