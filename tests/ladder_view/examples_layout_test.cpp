// Every example program is drawn, each instruction once and each cell on a
// path from the left rail to an output.
#include "layout_checks.h"

#include "translator/listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace vorel::ladder_view {
namespace {

std::vector<std::filesystem::path> ExamplePrograms() {
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(VOREL_EXAMPLES))
        if (entry.path().extension() == ".pmw") programs.push_back(entry.path());
    return programs;
}

TEST(Examples, EveryProgramDrawn) {
    const std::vector<std::filesystem::path> programs = ExamplePrograms();
    ASSERT_FALSE(programs.empty());
    for (const std::filesystem::path& program : programs) {
        const ProgramBodyRead read = ReadProgramBody(program);
        ASSERT_TRUE(read.ok) << program;
        const LadderLayout layout = LayOut(ListProgramBody(read.body));
        EXPECT_TRUE(layout.drawn) << program.filename() << ": " << layout.failure;
        EXPECT_EQ(test::LayoutFault(layout), "") << program.filename();
    }
}

}  // namespace
}  // namespace vorel::ladder_view
