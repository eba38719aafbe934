#include "settings_file.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vorel {

namespace {

constexpr const char* kCompilerDirFileName = "Keil51Path.cfg";
constexpr const char* kPortFileName = "VorelPort.cfg";

std::string PathText(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

std::string FileError(const char* what, const std::filesystem::path& file, const std::string& reason) {
    return std::string(what) + " " + PathText(file) + ": " + reason;
}

}  // namespace

std::filesystem::path SettingsFolder() {
#ifdef _WIN32
    return std::filesystem::path("c:\\");
#else
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "vorel";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "vorel";
#endif
}

std::filesystem::path CompilerDirSettingsPath() {
    return SettingsFolder() / kCompilerDirFileName;
}

std::filesystem::path PortSettingsPath() {
    return SettingsFolder() / kPortFileName;
}

SettingLoadResult LoadSetting(const std::filesystem::path& file) {
    SettingLoadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = FileError("无法读取设置文件", file, "open failed");
        return result;
    }
    // Read one byte more than allowed, so an over-long file is seen without
    // ever holding more than the limit.
    std::string bytes(kMaxSettingBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        result.error = FileError("无法读取设置文件", file, "read failed");
        return result;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxSettingBytes) {
        result.error = FileError("设置文件过长，已忽略", file,
                                 "more than " + std::to_string(kMaxSettingBytes) + " bytes");
        result.tooLong = true;
        return result;
    }
    if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
        bytes.resize(nul);
    }
    result.text = SettingTextFromBytes(bytes);
    return result;
}

std::string SaveSetting(const std::filesystem::path& file, std::string_view text) {
    const std::string bytes = SettingBytesFromText(text);
    if (bytes.size() > kMaxSettingBytes) {
        return FileError("无法写入设置文件", file,
                         "the text has more than " + std::to_string(kMaxSettingBytes) + " bytes");
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return FileError("无法写入设置文件", file, ec.message());
        }
    }
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return FileError("无法写入设置文件", file, "write failed");
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return FileError("无法写入设置文件", file, ec.message());
    }
    return {};
}

}  // namespace vorel
