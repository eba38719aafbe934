#include "platform/console.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/text_encoding.h"
#endif

namespace vorel {

#ifdef _WIN32

namespace {

void Write(std::FILE* stream, DWORD handleId, std::string_view utf8) {
    std::fflush(stream);
    HANDLE handle = GetStdHandle(handleId);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = WideFromUtf8(utf8);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string native = CodePageFromUtf8(utf8, CP_ACP);
    std::fwrite(native.data(), 1, native.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::vector<std::string> Utf8ArgumentsOf(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(commandLine, &count);
    if (wide == nullptr) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::vector<std::string> Utf8Arguments(int, char**) { return Utf8ArgumentsOf(GetCommandLineW()); }

std::filesystem::path ExecutableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::filesystem::path(name.substr(0, length)).parent_path();
        name.resize(name.size() * 2);
    }
}

Utf8Console::Utf8Console() {
    const UINT previous = GetConsoleOutputCP();  // 0 without a console
    if (previous != 0 && previous != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) m_previousCodePage = previous;
}

Utf8Console::~Utf8Console() {
    if (m_previousCodePage != 0) SetConsoleOutputCP(m_previousCodePage);
}

void PrintUtf8(std::string_view utf8) { Write(stdout, STD_OUTPUT_HANDLE, utf8); }
void PrintUtf8Error(std::string_view utf8) { Write(stderr, STD_ERROR_HANDLE, utf8); }

#else

namespace {

void Write(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

void PrintUtf8(std::string_view utf8) { Write(stdout, utf8); }
void PrintUtf8Error(std::string_view utf8) { Write(stderr, utf8); }

#endif

}  // namespace vorel
