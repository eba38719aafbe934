// libFuzzer target: the whole conversion through files, as `vorel convert`
// runs it. The input gives the header and the program file, and picks the
// program's name and the C file (beside the program, or given as the header,
// the program itself or a folder). The conversion either writes the whole C
// file (the header, then every instruction's text) and reports success, or
// reports a failure and leaves the inputs as they were.
//
// Input: byte 0 picks the case (bits 0-2 the program's name, bits 3-4 the C
// file, bit 5 no header, bit 6 the body given without the leading block),
// byte 1 is the header's length; the header's bytes and the program follow.
#include "fuzz_check.h"
#include "fuzz_files.h"
#include "translator/conversion.h"
#include "translator/listing.h"
#include "translator/program_file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorel::fuzz {
namespace {

namespace fs = std::filesystem;

// Names a user gives a program: C files beside it, in a folder with a dot,
// the program written as "PLC_S1.H" or as its own C file.
constexpr std::array<const char*, 8> kProgramNames{
    "lamp.pmw", "a.b.c.pmw", "rev1.2/lamp", "lamp.C", "PLC_S1.H", "梯形图.pmw", "dir/x.pmw", "lamp.PMW"};

enum class Output { Derived, Header, Program, Folder };

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The folders the names above and the folder case need, made once: making
// and removing them for every input cost a dozen system calls.
const fs::path& FolderOutput() {
    static const fs::path folder = [] {
        for (const char* name : kProgramNames) fs::create_directories((ScratchFolder() / PathOf(name)).parent_path());
        fs::create_directories(ScratchFolder() / "out");
        return ScratchFolder() / "out";
    }();
    return folder;
}

// Removes the files of one input however it ends, so the next one starts
// from the bare folders.
struct InputFiles {
    std::array<fs::path, 3> paths;
    ~InputFiles() {
        for (const fs::path& path : paths) ::unlink(path.c_str());
    }
};

}  // namespace
}  // namespace vorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorel;
    using namespace vorel::fuzz;
    if (size < 2) return 0;
    const std::uint8_t picks = data[0];
    const std::size_t headerLength = std::min<std::size_t>(data[1], size - 2);
    std::string header(reinterpret_cast<const char*>(data + 2), headerLength);
    std::string program(reinterpret_cast<const char*>(data + 2 + headerLength), size - 2 - headerLength);
    if (picks & 0x40) program.insert(0, kProgramHeaderSize, '\0');

    // Paths as the command derives them: the header beside the program, the C
    // file from the program's name.
    const std::string folderOutput = Utf8(FolderOutput());
    const std::string programPath = Utf8(ScratchFolder() / PathOf(kProgramNames[picks & 0x07]));
    const std::string headerPath = ProgramFolder(programPath) + kHeaderFileName;
    const bool programIsHeader = programPath == headerPath;
    std::string cFilePath = DeriveCFilePath(programPath);
    switch (static_cast<Output>((picks >> 3) & 0x03)) {
        case Output::Derived: break;
        case Output::Header: cFilePath = headerPath; break;
        case Output::Program: cFilePath = programPath; break;
        case Output::Folder: cFilePath = folderOutput; break;
    }
    const bool headerMissing = (picks & 0x20) != 0 && !programIsHeader;
    if (programIsHeader) header = program;
    const InputFiles files{{PathOf(programPath), PathOf(headerPath),
                            cFilePath == folderOutput ? fs::path() : PathOf(cFilePath)}};
    WriteFile(PathOf(programPath), program);
    if (!headerMissing) WriteFile(PathOf(headerPath), header);

    const ConversionResult result = ConvertProgram(PathOf(headerPath), PathOf(programPath), PathOf(cFilePath));

    std::string bytes;
    Check(ReadFile(PathOf(programPath), bytes) && bytes == program, "the program file is left as it was");
    if (!headerMissing) Check(ReadFile(PathOf(headerPath), bytes) && bytes == header, "the header is left as it was");
    if (!result.ok) {
        Check(!result.message.empty(), "a failure is reported with a message");
        const bool cFileIsInput = cFilePath == programPath || (!headerMissing && cFilePath == headerPath);
        Check(cFileIsInput || !ReadFile(PathOf(cFilePath), bytes), "a failed conversion writes no C file");
        return 0;
    }
    Check(result.message.empty(), "success carries no failure text");
    Check(!headerMissing && program.size() >= kProgramHeaderSize, "success needs both inputs");
    const std::string_view body = std::string_view(program).substr(kProgramHeaderSize);
    const ProgramListing listing =
        ListProgramBody(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    std::string expected = header;
    for (const InstructionRecord& record : listing.instructions) expected += record.cText;
    Check(ReadFile(PathOf(cFilePath), bytes) && bytes == expected, "the C file holds the header and every line");
    Check(result.endWordSeen == listing.endWordSeen && result.truncated == listing.truncated &&
              result.warning == listing.warning,
          "the outcome is the listing's");
    return 0;
}
