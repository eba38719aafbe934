// A rung as the instruction list builds it, before it is put on the grid:
// the logic as a tree of series and parallel blocks, and the branches after
// it (MPS/MRD/MPP, or more outputs on one result) as a tree of segments,
// each leaf ending in one output.
#pragma once

#include "ladder_view/ladder_layout.h"

#include <vector>

namespace vorel::ladder_view {

struct Block {
    enum Kind { Contact, Series, Parallel } kind = Contact;
    int instruction = -1;       // Contact
    std::vector<Block> parts;   // Series, Parallel: two or more
    int joinedBy = -1;          // the ANB or ORB that joined it to the blocks before it
};

// Joins two blocks; a series joined in series (a parallel in parallel) grows
// by the other's parts, so a row of contacts is one series. A block joined by
// ANB or ORB stays whole: its joint is drawn where it begins.
Block Join(Block::Kind kind, Block first, Block second);

struct Segment {
    bool hasLogic = false;
    Block logic;
    std::vector<int> children;  // indices into RungTree::segments, top row first
    int output = -1;            // a leaf: the instruction at the right rail
    std::vector<int> branchedBy;  // the MPS, MRD or MPP that began it
};

struct RungTree {
    std::vector<Segment> segments{Segment{}};  // [0]: the root, fed by the left rail
    int label = -1;
    int masterControl = 0;
};

// Puts a finished rung on the grid.
Rung PlaceRung(const RungTree& tree);

}  // namespace vorel::ladder_view
