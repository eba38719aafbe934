#include "conversion.h"

#include "program_file.h"
#include "translator_messages.h"
#include "translator_state.h"
#include "word_loop.h"

#include <string_view>
#include <system_error>

namespace vorel {
namespace {

ConversionResult Failure(const char* message) {
    ConversionResult result;
    result.message = message;
    return result;
}

// On a platform without exclusive opens, writing the C file over the header or
// the program would destroy the input while it is being used; such a C file
// cannot be created.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// Frees the shared blocks and closes the C file however the conversion ends.
struct SharedStateRelease {
    ~SharedStateRelease() {
        g_outputFile.Close();
        std::vector<std::uint8_t>().swap(g_programBody);
    }
};

}  // namespace

ConversionResult ConvertProgram(const std::filesystem::path& headerPath, const std::filesystem::path& programPath,
                                const std::filesystem::path& cFilePath) {
    SharedStateRelease release;

    InputFile header;
    if (!header.Open(headerPath)) return Failure(kHeaderNotFoundMessage);
    InputFile program;
    if (!program.Open(programPath)) return Failure(kProgramOpenFailedMessage);

    std::uint64_t programLength = 0;
    if (!program.Length(programLength)) return Failure(kProgramReadFailedMessage);
    if (programLength < kProgramHeaderSize) return Failure(kProgramTooShortMessage);

    // Both inputs are read whole before the C file is touched.
    std::vector<std::uint8_t> headerBytes;
    if (!header.ReadFrom(0, headerBytes)) return Failure(kHeaderReadFailedMessage);
    header.Close();
    if (!program.ReadFrom(kProgramHeaderSize, g_programBody)) return Failure(kProgramReadFailedMessage);
    program.Close();
    g_programBody.resize(g_programBody.size() / 2 * 2);  // a last odd byte belongs to no word

    if (IsSameFile(cFilePath, headerPath) || IsSameFile(cFilePath, programPath)) {
        return Failure(kCFileCreateFailedMessage);
    }
    if (!g_outputFile.Create(cFilePath)) return Failure(kCFileCreateFailedMessage);

    g_outputFile.Write(std::string_view(reinterpret_cast<const char*>(headerBytes.data()), headerBytes.size()));
    const WordLoopOutcome outcome = TranslateBody([](const InstructionText& instruction) {
        g_outputFile.Write(instruction.text);
    });
    if (!g_outputFile.Close()) return Failure(kCFileWriteFailedMessage);

    ConversionResult result;
    result.ok = true;
    result.endWordSeen = outcome.endWordSeen;
    result.truncated = outcome.truncated;
    if (outcome.truncated) result.warning = TruncationWarning(outcome);
    return result;
}

}  // namespace vorel
