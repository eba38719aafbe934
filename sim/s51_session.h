// A program image running in the s51 simulator as on the board: its UART on
// two named pipes (byte for byte, read every cycle while characters come in),
// X0-X7 on the input port's pins, and simulated time kept with the wall
// clock, so that a 1 s timer takes about a second.
//
// s51 is driven from its command console: a thread keeps two slices of 10 ms
// of simulated time queued as step commands and holds s51 (SIGSTOP) whenever
// the simulation is ahead of the clock. A host too slow to keep up lets the
// simulation lag by at most 0.2 s and drops the rest rather than racing to
// catch up.
#pragma once

#include "parity_link.h"
#include "sim_board.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vorel::sim {

class ChildProcess;
class UartFifos;

struct SessionOptions {
    std::string image;              // the Intel HEX file to run
    SimBoard board;
    std::string simulator = "s51";  // looked up on PATH
    // s51 answers a slice within milliseconds; this long without an answer is a hang.
    std::chrono::milliseconds answerTimeout{10000};
};

class S51Session : public EightBitUart {
public:
    // Starts s51 with the image loaded and running; nullptr with `error` set when it cannot.
    static std::unique_ptr<S51Session> Start(const SessionOptions& options, std::string& error);
    // Stops the simulation, ends s51 (killed when it does not end within a second) and removes the pipes.
    ~S51Session() override;
    S51Session(const S51Session&) = delete;
    S51Session& operator=(const S51Session&) = delete;

    // X0-X7 (bit n: Xn on), on the pins from the next slice on.
    void SetInputs(unsigned x) { m_inputs = x & 0xFF; }
    unsigned Inputs() const { return m_inputs; }
    // Simulated time since the program started.
    double SimulatedSeconds() const { return m_simulated; }

    // The UART, 8 bits each way; ParityLink makes an FX link of it.
    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    // Why the simulation stopped (s51 ended or stopped answering); empty while it runs.
    std::string Error() const override;

private:
    S51Session(const SessionOptions& options, std::unique_ptr<UartFifos> fifos);
    bool Load(std::string& error);
    // The command that has s51 print the next marker, and the marker.
    std::string Marker(std::string& command);
    // Sends console commands followed by a marker command; `marker` is what to await.
    bool Command(const std::string& commands, std::string& marker, std::string& error);
    // What s51 printed up to the marker.
    bool Await(const std::string& marker, std::string& output, std::string& error);
    bool Exchange(const std::string& commands, std::string& output, std::string& error);
    // Queues one slice of simulated time; the oldest queued one, awaited, sets the simulated time.
    bool StartSlice(std::string& error);
    bool FinishSlice(std::string& error);
    void Pace();
    // The commands that bring the pins and the UART's input checks up to date.
    std::string Settings();

    struct Slice {
        long steps;
        std::string opening;  // the marker before the clock count
        std::string closing;
    };

    SessionOptions m_options;
    std::unique_ptr<UartFifos> m_fifos;
    std::unique_ptr<ChildProcess> m_s51;
    std::string m_console;           // s51's output not yet taken by an exchange
    long m_marker = 0;
    std::deque<Slice> m_slices;      // queued in s51's input, oldest first

    std::atomic<unsigned> m_inputs{0};
    unsigned m_pinsSet = ~0u;        // the inputs the pins show, ~0: not set yet
    std::atomic<double> m_simulated{0};
    double m_cyclesPerStep = 1.5;    // machine cycles per instruction, learnt as it runs

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::string m_error;
    std::size_t m_sentBytes = 0;     // bytes sent since the last slice began
    double m_readInputUntil = 0;     // simulated time until which the UART reads its input every cycle
    bool m_readingInput = false;
    std::thread m_pacer;
};

}  // namespace vorel::sim
