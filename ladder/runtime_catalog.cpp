#include "runtime_catalog.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ladder {

RuntimeCatalog::RuntimeCatalog(std::string header, const std::string& runtimeDir) : header_(std::move(header))
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (runtimeDir.empty()) return;
    for (const auto& entry : fs::directory_iterator(fs::path(runtimeDir) / "fx", ec)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        groups_[entry.path().filename().string()] = text.str();
    }
}

std::optional<std::string> RuntimeCatalog::definer(const std::string& macro) const
{
    const std::regex define("#[ \\t]*define[ \\t]+_" + macro + "\\b");
    if (std::regex_search(header_, define)) return "";
    for (const auto& [file, text] : groups_)
        if (std::regex_search(text, define)) return file;
    return std::nullopt;
}

bool RuntimeUse::defines(const std::string& macro)
{
    const auto file = catalog->definer(macro);
    if (file && !file->empty()) groups.insert(*file);
    return file.has_value();
}

}  // namespace ladder
