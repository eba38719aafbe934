#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

// A new, private folder under the system's temporary folder, removed with
// everything in it when the object ends. SDCC works in it on plain file
// names: it refuses link inputs not named .rel and mangles odd output names.
class WorkFolder {
public:
    explicit WorkFolder(std::string_view prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Empty when the folder could not be made; error() says why.
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace standin
