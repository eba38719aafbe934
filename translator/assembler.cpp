#include "assembler.h"

#include "program_file.h"
#include "word_loop.h"

#include <algorithm>

namespace vorel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // Windows editors start files with it

bool IsControlByte(std::uint8_t byte) { return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F; }

// Bytes that follow a UTF-8 lead byte; -1 for a byte no character starts with.
int ContinuationCount(std::uint8_t byte) {
    if (byte < 0x80) return 0;
    if (byte >= 0xC2 && byte <= 0xDF) return 1;
    if (byte >= 0xE0 && byte <= 0xEF) return 2;
    if (byte >= 0xF0 && byte <= 0xF4) return 3;
    return -1;
}

}  // namespace

Assembly AssembleInstructionList(std::string_view text) {
    Assembly assembly;
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    std::uint32_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        SplitLine split = SplitInstructionLine(line);
        std::vector<ProgramWord> words;
        if (!split.failure && !split.fields.empty()) split.failure = EncodeInstruction(split.fields, words);
        if (split.failure) {
            assembly.errors.push_back({lineNumber, split.failure->column, split.failure->message});
            continue;
        }
        if (words.size() == 1 && words[0] == kEndWord) assembly.endSeen = true;
        assembly.words.insert(assembly.words.end(), words.begin(), words.end());
    }
    return assembly;
}

std::vector<std::uint8_t> ProgramFileBytes(std::span<const ProgramWord> words) {
    std::vector<std::uint8_t> bytes(kProgramHeaderSize, 0);
    for (const ProgramWord word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return bytes;
}

bool LooksLikeInstructionList(std::span<const std::uint8_t> start) {
    // Text: UTF-8 without control bytes but blanks and line ends. A sample may
    // end inside a character.
    if (start.empty()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (IsControlByte(start[i])) return false;
        const int more = ContinuationCount(start[i]);
        if (more < 0) return false;
        for (int k = 1; k <= more && i + 1 < start.size(); ++k) {
            if ((start[++i] & 0xC0) != 0x80) return false;
        }
    }
    return true;
}

}  // namespace vorel
