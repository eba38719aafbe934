#include "c_line_steps.h"

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vorel {
namespace {

std::uint32_t LineEnds(std::string_view text) {
    return static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n'));
}

bool SameLetters(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Where `name` stands in `text` as a whole file name: at the start or after
// a folder separator, and followed by `after` (or anything when it is 0).
std::size_t FindFileName(std::string_view text, std::string_view name, char after) {
    if (name.empty()) return std::string_view::npos;
    for (auto it = text.begin();; ++it) {
        it = std::search(it, text.end(), name.begin(), name.end(), SameLetters);
        if (it == text.end()) return std::string_view::npos;
        const std::size_t at = static_cast<std::size_t>(it - text.begin());
        const bool startsName = at == 0 || text[at - 1] == '/' || text[at - 1] == '\\' || text[at - 1] == ' ';
        const std::size_t end = at + name.size();
        const bool endsName = after == 0 || (end < text.size() && text[end] == after);
        if (startsName && endsName) return at;
    }
}

// The decimal number at the start of `text`, with how many digits it took.
std::uint32_t LeadingNumber(std::string_view text, std::size_t& digits) {
    std::uint64_t value = 0;
    digits = 0;
    while (digits < text.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(text[digits])))
        value = value * 10 + static_cast<unsigned>(text[digits++] - '0');
    return static_cast<std::uint32_t>(value);
}

std::uint32_t SdccLine(std::string_view line, std::string_view cFileName) {
    const std::size_t at = FindFileName(line, cFileName, ':');
    if (at == std::string_view::npos) return 0;
    const std::string_view rest = line.substr(at + cFileName.size() + 1);
    std::size_t digits = 0;
    const std::uint32_t number = LeadingNumber(rest, digits);
    return digits > 0 && digits < rest.size() && rest[digits] == ':' ? number : 0;
}

std::uint32_t KeilLine(std::string_view line, std::string_view cFileName) {
    constexpr std::string_view kInLine = " IN LINE ";
    constexpr std::string_view kOf = " OF ";
    const std::size_t at = line.find(kInLine);
    if (at == std::string_view::npos) return 0;
    const std::string_view rest = line.substr(at + kInLine.size());
    std::size_t digits = 0;
    const std::uint32_t number = LeadingNumber(rest, digits);
    if (digits == 0 || rest.substr(digits, kOf.size()) != kOf) return 0;
    const std::string_view file = rest.substr(digits + kOf.size());
    const std::size_t name = FindFileName(file, cFileName, 0);
    if (name == std::string_view::npos) return 0;
    // The name ends the path: a colon, a blank or the line's end follows.
    const std::size_t end = name + cFileName.size();
    return end == file.size() || file[end] == ':' || file[end] == ' ' || file[end] == '\r' ? number : 0;
}

}  // namespace

CLineSteps CLineSteps::FromText(std::string_view cFileText, const ProgramListing& listing) {
    std::size_t textSize = 0;
    for (const InstructionRecord& record : listing.instructions) textSize += record.cText.size();
    CLineSteps steps;
    if (textSize > cFileText.size()) return steps;
    const std::size_t headerSize = cFileText.size() - textSize;
    std::size_t at = headerSize;
    for (const InstructionRecord& record : listing.instructions) {
        if (cFileText.substr(at, record.cText.size()) != record.cText) return {};
        at += record.cText.size();
    }

    std::uint32_t line = 1 + LineEnds(cFileText.substr(0, headerSize));
    for (const InstructionRecord& record : listing.instructions) {
        const std::uint32_t ends = LineEnds(record.cText);
        const bool endsWithLine = !record.cText.empty() && record.cText.back() == '\n';
        CLineStep step;
        step.firstLine = line;
        step.lastLine = line + ends - (endsWithLine && ends > 0 ? 1 : 0);
        step.wordIndex = record.wordIndex;
        step.text = ListingText(record.cText);
        steps.m_steps.push_back(std::move(step));
        line += ends;
    }
    return steps;
}

CLineSteps CLineSteps::Load(const std::filesystem::path& programPath, const std::filesystem::path& cFilePath) {
    const ProgramBodyRead read = ReadProgramBody(programPath);
    std::string cText;
    if (!read.ok || !ReadWholeFile(cFilePath, cText).empty()) return {};
    return FromText(cText, ListProgramBody(read.body));
}

const CLineStep* CLineSteps::At(std::uint32_t line) const {
    // The last instruction that starts on or before the line; a text without
    // a line end shares its last line with the next one, which then wins.
    auto it = std::upper_bound(m_steps.begin(), m_steps.end(), line,
                               [](std::uint32_t l, const CLineStep& step) { return l < step.firstLine; });
    if (it == m_steps.begin()) return nullptr;
    --it;
    return line <= it->lastLine ? &*it : nullptr;
}

std::uint32_t CLineOfMessage(std::string_view outputLine, std::string_view cFileName) {
    if (const std::uint32_t line = SdccLine(outputLine, cFileName)) return line;
    return KeilLine(outputLine, cFileName);
}

std::string AnnotateToolOutput(std::string_view output, std::string_view cFileName, const CLineSteps& steps) {
    std::string annotated;
    annotated.reserve(output.size());
    // The step goes below the last of the lines about the same C line (a
    // message, then the source line it quotes), once.
    // A quoted source line ("  lamp.C:5: ...", which the stand-in C51.exe
    // prints after all of SDCC's messages) whose step has been written
    // already says nothing the step line did not: it is left out.
    const CLineStep* pending = nullptr;
    std::uint32_t pendingLine = 0;
    const char* pendingEnd = "\n";
    std::set<std::uint32_t> stepped;
    const std::string quotePrefix = "  " + std::string(cFileName) + ":";
    const auto flush = [&] {
        if (!pending) return;
        annotated += "    梯形图第 " + std::to_string(pending->wordIndex) + " 步：" + pending->text + pendingEnd;
        stepped.insert(pendingLine);
        pending = nullptr;
    };
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        const std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view{} : output.substr(end + 1);
        const std::uint32_t cLine = CLineOfMessage(line, cFileName);
        const CLineStep* step = steps.At(cLine);
        if (pending && cLine != pendingLine) flush();
        if (step && line.starts_with(quotePrefix) && stepped.contains(cLine)) continue;
        annotated += line;
        if (end != std::string_view::npos || step) annotated += '\n';
        if (step) {
            pending = step;
            pendingLine = cLine;
            pendingEnd = !line.empty() && line.back() == '\r' ? "\r\n" : "\n";
        }
    }
    flush();
    return annotated;
}

std::string AnnotateToolOutput(std::string_view output, const std::filesystem::path& programPath,
                               const std::filesystem::path& cFilePath) {
    const std::u8string name = cFilePath.filename().u8string();
    return AnnotateToolOutput(output, std::string(name.begin(), name.end()), CLineSteps::Load(programPath, cFilePath));
}

}  // namespace vorel
