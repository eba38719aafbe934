#pragma once

// A fresh folder of the running test's own, removed with its content
// afterwards. Tests run in parallel processes, and other build trees may run
// the same test at the same time, so the name carries a random part and a
// folder that already exists is never taken.

#include "platform/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace vorel::test {

class TempFolder {
public:
    TempFolder() {
        std::string name = "vorel_test";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        }
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        std::random_device random;
        do {
            m_path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // `relative` is UTF-8 and may name subfolders.
    std::filesystem::path operator/(std::string_view relative) const { return m_path / PathFromUtf8(relative); }
    // The same path as the program's UTF-8 text.
    std::string Utf8(std::string_view relative) const { return Utf8FromPath(*this / relative); }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

}  // namespace vorel::test
