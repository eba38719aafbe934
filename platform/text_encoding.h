#pragma once

// Text between UTF-8, the program's own form, and the forms of the Windows
// API: UTF-16 and the 8-bit code pages. Elsewhere text is UTF-8 throughout
// and nothing here is needed.

#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace vorel {

inline constexpr unsigned kUtf8CodePage = 65001;  // CP_UTF8

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's 8-bit code page (GetACP), the one other programs print in and
// files such as the settings are kept in.
unsigned SystemCodePage();

// `bytes` in code page `from` as text in code page `to` (kUtf8CodePage for
// UTF-8). Nothing when the text cannot be carried over whole: bytes that are
// no text in `from`, or a character that `to` lacks (never replaced by "?"
// or a look-alike, which would name another file).
std::optional<std::string> RecodeExactly(std::string_view bytes, unsigned from, unsigned to);

// The same for text that is only shown: what cannot be carried over becomes
// the code page's default character.
std::string Utf8FromCodePage(std::string_view bytes, unsigned codePage);
std::string CodePageFromUtf8(std::string_view utf8, unsigned codePage);

}  // namespace vorel

#endif
