#include "link_step.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <regex>

#include "chip_profiles.h"
#include "interrupt_programs.h"
#include "platform/files.h"
#include "platform/utf8_path.h"
#include "sdcc.h"
#include "work_folder.h"

namespace standin {

namespace {

constexpr std::string_view kTool = "BL51.exe";

// Internal RAM the runtime's routines take on the stack at their deepest,
// with the 1 ms timer interrupt on top, as s51 measured them from the stack's
// start; interrupts that can come on top of that add their frames.
struct StackUse {
    std::string_view symbols[2];  // any of them defined in the object: it holds the routine
    int bytes;
    bool onTop;  // added to the deepest routine, not one of them
};
// Every program: DMUL under the timer interrupt (50; DDIV 27, DIV 23 and the
// float helpers 42 stay below it).
constexpr int kMinStackBytes = 52;
constexpr StackUse kStackUses[] = {
    // PID: reentrant, its floats beside the float helpers' frames.
    {{"_plc_pid"}, 98, false},
    // A serial service's UART interrupt has the timer's priority, so it
    // takes the timer's place on top of the routine: 12 bytes deeper.
    {{"_plc_fx_serve", "_plc_mb_serve"}, 12, true},
    // The timer interrupt of PWM and PLSY has high priority: it comes on top
    // of either with its return address and six saved registers.
    {{"_plc_pwm_ch_isr", "_plc_plsy_ch_isr"}, 8, true},
};

// Internal RAM the program's stack needs on the board.
int NeededStack(const std::string& objectBytes) {
    int routine = kMinStackBytes;
    int onTop = ladder::interruptStackInObject(objectBytes);
    for (const StackUse& use : kStackUses) {
        const bool held = std::any_of(std::begin(use.symbols), std::end(use.symbols), [&](std::string_view symbol) {
            return !symbol.empty() && objectBytes.find("\nS " + std::string(symbol) + " Def") != std::string::npos;
        });
        if (!held) continue;
        if (use.onTop) {
            onTop += use.bytes;
        } else {
            routine = std::max(routine, use.bytes);
        }
    }
    return routine + onTop;
}

// The profiles whose flash holds `bytes`, as "NAME (FLASH), ...", and what to do.
std::string ChipsThatFit(unsigned bytes) {
    std::string names;
    for (const ladder::ChipProfile& chip : ladder::chipProfiles()) {
        if (chip.flashBytes < bytes) continue;
        if (!names.empty()) names += ", ";
        names += std::string(chip.name) + " (" + std::to_string(chip.flashBytes) + ")";
    }
    if (names.empty()) return "no chip profile holds it: the program must shrink";
    return "it fits " + names + ": choose one with PLC_CHIP in the board map";
}

// The first group of `pattern` in the linker's memory summary, or nothing.
std::optional<std::string> FromSummary(const std::filesystem::path& memPath, const std::regex& pattern) {
    std::string summary;
    std::smatch match;
    if (!vorel::ReadWholeFile(memPath, summary).empty() || !std::regex_search(summary, match, pattern)) {
        return std::nullopt;
    }
    return match[1].str();
}

// Stack space the summary reports.
std::optional<int> StackBytes(const std::filesystem::path& memPath) {
    static const std::regex kStack(R"(Stack starts at: \S+ \(sp set to \S+\) with (\d{1,9}) bytes available)");
    const auto bytes = FromSummary(memPath, kStack);
    return bytes ? std::optional<int>(std::stoi(*bytes)) : std::nullopt;
}

// Bytes of program memory the summary reports: up to the highest address.
std::optional<unsigned> FlashBytes(const std::filesystem::path& memPath) {
    static const std::regex kFlash(R"(ROM/EPROM/FLASH\s+0x[0-9a-fA-F]+\s+0x([0-9a-fA-F]{1,8}))");
    const auto end = FromSummary(memPath, kFlash);
    return end ? std::optional<unsigned>(static_cast<unsigned>(std::stoul(*end, nullptr, 16)) + 1) : std::nullopt;
}

// "BASE.obj to TARGET RAMSIZE(n)", as Keil's BL51 takes it.
struct LinkCommand {
    std::string object;
    std::string target;
    unsigned ramSize = 0;
};

std::optional<LinkCommand> ParseLinkCommand(const std::string& commandText) {
    static const std::regex kCommand(R"re((.*)\.obj to "?(.*?)"? RAMSIZE\((\d+)\))re", std::regex::icase);
    std::smatch match;
    LinkCommand command;
    const bool parsed = std::regex_match(commandText, match, kCommand);
    const std::string ramDigits = parsed ? match[3].str() : "";
    const auto [digitsEnd, overflow] =
        std::from_chars(ramDigits.data(), ramDigits.data() + ramDigits.size(), command.ramSize);
    if (!parsed || overflow != std::errc() || digitsEnd != ramDigits.data() + ramDigits.size()) return std::nullopt;
    command.object = match[1].str() + ".obj";
    command.target = match[2].str();
    return command;
}

// Why the linked program does not fit its chip (flash, or RAM left for the
// stack), or nothing when it fits.
std::optional<std::string> MisfitOf(const ladder::ChipProfile* chip, const std::filesystem::path& memPath,
                                    const std::string& objectBytes) {
    const std::optional<unsigned> flash = FlashBytes(memPath);
    if (chip && flash && *flash > chip->flashBytes) {
        return "the program needs " + std::to_string(*flash) + " bytes of flash; the " + chip->name + " has " +
               std::to_string(chip->flashBytes) + "; " + ChipsThatFit(*flash) + "; no absolute file written";
    }
    const std::optional<int> stack = StackBytes(memPath);
    const int neededStack = NeededStack(objectBytes);
    if (stack && *stack < neededStack) {
        // The serial service's buffer and state are the RAM a board map can give back.
        const bool service = objectBytes.find("\nS _plc_fx_serve Def") != std::string::npos;
        return "only " + std::to_string(*stack) + " bytes of internal RAM are left for the stack, " +
               std::to_string(neededStack) + " are needed: the program uses more devices than this chip holds" +
               (service ? " (PLC_SERIAL NONE in the board map frees the serial service's RAM)" : "") +
               "; no absolute file written";
    }
    return std::nullopt;
}

}  // namespace

int Link(const std::string& commandText) {
    const std::optional<LinkCommand> command = ParseLinkCommand(commandText);
    if (!command) return Fail(kTool, "usage: BL51.exe BASE.obj to BASE RAMSIZE(n)");
    const std::string& object = command->object;
    const std::string& target = command->target;
    unsigned ramSize = command->ramSize;
    const std::filesystem::path objectPath = vorel::PathFromUtf8(object);
    std::error_code ignored;
    std::string objectBytes;
    if (!std::filesystem::is_regular_file(objectPath, ignored) || !vorel::ReadWholeFile(objectPath, objectBytes).empty()) {
        return Fail(kTool, "cannot open object file '" + object + "'");
    }
    const std::string failed = "linking '" + object + "' failed; no absolute file written";
    WorkFolder work("bl51-");
    if (work.path().empty()) {
        return Fail(kTool, work.error() + "; " + failed);
    }
    const std::string workName(kWorkName);
    // The linker wants the listing beside the object when it relocates it.
    for (const auto& [name, bytes] : {std::pair{workName + ".rel", std::string_view(objectBytes)},
                                      std::pair{workName + ".lst", std::string_view()}}) {
        if (const std::string error = vorel::WriteWholeFile(work.path() / name, bytes); !error.empty()) {
            return Fail(kTool, error + "; " + failed);
        }
    }

    // A program built for a chip of the board map links within its RAM.
    const ladder::ChipProfile* chip = ladder::chipInObject(objectBytes);
    std::vector<std::string> args = kModel;
    if (chip) {
        ramSize = std::min(ramSize, chip->internalRam);
        args.insert(args.end(), {"--xram-size", std::to_string(chip->externalRam)});
    }
    args.insert(args.end(), {"--iram-size", std::to_string(ramSize), workName + ".rel", "-o", workName + ".ihx"});
    const auto run = RunSdcc(kTool, args, work.path(), workName + ".rel", vorel::Utf8FromPath(objectPath.filename()));
    if (!run) {
        return Fail(kTool, failed);
    }
    std::string image;
    const std::filesystem::path ihxPath = work.path() / (workName + ".ihx");
    if (run->status != 0 || !std::filesystem::is_regular_file(ihxPath, ignored) ||
        !vorel::ReadWholeFile(ihxPath, image).empty()) {
        return Fail(kTool, failed);
    }
    if (const auto misfit = MisfitOf(chip, work.path() / (workName + ".mem"), objectBytes)) {
        return Fail(kTool, *misfit);
    }
    if (const std::string error = vorel::ReplaceWholeFile(vorel::PathFromUtf8(target), image); !error.empty()) {
        return Fail(kTool, error + "; " + failed);
    }
    if (HasWarnings(run->output)) {
        return Fail(kTool, "linked '" + object + "' with warnings", 1);
    }
    return 0;
}

}  // namespace standin
