#include "hex_step.h"

#include <cstdio>

#include "intel_hex.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/utf8_path.h"
#include "sdcc.h"

namespace standin {

namespace {

constexpr std::string_view kTool = "OH51.exe";
constexpr std::uint32_t kTopAddress = 0xFFFF;

}  // namespace

int ConvertToHex(const std::string& base) {
    if (base.empty()) {
        return Fail(kTool, "usage: OH51.exe BASE");
    }
    std::string text;
    if (const std::string error = vorel::ReadWholeFile(vorel::PathFromUtf8(base), text); !error.empty()) {
        return Fail(kTool, "cannot read absolute file '" + base + "': " + error);
    }
    const HexReadResult read = ReadIntelHex(text);
    if (!read.error.empty()) {
        return Fail(kTool, "'" + base + "' is not a valid absolute file: " + read.error);
    }
    if (read.memory.empty()) {
        return Fail(kTool, "'" + base + "' holds no code");
    }
    const std::uint32_t top = read.memory.rbegin()->first;
    if (top > kTopAddress) {
        return Fail(kTool, "'" + base + "' has code above 64 KB");
    }
    const std::string target = base + ".HEX";
    const std::string image = HexRecords(read.memory);
    if (const std::string error = vorel::ReplaceWholeFile(vorel::PathFromUtf8(target), image); !error.empty()) {
        return Fail(kTool, error + "; no HEX file written");
    }
    char range[32];
    std::snprintf(range, sizeof range, "0x0000-0x%04X", static_cast<unsigned>(top));
    vorel::PrintUtf8(std::string(kTool) + ": wrote '" + target + "' (" + std::to_string(read.memory.size()) +
          " bytes of code, " + range + ")\n");
    return 0;
}

}  // namespace standin
