// Stands in for a tool in the tests of command lines: appends the arguments
// it received, as its C runtime split them, to the file named by
// VOREL_RECORD_FILE: one line per run, UTF-8, a TAB between two arguments
// (Windows file names hold no TAB).
#include "platform/text_encoding.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? "\t" : "") + vorel::Utf8FromWide(argv[i]);
    line += '\n';
    const wchar_t* file = _wgetenv(L"VOREL_RECORD_FILE");
    FILE* out = file != nullptr ? _wfopen(file, L"ab") : nullptr;
    if (out == nullptr) return 3;
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    return std::fclose(out) == 0 && written ? 0 : 3;
}
