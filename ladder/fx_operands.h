// Which operands of the FX applied instructions in runtime/fx/ stand for a
// run of devices rather than one value, and how long the run is: the source
// pass lays such runs out together.  Standard library only.
#pragma once

#include <string>
#include <vector>

namespace ladder {

struct OperandRun {
    int words = 0;       // words from the operand on (0: as its value needs)
    int bits = 0;        // for a bit device: bits from it on (0: the one bit)
    bool items = false;  // a digit group here starts `words` groups, one after the other (BMOV K1M0 K1Y0 K2)
    std::string error;   // why the run cannot be laid out (a length that is no constant ...)
};

// Words operand `index` of `count` takes when no run rule sizes it: the 32-bit
// form's two, the four of DMUL's and DDIV's result.
int operandSpan(const std::string& base, bool wide, size_t index, size_t count);

// What operand `index` stands for, or why it cannot be what the line gives:
// an operand of a kind the FX operand tables do not allow (a bit device
// where a value is read, a word where bits are written) names the
// instruction and the operand.  base: the instruction's name without the D
// and P of its forms; wide: the D form; args: its operands as the converter
// wrote them.
OperandRun fxOperandRun(const std::string& base, bool wide, size_t index, const std::vector<std::string>& args);

// The longest bit run C51.exe hands over as one value; longer runs go as
// chunks of that many bits (DECO and ENCO of 256 bits, ABSD of 64 outputs).
constexpr int kChunkBits = 32;
constexpr int kLongestBitRun = 256;

// SFTR/SFTL S D n1 n2 as the bit copies that do it, in order: C51.exe writes
// them into the rung code, a few bytes a bit, for runs of any FX length.
struct BitCopy {
    std::string from, to;   // device names: "X0", "M100"
};
struct BitShift {
    std::vector<BitCopy> copies;
    std::string error;
};
BitShift fxBitShift(const std::string& base, const std::vector<std::string>& args);
bool isBitShift(const std::string& base);

// Every instruction the tables here name, to hold them against the
// translator's table of applied instructions.
std::vector<std::string> fxOperandTableNames();

}  // namespace ladder
