#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace vorel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kExitPoll{10};

std::string Reason(int error) { return std::strerror(error); }

// Spawns the program with both output streams on `outputFd` and no input.
int Spawn(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& workDir,
          int outputFd, pid_t& pid) {
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// Reads `fd` to its end or to the deadline; returns false at the deadline.
bool ReadUntil(int fd, Clock::time_point deadline, std::string& output) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            return false;
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            output.append(buffer, static_cast<size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return true;
        }
    }
}

// Waits for the program's end until the deadline; returns false at the deadline.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kExitPoll);
    }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, std::chrono::milliseconds timeLimit) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        result.failure = "cannot make a pipe: " + Reason(errno);
        return result;
    }
    // Only the child's copies on its output streams stay open in it.
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);

    const Clock::time_point deadline = Clock::now() + timeLimit;
    pid_t pid = 0;
    const int spawnError = Spawn(program, args, workDir, pipeFds[1], pid);
    close(pipeFds[1]);
    if (spawnError != 0) {
        close(pipeFds[0]);
        result.failure = Reason(spawnError);
        return result;
    }
    result.started = true;

    int status = 0;
    const bool ended = ReadUntil(pipeFds[0], deadline, result.output) && WaitUntil(pid, deadline, status);
    close(pipeFds[0]);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.timedOut = true;
        result.failure = "did not finish in time and was stopped";
        return result;
    }
    if (WIFSIGNALED(status)) {
        result.failure = "was ended by signal " + std::to_string(WTERMSIG(status));
        return result;
    }
    result.finished = true;
    result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace vorel
