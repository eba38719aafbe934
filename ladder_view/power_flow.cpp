#include "power_flow.h"

namespace vorel::ladder_view {

std::vector<std::uint8_t> PowerFlow(const LadderLayout& layout, const Rung& rung, const ContactClosed& closed) {
    std::vector<std::uint8_t> lit(rung.cells.size(), 0);
    std::vector<std::uint8_t> fed(static_cast<std::size_t>(rung.rows), 1);  // the points left of the column: the rail
    // Column by column: power only ever goes right through a cell, so each
    // column's left points are settled, along their links, before it is crossed.
    for (int column = 0; column <= rung.columns; ++column) {
        for (int row = 0; row < rung.rows;) {
            int last = row;
            bool any = fed[static_cast<std::size_t>(row)] != 0;
            while (last + 1 < rung.rows && rung.LinkDown(last, column)) {
                ++last;
                if (fed[static_cast<std::size_t>(last)]) any = true;
            }
            for (int r = row; r <= last; ++r) fed[static_cast<std::size_t>(r)] = any ? 1 : 0;
            row = last + 1;
        }
        for (int row = 0; row < rung.rows; ++row) {
            const Cell& cell = rung.At(row, column);
            const bool in = fed[static_cast<std::size_t>(row)] != 0;
            bool out = false;
            if (cell.kind == CellKind::Wire || cell.kind == CellKind::Output) {
                out = in;
            } else if (cell.kind == CellKind::Contact) {
                const bool invert =
                    layout.instructions[static_cast<std::size_t>(cell.instruction)].role == Role::Invert;
                out = invert ? !in : in && closed(cell.instruction);
            }
            lit[rung.Index(row, column)] = out ? 1 : 0;
            fed[static_cast<std::size_t>(row)] = out ? 1 : 0;
        }
    }
    return lit;
}

}  // namespace vorel::ladder_view
