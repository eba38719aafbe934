// The ladder assembler: instruction lines and the words they give, refusals
// with their line and column, and agreement with the translator.
#include "translator/applied_table.h"
#include "translator/assembler.h"
#include "translator_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorel {
namespace {

struct EncodingCase {
    const char* line;
    std::vector<std::uint16_t> words;
};

const EncodingCase kEncodings[] = {
    {"LD X0", {0x2400}},
    {"LDI Y0", {0x3500}},
    {"ORI C5", {0x7E05}},
    {"AND M8000", {0x4F00}},
    {"LD X17", {0x240F}},
    {"LD X017", {0x240F}},  // the FX software's three digits
    {"LD M1536", {0x01C2, 0xA800}},
    {"LDP X0", {0x01CA, 0x8400}},
    {"ORF M3071", {0x01CF, 0xADFF}},
    {"OUT Y0", {0xC500}},
    {"SET M0", {0xD800}},
    {"OUT M8000", {0x0002, 0x8F00}},
    {"SET M1537", {0x0003, 0xA801}},
    {"RST S3", {0x0004, 0x8003}},
    {"PLS M1", {0x0008, 0x8801}},
    {"MC N0 M100", {0x000A, 0x8000, 0x8864}},
    {"MCR N0", {0x000B, 0x8000}},
    {"RST T0", {0x000C, 0x8600}},
    {"RST C5", {0x000C, 0x8E05}},
    {"RST D10", {0x000D, 0x8614, 0x8600}},
    {"P10", {0xB00A}},
    {"P11:", {0xB00B}},
    {"I5", {0xB105}},
    {"I001", {0xB101}},
    {"I101", {0xB165}},
    {"I610", {0xB60A}},
    {"I899", {0xB863}},
    {"ANB", {0xFFF8}},
    {"MPP", {0xFFFC}},
    {"INV", {0xFFFD}},
    {"NOP", {0xFFFF}},
    {"END", {0x000F}},
    {"OUT T5 K100", {0x0605, 0x8064, 0x8000}},
    {"OUT C5 K10", {0x0E05, 0x800A, 0x8000}},
    {"OUT C200 K100000", {0x0EC8, 0x80A0, 0x8086, 0x8001, 0x8000}},
    {"MOV K100 D5", {0x0028, 0x8064, 0x8000, 0x860A, 0x8600}},
    {"MOV K-1 D5", {0x0028, 0x80FF, 0x80FF, 0x860A, 0x8600}},
    {"MOVP H1F D8012", {0x1028, 0x821F, 0x8000, 0x860C, 0x8000}},
    {"MOV H0FFFF8000 D0", {0x0028, 0x8200, 0x8080, 0x8600, 0x8600}},  // as the translator prints H8000
    {"DMOV K-1 D0", {0x0029, 0x80FF, 0x80FF, 0x80FF, 0x80FF, 0x8600, 0x8600, 0x8000, 0x8000}},
    {"MOV K4M0 K2X10", {0x0028, 0x8400, 0x8808, 0x8408, 0x8404}},
    {"MOV T5 C199", {0x0028, 0x860A, 0x8200, 0x868E, 0x8401}},
    {"MOV C201 D1005", {0x0028, 0x8604, 0x8402, 0x860A, 0x8800}},
    {"CJ P0", {0x0010, 0x8800, 0x8000}},
    {"DCJP P5", {0x1011, 0x880A, 0x8000, 0x8000, 0x8000}},
    {"FEND", {0x001C}},
    {"ALT M0", {0x0094, 0x8400, 0x8008}},
    {"CMP D0 K5 M0", {0x0024, 0x8600, 0x8600, 0x8005, 0x8000, 0x8400, 0x8008}},
    {"LD>= D0 K10", {0x01DC, 0x8600, 0x8600, 0x800A, 0x8000}},
    {"OR_NE D0 K1", {0x01F8, 0x8600, 0x8600, 0x8001, 0x8000}},
    {"ANDD< D0 K1", {0x01E5, 0x8600, 0x8600, 0x8000, 0x8000, 0x8001, 0x8000, 0x8000, 0x8000}},
    // FX names of rows the table names otherwise
    {"CML D0 D1", {0x002C, 0x8600, 0x8600, 0x8602, 0x8600}},
    {"FMOVP K0 D10 K3", {0x1030, 0x8000, 0x8000, 0x8614, 0x8600, 0x8003, 0x8000}},
    {"ENCO M0 D0 K3", {0x0064, 0x8400, 0x8008, 0x8600, 0x8600, 0x8003, 0x8000}},
    {"SQR D0 D1", {0x0070, 0x8600, 0x8600, 0x8602, 0x8600}},
    {"DESQR D0 D2", {0x010F, 0x8600, 0x8600, 0x8000, 0x8000, 0x8604, 0x8600, 0x8000, 0x8000}},
    {"SWAP D0", {0x0136, 0x8600, 0x8600}},
    // as the FX software prints a list: step numbers, commas, lower case, comments
    {"  12  ld x000   ; start", {0x2400}},
    {"3 MOV K100,D5", {0x0028, 0x8064, 0x8000, 0x860A, 0x8600}},
    // as `vorel list` prints it: the C text is read back
    {"     0  2400                 _LD (_X0_)", {0x2400}},
    {"     1  0600 800A 8000       _OUT_T (_T0,10)", {0x0600, 0x800A, 0x8000}},
    {"     2  1028 821F 8000 860C 8000  _MOVP (0X001F,_D8012)", {0x1028, 0x821F, 0x8000, 0x860C, 0x8000}},
    {"     7  0028 8200 8000 8600 8600  _MOV (000000,_D0)", {0x0028, 0x8200, 0x8000, 0x8600, 0x8600}},
    {"     4  0028 8400 8808 8408 8404  _MOV (_K4M0,_K2X10)", {0x0028, 0x8400, 0x8808, 0x8408, 0x8404}},
    {"     9  000A 8000 8864       _MC (N0,_M100_)", {0x000A, 0x8000, 0x8864}},
    {"    20  B60A                 _I10:", {0xB60A}},  // the C text drops I610's hundreds
    {"    21  B165                 _I101:", {0xB165}},
    {"    22  000F                 _END }", {0x000F}},
};

TEST(Assembler, EncodesEachLineAsTheTranslatorReadsIt) {
    for (const EncodingCase& c : kEncodings) {
        SCOPED_TRACE(c.line);
        const Assembly assembly = AssembleInstructionList(c.line);
        ASSERT_TRUE(assembly.errors.empty()) << assembly.errors[0].message;
        EXPECT_EQ(assembly.words, c.words);
    }
}

// Every applied instruction of the table, in every form, translates back to
// its own name: the assembler and the translator share the table.
TEST(Assembler, EveryAppliedRowTranslatesBackToItsName) {
    int rows = 0;
    for (const auto& row : g_appliedTable) {
        const std::string name = row + 2;
        if (name == "ERROR") continue;
        const int count = row[0] - '0';
        for (const std::string& form : {name, "D" + name, name + "P", "D" + name + "P"}) {
            if (count == 0 && form.ends_with('P') && !name.ends_with('P')) continue;
            std::string line = form;
            for (int i = 0; i < count; ++i) line += " D" + std::to_string(2 * i);
            SCOPED_TRACE(line);
            const Assembly assembly = AssembleInstructionList(line + "\nEND");
            ASSERT_TRUE(assembly.errors.empty()) << assembly.errors[0].message;
            const std::string text = test::TranslateWords(assembly.words);
            EXPECT_TRUE(text.starts_with("\t\t_" + form + (count ? "\t(_D0" : "\r\n"))) << text;
        }
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

struct RefusalCase {
    const char* line;
    std::uint32_t column;
    const char* message;  // a part of it
};

const RefusalCase kRefusals[] = {
    {"LD X8", 4, "octal"},
    {"LD X400", 4, "X0-X377"},
    {"OUT X0 K1", 5, "timer or counter"},
    {"MOV K100", 1, "MOV takes 2 operands, not 1"},
    {"MOV K70000 D0", 5, "16-bit"},
    {"FOO D0", 1, "unknown instruction 'FOO'"},
    {"MC N9 M0", 4, "N0-N7"},
    {"OUT T300 K1", 5, "T255"},
    {"WDTP", 1, "no pulse form"},
    {"LD D0", 4, "not a bit device"},
    {"CJ P256", 4, "P0-P255"},
    {"MOV K100 Q5", 10, "unknown operand"},
    {"   7  LD  X9", 11, "octal"},
    {"END K1", 5, "no operand"},
    {"ERROR", 1, "unknown instruction"},
    {"     3  0028 8C34 8012 8600 8600  _MOV (__ERROR__0x1234!,_D0)", 41, "could not read"},
    {"     3  00C4                 __ERROR__0xc4!", 30, "no instruction"},
};

TEST(Assembler, RefusesWhatItCannotEncodeNamingLineAndColumn) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.line);
        const Assembly assembly = AssembleInstructionList(std::string("; first\n") + c.line + "\nLD X0\n");
        ASSERT_EQ(assembly.errors.size(), 1u);
        EXPECT_EQ(assembly.errors[0].line, 2u);
        EXPECT_EQ(assembly.errors[0].column, c.column);
        EXPECT_NE(assembly.errors[0].message.find(c.message), std::string::npos) << assembly.errors[0].message;
    }
}

TEST(Assembler, ReportsEveryBadLineAndKnowsWhetherEndWasSeen) {
    const Assembly bad = AssembleInstructionList("LD X8\r\nOUT Y0\r\nMOV K1\r\n");
    ASSERT_EQ(bad.errors.size(), 2u);
    EXPECT_EQ(bad.errors[0].line, 1u);
    EXPECT_EQ(bad.errors[1].line, 3u);
    EXPECT_FALSE(bad.endSeen);
    // A Windows editor's byte-order mark, CR LF line ends and a label with a colon.
    const Assembly good = AssembleInstructionList("\xEF\xBB\xBFLD X0\r\nP0:\r\nEND\r\n");
    EXPECT_TRUE(good.errors.empty());
    EXPECT_EQ(good.words, (std::vector<std::uint16_t>{0x2400, 0xB000, 0x000F}));
    EXPECT_TRUE(good.endSeen);
}

TEST(Assembler, ProgramFileIsTheLeadingBlockThenLittleEndianWords) {
    const std::vector<std::uint8_t> bytes = ProgramFileBytes(std::vector<std::uint16_t>{0x2400, 0xC500, 0x000F});
    std::vector<std::uint8_t> expected(348, 0);
    expected.insert(expected.end(), {0x00, 0x24, 0x00, 0xC5, 0x0F, 0x00});
    EXPECT_EQ(bytes, expected);
}

TEST(Assembler, TellsAnInstructionListFromAProgramFile) {
    const auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    EXPECT_TRUE(LooksLikeInstructionList(bytes("LD X0\r\nOUT Y0\r\n\tEND ; 结束\n")));
    EXPECT_TRUE(LooksLikeInstructionList(bytes("LD X0 ; \xE5\x90")));  // a sample cut inside a character
    EXPECT_FALSE(LooksLikeInstructionList(ProgramFileBytes(std::vector<std::uint16_t>{0x2400})));
    EXPECT_FALSE(LooksLikeInstructionList(bytes(std::string(348, 'Z') + "\xFF\xFF")));
    EXPECT_FALSE(LooksLikeInstructionList(bytes("LD X0\x1A")));
    EXPECT_FALSE(LooksLikeInstructionList({}));
}

}  // namespace
}  // namespace vorel
