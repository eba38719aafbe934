// The device table the pass writes for the board's FX programming-port
// service: which FX address lives where, for the devices the program uses.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "compile_lines.h"

namespace {

using ladder_test::compileLines;

// The rows of one table of the generated code: each `.db` line between its label and the next.
std::vector<std::string> rows(const ladder::PassResult& r, const std::string& label)
{
    std::vector<std::string> found;
    size_t at = r.source.find("_" + label + "::\n");
    if (at == std::string::npos) return found;
    std::istringstream in(r.source.substr(at + label.size() + 4));
    for (std::string line; std::getline(in, line) && line.rfind("\t.db ", 0) == 0;) found.push_back(line.substr(5));
    return found;
}

TEST(FxDeviceTable, NeighboursAreOneRowInFxOrder)
{
    const auto r = compileLines({"_LD(_X0_)", "_AND(_X1_)", "_OUT(_Y0_)", "_LD(_M2_)", "_OUT(_M1_)", "_LD(_M10_)",
                                 "_OUT(_M0_)", "_MOV(1,_D0)", "_MOV(2,_D1)", "_MOV(3,_D5)", "_MOV(4,_D8001)",
                                 "_OUT_T(_T3,5)", "_OUT_C(_C200,5)"});
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    // force address low, high (bit 7: spilled), count, first bit
    const std::vector<std::string> bits = {
        "0x0, 0x4, 2, _plc_X0, 0", "0x0, 0x5, 1, _plc_Y0, 0",  "0x3, 0x6, 1, _plc_T3, 0",   "0x0, 0x8, 3, _plc_M0, 0",
        "0xA, 0x8, 1, _plc_M10, 0", "0xC8, 0xE, 1, _plc_C200, 0",
        "0xC8, 0xF, 1, _plc_M8200, 0", "0xFF, 0xFF"};   // M8200: C200's direction
    EXPECT_EQ(rows(r, "plc_fx_bits"), bits);
    // M0-M2 are declared side by side in the bit area, so that one row reaches them.
    std::string declared;
    static const std::regex declaration(R"(__bit ([^;]*);)");
    for (auto it = std::sregex_iterator(r.source.begin(), r.source.end(), declaration); it != std::sregex_iterator(); ++it)
        declared += (*it)[1].str() + ", ";
    EXPECT_NE(declared.find("plc_M0, plc_M1, plc_M2, plc_M10, "), std::string::npos) << declared;
    // byte address low, high, bytes, offset in plc_w: D first, then C200's two words, then T3
    const std::vector<std::string> words = {"0x6, 0x8, 0x2, 0x0, 0xC, 0x0",  "0x0, 0xC, 0x4, 0x0, 0x8, 0x0",
                                            "0x2, 0xE, 0x2, 0x0, 0x6, 0x0",  "0x0, 0x10, 0x4, 0x0, 0x0, 0x0",
                                            "0xA, 0x10, 0x2, 0x0, 0x4, 0x0", "0xFF, 0xFF"};
    EXPECT_EQ(rows(r, "plc_fx_words"), words);
    EXPECT_NE(r.source.find("#define PLC_SERIAL_FX\n"), std::string::npos);
    EXPECT_NE(r.source.find("#define PLC_FX_ID 0x62, 0x66, 0x8, 0x0\n"), std::string::npos);   // D8001 26210, D8002 8
}

// Beyond the bit area: every used bit is in exactly one row, the spilled
// ones marked, and no row names a bit the program does not use.
TEST(FxDeviceTable, SpilledBitsAreRowsOfTheirOwn)
{
    std::vector<std::string> lines = {"_LD(_X0_)", "_OUT(_M0_)"};
    std::set<unsigned> used = {0x400, 0x800};
    for (int n = 0; n < 150; ++n) {
        lines.push_back("_LD(_M" + std::to_string(n) + "_)");
        lines.push_back("_OUT(_M" + std::to_string(n + 1) + "_)");
        used.insert(0x800 + n + 1);
    }
    const auto r = compileLines(lines);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    std::multiset<unsigned> covered;
    int spilledRows = 0;
    static const std::regex row(R"(0x([0-9A-F]+), 0x([0-9A-F]+), (\d+), (\S+), (\S+))");
    for (const std::string& text : rows(r, "plc_fx_bits")) {
        std::smatch m;
        if (!std::regex_match(text, m, row)) continue;
        const unsigned high = std::stoul(m[2], nullptr, 16), at = (high & 0x7F) << 8 | std::stoul(m[1], nullptr, 16);
        spilledRows += (high & 0x80) != 0;
        EXPECT_EQ((high & 0x80) != 0, m[4].str().rfind("_plc", 0) != 0) << text;   // a variable, or a position
        for (unsigned k = 0; k < std::stoul(m[3]); ++k) covered.insert(at + k);
    }
    EXPECT_GT(spilledRows, 0);
    EXPECT_EQ(std::set<unsigned>(covered.begin(), covered.end()), used);
    EXPECT_EQ(covered.size(), used.size());
}

TEST(FxDeviceTable, NoneWithoutTheService)
{
    for (const char* none : {"NONE", "0"}) {
        const auto r = compileLines({"_LD(_X0_)", "_OUT(_Y0_)", "_MOV(1,_D0)"}, {{"PLC_SERIAL", none}});
        ASSERT_TRUE(r.errors.empty()) << r.errors[0];
        EXPECT_EQ(r.source.find("plc_fx_"), std::string::npos) << none;
        EXPECT_EQ(r.source.find("#define PLC_SERIAL_FX"), std::string::npos) << none;
    }
}

// The Modbus slave reaches devices through the same rows, its settings as
// the board map gives them (or their defaults), without the FX commands' ranges.
TEST(FxDeviceTable, TheModbusSlaveHasTheRowsAndItsSettings)
{
    struct Case {
        std::map<std::string, std::string> board;
        const char* settings;
    };
    const Case cases[] = {
        {{{"PLC_SERIAL", "MODBUS"}},
         "#define PLC_MB_ADDRESS 1\n#define PLC_MB_BAUD 9600UL\n#define PLC_MB_PARITY PLC_MB_EVEN\n"},
        {{{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_ADDRESS", "17"}, {"PLC_MODBUS_BAUD", "19200"}, {"PLC_MODBUS_PARITY", "NONE"}},
         "#define PLC_MB_ADDRESS 17\n#define PLC_MB_BAUD 19200UL\n#define PLC_MB_PARITY PLC_MB_NONE\n"},
        {{{"PLC_SERIAL", "MODBUS"}, {"PLC_MODBUS_PARITY", "ODD"}}, "#define PLC_MB_PARITY PLC_MB_ODD\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const auto r = compileLines({"_LD(_X0_)", "_OUT(_Y0_)", "_MOV(1,_D0)"}, c.board);
        ASSERT_TRUE(r.errors.empty()) << r.errors[0];
        EXPECT_NE(r.source.find("#define PLC_SERIAL_MODBUS\n"), std::string::npos);
        EXPECT_NE(r.source.find(c.settings), std::string::npos);
        EXPECT_EQ(r.source.find("#define PLC_SERIAL_FX"), std::string::npos);
        EXPECT_EQ(rows(r, "plc_fx_bits"), (std::vector<std::string>{"0x0, 0x4, 1, _plc_X0, 0", "0x0, 0x5, 1, _plc_Y0, 0", "0xFF, 0xFF"}));
        EXPECT_EQ(rows(r, "plc_fx_words"), (std::vector<std::string>{"0x0, 0x10, 0x2, 0x0, 0x0, 0x0", "0xFF, 0xFF"}));
        EXPECT_EQ(r.source.find("_plc_fx_areas::"), std::string::npos);
    }
}

// The baud rate's timer is the service's: PWM, PLSY or SPD there stops the build naming both.
TEST(FxDeviceTable, TheSerialLinesTimerIsNotGivenTwice)
{
    struct Case {
        std::vector<std::string> lines;
        std::map<std::string, std::string> board;
        const char* message;   // nullptr: it builds
    };
    const Case cases[] = {
        {{"_LD(_X0_)", "_PLSY(500,10,_Y1_)"}, {},
         "PLSY needs timer 1 (PLC_PLSY_TIMER 1), which the serial line's baud rate already takes (PLC_SERIAL_TIMER 1; "
         "PLC_SERIAL NONE frees it)"},
        {{"_LD(_X0_)", "_SPD(_X15_,100,_D0)"}, {}, "SPD needs counter 1 (PLC_SPD_COUNTER 1), which the serial line's"},
        {{"_LD(_X0_)", "_PWM(5,10,_Y0_)"}, {{"PLC_SERIAL_TIMER", "2"}},
         "PWM needs timer 2 (PLC_PWM_TIMER 2), which the serial line's baud rate already takes (PLC_SERIAL_TIMER 2"},
        {{"_LD(_X0_)", "_PWM(5,10,_Y0_)"}, {}, nullptr},
        {{"_LD(_X0_)", "_PLSY(500,10,_Y1_)"}, {{"PLC_SERIAL", "NONE"}}, nullptr},
        {{"_LD(_X0_)", "_PLSY(500,10,_Y1_)"}, {{"PLC_SERIAL", "MODBUS"}},
         "PLSY needs timer 1 (PLC_PLSY_TIMER 1), which the serial line's baud rate already takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[1]);
        const auto r = compileLines(c.lines, c.board);
        if (!c.message) {
            EXPECT_TRUE(r.errors.empty()) << r.errors[0];
            continue;
        }
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    }
}

// A tool may write a counter's value through the service: its contact must
// then follow the value on the next scan, which only the counter's C
// function does; without the service the pass writes the counter itself.
TEST(FxDeviceTable, WithTheServiceCountersSetTheirContactEveryScan)
{
    const std::vector<std::string> lines = {"_LD(_X0_)", "_OUT_C(_C0,5)", "_LD(_C0_)", "_OUT(_Y0_)"};
    const auto fx = compileLines(lines);
    const auto none = compileLines(lines, {{"PLC_SERIAL", "NONE"}});
    ASSERT_TRUE(fx.errors.empty() && none.errors.empty());
    EXPECT_NE(fx.source.find("#define PLC_USES_C16"), std::string::npos);
    EXPECT_EQ(fx.source.find("plc_c_count"), std::string::npos);
    EXPECT_NE(none.source.find("plc_c_count"), std::string::npos);
    EXPECT_EQ(none.source.find("#define PLC_USES_C16"), std::string::npos);
}

}  // namespace
