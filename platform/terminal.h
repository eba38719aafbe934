#pragma once

// The terminal as a full-screen program uses it: keys one at a time, the
// window's size, and whether an output stream is a terminal at all.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#ifndef _WIN32
struct termios;
#endif

namespace vorel {

// While it lives, the keys typed reach the program one at a time, unechoed,
// Ctrl+C among them, the arrows as ANSI escape sequences; on Windows the
// console also takes ANSI sequences on output. Put back afterwards.
class RawKeyboard {
public:
    RawKeyboard();
    ~RawKeyboard();
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

private:
    bool m_restore = false;
#ifdef _WIN32
    unsigned long m_savedInput = 0;  // the console's modes
    unsigned long m_savedOutput = 0;
#else
    std::unique_ptr<termios> m_savedTermios;
#endif
};

// The bytes typed within `wait` (empty when none); nothing once the input has ended.
std::optional<std::string> WaitForTyped(std::chrono::milliseconds wait);

// Columns and rows of the terminal standard output shows on; nothing when it is none.
std::optional<std::pair<int, int>> TerminalSize();

// Standard error goes to a terminal (or console), not to a file or pipe.
bool StandardErrorIsTerminal();

}  // namespace vorel
