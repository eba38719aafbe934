#pragma once

// State shared by the translator's decoders. One conversion runs at a time,
// on one thread; the objects live for the whole run of the program.

#include "output_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace vorel {

// One 16-bit little-endian word of the program body: class in the top four
// bits, device number in the low twelve.
using ProgramWord = std::uint16_t;

// The C file being generated.
extern OutputFile g_outputFile;

// The program body while it is translated: its whole words only (a last odd
// byte belongs to no word and is dropped). Empty between conversions.
extern std::vector<std::uint8_t> g_programBody;

// Scratch text of one operand or number, appended to the line being built.
inline constexpr std::size_t kTextBufSize = 100;
extern char g_textBuf[kTextBufSize];

// Formats one text into g_textBuf with the C printf rules.
template <typename... Args>
void FormatText(const char* format, Args... args) {
    std::snprintf(g_textBuf, kTextBufSize, format, args...);
}

// Byte cursor into g_programBody shared with the operand writer. Whoever
// calls the operand writer sets it first; it is never reset between
// instructions or conversions.
extern std::uint32_t g_wordOffset;

// Number of whole words in g_programBody.
inline std::uint32_t BodyWordCount() { return static_cast<std::uint32_t>(g_programBody.size() / 2); }

// The word at `index`; the caller has checked index < BodyWordCount().
inline ProgramWord BodyWord(std::uint32_t index) {
    return static_cast<ProgramWord>(g_programBody[2 * std::size_t{index}] | g_programBody[2 * std::size_t{index} + 1] << 8);
}

}  // namespace vorel
