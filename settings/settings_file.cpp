#include "settings_file.h"

#include "platform/files.h"
#include "platform/utf8_path.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vorel {

namespace {

constexpr const char* kCompilerDirFileName = "Keil51Path.cfg";
constexpr const char* kPortFileName = "VorelPort.cfg";
constexpr const char* kDownloadMethodFileName = "DownloadMethod.cfg";
constexpr const char* kReadFailed = "无法读取设置文件";
constexpr const char* kWriteFailed = "无法写入设置文件";

std::string FileError(const char* what, const std::filesystem::path& file, const std::string& reason) {
    return std::string(what) + " " + Utf8FromPath(file) + ": " + reason;
}

#ifdef _WIN32
// Where installations have always kept the compiler directory.
constexpr const char* kDriveRootCompilerDirFile = "c:\\Keil51Path.cfg";

// An environment variable as the system holds it (UTF-16), so a user name
// outside the code page survives; empty when unset.
std::filesystem::path EnvironmentPath(const wchar_t* name) {
    std::wstring value(MAX_PATH, L'\0');
    DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length > value.size()) {
        value.resize(length);
        length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    }
    value.resize(length < value.size() ? length : 0);
    return std::filesystem::path(value);
}
#endif

// Replaces the file in one step, creating its folder, so a failed write
// leaves the old content as it was.
std::string WriteSettingBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return FileError(kWriteFailed, file, ec.message());
        }
    }
    const std::string error = ReplaceWholeFile(file, bytes);
    return error.empty() ? error : FileError(kWriteFailed, file, error);
}

// The bytes `text` is stored as, or the reason it cannot be stored whole.
std::optional<std::string> StoredBytes(const std::filesystem::path& file, std::string_view text, std::string& error) {
    std::optional<std::string> bytes = SettingBytesFromText(text);
    if (!bytes) {
        error = FileError(kWriteFailed, file, "the text has characters that " + SettingEncodingName() + " cannot hold");
    } else if (bytes->size() > kMaxSettingBytes) {
        error = FileError(kWriteFailed, file, "the text has more than " + std::to_string(kMaxSettingBytes) + " bytes");
        bytes.reset();
    }
    return bytes;
}

}  // namespace

std::filesystem::path SettingsFolder() {
#ifdef _WIN32
    const std::filesystem::path appData = EnvironmentPath(L"APPDATA");
    return (appData.empty() ? std::filesystem::path(".") : appData) / "Vorel";
#else
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "vorel";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "vorel";
#endif
}

std::filesystem::path CompilerDirSettingsPath() {
#ifdef _WIN32
    return SettingReadPath(SettingsFolder() / kCompilerDirFileName, kDriveRootCompilerDirFile);
#else
    return SettingsFolder() / kCompilerDirFileName;
#endif
}

std::string SaveCompilerDirSetting(std::string_view text) {
#ifdef _WIN32
    return SaveSettingWithFallback(SettingsFolder() / kCompilerDirFileName, kDriveRootCompilerDirFile, text);
#else
    return SaveSetting(CompilerDirSettingsPath(), text);
#endif
}

std::filesystem::path PortSettingsPath() {
    return SettingsFolder() / kPortFileName;
}

std::filesystem::path DownloadMethodSettingsPath() {
    return SettingsFolder() / kDownloadMethodFileName;
}

SettingLoadResult LoadSetting(const std::filesystem::path& file) {
    SettingLoadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return result;
    }
    // An over-long file is refused without ever holding more than the limit.
    FileRead read = ReadFileWhole(file, kMaxSettingBytes);
    if (read.status == FileReadStatus::TooLarge) {
        result.error = FileError("设置文件过长，已忽略", file,
                                 "more than " + std::to_string(kMaxSettingBytes) + " bytes");
        result.tooLong = true;
        return result;
    }
    if (read.status != FileReadStatus::Ok) {
        result.error = FileError(kReadFailed, file, read.reason.empty() ? "read failed" : read.reason);
        return result;
    }
    std::string& bytes = read.bytes;
    if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
        bytes.resize(nul);
    }
    std::optional<std::string> text = SettingTextFromBytes(bytes);
    if (!text) {
        result.error = FileError(kReadFailed, file, "the content is no text in " + SettingEncodingName());
        return result;
    }
    result.text = std::move(*text);
    return result;
}

std::string SaveSetting(const std::filesystem::path& file, std::string_view text) {
    std::string error;
    const std::optional<std::string> bytes = StoredBytes(file, text, error);
    return bytes ? WriteSettingBytes(file, *bytes) : error;
}

std::filesystem::path SettingReadPath(const std::filesystem::path& userFile, const std::filesystem::path& sharedFile) {
    std::error_code ec;
    return std::filesystem::exists(userFile, ec) ? userFile : sharedFile;
}

std::string SaveSettingWithFallback(const std::filesystem::path& userFile, const std::filesystem::path& sharedFile,
                                    std::string_view text) {
    const std::filesystem::path target = SettingReadPath(userFile, sharedFile);
    std::string error;
    const std::optional<std::string> bytes = StoredBytes(target, text, error);
    if (!bytes) {
        return error;  // no other file could hold it either
    }
    error = WriteSettingBytes(target, *bytes);
    if (error.empty() || target == userFile) {
        return error;
    }
    const std::string fallbackError = WriteSettingBytes(userFile, *bytes);
    return fallbackError.empty() ? std::string() : error + "\n" + fallbackError;
}

}  // namespace vorel
