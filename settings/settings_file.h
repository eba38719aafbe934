#pragma once

// The tool's small settings files. Each holds one text, byte for byte: no
// length, no terminating zero, no line end, no byte-order mark; a file of
// 0 bytes is the empty text. The text read ends at the first zero byte and
// is used unchanged (nothing trimmed or validated).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorel {

// Longest text a settings file may hold, in bytes of its on-disk encoding.
// Longer files are refused on reading and longer texts are refused on
// writing, so a text that was stored can always be read back whole.
inline constexpr std::size_t kMaxSettingBytes = 255;

// Folder of the settings files: "c:\" on Windows; elsewhere
// $XDG_CONFIG_HOME/vorel, or ~/.config/vorel when that is unset.
std::filesystem::path SettingsFolder();

// The compiler directory's file: "c:\Keil51Path.cfg" on Windows,
// SettingsFolder()/Keil51Path.cfg elsewhere.
std::filesystem::path CompilerDirSettingsPath();

// The serial port choice, kept beside the compiler directory's file.
std::filesystem::path PortSettingsPath();

struct SettingLoadResult {
    std::string text;   // UTF-8; empty when the file is missing, empty or refused
    std::string error;  // why an existing file was not used; empty otherwise
    bool tooLong = false;  // refused for its length rather than unreadable
};

// Reads one settings file. A missing file is no error: empty text, empty
// error. A file longer than kMaxSettingBytes is refused as a whole (empty
// text and an error) rather than cut to a different, wrong directory.
SettingLoadResult LoadSetting(const std::filesystem::path& file);

// Writes `text` as the whole content of `file`, creating its folder. The new
// content replaces the old one in a single rename, so a failed write leaves
// the old file as it was. Returns an empty string on success, otherwise a
// description of the failure; the caller keeps its value for the run.
std::string SaveSetting(const std::filesystem::path& file, std::string_view text);

// Conversion between the program's UTF-8 text and the bytes in the file:
// the system's 8-bit code page on Windows, unchanged UTF-8 elsewhere.
std::string SettingBytesFromText(std::string_view text);
std::string SettingTextFromBytes(std::string_view bytes);

}  // namespace vorel
