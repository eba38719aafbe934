// vorel sim PROGRAM [--compiler-dir DIR] [--header FILE] [--pty]: builds the
// program as `vorel build` does and runs its image in the s51 simulator as the
// board map's chip, with the monitor on the simulated board's serial port;
// the keys 0-7 toggle the inputs X0-X7. The monitor speaks the protocol the
// board map chose (PLC_SERIAL: FX, or MODBUS at PLC_MODBUS_ADDRESS). --pty
// serves that serial port on a pseudo-terminal instead, for `vorel monitor
// --port` or any FX or Modbus tool.
#include "build_step.h"
#include "cmd_monitor.h"
#include "command_registry.h"
#include "platform/utf8_path.h"
#include "sim/byte_link.h"
#include "sim/parity_link.h"
#include "sim/s51_session.h"
#include "sim/sim_board.h"
#include "sim/uart_pty.h"
#include "translator/conversion.h"

#include <signal.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace vorel::cli {
namespace {

struct SimOptions {
    BuildStepOptions build;
    bool pty = false;
};

// The board map: the header given, or PLC_S1.H beside the program.
sim::SimBoardRead BoardMap(const BuildStepOptions& build) {
    const std::string header = build.header.empty() ? ProgramFolder(build.program) + kHeaderFileName : build.header;
    std::ifstream in(PathFromUtf8(header), std::ios::binary);
    if (!in) return {{}, header + ": cannot read the board map"};
    return sim::ReadSimBoard(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The signals that end a simulation served on a pseudo-terminal, taken by
// sigtimedwait: blocked before the simulation's threads start, which keep the mask.
sigset_t EndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

int ServeOnPty(sim::S51Session& session, bool modbus) {
    std::string error;
    const auto pty = sim::UartPty::Open(session, error);
    if (!pty) {
        std::cerr << error << '\n';
        return kExitFailure;
    }
    // The path alone on standard output, for scripts; the rest on the console.
    std::cout << pty->Path() << std::endl;
    std::cerr << "the simulated board's serial port is " << pty->Path()
              << (modbus ? " (the Modbus RTU slave's bytes; the line's parity is not carried)"
                         : " (8 bits a byte: 7E1 characters with their parity as bit 7)")
              << "; Ctrl+C ends it\n";
    const sigset_t signals = EndSignals();
    const timespec wait{0, 200'000'000};
    while (sigtimedwait(&signals, nullptr, &wait) < 0) {
        if (!session.Error().empty()) {
            std::cerr << session.Error() << '\n';
            return kExitFailure;
        }
    }
    return kExitOk;
}

int RunSimulation(const SimOptions& options) {
    int buildExit = kExitOk;
    const auto hexPath = BuildHexFile(options.build, buildExit);
    if (!hexPath) {
        if (buildExit == kExitOk) std::cerr << "vorel sim runs the HEX file: it needs the tool chain (--compiler-dir)\n";
        return kExitFailure;
    }
    const sim::SimBoardRead board = BoardMap(options.build);
    if (!board.error.empty()) {
        std::cerr << board.error << '\n';
        return kExitFailure;
    }
    if (options.pty) {
        const sigset_t signals = EndSignals();
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    }
    std::string error;
    const auto session = sim::S51Session::Start({.image = *hexPath, .board = board.board}, error);
    if (!session) {
        std::cerr << error << '\n';
        return kExitFailure;
    }
    if (options.pty) return ServeOnPty(*session, board.board.modbus);
    sim::ParityLink fxLink(*session);
    sim::ByteLink modbusLink(*session);
    fxport::IFxLink& link = board.board.modbus ? static_cast<fxport::IFxLink&>(modbusLink) : fxLink;
    const monitor::Protocol protocol{board.board.modbus, static_cast<std::uint8_t>(board.board.modbusAddress),
                                     board.board.modbusBaud};
    MonitorExtraKeys inputs;
    inputs.help = "0-7 toggle X0-X7";
    inputs.onKey = [&session](int key) {
        if (key < '0' || key > '7') return false;
        session->SetInputs(session->Inputs() ^ (1u << (key - '0')));
        return true;
    };
    const int monitorExit = RunMonitor(options.build.program, link, protocol, "simulator", inputs);
    // The monitor shows a simulator that ended as a board that does not answer: here is why.
    if (!session->Error().empty()) std::cerr << session->Error() << '\n';
    return monitorExit;
}

const RegisterCommand reg{
    57, "sim", "Run a ladder program in the s51 simulator with the monitor on its serial port",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<SimOptions>();
        AddBuildStepOptions(cmd, options->build);
        cmd.add_flag("--pty", options->pty,
                     "Serve the simulated board's serial port on a pseudo-terminal, printing its path, instead of "
                     "opening the monitor (for vorel monitor --port or an FX tool)");
        cmd.callback([options, &exitCode] { exitCode = RunSimulation(*options); });
    }};

}  // namespace
}  // namespace vorel::cli
