#include "fx_names.h"

#include <map>

#include "translator/applied_table.h"

namespace ladder {
namespace {

// Name -> operand count, from the rows that hold an instruction.
const std::map<std::string, int>& rows()
{
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> out;
        for (const auto& row : vorel::g_appliedTable) {
            const std::string name(row + 2);
            if (name != "ERROR") out.emplace(name, row[0] - '0');
        }
        return out;
    }();
    return names;
}

}  // namespace

bool hasOwnD(const std::string& name) { return name.size() > 1 && name[0] == 'D' && rows().count(name); }

bool hasOwnP(const std::string& name) { return name.size() > 1 && name.back() == 'P' && rows().count(name); }

int appliedOperandCount(const std::string& name)
{
    auto it = rows().find(name);
    return it == rows().end() ? -1 : it->second;
}

}  // namespace ladder
