// The devices a program uses, collected instruction by instruction, then
// laid out once: bits in the bit area or spilled to direct RAM, words in one
// array.  After the layout the map is read-only.  Standard library only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board.h"
#include "diagnostics.h"
#include "lines.h"

namespace ladder {

// Whose code names a device: an interrupt program's bits stay in the bit area.
enum class Owner { Main, Interrupt };

class DeviceUse {
public:
    DeviceUse(const Board& board, Diagnostics& out) : board_(&board), out_(&out) {}

    void error(int line, const std::string& message) const { out_->at(line, message); }
    // Within the FX ranges, and X/Y with a pin; else an error naming it.
    bool check(int line, const Device& d) const;
    // Bit device operand "_M0_" -> its bit variable "plc_M0", marked used and counted.
    std::string useBit(int line, const std::string& operand, Owner owner);
    void markBit(const std::string& name) { bits_.insert(name); }     // "T5", "C200_in" ...
    void writtenByC(const std::string& var) { cBits_.insert(var); }   // stays in the bit area
    void keepInBitArea(const std::string& var) { irqBits_.insert(var); }
    void useWords(char family, int from, int count);
    // A digit group or run of bits as one value: its number.
    int group(const std::vector<std::string>& vars, Owner owner);
    // A table of groups (runs over 32 bits, blocks of digit groups); at orders overlapping blocks.
    int chunkRun(const std::vector<int>& groups, size_t at);

    const std::set<std::string>& bits() const { return bits_; }
    bool usesBit(const std::string& name) const { return bits_.count(name) > 0; }
    bool usesWord(char family, int number) const;
    bool fixedInBitArea(const std::string& name) const;   // device bit "M8000", "T5"
    bool keptForInterrupts(const std::string& var) const { return irqBits_.count(var) > 0; }
    int useCount(const std::string& name) const;
    const std::map<char, std::vector<std::pair<int, int>>>& wordUses() const { return wordUse_; }
    const std::vector<std::vector<std::string>>& groups() const { return groups_; }
    const std::vector<std::vector<int>>& chunkRuns() const { return chunkRuns_; }
    const std::vector<size_t>& chunkStarts() const { return chunkAt_; }

private:
    const Board* board_;
    Diagnostics* out_;
    std::set<std::string> bits_;                       // device bits: "X0", "M1000", "T5" ...
    std::set<std::string> cBits_;                      // bit variables C code writes
    std::set<std::string> irqBits_;                    // bit variables interrupt programs touch
    std::map<std::string, int> useCount_;
    std::map<char, std::vector<std::pair<int, int>>> wordUse_;   // family -> [from, to]
    std::vector<std::vector<std::string>> groups_;
    std::map<std::vector<std::string>, int> groupIds_;
    std::vector<std::vector<int>> chunkRuns_;
    std::vector<size_t> chunkAt_;
};

// Where each bit variable lives: the bit area, or a bit of plc_xb[] in direct RAM.
class BitLayout {
public:
    BitLayout() = default;
    BitLayout(const DeviceUse& use, const std::vector<std::string>& runtimeBits);

    bool spilled(const std::string& var) const { return spilled_.count(var) > 0; }
    // Its bit position in plc_xb[] (byte * 8 + bit), -1 in the bit area.
    int spilledAt(const std::string& var) const;
    int spilledBytes() const { return spilledBytes_; }
    size_t fixedBits() const { return fixed_; }
    // One operation on a bit variable, wherever it lives: "mov c,", "anl c,",
    // "anl c,/", "orl c,", "orl c,/", "store", "setb", "clr".
    std::string op(const std::string& op, const std::string& var) const;
    std::string opKeepingA(const std::string& op, const std::string& var) const;
    std::string clearInC(const std::string& var) const;
    std::string testInC(const std::string& var) const;

private:
    std::map<std::string, std::pair<int, int>> spilled_;   // variable -> byte, bit in plc_xb[]
    int spilledBytes_ = 0;
    size_t fixed_ = 0;
};

// Word devices in one array plc_w[]: each family's used runs, one after the other.
class WordLayout {
public:
    WordLayout() = default;
    explicit WordLayout(const DeviceUse& use);
    int index(char family, int number) const;   // -1 when not laid out
    int count() const { return count_; }
    const std::vector<std::pair<int, int>>& runs(char family) const;

private:
    std::map<char, std::vector<std::pair<int, int>>> runs_;
    std::map<std::pair<char, int>, int> runBase_;
    int count_ = 0;
};

// Bits the pass may declare: the rest of the 128-bit area holds the runtime's
// two, SDCC's bit register bank (a byte) and its temporaries in the timer and
// counter helpers.
constexpr unsigned kBitRamBits = 128;
constexpr size_t kBitBudget = kBitRamBits - 2 - 8 - 8;
// Direct RAM (below 0x80) for the bits beyond the bit area.
constexpr size_t kSpillBytes = 64;

struct DeviceMap {
    DeviceUse use;
    std::vector<std::string> runtimeBits;   // the runtime's own bit variables
    BitLayout bits;
    WordLayout words;
};

DeviceMap layOut(DeviceUse use, std::vector<std::string> runtimeBits);

}  // namespace ladder
