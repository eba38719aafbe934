// vorel monitor [PROGRAM] [--port DEV] [--modbus [ADDRESS] [--baud N] [--parity P]]
//               [--read D|--write D=N|--set B|--reset B]...:
// the live state of a program running on the board, over the FX programming
// port or the board's Modbus RTU slave.
#include "cmd_monitor.h"

#include "build_step.h"
#include "command_registry.h"
#include "fx_serial_link.h"
#include "modbus_serial_link.h"
#include "monitor/device_values.h"
#include "monitor/board_client.h"
#include "monitor/monitor_view.h"
#include "platform/terminal.h"
#include "platform/utf8_path.h"
#include "settings/settings_file.h"
#include "translator/listing.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <deque>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace vorel::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The values are read again this often at most; a slower board sets its own pace.
constexpr auto kRefreshPeriod = std::chrono::milliseconds(50);
// The screen when the output is no terminal that can tell its size.
constexpr int kDefaultWidth = 100;
constexpr int kDefaultHeight = 30;

// Keys one at a time, unechoed, Ctrl+C among them, while the monitor runs;
// the alternate screen, so the shell's lines come back afterwards.
class TerminalMode {
public:
    TerminalMode() { std::cout << "\x1b[?1049h\x1b[?25l" << std::flush; }
    ~TerminalMode() { std::cout << "\x1b[?25h\x1b[?1049l" << std::flush; }
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

private:
    RawKeyboard m_keyboard;
};

std::atomic<bool> g_stop{false};

extern "C" void OnStopSignal(int) { g_stop = true; }

// A hang-up or a kill ends the monitor through its loop, which puts the terminal back.
#ifdef SIGHUP
constexpr std::array kStopSignals{SIGTERM, SIGHUP};
#else
constexpr std::array kStopSignals{SIGTERM};  // Windows has no hang-up signal
#endif

class StopSignals {
public:
    StopSignals() {
        g_stop = false;
        for (std::size_t i = 0; i < kStopSignals.size(); ++i) m_previous[i] = std::signal(kStopSignals[i], OnStopSignal);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < kStopSignals.size(); ++i) std::signal(kStopSignals[i], m_previous[i]);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::array<void (*)(int), kStopSignals.size()> m_previous{};
};

void Draw(const std::vector<std::string>& screen) {
    std::string out = "\x1b[H";
    for (std::size_t i = 0; i < screen.size(); ++i) {
        out += screen[i];
        out += "\x1b[K";
        if (i + 1 < screen.size()) out += "\r\n";
    }
    out += "\x1b[J";
    std::cout << out << std::flush;
}

std::pair<int, int> ScreenSize() { return TerminalSize().value_or(std::pair{kDefaultWidth, kDefaultHeight}); }

// The keys that arrive within `wait`; kKeyEnd once the input has ended.
std::vector<int> WaitForKeys(std::chrono::milliseconds wait) {
    const std::optional<std::string> typed = WaitForTyped(wait);
    if (!typed) return {monitor::kKeyEnd};
    return monitor::KeysFromBytes(*typed);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Carries out a key's request and says how it went.
std::string Carry(monitor::IBoardClient& client, const monitor::Action& action) {
    const monitor::Result result = action.kind == monitor::Action::Force
                                       ? client.Force(action.address, action.on)
                                       : client.Write(action.address, action.bytes);
    return action.what + (result.ok() ? ": done" : ": " + result.error);
}

}  // namespace

int RunMonitor(const std::string& program, fxport::IFxLink& link, const monitor::Protocol& protocol,
               const std::string& where, const MonitorExtraKeys& extra) {
    if (RefuseInstructionList(program)) return kExitFailure;
    const ProgramBodyRead read = ReadProgramBody(PathFromUtf8(program));
    if (!read.ok) {
        PrintConversionFailure(read.message, program, {});
        return kExitFailure;
    }
    const ProgramListing listing = ListProgramBody(read.body);
    monitor::MonitorView view(program + " on " + where, Lines(FormatListing(listing, read.body)));
    view.SetExtraKeyHelp(extra.help);
    // One try per refresh: a board that does not answer is tried again by the next one, keys still working.
    const auto reader = monitor::MakeClient(link, protocol, {.attempts = 1});
    const auto writer = monitor::MakeClient(link, protocol);

    const TerminalMode terminal;
    const StopSignals stopSignals;
    bool readFailing = false;
    std::deque<Clock::time_point> refreshes;  // those of the last second
    while (!g_stop) {
        const auto start = Clock::now();
        const monitor::Result refreshed = monitor::Refresh(*reader, view.Plan(), view.Image());
        if (!refreshed.ok()) {
            view.Image().Forget();  // shown as "?" rather than old values that look live
            view.SetStatus("reading the board: " + refreshed.error + "; trying again");
        } else if (readFailing) {
            view.SetStatus("the board answers again");
        }
        readFailing = !refreshed.ok();
        const auto now = Clock::now();
        if (refreshed.ok()) refreshes.push_back(now);
        while (!refreshes.empty() && now - refreshes.front() > std::chrono::seconds(1)) refreshes.pop_front();
        view.SetRefreshRate(static_cast<int>(refreshes.size()));
        const auto [width, height] = ScreenSize();
        Draw(view.Render(width, height));

        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kRefreshPeriod - (Clock::now() - start));
        for (int key : WaitForKeys(wait)) {
            const monitor::Action action = view.HandleKey(key);
            if (action.kind == monitor::Action::Quit) return kExitOk;
            if (action.kind == monitor::Action::Force || action.kind == monitor::Action::Write)
                view.SetStatus(Carry(*writer, action));
            if (action.kind == monitor::Action::Unused && extra.onKey) extra.onKey(key);
        }
    }
    return kExitOk;
}

namespace {

struct MonitorOptions {
    std::string program;
    std::string port;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::vector<std::string> sets;
    std::vector<std::string> resets;
    std::optional<std::string> modbus;  // --modbus: the board's address, "" for the default
    int baud = 9600;
    std::string parity = "even";

    bool Scripted() const { return !reads.empty() || !writes.empty() || !sets.empty() || !resets.empty(); }
};

// The port as the download chooses it, and the one stored by the dialog when neither is given.
std::string ChosenPort(const std::string& option) {
    const char* fromEnvironment = std::getenv("VOREL_PORT");
    if (!option.empty() || (fromEnvironment != nullptr && *fromEnvironment != '\0')) return option;
    return LoadSetting(PortSettingsPath()).text;
}

std::optional<fxport::Device> Named(const std::string& name) {
    auto device = fxport::ParseDevice(name);
    if (!device) std::cerr << name << ": no device of the FX map\n";
    return device;
}

// The writes, then the sets and resets, then the reads; each failure is named and the rest still done.
int RunScript(const MonitorOptions& options, fxport::IFxLink& link, const monitor::Protocol& protocol,
              const std::string& where) {
    const auto owned = monitor::MakeClient(link, protocol);
    monitor::IBoardClient& client = *owned;
    bool failed = false;
    const auto report = [&](const std::string& what, const std::string& error) {
        if (error.empty()) return;
        std::cerr << what << ": " << error << " on " << where << '\n';
        failed = true;
    };
    for (const std::string& assignment : options.writes) {
        const std::size_t equals = assignment.find('=');
        const auto device = Named(assignment.substr(0, equals));
        if (!device) return kExitUsage;
        std::string error;
        const auto write = monitor::WordWriteOf(
            *device, equals == std::string::npos ? std::string_view{} : std::string_view(assignment).substr(equals + 1),
            error);
        if (!write) {
            std::cerr << error << '\n';
            return kExitUsage;
        }
        report("write " + assignment, client.Write(write->address, write->bytes).error);
    }
    for (const auto& [names, on] : {std::pair{&options.sets, true}, std::pair{&options.resets, false}}) {
        for (const std::string& name : *names) {
            const auto device = Named(name);
            if (!device) return kExitUsage;
            const auto bit = fxport::BitAddress(*device);
            if (!bit) {
                std::cerr << name << " is no bit to " << (on ? "set" : "reset") << '\n';
                return kExitUsage;
            }
            report((on ? "set " : "reset ") + name, client.Force(*bit, on).error);
        }
    }
    std::vector<fxport::Device> devices;
    std::vector<std::uint16_t> bytes;
    for (const std::string& name : options.reads) {
        const auto device = Named(name);
        if (!device) return kExitUsage;
        devices.push_back(*device);
        for (std::uint16_t address : monitor::BytesOf(*device)) bytes.push_back(address);
    }
    monitor::ByteImage image;
    std::map<std::uint16_t, std::string> unread;  // the bytes of failed reads and why
    for (const monitor::ByteRange& range : monitor::PlanReads(bytes)) {
        const monitor::Result read = client.Read(range.first, static_cast<std::uint8_t>(range.count));
        if (read.ok()) image.Store(range.first, read.data);
        for (int i = 0; !read.ok() && i < range.count; ++i) unread[static_cast<std::uint16_t>(range.first + i)] = read.error;
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const auto failure = std::find_if(unread.begin(), unread.end(), [&](const auto& entry) {
            const std::vector<std::uint16_t> own = monitor::BytesOf(devices[i]);
            return std::find(own.begin(), own.end(), entry.first) != own.end();
        });
        if (failure == unread.end()) {
            std::cout << options.reads[i] << " = " << image.Text(devices[i]) << '\n';
        } else {
            report("read " + options.reads[i], failure->second);
        }
    }
    return failed ? kExitFailure : kExitOk;
}

// The Modbus line from the options; empty, with the reason told, when they make none.
std::optional<monitor::Protocol> ModbusProtocol(const MonitorOptions& options) {
    const std::string& text = *options.modbus;
    int slave = 1;
    if (!text.empty()) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slave);
        if (error != std::errc{} || end != text.data() + text.size() || slave < 1 || slave > 247) {
            std::cerr << "--modbus " << text << ": a board's address is 1 to 247\n";
            return std::nullopt;
        }
    }
    return monitor::Protocol{true, static_cast<std::uint8_t>(slave), options.baud};
}

int RunOn(const MonitorOptions& options, fxport::IFxLink& link, const monitor::Protocol& protocol,
          const std::string& where) {
    if (options.Scripted()) return RunScript(options, link, protocol, where);
    return RunMonitor(options.program, link, protocol, where);
}

int RunMonitorCommand(const MonitorOptions& options) {
    if (!options.Scripted() && options.program.empty()) {
        std::cerr << "vorel monitor needs a PROGRAM, or --read, --write, --set or --reset\n";
        return kExitUsage;
    }
    if (options.modbus) {
        const auto protocol = ModbusProtocol(options);
        if (!protocol) return kExitUsage;
        ModbusSerialLink link(ChosenPort(options.port), options.baud, options.parity[0]);
        if (!link.Open()) {
            std::cerr << link.Error() << '\n';
            return kExitFailure;
        }
        return RunOn(options, link, *protocol, link.PortName());
    }
    FxSerialLink link(ChosenPort(options.port));
    if (!link.Open()) {
        std::cerr << link.Error() << '\n';
        return kExitFailure;
    }
    return RunOn(options, link, {}, link.PortName());
}

const RegisterCommand reg{
    55, "monitor", "Show a program's devices live on the board; set, reset and write them",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<MonitorOptions>();
        cmd.add_option("PROGRAM", options->program, "Ladder program file (.pmw) the board runs");
        cmd.add_option("--port", options->port,
                       "Serial device (default: $VOREL_PORT, else the port stored by the dialog, else the first serial port)");
        CLI::Option* modbus = cmd.add_option("--modbus", options->modbus,
                       "Speak Modbus RTU to the board's slave at this address (default 1), not the FX port")
            ->expected(0, 1);
        cmd.add_option("--baud", options->baud, "Modbus: the line's baud rate (default 9600)")
            ->check(CLI::IsMember({1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}))
            ->needs(modbus);
        cmd.add_option("--parity", options->parity, "Modbus: even (default), odd, or none (two stop bits)")
            ->check(CLI::IsMember({"even", "odd", "none"}))
            ->needs(modbus);
        cmd.add_option("--read", options->reads, "Print a device's value: D100, Y0, T0 (contact/value)")->allow_extra_args(false);
        cmd.add_option("--write", options->writes, "Write a value: D100=5, T0=10, C200=-1")->allow_extra_args(false);
        cmd.add_option("--set", options->sets, "Force a bit on: M0, Y0")->allow_extra_args(false);
        cmd.add_option("--reset", options->resets, "Force a bit off")->allow_extra_args(false);
        cmd.callback([options, &exitCode] { exitCode = RunMonitorCommand(*options); });
    }};

}  // namespace
}  // namespace vorel::cli
