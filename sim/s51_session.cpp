#include "s51_session.h"

#include "s51_pipes.h"

#include "hex_loader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace vorel::sim {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kSliceSeconds = 0.010;    // simulated time per step command
constexpr std::size_t kSlicesAhead = 2;    // step commands queued in s51's input
constexpr double kMostLagSeconds = 0.200;  // behind the clock by more: the rest is let go
constexpr double kClocksPerCycle = 12;     // s51's 8051
// A character of 10 bits at 9600 baud. Checking its input every cycle slows
// s51 down many times, so it does so only while characters are on their way:
// twice their time on the line and some more.
constexpr double kCharacterSeconds = 10.0 / 9600;
constexpr double kReadInputMargin = 0.005;
constexpr std::chrono::milliseconds kEndGrace{1000};
constexpr std::chrono::milliseconds kLastWords{100};  // for what an ended s51 still has in the pipe
constexpr long kMarkerBase = 700000000;    // plus a count: the end of each answer of s51

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

// The bytes at the reset vector that show an image loaded.
constexpr std::size_t kCheckedBytes = 4;

// The last lines of s51's output, for an error message.
std::string Tail(const std::string& output) {
    constexpr std::size_t kTail = 400;
    std::string tail = output.size() > kTail ? output.substr(output.size() - kTail) : output;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    return tail;
}

}  // namespace

S51Session::S51Session(const SessionOptions& options, std::unique_ptr<UartFifos> fifos)
    : m_options(options), m_fifos(std::move(fifos)) {}

std::unique_ptr<S51Session> S51Session::Start(const SessionOptions& options, std::string& error) {
    auto fifos = UartFifos::Create(error);
    if (!fifos) return nullptr;
    // s51 reads its options' file names up to a comma and its file names up to a quote.
    if (fifos->Folder().find_first_of(",\"") != std::string::npos) {
        error = "the temporary folder " + fifos->Folder() + " has a comma or quote in its path, which s51 cannot take";
        return nullptr;
    }
    std::unique_ptr<S51Session> session(new S51Session(options, std::move(fifos)));
    if (!session->Load(error)) return nullptr;
    session->m_pacer = std::thread(&S51Session::Pace, session.get());
    return session;
}

bool S51Session::Load(std::string& error) {
    const SimBoard& board = m_options.board;
    const HexLoadResult hex = LoadHexFile(m_options.image);
    if (hex.size == 0) {
        error = m_options.image + ": " + hex.message;
        return false;
    }
    // s51 loads nothing from a name ending in ".HEX": it gets a copy.
    const std::string image = m_fifos->Folder() + "/image.hex";
    std::error_code copyError;
    std::filesystem::copy_file(m_options.image, image, copyError);
    if (copyError) {
        error = "cannot copy " + m_options.image + " for the simulator: " + copyError.message();
        return false;
    }
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.0f", board.clockHz);
    m_s51 = ChildProcess::Start({m_options.simulator, "-b", "-t", board.cpu, "-X", clock, "-S",
                                 "in=" + m_fifos->ToBoardPath() + ",out=" + m_fifos->FromBoardPath()},
                                error);
    if (!m_s51) {
        error += " (the simulator s51 comes with the Debian package sdcc-ucsim)";
        return false;
    }
    // s51 tells how a load went on its standard output, which it flushes
    // late: the code at the reset vector is asked for instead.
    const std::size_t checked = std::min<std::size_t>(kCheckedBytes, hex.size);
    std::string output;
    if (!Exchange("file \"" + image + "\"\ndch 0 " + std::to_string(checked - 1) + "\n" + Settings(), output, error))
        return false;
    std::string expected = Hex(0, 4);
    for (std::size_t i = 0; i < checked; ++i) expected += " " + Hex(hex.image[i], 2).substr(2);
    if (output.find(expected) == std::string::npos) {
        error = "s51 did not load " + m_options.image + ":\n" + Tail(output);
        return false;
    }
    return true;
}

S51Session::~S51Session() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_pacer.joinable()) m_pacer.join();
    if (m_s51) {
        m_s51->Write("kill\n");
        m_s51->Stop(kEndGrace);
    }
}

std::string S51Session::Marker(std::string& command) {
    // Asked for as a sum, the number is in s51's answer but not in the echo of the command.
    const long n = ++m_marker;
    command = "expression " + std::to_string(kMarkerBase) + "+" + std::to_string(n) + "\n";
    return std::to_string(kMarkerBase + n) + "\n";
}

bool S51Session::Command(const std::string& commands, std::string& marker, std::string& error) {
    std::string command;
    marker = Marker(command);
    if (m_s51->Write(commands + command)) return true;
    error = "s51 has ended:\n" + Tail(m_console + m_s51->Read(kLastWords));
    return false;
}

bool S51Session::Await(const std::string& marker, std::string& output, std::string& error) {
    const auto deadline = Clock::now() + m_options.answerTimeout;
    for (;;) {
        // Not sought at a line's start: s51 flushes its other output whenever its buffer is full, mid-line.
        const std::size_t end = m_console.find(marker);
        if (end != std::string::npos) {
            output = m_console.substr(0, end);
            m_console.erase(0, end + marker.size());
            return true;
        }
        if (Clock::now() >= deadline) {
            error = "s51 gave no answer within " + std::to_string(m_options.answerTimeout.count()) + " ms:\n" +
                    Tail(m_console);
            return false;
        }
        const std::string more = m_s51->Read(std::chrono::milliseconds(100));
        if (more.empty() && m_s51->Ended()) {
            error = "s51 has ended:\n" + Tail(m_console + m_s51->Read(kLastWords));
            return false;
        }
        m_console += more;
    }
}

bool S51Session::Exchange(const std::string& commands, std::string& output, std::string& error) {
    std::string marker;
    return Command(commands, marker, error) && Await(marker, output, error);
}

bool S51Session::StartSlice(std::string& error) {
    const double cycles = kSliceSeconds * m_options.board.clockHz / kClocksPerCycle;
    const long steps = std::max(1L, static_cast<long>(cycles / m_cyclesPerStep));
    Slice slice{steps, {}, {}};
    std::string opening;
    slice.opening = Marker(opening);
    if (!Command(Settings() + "step " + std::to_string(steps) + "\n" + opening + "expression sim_ticks\n",
                 slice.closing, error))
        return false;
    m_slices.push_back(slice);
    return true;
}

bool S51Session::FinishSlice(std::string& error) {
    const Slice slice = m_slices.front();
    m_slices.pop_front();
    std::string output;
    if (!Await(slice.closing, output, error)) return false;
    // The clock count is the first line of digits after the opening marker;
    // the echo of commands s51 read late may come between, never digits alone.
    const std::size_t opened = output.find(slice.opening);
    std::istringstream lines(opened == std::string::npos ? std::string() : output.substr(opened + slice.opening.size()));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) continue;
        const double before = m_simulated;
        m_simulated = std::stod(line) / m_options.board.clockHz;
        const double cycles = (m_simulated - before) * m_options.board.clockHz / kClocksPerCycle;
        if (cycles > 0) m_cyclesPerStep = 0.8 * m_cyclesPerStep + 0.2 * cycles / slice.steps;
        return true;
    }
    error = "s51 stopped the program:\n" + Tail(output);
    return false;
}

std::string S51Session::Settings() {
    const SimBoard& board = m_options.board;
    std::string commands;
    const unsigned x = m_inputs;
    if (x != m_pinsSet) {
        commands += "set hardware port[" + std::to_string(board.inputPort) + "] " + Hex(InputPins(board, x), 2) + "\n";
        if ((board.int0Input || board.int1Input) && board.inputPort != 3)
            commands += "set hardware port[3] " + Hex(Port3Pins(board, x), 2) + "\n";
        m_pinsSet = x;
    }
    // Reckoned from the time the slices already queued will have reached.
    const double then = m_simulated + kSliceSeconds * static_cast<double>(m_slices.size());
    bool readInput = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_sentBytes) {
            m_readInputUntil = std::max(m_readInputUntil, then) + 2 * kCharacterSeconds * m_sentBytes + kReadInputMargin;
            m_sentBytes = 0;
        }
        readInput = then < m_readInputUntil;
    }
    readInput = readInput || m_fifos->Unread() > 0 || board.modbus;
    if (readInput != m_readingInput) {
        commands += std::string("set memory uart_0_cfg 1 ") + (readInput ? "1" : "0") + "\n";
        m_readingInput = readInput;
    }
    return commands;
}

void S51Session::Pace() {
    auto origin = Clock::now();
    const double simulatedAtOrigin = m_simulated;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        std::string error;
        // s51 looks for commands only every 100 ms once it has none: it always has the next slice.
        bool running = true;
        while (running && m_slices.size() < kSlicesAhead) running = StartSlice(error);
        running = running && FinishSlice(error);
        lock.lock();
        if (!running) {
            m_error = error;
            break;
        }
        double ahead = (m_simulated - simulatedAtOrigin) - Seconds(Clock::now() - origin).count();
        if (ahead < -kMostLagSeconds) {
            origin -= std::chrono::duration_cast<Clock::duration>(Seconds(ahead + kMostLagSeconds));
            ahead = -kMostLagSeconds;
        }
        if (ahead > 0) {
            // Held where it is until the clock catches up: the queued slices wait with it.
            m_s51->Pause(true);
            m_wake.wait_for(lock, Seconds(ahead), [this] { return m_stopping; });
            m_s51->Pause(false);
        }
    }
}

bool S51Session::Send(std::span<const std::uint8_t> bytes) {
    if (!Error().empty()) return false;
    std::string error;
    const std::lock_guard lock(m_mutex);
    if (!m_fifos->Write(bytes, error)) {
        if (m_error.empty()) m_error = error;
        return false;
    }
    m_sentBytes += bytes.size();
    return true;
}

std::vector<std::uint8_t> S51Session::Receive(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!Error().empty()) return {};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto bytes = m_fifos->Read(std::max(left, std::chrono::milliseconds(0)));
        if (!bytes.empty() || Clock::now() >= deadline) return bytes;
        // The pipe's writer went away: s51 has ended, which the pacer will tell.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string S51Session::Error() const {
    const std::lock_guard lock(m_mutex);
    return m_error;
}

}  // namespace vorel::sim
