#pragma once

#include <cstddef>

namespace vorel {

// One row per applied instruction: byte 0 the operand count as an ASCII
// digit, byte 1 a space, bytes 2 to 9 the name, NUL-filled ("1 CJ").
// Rows without an instruction read "0 ERROR". The row of a word is
// ((word >> 1) - 8) AND 0xFF.
inline constexpr std::size_t kAppliedTableRows = 256;
inline constexpr std::size_t kAppliedRowSize = 10;

inline constexpr char g_appliedTable[kAppliedTableRows][kAppliedRowSize] = {
    // rows 0-9, words 0x0010-0x0023
    "1 CJ", "1 CALL", "0 SRET", "0 IRET", "0 EI", "0 DI", "0 FEND", "0 WDT", "1 FOR", "0 NEXT",
    // rows 10-19, words 0x0024-0x0037 (CMP twice: three operands, then two)
    "3 CMP", "4 ZCP", "2 MOV", "5 SMOV", "2 CMP", "3 BMOV", "3 RMOV", "2 XCH", "2 BCD", "2 BIN",
    // rows 20-29, words 0x0038-0x004B
    "3 ADD", "3 SUB", "3 MUL", "3 DIV", "1 INC", "1 DEC", "3 WAND", "3 WOR", "3 WXOR", "1 NEG",
    // rows 30-39, words 0x004C-0x005F
    "2 ROR", "2 ROL", "2 RCR", "2 RCL", "4 SFTR", "4 SFTL", "4 WSFR", "4 WSFL", "3 SFWR", "3 SFRD",
    // rows 40-49, words 0x0060-0x0073 (ANR takes no operand)
    "2 ZRST", "3 DECO", "3 DNCO", "2 SUM", "3 BON", "3 MEAN", "3 ANS", "0 ANR", "2 SOR", "2 FLT",
    // rows 50-59, words 0x0074-0x0087
    "2 REF", "1 REFF", "4 MTR", "3 HSCS", "3 HSCR", "4 HSZ", "3 SPD", "3 PLSY", "3 PWM", "4 PLSR",
    // rows 60-69, words 0x0088-0x009B
    "3 IST", "4 SER", "4 ABSD", "4 INCD", "2 TTMR", "3 STMR", "1 ALT", "4 RAMP", "4 ROTC", "5 SORT",
    // rows 70-79, words 0x009C-0x00AF
    "3 TKY", "4 HKY", "4 DSW", "2 SEGD", "3 SEGL", "4 ARWS", "2 ASC", "2 PR", "4 FROM", "4 TO",
    // rows 80-89, words 0x00B0-0x00C3
    "4 RS", "2 PRUN", "3 ASCI", "3 HEX", "3 CCD", "2 VRRD", "2 VRSC", "0 ERROR", "4 PID", "0 ERROR",
    // rows 90-109, words 0x00C4-0x00EB
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    // rows 110-119, words 0x00EC-0x00FF
    "3 ECMP", "4 EZCP", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "2 EBCD", "2 EBIN",
    // rows 120-129, words 0x0100-0x0113
    "3 EADD", "3 ESUB", "3 EMUL", "3 EDIV", "0 ERROR", "0 ERROR", "0 ERROR", "2 ESOR", "0 ERROR", "2 INT",
    // rows 130-139, words 0x0114-0x0127
    "2 SIN", "2 COS", "2 TAN", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    // rows 140-149, words 0x0128-0x013B
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "1 SWAP", "0 ERROR", "0 ERROR",
    // rows 150-159, words 0x013C-0x014F
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "3 ABS", "4 ZRN", "3 PLSV", "4 DRVI", "4 DRVA",
    // rows 160-169, words 0x0150-0x0163
    "5 TCMP", "4 TZCP", "3 TADD", "3 TSUB", "0 ERROR", "0 ERROR", "1 TRD", "1 TWR", "0 ERROR", "3 HOUR",
    // rows 170-179, words 0x0164-0x0177
    "2 GRY", "2 GBIN", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "3 RD3A", "3 WP3A", "0 ERROR", "0 ERROR",
    // rows 180-219, words 0x0178-0x01C7
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
    // rows 220-229, words 0x01C8-0x01DB
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "2 LD_EQ", "2 LD_GT", "2 LD_LT", "0 ERROR", "2 LD_NE", "2 LD_LE",
    // rows 230-239, words 0x01DC-0x01EF
    "2 LD_GE", "0 ERROR", "2 AND_EQ", "2 AND_GT", "2 AND_LT", "0 ERROR", "2 AND_NE", "2 AND_LE", "2 AND_GE", "0 ERROR",
    // rows 240-249, words 0x01F0-0x0203
    "2 OR_EQ", "2 OR_GT", "2 OR_LT", "0 ERROR", "2 OR_NE", "2 OR_LE", "2 OR_GE", "0 ERROR", "0 ERROR", "0 ERROR",
    // rows 250-255, words 0x0204-0x020F
    "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR", "0 ERROR",
};

// Every row is filled (a missing initialiser would leave a row of NULs) and
// reads "<digit 0-5> <name>".
constexpr bool AppliedTableWellFormed() {
    for (const auto& row : g_appliedTable) {
        if (row[0] < '0' || row[0] > '5' || row[1] != ' ' || row[2] == '\0') return false;
    }
    return true;
}
static_assert(AppliedTableWellFormed());

}  // namespace vorel
