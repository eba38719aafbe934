#include "group_code.h"

#include <algorithm>
#include <sstream>

namespace ladder {
namespace {

// get returns the bits as a long (DPL DPH B A).
void getter(std::ostringstream& c, size_t g, const std::vector<std::string>& bits, const BitLayout& layout)
{
    static const char* const reg[] = {"dpl", "dph", "b"};
    const size_t bytes = (bits.size() + 7) / 8;
    c << "long plc_g" << g << "(void) __naked\n{\n    __asm\n";
    for (size_t k = 0; k < 4; ++k) {
        c << "\tclr a\n";
        for (size_t j = std::min(bits.size(), 8 * k + 8); j > 8 * k; --j)
            c << layout.opKeepingA("mov c,", bits[j - 1]) << "\trlc a\n";
        if (k < 3) c << "\tmov " << reg[k] << ",a\n";
        if (k + 1 >= bytes && k < 3) {  // the rest is zero
            for (size_t z = k + 1; z < 3; ++z) c << "\tmov " << reg[z] << ",#0\n";
            c << "\tclr a\n";
            break;
        }
    }
    c << "\tret\n    __endasm;\n}\n";
}

// put takes one.
void putter(std::ostringstream& c, size_t g, const std::vector<std::string>& bits, const BitLayout& layout)
{
    static const char* const from[] = {"dpl", "dph", "b", "r7"};
    const size_t bytes = (bits.size() + 7) / 8;
    c << "void plc_p" << g << "(long v) __naked\n{\n    v;\n    __asm\n";
    if (bytes == 4) c << "\tmov r7,a\n";
    for (size_t k = 0; k < bytes; ++k) {
        c << "\tmov a," << from[k] << "\n";
        for (size_t j = 8 * k; j < std::min(bits.size(), 8 * k + 8); ++j)
            c << "\trrc a\n" << layout.opKeepingA("store", bits[j]);
    }
    c << "\tret\n    __endasm;\n}\n";
}

}  // namespace

std::string groupCode(const DeviceMap& map, const std::set<size_t>& called)
{
    std::ostringstream c;
    const auto& groups = map.use.groups();
    const auto& runs = map.use.chunkRuns();
    std::set<size_t> written = called;
    for (const auto& run : runs) written.insert(run.begin(), run.end());
    for (size_t g : written) {
        if (g >= groups.size()) continue;
        getter(c, g, groups[g], map.bits);
        putter(c, g, groups[g], map.bits);
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        c << "#define PLC_R" << r << "_AT " << map.use.chunkStarts()[r] << "\n";
        for (const char* kind : {"get", "put"}) {
            c << "static plc_chunk_" << kind << " const __code plc_r" << kind[0] << r << "[] = {";
            for (size_t k = 0; k < runs[r].size(); ++k)
                c << (k ? ", " : "") << "plc_" << (kind[0] == 'g' ? "g" : "p") << runs[r][k];
            c << "};\n";
        }
    }
    return c.str();
}

}  // namespace ladder
