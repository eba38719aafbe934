#include "platform/text_encoding.h"

#ifdef _WIN32

#include <windows.h>

namespace vorel {

namespace {

// The one crossing into UTF-16: `strict` refuses bytes that are no text in
// `codePage`.
std::optional<std::wstring> ToWide(std::string_view text, UINT codePage, bool strict) {
    if (text.empty()) return std::wstring();
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int count = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, flags, text.data(), count, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), count, wide.data(), size);
    return wide;
}

// The one crossing out of UTF-16: `strict` refuses characters that
// `codePage` lacks instead of writing its default character or a best fit.
std::optional<std::string> FromWide(std::wstring_view wide, UINT codePage, bool strict) {
    if (wide.empty()) return std::string();
    // UTF-8 holds every character, and takes neither the flag nor the check.
    const bool lossPossible = strict && codePage != CP_UTF8;
    const DWORD flags = lossPossible ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL usedDefault = FALSE;
    BOOL* const lossCheck = lossPossible ? &usedDefault : nullptr;
    const int count = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), count, nullptr, 0, nullptr, lossCheck);
    if (size <= 0 || usedDefault) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), count, text.data(), size, nullptr, lossCheck);
    if (usedDefault) return std::nullopt;
    return text;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return ToWide(utf8, CP_UTF8, false).value_or(std::wstring()); }

std::string Utf8FromWide(std::wstring_view wide) { return FromWide(wide, CP_UTF8, false).value_or(std::string()); }

unsigned SystemCodePage() { return GetACP(); }

std::optional<std::string> RecodeExactly(std::string_view bytes, unsigned from, unsigned to) {
    const std::optional<std::wstring> wide = ToWide(bytes, from, true);
    return wide ? FromWide(*wide, to, true) : std::nullopt;
}

std::string Utf8FromCodePage(std::string_view bytes, unsigned codePage) {
    return Utf8FromWide(ToWide(bytes, codePage, false).value_or(std::wstring()));
}

std::string CodePageFromUtf8(std::string_view utf8, unsigned codePage) {
    return FromWide(WideFromUtf8(utf8), codePage, false).value_or(std::string());
}

}  // namespace vorel

#endif
