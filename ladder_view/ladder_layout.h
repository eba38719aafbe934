// A program's instructions laid out as a ladder diagram: rungs on a grid of
// cells, contacts in series along a row, parallel branches as rows joined by
// vertical links, coils and applied instructions in the column at the right
// rail. Every instruction of a drawn program is in exactly one place: a
// cell, the left rail of its rung (a label) or a joint (ANB, ORB, MPS ...). A program that is not a ladder
// (ANB with one block, a rung without an output ...) is not drawn: the
// layout then names the step where the drawing stopped, and the program is
// shown as its instruction list.
#pragma once

#include "ladder_view/ladder_instruction.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorel {
struct ProgramListing;
}

namespace vorel::ladder_view {

enum class CellKind : std::uint8_t { Empty, Wire, Contact, Output };

struct Cell {
    CellKind kind = CellKind::Empty;
    int instruction = -1;  // index into LadderLayout::instructions; Contact and Output
};

// Where an ANB, ORB, MPS, MRD or MPP is drawn: the point left of the cell at
// which it joins a block or starts a branch (MPS and an MPP with nothing
// between them share a point).
struct Joint {
    int instruction = -1;
    int row = 0;
    int column = 0;
};

struct Rung {
    int columns = 0;  // contact columns; the outputs sit in column `columns`
    int rows = 0;
    int label = -1;   // the P or I label at its left rail, or -1
    int masterControl = 0;  // MC nests open around this rung
    std::vector<Cell> cells;          // rows * (columns + 1)
    std::vector<std::uint8_t> links;  // rows * (columns + 1): a vertical link from this row to the
                                      // next along the left edge of the cell
    std::vector<Joint> joints;

    const Cell& At(int row, int column) const { return cells[Index(row, column)]; }
    Cell& At(int row, int column) { return cells[Index(row, column)]; }
    bool LinkDown(int row, int column) const { return links[Index(row, column)] != 0; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns + 1) + static_cast<std::size_t>(column);
    }
};

struct LadderLayout {
    std::vector<LadderInstruction> instructions;
    std::vector<Rung> rungs;
    bool drawn = false;
    int failedInstruction = -1;  // when !drawn: where the drawing stopped
    std::string failure;         // when !drawn: "第12步 ANB：前面没有可连接的块"
};

LadderLayout LayOut(std::vector<LadderInstruction> instructions);
LadderLayout LayOut(const ProgramListing& listing);

// The first step of a rung: its label's, or its first cell's in instruction order.
std::uint32_t FirstStep(const LadderLayout& layout, const Rung& rung);

// A compact text of the layout, a line per row, rungs apart by an empty line:
// cells by CellText ("." empty, "-" wire), each preceded by its left edge:
// "+" where a vertical link meets the row, "-" where a wire crosses it, " "
// otherwise; the output column last. A label stands on a line of its own
// ("P0:"); each open MC nest puts a "|" before the row.
std::vector<std::string> LayoutText(const LadderLayout& layout);

}  // namespace vorel::ladder_view
