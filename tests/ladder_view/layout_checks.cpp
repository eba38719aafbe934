#include "layout_checks.h"

#include <vector>

namespace vorel::ladder_view::test {
namespace {

// The points between cells: (row, edge), edge 0 on the left rail.
struct Points {
    const Rung& rung;
    std::vector<char> reached = std::vector<char>(static_cast<std::size_t>(rung.rows * (rung.columns + 2)), 0);
    char& At(int row, int edge) { return reached[static_cast<std::size_t>(row * (rung.columns + 2) + edge)]; }
};

bool Filled(const Rung& rung, int row, int column) { return rung.At(row, column).kind != CellKind::Empty; }

// Spreads along links (both ways) and through filled cells (one way only:
// rightwards from the rail, leftwards from the outputs).
void Spread(Points& points, bool rightwards) {
    const Rung& rung = points.rung;
    for (bool changed = true; changed;) {
        changed = false;
        for (int row = 0; row < rung.rows; ++row) {
            for (int edge = 0; edge <= rung.columns; ++edge) {
                auto reach = [&](int r, int e) {
                    if (points.At(r, e)) return;
                    points.At(r, e) = 1;
                    changed = true;
                };
                if (!points.At(row, edge)) continue;
                if (rung.LinkDown(row, edge)) reach(row + 1, edge);
                if (row > 0 && rung.LinkDown(row - 1, edge)) reach(row - 1, edge);
                if (rightwards && Filled(rung, row, edge)) reach(row, edge + 1);
                if (!rightwards && edge > 0 && Filled(rung, row, edge - 1)) reach(row, edge - 1);
            }
        }
    }
}

std::string Where(std::size_t rung, int row, int column) {
    return "rung " + std::to_string(rung) + " row " + std::to_string(row) + " column " + std::to_string(column);
}

}  // namespace

std::string LayoutFault(const LadderLayout& layout) {
    std::vector<int> seen(layout.instructions.size(), 0);
    for (std::size_t r = 0; r < layout.rungs.size(); ++r) {
        const Rung& rung = layout.rungs[r];
        if (rung.label >= 0) ++seen[static_cast<std::size_t>(rung.label)];
        Points fromRail{rung};
        Points fromOutputs{rung};
        for (int row = 0; row < rung.rows; ++row) {
            fromRail.At(row, 0) = 1;
            if (rung.At(row, rung.columns).kind == CellKind::Output) fromOutputs.At(row, rung.columns) = 1;
        }
        Spread(fromRail, true);
        Spread(fromOutputs, false);
        for (const Joint& joint : rung.joints) {
            ++seen[static_cast<std::size_t>(joint.instruction)];
            if (joint.row < 0 || joint.row >= rung.rows || joint.column < 0 || joint.column > rung.columns ||
                !fromRail.At(joint.row, joint.column))
                return Where(r, joint.row, joint.column) + ": a joint off the rung's wires";
        }
        for (int row = 0; row < rung.rows; ++row) {
            for (int column = 0; column <= rung.columns; ++column) {
                const Cell& cell = rung.At(row, column);
                const bool outputColumn = column == rung.columns;
                if ((cell.kind == CellKind::Output) != (outputColumn && cell.kind != CellKind::Empty))
                    return Where(r, row, column) + ": an output off the right rail, or else in its column";
                if (cell.instruction >= 0) ++seen[static_cast<std::size_t>(cell.instruction)];
                if (cell.kind == CellKind::Empty) continue;
                if (!fromRail.At(row, column)) return Where(r, row, column) + ": not fed from the left rail";
                if (!outputColumn && !fromOutputs.At(row, column + 1)) return Where(r, row, column) + ": reaches no output";
            }
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != 1)
            return "instruction " + std::to_string(i) + " (" + layout.instructions[i].text + ") drawn " +
                   std::to_string(seen[i]) + " times";
    return {};
}

}  // namespace vorel::ladder_view::test
