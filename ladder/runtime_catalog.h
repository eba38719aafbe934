// The runtime a program is built on: PLC_S1.H up to the program marker and
// the groups of applied instructions in runtime/fx/ (copied to the tool
// chain's include folder).  Which macros it defines, and what the program
// takes of it.  Standard library only.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace ladder {

class RuntimeCatalog {
public:
    // header: PLC_S1.H's text up to the program marker; runtimeDir: the
    // folder holding fx/, "" for none.
    RuntimeCatalog(std::string header, const std::string& runtimeDir);
    // Where `_<macro>` is defined: "" for the header, the group's file name
    // ("data.h"), nothing when the runtime lacks it.
    std::optional<std::string> definer(const std::string& macro) const;

private:
    std::string header_;
    std::map<std::string, std::string> groups_;   // runtime/fx/ file -> its text
};

// What the program takes of the runtime: PLC_USES_<name> and the groups it includes.
struct RuntimeUse {
    const RuntimeCatalog* catalog = nullptr;
    std::set<std::string> uses;
    std::set<std::string> groups;

    // Whether the runtime defines `_<macro>`; its group is included if so.
    bool defines(const std::string& macro);
};

}  // namespace ladder
