#include "s51_pipes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace vorel::sim {
namespace {

using Clock = std::chrono::steady_clock;

std::string Reason() { return std::strerror(errno); }

int Milliseconds(Clock::duration d) {
    return static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

// Waits for POLLIN (or the end of the writer) on `fd`; false at the deadline.
bool WaitReadable(int fd, std::chrono::milliseconds timeout, short& events) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, Milliseconds(deadline - Clock::now()));
        if (polled < 0 && errno == EINTR) continue;
        events = ready.revents;
        return polled > 0;
    }
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        error = "cannot make a pipe: " + Reason();
        return nullptr;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        error = "cannot make a pipe: " + Reason();
        close(input[0]);
        close(input[1]);
        return nullptr;
    }
    std::vector<std::string> texts = argv;
    std::vector<char*> args;
    for (std::string& text : texts) args.push_back(text.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (spawned != 0) {
        error = "cannot start " + argv.front() + ": " + std::strerror(spawned);
        close(input[1]);
        close(output[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, input[1], output[0]));
}

ChildProcess::~ChildProcess() { Stop(std::chrono::milliseconds(500)); }

bool ChildProcess::Write(std::string_view text) {
    if (m_input < 0) return false;
    // A program that has closed its input raises SIGPIPE: held back in this
    // thread and taken away again, so the write merely fails.
    sigset_t pipeSignal;
    sigset_t saved;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &saved);
    bool written = true;
    while (!text.empty()) {
        const ssize_t count = write(m_input, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            written = false;
            if (errno == EPIPE) {
                const timespec now{};
                sigtimedwait(&pipeSignal, nullptr, &now);
            }
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    return written;
}

std::string ChildProcess::Read(std::chrono::milliseconds timeout) {
    short events = 0;
    if (m_output < 0 || !WaitReadable(m_output, timeout, events)) return {};
    char buffer[16384];
    const ssize_t count = read(m_output, buffer, sizeof buffer);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

bool ChildProcess::Ended() {
    if (m_reaped) return true;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    m_reaped = done == m_pid || (done < 0 && errno == ECHILD);
    return m_reaped;
}

void ChildProcess::Pause(bool hold) {
    if (!m_reaped) kill(m_pid, hold ? SIGSTOP : SIGCONT);
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    Pause(false);
    if (m_input >= 0) close(m_input);
    m_input = -1;
    const auto deadline = Clock::now() + grace;
    while (!Ended() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!Ended()) {
        kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }
    if (m_output >= 0) close(m_output);
    m_output = -1;
}

std::unique_ptr<UartFifos> UartFifos::Create(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorel-sim-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder for the simulator's UART: " + Reason();
        return nullptr;
    }
    std::unique_ptr<UartFifos> fifos(new UartFifos(pattern));
    for (const std::string& path : {fifos->ToBoardPath(), fifos->FromBoardPath()}) {
        if (mkfifo(path.c_str(), 0600) != 0) {
            error = "cannot make the named pipe " + path + ": " + Reason();
            return nullptr;
        }
    }
    // Opened for reading and writing, the pipe to the board never waits for
    // its reader, and the simulator never sees its end while this one lives.
    fifos->m_toBoard = open(fifos->ToBoardPath().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    fifos->m_fromBoard = open(fifos->FromBoardPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fifos->m_toBoard < 0 || fifos->m_fromBoard < 0) {
        error = "cannot open the simulator's UART pipes: " + Reason();
        return nullptr;
    }
    return fifos;
}

UartFifos::~UartFifos() {
    if (m_toBoard >= 0) close(m_toBoard);
    if (m_fromBoard >= 0) close(m_fromBoard);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool UartFifos::Write(std::span<const std::uint8_t> bytes, std::string& error) {
    // The pipe holds far more than any frame: a full one means the simulator stopped reading.
    constexpr std::chrono::milliseconds kFullWait{1000};
    while (!bytes.empty()) {
        const ssize_t count = write(m_toBoard, bytes.data(), bytes.size());
        if (count > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN) {
            error = "cannot write to the simulated UART: " + Reason();
            return false;
        }
        pollfd room{m_toBoard, POLLOUT, 0};
        if (poll(&room, 1, static_cast<int>(kFullWait.count())) <= 0) {
            error = "the simulated board reads nothing from its UART";
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> UartFifos::Read(std::chrono::milliseconds timeout) {
    short events = 0;
    if (!WaitReadable(m_fromBoard, timeout, events) || !(events & POLLIN)) return {};
    std::uint8_t buffer[4096];
    const ssize_t count = read(m_fromBoard, buffer, sizeof buffer);
    if (count <= 0) return {};
    return {buffer, buffer + count};
}

std::size_t UartFifos::Unread() const {
    int count = 0;
    return ioctl(m_toBoard, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 0;
}

}  // namespace vorel::sim
