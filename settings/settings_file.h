#pragma once

// The tool's small settings files. Each holds one text, byte for byte: no
// length, no terminating zero, no line end, no byte-order mark; a file of
// 0 bytes is the empty text. The text read ends at the first zero byte and
// is used unchanged (nothing trimmed or validated).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorel {

// Longest text a settings file may hold, in bytes of its on-disk encoding.
// Longer files are refused on reading and longer texts are refused on
// writing, so a text that was stored can always be read back whole.
inline constexpr std::size_t kMaxSettingBytes = 255;

// Folder of the settings files of this user: %APPDATA%\Vorel on Windows;
// elsewhere $XDG_CONFIG_HOME/vorel, or ~/.config/vorel when that is unset.
std::filesystem::path SettingsFolder();

// The compiler directory's file as it is read. Windows installations keep it
// in "c:\Keil51Path.cfg", which a standard user cannot create on current
// Windows; so once SettingsFolder() holds its own copy (see
// SaveCompilerDirSetting), that copy is read instead. Elsewhere
// SettingsFolder()/Keil51Path.cfg.
std::filesystem::path CompilerDirSettingsPath();

// Stores the compiler directory where CompilerDirSettingsPath() will find
// it. On Windows that is "c:\Keil51Path.cfg" until it cannot be written;
// then the copy in SettingsFolder(), which from then on is read and written
// instead. Returns an empty string on success, otherwise the failure.
std::string SaveCompilerDirSetting(std::string_view text);

// The serial port choice, SettingsFolder()/VorelPort.cfg.
std::filesystem::path PortSettingsPath();

// The download method chosen beside the port, SettingsFolder()/DownloadMethod.cfg.
std::filesystem::path DownloadMethodSettingsPath();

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

// The file a setting with two homes is read from: `userFile` once it exists,
// else `sharedFile`.
std::filesystem::path SettingReadPath(const std::filesystem::path& userFile, const std::filesystem::path& sharedFile);

// Saves to SettingReadPath(userFile, sharedFile); when that is `sharedFile`
// and it cannot be written, to `userFile` instead. Returns an empty string on
// success, otherwise every failure.
std::string SaveSettingWithFallback(const std::filesystem::path& userFile, const std::filesystem::path& sharedFile,
                                    std::string_view text);

// Conversion between the program's UTF-8 text and the bytes in the file:
// the system's 8-bit code page on Windows, unchanged UTF-8 elsewhere. Nothing
// when the text cannot be carried over whole: a character the code page
// lacks, or bytes that are no text in the code page they are read in.
std::optional<std::string> SettingBytesFromText(std::string_view text);
std::optional<std::string> SettingTextFromBytes(std::string_view bytes);

// Names the encoding of the settings files for messages, e.g. "code page 936".
std::string SettingEncodingName();

}  // namespace vorel
