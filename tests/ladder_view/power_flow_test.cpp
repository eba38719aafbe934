// Power through a rung for given contact states: "#" a cell that conducts
// (a closed contact, a wire or an output the rung drives), "o" one that does
// not, "." an empty cell.
#include "ladder_view/power_flow.h"

#include "translator/assembler.h"
#include "translator/listing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vorel::ladder_view {
namespace {

struct FlowCase {
    const char* program;
    std::set<int> closed;  // the instructions whose contacts are closed
    std::vector<std::string> flow;
};

const FlowCase kFlows[] = {
    {"LD X0\nOR Y0\nANI X1\nOUT Y0", {}, {"ooo", "o.."}},
    {"LD X0\nOR Y0\nANI X1\nOUT Y0", {0, 2}, {"###", "o.."}},
    // Held through the lower branch: power rises along the link to /X1.
    {"LD X0\nOR Y0\nANI X1\nOUT Y0", {1, 2}, {"o##", "#.."}},
    {"LD X0\nOR Y0\nANI X1\nOUT Y0", {1}, {"ooo", "#.."}},
    {"LD X0\nINV\nOUT Y0", {}, {"o##"}},
    {"LD X0\nINV\nOUT Y0", {0}, {"#oo"}},
    {"LD X0\nMPS\nAND X1\nOUT Y0\nMRD\nAND X2\nOUT Y1\nMPP\nANI X1\nOUT Y2", {0, 5}, {"#oo", ".##", ".oo"}},
    {"LD X0\nMPS\nAND X1\nOUT Y0\nMRD\nAND X2\nOUT Y1\nMPP\nANI X1\nOUT Y2", {5, 8}, {"ooo", ".oo", ".oo"}},
    // ORB: the lower series alone closes the rung; the upper row's wire join takes it to the coil.
    {"LD X4\nAND X5\nLD X6\nAND X7\nORB\nOUT Y1", {2, 3}, {"oo#", "##."}},
    {"LD X0\nOUT Y0\nAND X1\nOUT Y1\nOUT Y2", {0}, {"###", ".oo", "..o"}},
};

TEST(PowerFlow, ThroughClosedContactsOnly) {
    for (const FlowCase& flow : kFlows) {
        const Assembly assembly = AssembleInstructionList(flow.program);
        std::vector<std::uint8_t> body;
        for (ProgramWord word : assembly.words) {
            body.push_back(static_cast<std::uint8_t>(word & 0xFF));
            body.push_back(static_cast<std::uint8_t>(word >> 8));
        }
        const LadderLayout layout = LayOut(ListProgramBody(body));
        ASSERT_TRUE(layout.drawn) << layout.failure;
        const Rung& rung = layout.rungs.front();
        const std::vector<std::uint8_t> lit =
            PowerFlow(layout, rung, [&flow](int instruction) { return flow.closed.count(instruction) != 0; });
        std::vector<std::string> rows;
        for (int row = 0; row < rung.rows; ++row) {
            std::string text;
            for (int column = 0; column <= rung.columns; ++column)
                text += rung.At(row, column).kind == CellKind::Empty ? '.' : lit[rung.Index(row, column)] ? '#' : 'o';
            rows.push_back(text);
        }
        EXPECT_EQ(rows, flow.flow) << flow.program;
    }
}

}  // namespace
}  // namespace vorel::ladder_view
