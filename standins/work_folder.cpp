#include "work_folder.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace standin {

namespace {

constexpr int kAttempts = 100;

std::string RandomName(std::string_view prefix) {
    std::random_device random;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return std::string(prefix) + digits;
}

}  // namespace

WorkFolder::WorkFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; !error && attempt < kAttempts; ++attempt) {
        const std::filesystem::path candidate = parent / RandomName(prefix);
        // create_directory says false when the name is taken, so the folder is ours alone.
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = candidate;
            break;
        }
    }
    if (path_.empty()) {
        error_ = "cannot make a temporary folder: " + (error ? error.message() : "every name tried was taken");
    }
}

WorkFolder::~WorkFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace standin
