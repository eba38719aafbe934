// The pass reads FX names as the translator's table of applied instructions
// has them: held against it here.
#include <gtest/gtest.h>

#include "fx_names.h"
#include "fx_operands.h"
#include "lines.h"
#include "translator/applied_table.h"

namespace {

std::vector<std::string> tableNames()
{
    std::vector<std::string> names;
    for (const auto& row : vorel::g_appliedTable)
        if (std::string(row + 2) != "ERROR") names.push_back(row + 2);
    return names;
}

// Every name of the table reads as itself; its D form as the 32-bit form
// and its P form as the pulse form of it, unless the table has that name too.
TEST(FxTables, EveryTableNameDecodesAsTheTranslatorWritesIt)
{
    for (const std::string& name : tableNames()) {
        SCOPED_TRACE(name);
        if (!ladder::compareMacro(name).empty()) continue;   // compare contacts have no forms here
        const ladder::Decoded plain = ladder::decode(name, true);
        EXPECT_EQ(plain.base, name);
        EXPECT_FALSE(plain.wide);
        EXPECT_FALSE(plain.pulse);
        const ladder::Decoded pulse = ladder::decode(name + "P", true);
        EXPECT_EQ(pulse.base, name);
        EXPECT_TRUE(pulse.pulse);
        if (ladder::appliedOperandCount("D" + name) >= 0) continue;
        const ladder::Decoded wide = ladder::decode("D" + name + "P", true);
        EXPECT_EQ(wide.base, name);
        EXPECT_TRUE(wide.wide);
        EXPECT_TRUE(wide.pulse);
    }
}

TEST(FxTables, OperandTablesNameOnlyInstructionsOfTheTranslatorsTable)
{
    for (const std::string& name : ladder::fxOperandTableNames())
        EXPECT_GE(ladder::appliedOperandCount(name), 0) << name;
}

}  // namespace
