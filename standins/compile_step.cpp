#include "compile_step.h"

#include <regex>
#include <set>

#include "platform/console.h"
#include "platform/files.h"
#include "ladder/pass.h"
#include "platform/path_text.h"
#include "platform/utf8_path.h"
#include "sdcc.h"
#include "text.h"
#include "work_folder.h"

namespace standin {

namespace {

constexpr std::string_view kTool = "C51.exe";

// Prints each source line SDCC complains about: the generated text names the
// ladder instruction, SDCC's message often does not.
void ExplainLines(const std::string& output, const std::string& sourceText, const std::string& shownName) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= sourceText.size();) {
        const std::size_t end = std::min(sourceText.find('\n', start), sourceText.size());
        lines.push_back(sourceText.substr(start, end - start));
        start = end + 1;
    }
    static const std::regex kLocation(std::string(kWorkName) + R"(\.c:(\d+):)");
    std::set<std::size_t> seen;
    for (auto match = std::sregex_iterator(output.begin(), output.end(), kLocation); match != std::sregex_iterator();
         ++match) {
        const std::string digits = (*match)[1];
        const std::size_t number = digits.size() < 10 ? std::stoul(digits) : 0;
        if (number < 1 || number > lines.size() || !seen.insert(number).second) {
            continue;
        }
        const std::string text(Trimmed(lines[number - 1]));
        const std::string hint =
            text.find("ERROR") != std::string::npos ? "  <- the converter could not translate this ladder word" : "";
        vorel::PrintUtf8("  " + shownName + ":" + std::to_string(number) + ": " + text + hint + "\n");
    }
}

}  // namespace

int CompileC(const std::string& source) {
    if (source.empty()) {
        return Fail(kTool, "usage: C51.exe FILE.C");
    }
    const std::filesystem::path sourcePath = vorel::PathFromUtf8(source);
    std::error_code ignored;
    std::string text;
    if (!std::filesystem::is_regular_file(sourcePath, ignored) || !vorel::ReadWholeFile(sourcePath, text).empty()) {
        return Fail(kTool, "cannot open source file '" + source + "'");
    }
    const std::string failed = "compiling '" + source + "' failed; no object file written";
    WorkFolder work("c51-");
    if (work.path().empty()) {
        return Fail(kTool, work.error() + "; " + failed);
    }
    const std::string shown = vorel::Utf8FromPath(sourcePath.filename());
    // A Vorel runtime header asks for the ladder lines to be laid out and
    // turned into code first; any other C file is compiled as it is.
    // The runtime's groups of applied instructions (runtime/fx/) are copied
    // to include/fx/ beside this program; the pass includes the ones used.
    const std::filesystem::path include = vorel::ExecutableFolder() / "include";
    const bool haveInclude = std::filesystem::is_directory(include / "fx", ignored);
    const ladder::PassResult pass = ladder::runPass(text, shown, haveInclude ? vorel::Utf8FromPath(include) : "");
    if (!pass.errors.empty()) {
        for (const std::string& error : pass.errors) {
            vorel::PrintUtf8(error + "\n");
        }
        return Fail(kTool, failed);
    }
    const std::string workFile = std::string(kWorkName) + ".c";
    if (const std::string error = vorel::WriteWholeFile(work.path() / workFile, pass.applied ? pass.source : text);
        !error.empty()) {
        return Fail(kTool, error + "; " + failed);
    }

    std::vector<std::string> args = kModel;
    if (haveInclude) {
        args.insert(args.end(), {"-I", vorel::Utf8FromPath(include)});
    }
    args.insert(args.end(), {"-c", workFile});
    const auto run = RunSdcc(kTool, args, work.path(), workFile, shown);
    if (!run) {
        return Fail(kTool, failed);
    }
    std::string object;
    const std::filesystem::path relPath = work.path() / (std::string(kWorkName) + ".rel");
    if (run->status != 0 || !std::filesystem::is_regular_file(relPath, ignored) ||
        !vorel::ReadWholeFile(relPath, object).empty()) {
        ExplainLines(run->output, text, shown);
        return Fail(kTool, failed);
    }
    const std::filesystem::path objectPath = vorel::PathFromUtf8(vorel::PathWithoutExtension(source) + ".obj");
    if (const std::string error = vorel::ReplaceWholeFile(objectPath, object); !error.empty()) {
        return Fail(kTool, error + "; " + failed);
    }
    if (HasWarnings(run->output)) {
        ExplainLines(run->output, text, shown);
        return Fail(kTool, "compiled '" + source + "' with warnings", 1);
    }
    return 0;
}

}  // namespace standin
