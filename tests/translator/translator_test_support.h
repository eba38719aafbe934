#pragma once

// Helpers shared by the translator tests: program bodies written as words,
// and a temporary folder of each test's own.

#include "translator/listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ios>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vorel::test {

// Little-endian bytes of the given words.
inline std::vector<std::uint8_t> Body(const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return bytes;
}

// The C text of a body, as the conversion writes it behind the header.
inline std::string CText(const ProgramListing& listing) {
    std::string text;
    for (const InstructionRecord& record : listing.instructions) text += record.cText;
    return text;
}

inline std::string TranslateWords(const std::vector<std::uint16_t>& words) {
    return CText(ListProgramBody(Body(words)));
}

// One case of a word table: the words of a body, the C text they give, and
// how many words the first instruction takes.
struct WordCase {
    std::vector<std::uint16_t> words;
    std::string text;            // C text of the whole body
    std::uint32_t firstWords;    // words taken by the first instruction
};

inline void PrintTo(const WordCase& c, std::ostream* os) {
    for (auto w : c.words) *os << std::hex << w << ' ';
}

inline void ExpectTranslation(const WordCase& c) {
    const ProgramListing listing = ListProgramBody(Body(c.words));
    EXPECT_EQ(CText(listing), c.text);
    ASSERT_FALSE(listing.instructions.empty());
    EXPECT_EQ(listing.instructions[0].wordCount, c.firstWords);
    EXPECT_FALSE(listing.truncated);
}

// A fresh folder per test, removed afterwards; tests run in parallel processes,
// and other build trees may run the same test at the same time, so the name
// carries a random part and a folder that already exists is never taken.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vorel_translator_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        std::random_device random;
        do {
            m_dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_dir));
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

public:
    std::filesystem::path Dir() const { return m_dir; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A program file: the 348-byte leading block, then the body.
    static void WriteProgram(const std::filesystem::path& path, const std::vector<std::uint8_t>& body) {
        std::string bytes(348, '\x5A');
        bytes.append(body.begin(), body.end());
        WriteFile(path, bytes);
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace vorel::test
