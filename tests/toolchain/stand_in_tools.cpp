#include "stand_in_tools.h"

#include "tool_chain.h"

#include <QDir>
#include <QFile>

namespace vorel::test {

namespace {

// What each stand-in does besides recording: the file its successor reads.
const char* const kToolWork[] = {
    R"(: > "${1%.*}.obj")",                                           // C51: base.obj
    R"(: > "$3")",                                                    // BL51: base
    R"(printf ':0400000001020304F2\r\n:00000001FF\r\n' > "$1.HEX")",  // OH51: base.HEX
};

const char* const kRecording =
    "printf '%s\\n' \"$(basename \"$0\")\" >> \"$(dirname \"$0\")/runs.log\"\n"
    "printf '%s\\0' \"$@\" > \"$0.args\"\n"
    "echo \"$(basename \"$0\") output\"; echo \"$(basename \"$0\") diagnostics\" >&2\n";

}  // namespace

void StandInTools::SetUp() {
    ASSERT_TRUE(root_.isValid());
}

void StandInTools::Prepare(const QString& folder, const std::vector<std::optional<int>>& statuses) {
    work_ = root_.filePath(folder);
    ASSERT_TRUE(QDir().mkpath(work_ + "/tools"));
    for (std::size_t i = 0; i < kToolSteps.size() && i < statuses.size(); ++i) {
        if (statuses[i]) {
            WriteScript(kToolSteps[i].fileName,
                        std::string(kRecording) + kToolWork[i] + "\nexit " + std::to_string(*statuses[i]) + "\n");
        }
    }
    QFile cFile(work_ + "/lamp.C");
    ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
}

void StandInTools::WriteScript(const char* name, const std::string& body) const {
    QFile script(work_ + "/tools/" + name);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\n" + body).c_str());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::string StandInTools::ToolsDir() const {
    return (work_ + "/tools/").toStdString();
}

std::string StandInTools::CFile() const {
    return (work_ + "/lamp.C").toStdString();
}

std::string StandInTools::Runs() const {
    return ReadFile(work_ + "/tools/runs.log");
}

std::vector<std::string> StandInTools::ArgsOf(const char* tool) const {
    const std::string raw = ReadFile(work_ + "/tools/" + tool + ".args");
    std::vector<std::string> args;
    for (std::size_t start = 0, end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1) {
        args.push_back(raw.substr(start, end - start));
    }
    return args;
}

std::string StandInTools::ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace vorel::test
