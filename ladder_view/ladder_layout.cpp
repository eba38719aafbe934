#include "ladder_layout.h"

#include "rung_tree.h"
#include "translator/listing.h"

#include <cstdio>
#include <iterator>
#include <optional>

namespace vorel::ladder_view {
namespace {

enum class Fault {
    None,
    NoContact,      // AND, OR, ANB ... with no rung begun
    NoBlock,        // ANB or ORB with no block begun by LD
    AcrossBranch,   // OR or ORB around a branch point or an output already drawn
    BranchInBlock,  // MPS, MRD, MPP or an output while a block waits for ANB or ORB
    NoPush,         // MRD or MPP without MPS
    OpenBranch,     // MRD, MPP or a new rung while a branch has no output
    Unfinished,     // a new rung, a label or the end while the rung is not finished
    Unreadable,     // a word the translator could not read
};

// Indexed by Fault.
constexpr const char* kFaultTexts[] = {
    "",
    "前面没有触点",
    "前面没有可连接的块",
    "并联跨过了分支点或输出",
    "分支或输出前还有未连接的块",
    "前面没有MPS",
    "分支没有输出",
    "梯级没有完成",
    "无法识别的指令",
};
static_assert(std::size(kFaultTexts) == static_cast<std::size_t>(Fault::Unreadable) + 1);

// Reads the instruction list a rung at a time, as the PLC runs it: a result
// being built, blocks begun by LD waiting for ANB or ORB, and the branch
// points MPS left.
class RungBuilder {
public:
    explicit RungBuilder(LadderLayout& layout) : m_layout(layout) {}

    Fault Take(int index) {
        const LadderInstruction& instruction = m_layout.instructions[static_cast<std::size_t>(index)];
        switch (instruction.role) {
        case Role::Load: return Load(Block{Block::Contact, index, {}, -1});
        case Role::And:
        case Role::Invert: return Series(Block{Block::Contact, index, {}, -1});
        case Role::Or: return Parallel(Block{Block::Contact, index, {}, -1});
        case Role::AndBlock: return JoinBlock(Block::Series, index);
        case Role::OrBlock: return JoinBlock(Block::Parallel, index);
        case Role::Push: return Push(index);
        case Role::Read: return Branch(index, false);
        case Role::Pop: return Branch(index, true);
        case Role::Output: return Output(index);
        case Role::Bus:
        case Role::Nop: return Bus(index);
        case Role::Label: return Label(index);
        case Role::Unknown: break;
        }
        return Fault::Unreadable;
    }

    Fault Finish() {
        if (!m_open) {
            if (m_tree.label >= 0) Close();
            return Fault::None;
        }
        return Finished() ? (Close(), Fault::None) : Fault::Unfinished;
    }

private:
    Segment& Current() { return m_tree.segments[static_cast<std::size_t>(m_current)]; }

    int NewChild(int parent) {
        m_tree.segments.emplace_back();
        const int child = static_cast<int>(m_tree.segments.size()) - 1;
        m_tree.segments[static_cast<std::size_t>(parent)].children.push_back(child);
        return child;
    }

    // Every branch ends in an output and nothing waits.
    bool Finished() const {
        if (!m_blocks.empty() || !m_pushed.empty()) return false;
        for (const Segment& segment : m_tree.segments)
            if (segment.children.empty() && segment.output < 0) return false;
        return true;
    }

    void Close() {
        m_layout.rungs.push_back(PlaceRung(m_tree));
        if (m_opensMasterControl) ++m_masterControl;
        m_tree = RungTree{};
        m_tree.masterControl = m_masterControl;
        m_current = 0;
        m_open = false;
        m_opensMasterControl = false;
    }

    // A rung already finished closes before something new begins.
    Fault CloseFinished() {
        if (!m_open) return Fault::None;
        if (!Finished()) return Fault::Unfinished;
        Close();
        return Fault::None;
    }

    Fault Load(Block contact) {
        if (m_open && Finished()) Close();
        if (!m_open) {
            m_open = true;
            Current().hasLogic = true;
            Current().logic = std::move(contact);
        } else {
            m_blocks.push_back(std::move(contact));
        }
        return Fault::None;
    }

    Fault Series(Block block) {
        if (!m_open) return Fault::NoContact;
        if (!m_blocks.empty()) {
            m_blocks.back() = Join(Block::Series, std::move(m_blocks.back()), std::move(block));
            return Fault::None;
        }
        // After an output the result goes on: a new branch beside it.
        if (!Current().children.empty()) m_current = NewChild(m_current);
        Segment& segment = Current();
        segment.logic = segment.hasLogic ? Join(Block::Series, std::move(segment.logic), std::move(block))
                                         : std::move(block);
        segment.hasLogic = true;
        return Fault::None;
    }

    Fault Parallel(Block block) {
        if (!m_open) return Fault::NoContact;
        if (!m_blocks.empty()) {
            m_blocks.back() = Join(Block::Parallel, std::move(m_blocks.back()), std::move(block));
            return Fault::None;
        }
        // The result so far is the whole row only in the root, before any branch.
        Segment& segment = Current();
        if (m_current != 0 || !segment.children.empty() || !segment.hasLogic) return Fault::AcrossBranch;
        segment.logic = Join(Block::Parallel, std::move(segment.logic), std::move(block));
        return Fault::None;
    }

    Fault JoinBlock(Block::Kind kind, int index) {
        if (!m_open) return Fault::NoContact;
        if (m_blocks.empty()) return Fault::NoBlock;
        Block block = std::move(m_blocks.back());
        m_blocks.pop_back();
        block.joinedBy = index;
        return kind == Block::Series ? Series(std::move(block)) : Parallel(std::move(block));
    }

    Fault Push(int index) {
        if (!m_open) return Fault::NoContact;
        if (!m_blocks.empty()) return Fault::BranchInBlock;
        m_pushed.push_back(m_current);
        m_current = NewChild(m_current);
        Current().branchedBy.push_back(index);
        return Fault::None;
    }

    Fault Branch(int index, bool pop) {
        if (m_pushed.empty()) return Fault::NoPush;
        if (!m_blocks.empty()) return Fault::BranchInBlock;
        const Segment& left = Current();
        // A branch with nothing on it is only wire: the next one goes on from it.
        const bool empty = !left.hasLogic && left.children.empty();
        if (!empty && left.children.empty()) return Fault::OpenBranch;
        if (!empty) m_current = NewChild(m_pushed.back());
        Current().branchedBy.push_back(index);
        if (pop) m_pushed.pop_back();
        return Fault::None;
    }

    Fault Output(int index) {
        if (!m_blocks.empty()) return Fault::BranchInBlock;
        m_open = true;  // an output straight from the rail
        m_tree.segments[static_cast<std::size_t>(NewChild(m_current))].output = index;
        if (m_layout.instructions[static_cast<std::size_t>(index)].opensMasterControl) m_opensMasterControl = true;
        return Fault::None;
    }

    Fault Bus(int index) {
        if (const Fault fault = CloseFinished(); fault != Fault::None) return fault;
        const LadderInstruction& instruction = m_layout.instructions[static_cast<std::size_t>(index)];
        if (instruction.name == "MCR" && m_masterControl > 0) m_tree.masterControl = --m_masterControl;
        m_open = true;
        Output(index);
        Close();
        return Fault::None;
    }

    Fault Label(int index) {
        if (const Fault fault = CloseFinished(); fault != Fault::None) return fault;
        if (m_tree.label >= 0) Close();  // a label alone, before another
        m_tree.label = index;
        return Fault::None;
    }

    LadderLayout& m_layout;
    RungTree m_tree;
    int m_current = 0;
    bool m_open = false;
    bool m_opensMasterControl = false;
    int m_masterControl = 0;
    std::vector<Block> m_blocks;  // begun by LD, waiting for ANB or ORB
    std::vector<int> m_pushed;    // the segments MPS branched from
};

std::string FailureText(const LadderInstruction& instruction, Fault fault) {
    char step[32];
    std::snprintf(step, sizeof step, "第%u步 ", static_cast<unsigned>(instruction.step));
    const std::string name = instruction.role == Role::Unknown ? instruction.text : instruction.name;
    return step + name + "：" + kFaultTexts[static_cast<std::size_t>(fault)];
}

}  // namespace

LadderLayout LayOut(std::vector<LadderInstruction> instructions) {
    LadderLayout layout;
    layout.instructions = std::move(instructions);
    RungBuilder builder(layout);
    const int count = static_cast<int>(layout.instructions.size());
    for (int index = 0; index < count; ++index) {
        if (const Fault fault = builder.Take(index); fault != Fault::None) {
            layout.rungs.clear();
            layout.failedInstruction = index;
            layout.failure = FailureText(layout.instructions[static_cast<std::size_t>(index)], fault);
            return layout;
        }
    }
    if (const Fault fault = builder.Finish(); fault != Fault::None) {
        layout.rungs.clear();
        layout.failedInstruction = count - 1;
        layout.failure = FailureText(layout.instructions.back(), fault);
        return layout;
    }
    layout.drawn = true;
    return layout;
}

LadderLayout LayOut(const ProgramListing& listing) {
    std::vector<LadderInstruction> instructions;
    instructions.reserve(listing.instructions.size());
    for (const InstructionRecord& record : listing.instructions)
        instructions.push_back(ReadInstruction(record.wordIndex, ListingText(record.cText)));
    return LayOut(std::move(instructions));
}

std::uint32_t FirstStep(const LadderLayout& layout, const Rung& rung) {
    int first = rung.label;
    for (const Cell& cell : rung.cells)
        if (cell.instruction >= 0 && (first < 0 || cell.instruction < first)) first = cell.instruction;
    return first < 0 ? 0 : layout.instructions[static_cast<std::size_t>(first)].step;
}

}  // namespace vorel::ladder_view
