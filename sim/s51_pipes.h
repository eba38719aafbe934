// The operating system's side of running s51: the simulator as a child
// process talked to through its standard input and output, and the two named
// pipes that carry its UART. POSIX only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel::sim {

// A program started without a shell, its standard output and error on one pipe.
class ChildProcess {
public:
    // Starts argv[0], looked up on PATH; nullptr with `error` set when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv, std::string& error);
    ~ChildProcess();  // Stop() when still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program no longer reads its input.
    bool Write(std::string_view text);
    // What it printed within `timeout`; empty when nothing came or it has ended (see Ended()).
    std::string Read(std::chrono::milliseconds timeout);
    // True once the program has ended.
    bool Ended();
    // Holds the program where it is (SIGSTOP), or lets it go on.
    void Pause(bool hold);
    // Closes its input, waits up to `grace` for it to end, then kills it.
    void Stop(std::chrono::milliseconds grace);

private:
    ChildProcess(int pid, int input, int output) : m_pid(pid), m_input(input), m_output(output) {}
    int m_pid;
    int m_input;
    int m_output;
    bool m_reaped = false;
};

// Two named pipes in a private temporary folder: "to_board", which this
// program writes and the simulator reads, and "from_board", the reverse.
// Both ends here are opened without waiting for the simulator's.
class UartFifos {
public:
    static std::unique_ptr<UartFifos> Create(std::string& error);
    ~UartFifos();  // closes both and removes the folder
    UartFifos(const UartFifos&) = delete;
    UartFifos& operator=(const UartFifos&) = delete;

    const std::string& Folder() const { return m_folder; }
    std::string ToBoardPath() const { return m_folder + "/to_board"; }
    std::string FromBoardPath() const { return m_folder + "/from_board"; }

    // Every byte into "to_board", or false with `error` set (the pipe is full).
    bool Write(std::span<const std::uint8_t> bytes, std::string& error);
    // Bytes of "from_board" that arrive within `timeout`; returns at the first.
    std::vector<std::uint8_t> Read(std::chrono::milliseconds timeout);
    // Bytes written into "to_board" that the simulator has not read yet.
    std::size_t Unread() const;

private:
    explicit UartFifos(std::string folder) : m_folder(std::move(folder)) {}
    std::string m_folder;
    int m_toBoard = -1;
    int m_fromBoard = -1;
};

}  // namespace vorel::sim
