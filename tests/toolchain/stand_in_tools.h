#pragma once

// Stand-ins for the Keil tools: shell scripts named like the real tools that
// record their arguments and the order they ran in, write the file the next
// step reads, print to both output channels and exit with the status a test
// chooses.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace vorel::test {

class StandInTools : public ::testing::Test {
protected:
    void SetUp() override;

    // Makes `folder` (below the temporary folder) with an empty lamp.C and a
    // tools folder whose stand-ins exit with the given statuses, in the
    // order C51, BL51, OH51 (no value: that tool is missing).
    void Prepare(const QString& folder, const std::vector<std::optional<int>>& statuses);

    // A script of `body` in the tools folder.
    void WriteScript(const char* name, const std::string& body) const;

    std::string ToolsDir() const;  // ends with '/'
    std::string CFile() const;
    // The tools that ran, one name a line.
    std::string Runs() const;
    // The arguments `tool` received at its last run.
    std::vector<std::string> ArgsOf(const char* tool) const;

    static std::string ReadFile(const QString& path);

    QTemporaryDir root_;
    QString work_;
};

}  // namespace vorel::test
