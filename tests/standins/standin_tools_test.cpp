// The built C51.exe, BL51.exe and OH51.exe run on real files with SDCC, as
// Vorel runs them: exit statuses, messages, odd paths, RAMSIZE, the stack
// room and the HEX file the board's loader receives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "intel_hex.h"
#include "platform/files.h"
#include "platform/process.h"
#include "work_folder.h"

namespace standin {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using vorel::ProcessResult;
using vorel::ReadWholeFile;
using vorel::RunProcess;
using vorel::WriteWholeFile;

const std::string kProgram = "#include <8052.h>\nvoid main(void) { P2 = P1; for (;;); }\n";
// Spaces, characters a shell would act on, and a name that is not ASCII; and
// one in Latin-1, not UTF-8, whose bytes must reach the file system as they are.
const std::string kOddNames[] = {"odd dir &(%^ 'x')/my 程序.v2", "latin1 \xe9t\xe9/plc"};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StandInTools : public ::testing::Test {
protected:
    ProcessResult Tool(const std::string& name, const std::vector<std::string>& args) {
        return RunProcess(STANDIN_DIR + name, args, work_.path(), 300s);
    }

    std::string Write(const std::string& relative, const std::string& text) {
        const fs::path path = work_.path() / relative;
        fs::create_directories(path.parent_path());
        EXPECT_EQ(WriteWholeFile(path, text), "");
        return path.string();
    }

    static std::string Read(const std::string& path) {
        std::string text;
        EXPECT_EQ(ReadWholeFile(path, text), "") << path;
        return text;
    }

    WorkFolder work_{"standins-"};
};

TEST_F(StandInTools, CompilerExitStatusAndMessages) {
    const struct {
        const char* name;
        std::string source;
        int status;
        bool objectWritten;
        std::string shown;  // in the output
    } cases[] = {
        {"clean", kProgram, 0, true, ""},
        {"warning", "#warning check me\n" + kProgram, 1, true, "C51.exe: compiled '"},
        {"error", "void main(void) { undeclared = 1; }\n", 2, false,
         "p.C:1: void main(void) { undeclared = 1; }\nC51.exe: compiling '"},
        {"untranslated word", "void main(void) {\n\t\t_LD\t(__ERROR__0x1c8!)\r\n}\n", 2, false,
         "  p.C:2: _LD\t(__ERROR__0x1c8!)  <- the converter could not translate this ladder word\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = Write("p.C", c.source);
        const fs::path object = work_.path() / "p.obj";
        fs::remove(object);
        const ProcessResult run = Tool("C51.exe", {source});
        ASSERT_TRUE(run.finished) << run.failure;
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_EQ(fs::exists(object), c.objectWritten);
        EXPECT_TRUE(Has(run.output, c.shown)) << run.output;
        EXPECT_FALSE(Has(run.output, "plc.c")) << run.output;  // SDCC's messages name the user's file
    }
}

TEST_F(StandInTools, MissingOrWrongInputsFailNamingTheTool) {
    const std::string base = (work_.path() / "none").string();
    const struct {
        std::string tool;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"C51.exe", {base + ".C"}, "C51.exe: cannot open source file"},
        {"C51.exe", {}, "C51.exe: usage"},
        {"BL51.exe", {base + ".obj", "to", base, "RAMSIZE(256)"}, "BL51.exe: cannot open object file"},
        {"BL51.exe", {"garbage"}, "BL51.exe: usage"},
        {"BL51.exe", {base + ".obj", "to", base, "RAMSIZE(99999999999999999999)"}, "BL51.exe: usage"},
        {"OH51.exe", {base}, "OH51.exe: cannot read absolute file"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = Tool(c.tool, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.tool;
        EXPECT_TRUE(Has(run.output, c.message)) << run.output;
    }
}

TEST_F(StandInTools, WithoutSdccTheStepFailsSayingWhatToInstall) {
    const std::string source = Write("p.C", kProgram);
    const std::string path = std::getenv("PATH");
    setenv("PATH", work_.path().c_str(), 1);
    const ProcessResult run = Tool("C51.exe", {source});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.output, "install the Debian package 'sdcc'")) << run.output;
    EXPECT_TRUE(run.output.ends_with("no object file written\n")) << run.output;
}

TEST_F(StandInTools, ChainWithAnOddPathGivesTheLoaderItsHexFile) {
    for (const std::string& name : kOddNames) {
        SCOPED_TRACE(name);
        const std::string source = Write(name + ".C", kProgram);
        const std::string base = source.substr(0, source.size() - 2);
        ASSERT_EQ(Tool("C51.exe", {source}).exitCode, 0);
        // The linker's command line arrives split on spaces; the path survives.
        std::vector<std::string> linkArgs;
        const std::string line = base + ".obj to \"" + base + "\" RAMSIZE(256)";
        for (std::size_t start = 0, end; start <= line.size(); start = end + 1) {
            end = std::min(line.find(' ', start), line.size());
            linkArgs.push_back(line.substr(start, end - start));
        }
        const ProcessResult link = Tool("BL51.exe", linkArgs);
        ASSERT_EQ(link.exitCode, 0) << link.output;
        const ProcessResult convert = Tool("OH51.exe", {base});
        ASSERT_EQ(convert.exitCode, 0) << convert.output;
        EXPECT_TRUE(Has(convert.output, "OH51.exe: wrote '" + base + ".HEX' (")) << convert.output;

        const std::string hex = Read(base + ".HEX");
        ASSERT_TRUE(hex.ends_with("\r\n:00000001FF\r\n"));
        const HexReadResult records = ReadIntelHex(hex);
        ASSERT_EQ(records.error, "");
        EXPECT_EQ(records.memory, ReadIntelHex(Read(base)).memory);
        EXPECT_EQ(records.memory.begin()->first, 0u);
        EXPECT_EQ(HexRecords(records.memory), hex);  // 16-byte records in rising order
        for (std::size_t start = 0, end; (end = hex.find("\r\n", start)) != std::string::npos; start = end + 2) {
            EXPECT_LE(end - start, 1 + 2 * (5 + 16u)) << hex.substr(start, end - start);
        }
        EXPECT_FALSE(fs::exists(vorel::TemporaryNameFor(base + ".HEX")));
    }
}

TEST_F(StandInTools, LinkNeedsTheRamAndTheStackRoom) {
    // interrupts: the object names the stack its interrupt programs need
    // beyond the usual room, as C51.exe marks a program that has them.
    // routines: runtime functions the object defines whose stack sets the
    // room (PID) or comes on top of it (the serial service's UART interrupt).
    // The stack gets 248 - idataBytes of a 256-byte chip.
    const struct {
        int idataBytes, ramSize, status;
        std::string message;
        bool interrupts;
        std::vector<std::string> routines;
    } cases[] = {
        {160, 128, 2, "no absolute file written", false, {}},
        {160, 256, 0, "", false, {}},
        {200, 256, 2, "left for the stack", false, {}},
        {180, 256, 0, "", false, {}},
        {180, 256, 2, "only 68 bytes of internal RAM are left for the stack, 77 are needed", true, {}},
        {150, 256, 0, "", false, {"plc_pid"}},
        {151, 256, 2, "only 97 bytes of internal RAM are left for the stack, 98 are needed", false, {"plc_pid"}},
        {184, 256, 0, "", false, {"plc_fx_serve"}},
        {185, 256, 2, "only 63 bytes of internal RAM are left for the stack, 64 are needed", false, {"plc_fx_serve"}},
        {150, 256, 2, "only 98 bytes of internal RAM are left for the stack, 110 are needed", false,
         {"plc_pid", "plc_fx_serve"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idataBytes);
        const std::string size = std::to_string(c.idataBytes);
        std::string source = c.interrupts ? "void plc_mark(void) __naked { __asm\n\t.globl plc_interrupt_stack__25\n"
                                            "plc_interrupt_stack__25 = 0\n\tret\n __endasm; }\n"
                                          : "";
        std::string calls = c.interrupts ? "plc_mark(); " : "";
        for (const std::string& routine : c.routines) {
            source += "void " + routine + "(void) {}\n";
            calls += routine + "(); ";
        }
        source += "__idata unsigned char buffer[" + size + "];\nvoid main(void) { buffer[" + size + " - 1] = 1; " +
                  calls + "for (;;); }\n";
        const std::string path = Write("big.C", source);
        const std::string base = path.substr(0, path.size() - 2);
        fs::remove(base);
        ASSERT_EQ(Tool("C51.exe", {path}).exitCode, 0);
        const ProcessResult link =
            Tool("BL51.exe", {base + ".obj", "to", base, "RAMSIZE(" + std::to_string(c.ramSize) + ")"});
        EXPECT_EQ(link.exitCode, c.status) << link.output;
        EXPECT_TRUE(Has(link.output, c.message)) << link.output;
        EXPECT_EQ(fs::exists(base), c.status == 0);
    }
}

TEST_F(StandInTools, ConverterRefusesADamagedFileAndWritesNothing) {
    const std::string base = Write("bad", ":0300000002000FEC\n:03000300020010E9\n:00000001FF\n");
    const ProcessResult run = Tool("OH51.exe", {base});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.output, "OH51.exe: '" + base + "' is not a valid absolute file: line 2: bad length or checksum"))
        << run.output;
    EXPECT_FALSE(fs::exists(base + ".HEX"));
}

}  // namespace
}  // namespace standin
