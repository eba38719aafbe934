#include "platform/terminal.h"

#include "platform/text_encoding.h"

#include <windows.h>

#include <algorithm>

namespace vorel {
namespace {

HANDLE Input() { return GetStdHandle(STD_INPUT_HANDLE); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Drops the console's events that carry no character (focus, mouse, key
// releases); true when a typed character waits.
bool CharacterWaits(HANDLE console) {
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!PeekConsoleInputW(console, &record, 1, &count) || count == 0) return false;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return true;
        ReadConsoleInputW(console, &record, 1, &count);
    }
}

}  // namespace

RawKeyboard::RawKeyboard() {
    const HANDLE input = Input();
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    if (!GetConsoleMode(input, &inputMode) || !GetConsoleMode(output, &outputMode)) return;
    m_savedInput = inputMode;
    m_savedOutput = outputMode;
    m_restore = true;
    SetConsoleMode(input, ENABLE_VIRTUAL_TERMINAL_INPUT);
    SetConsoleMode(output, outputMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

RawKeyboard::~RawKeyboard() {
    if (!m_restore) return;
    SetConsoleMode(Input(), m_savedInput);
    SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), m_savedOutput);
}

std::optional<std::string> WaitForTyped(std::chrono::milliseconds wait) {
    const HANDLE input = Input();
    const auto ms = static_cast<DWORD>(std::max<long long>(0, wait.count()));
    if (IsConsole(input)) {
        const auto deadline = GetTickCount64() + ms;
        while (!CharacterWaits(input)) {
            const auto now = GetTickCount64();
            if (now >= deadline || WaitForSingleObject(input, static_cast<DWORD>(deadline - now)) != WAIT_OBJECT_0)
                return std::string();
        }
        wchar_t typed[64];
        DWORD count = 0;
        if (!ReadConsoleW(input, typed, 64, &count, nullptr)) return std::nullopt;
        return Utf8FromWide(std::wstring_view(typed, count));
    }
    // A pipe or a file: what waits in it, or its end.
    DWORD waiting = 0;
    if (GetFileType(input) == FILE_TYPE_PIPE) {
        if (!PeekNamedPipe(input, nullptr, 0, nullptr, &waiting, nullptr)) return std::nullopt;
        if (waiting == 0) {
            Sleep(ms);
            return std::string();
        }
    }
    char bytes[64];
    DWORD count = 0;
    if (!ReadFile(input, bytes, sizeof bytes, &count, nullptr) || count == 0) return std::nullopt;
    return std::string(bytes, count);
}

std::optional<std::pair<int, int>> TerminalSize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
    return std::pair<int, int>{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool StandardErrorIsTerminal() { return IsConsole(GetStdHandle(STD_ERROR_HANDLE)); }

}  // namespace vorel
