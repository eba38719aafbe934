#include "ladder_layout.h"

namespace vorel::ladder_view {
namespace {

std::string CellToken(const LadderLayout& layout, const Cell& cell) {
    if (cell.kind == CellKind::Empty) return ".";
    if (cell.kind == CellKind::Wire) return "-";
    return CellText(layout.instructions[static_cast<std::size_t>(cell.instruction)]);
}

char Edge(const Rung& rung, int row, int column) {
    if (rung.LinkDown(row, column) || (row > 0 && rung.LinkDown(row - 1, column))) return '+';
    const bool right = rung.At(row, column).kind != CellKind::Empty;
    const bool left = column == 0 || rung.At(row, column - 1).kind != CellKind::Empty;
    return left && right ? '-' : ' ';
}

}  // namespace

std::vector<std::string> LayoutText(const LadderLayout& layout) {
    std::vector<std::string> lines;
    for (const Rung& rung : layout.rungs) {
        if (!lines.empty()) lines.emplace_back();
        if (rung.label >= 0) lines.push_back(CellText(layout.instructions[static_cast<std::size_t>(rung.label)]) + ":");
        for (int row = 0; row < rung.rows; ++row) {
            std::string line(static_cast<std::size_t>(rung.masterControl), '|');
            for (int column = 0; column <= rung.columns; ++column) {
                line += Edge(rung, row, column);
                if (column < rung.columns || rung.At(row, column).kind != CellKind::Empty)
                    line += CellToken(layout, rung.At(row, column));
            }
            while (line.ends_with(' ')) line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace vorel::ladder_view
