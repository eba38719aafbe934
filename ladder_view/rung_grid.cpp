#include "rung_tree.h"

#include <algorithm>

namespace vorel::ladder_view {
namespace {

int Width(const Block& block) {
    int width = 0;
    for (const Block& part : block.parts)
        width = block.kind == Block::Series ? width + Width(part) : std::max(width, Width(part));
    return block.kind == Block::Contact ? 1 : width;
}

int Height(const Block& block) {
    int height = 0;
    for (const Block& part : block.parts)
        height = block.kind == Block::Parallel ? height + Height(part) : std::max(height, Height(part));
    return block.kind == Block::Contact ? 1 : height;
}

int LogicWidth(const Segment& segment) { return segment.hasLogic ? Width(segment.logic) : 0; }

int SegmentHeight(const RungTree& tree, const Segment& segment) {
    int below = 0;
    for (int child : segment.children) below += SegmentHeight(tree, tree.segments[child]);
    return std::max({segment.hasLogic ? Height(segment.logic) : 1, below, 1});
}

// The column where the outputs stand: right of the longest path.
int OutputColumn(const RungTree& tree, const Segment& segment, int column) {
    const int end = column + LogicWidth(segment);
    int widest = end;
    for (int child : segment.children) widest = std::max(widest, OutputColumn(tree, tree.segments[child], end));
    return widest;
}

void Link(Rung& rung, int column, int fromRow, int toRow) {
    for (int row = fromRow; row < toRow; ++row) rung.links[rung.Index(row, column)] = 1;
}

void Wire(Rung& rung, int row, int fromColumn, int toColumn) {
    for (int column = fromColumn; column < toColumn; ++column) rung.At(row, column).kind = CellKind::Wire;
}

void PlaceBlock(const Block& block, int row, int column, Rung& rung) {
    if (block.joinedBy >= 0) rung.joints.push_back({block.joinedBy, row, column});
    if (block.kind == Block::Contact) {
        rung.At(row, column) = {CellKind::Contact, block.instruction};
        return;
    }
    if (block.kind == Block::Series) {
        for (const Block& part : block.parts) {
            PlaceBlock(part, row, column, rung);
            column += Width(part);
        }
        return;
    }
    const int width = Width(block);
    int top = row;
    int lastTop = row;
    for (const Block& part : block.parts) {
        PlaceBlock(part, top, column, rung);
        Wire(rung, top, column + Width(part), column + width);
        lastTop = top;
        top += Height(part);
    }
    Link(rung, column, row, lastTop);
    Link(rung, column + width, row, lastTop);
}

void PlaceSegment(const RungTree& tree, const Segment& segment, int row, int column, Rung& rung) {
    for (int instruction : segment.branchedBy) rung.joints.push_back({instruction, row, column});
    if (segment.hasLogic) PlaceBlock(segment.logic, row, column, rung);
    const int end = column + LogicWidth(segment);
    if (segment.output >= 0) {
        Wire(rung, row, end, rung.columns);
        rung.At(row, rung.columns) = {CellKind::Output, segment.output};
    }
    int top = row;
    int lastTop = row;
    for (int child : segment.children) {
        PlaceSegment(tree, tree.segments[child], top, end, rung);
        lastTop = top;
        top += SegmentHeight(tree, tree.segments[child]);
    }
    Link(rung, end, row, lastTop);
}

}  // namespace

Block Join(Block::Kind kind, Block first, Block second) {
    Block joined{kind, -1, {}, -1};
    for (Block* block : {&first, &second}) {
        if (block->kind == kind && block->joinedBy < 0) {
            for (Block& part : block->parts) joined.parts.push_back(std::move(part));
        } else {
            joined.parts.push_back(std::move(*block));
        }
    }
    return joined;
}

Rung PlaceRung(const RungTree& tree) {
    Rung rung;
    rung.label = tree.label;
    rung.masterControl = tree.masterControl;
    rung.columns = OutputColumn(tree, tree.segments[0], 0);
    rung.rows = SegmentHeight(tree, tree.segments[0]);
    const std::size_t size = static_cast<std::size_t>(rung.rows) * static_cast<std::size_t>(rung.columns + 1);
    rung.cells.resize(size);
    rung.links.resize(size);
    PlaceSegment(tree, tree.segments[0], 0, 0, rung);
    return rung;
}

}  // namespace vorel::ladder_view
