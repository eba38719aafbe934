// vorel download FILE.HEX [--port DEV]: the image to the board's loader.
#include "cmd_download.h"

#include "command_registry.h"
#include "download_runner.h"
#include "hex_loader.h"
#include "paths/utf8_path.h"

#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

namespace vorel::cli {
namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted = true; }

// Ctrl+C sets a flag for the duration of one download; the event loop polls it.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = false;
        m_previous = std::signal(SIGINT, OnInterrupt);
    }
    ~InterruptGuard() { std::signal(SIGINT, m_previous); }

private:
    void (*m_previous)(int) = SIG_DFL;
};

constexpr int kInterruptPollMs = 50;
constexpr int kBarWidth = 30;
constexpr std::uint32_t kPlainProgressSteps = 10;

// Hints go to stdout as they change, messages and progress to stderr.
class ConsoleHost : public IDownloadHost {
public:
    explicit ConsoleHost(std::string hexPath) : m_hexPath(std::move(hexPath)), m_terminal(isatty(STDERR_FILENO) == 1) {}

    std::string CFilePath() const override { return m_hexPath; }

    void SetHint(const std::string& text) override {
        if (text == m_hint) return;
        EndProgressLine();
        m_hint = text;
        std::cout << text << std::endl;
    }

    void ShowMessage(const std::string& text) override {
        EndProgressLine();
        std::cerr << text << std::endl;
    }

    std::vector<std::uint8_t> LoadHexImage() override {
        HexLoadResult loaded = LoadHexFile(m_hexPath);
        if (loaded.size == 0) {
            if (!loaded.message.empty()) ShowMessage(loaded.message);
            return {};
        }
        return std::move(loaded.image);
    }

    void ReportProgress(std::uint32_t sent, std::uint32_t verified, std::uint32_t count) override {
        if (count == 0) return;
        if (m_terminal) {
            const auto filled = static_cast<int>((sent + verified) * kBarWidth / (2 * count));
            std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                      << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] sent " << sent << '/'
                      << count << ", verified " << verified << '/' << count << std::flush;
            m_barShown = true;
            return;
        }
        // Plain lines: one per tenth of the way, and the ends of each phase.
        const std::uint32_t step = (sent + verified) * kPlainProgressSteps / (2 * count);
        const bool phaseEnd = (sent == count && m_lastSent != count) || verified == count;
        if (step == m_lastStep && !phaseEnd) return;
        if (sent == m_lastSent && verified == m_lastVerified) return;
        m_lastStep = step;
        m_lastSent = sent;
        m_lastVerified = verified;
        std::cerr << "blocks sent " << sent << '/' << count << ", verified " << verified << '/' << count << '\n';
    }

    void DownloadEnded(DownloadEnd) override { EndProgressLine(); }

private:
    void EndProgressLine() {
        if (!m_barShown) return;
        std::cerr << '\n';
        m_barShown = false;
    }

    std::string m_hexPath;
    bool m_terminal;
    bool m_barShown = false;
    std::string m_hint;
    std::uint32_t m_lastStep = ~0u;
    std::uint32_t m_lastSent = ~0u;
    std::uint32_t m_lastVerified = ~0u;
};

}  // namespace

int DownloadHexFile(const std::string& hexPath, const std::string& port, DownloadMethod method,
                    const StcIspOptions& stc) {
    ConsoleHost host(hexPath);
    DownloadRunner runner(host, QString::fromStdString(port), method, stc);
    InterruptGuard interruptGuard;
    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, [&] {
        if (!g_interrupted.exchange(false)) return;
        std::cerr << "\ndownload cancelled" << std::endl;
        runner.Cancel();
    });
    interruptPoll.start(kInterruptPollMs);
    return runner.Run() == DownloadEnd::Completed ? kExitOk : kExitFailure;
}

namespace {

struct DownloadOptions {
    std::string hexFile;
    std::string port;
    std::string method = DownloadMethodName(DownloadMethod::Loader);
    unsigned waitSeconds = 60;
};

// CLI::ExistingFile takes the name in the system's narrow encoding, which on
// Windows is not the UTF-8 of the program's arguments.
const CLI::Validator kExistingFile(
    [](std::string& name) -> std::string {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(name), error);
        if (!std::filesystem::exists(status)) return "File does not exist: " + name;
        if (std::filesystem::is_directory(status)) return "File is actually a directory: " + name;
        return {};
    },
    "FILE");

const RegisterCommand reg{
    50, "download", "Download an Intel HEX file to the board over the serial port",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<DownloadOptions>();
        cmd.add_option("FILE", options->hexFile, "Intel HEX file")->required()->check(kExistingFile);
        cmd.add_option("--port", options->port,
                       "Serial device (default: $VOREL_PORT, else " + CMSComm::DefaultPortName(1).toStdString() + ")");
        cmd.add_option("--method", options->method,
                       "loader: the board's loader; stc: the STC chip's ROM bootloader, which names the chip itself")
            ->check(CLI::IsMember({DownloadMethodName(DownloadMethod::Loader), DownloadMethodName(DownloadMethod::StcIsp)}))
            ->capture_default_str();
        cmd.add_option("--wait", options->waitSeconds, "stc: seconds to wait for the board to be powered on")
            ->check(CLI::Range(1, 3600))
            ->capture_default_str();
        cmd.callback([options, &exitCode] {
            StcIspOptions stc;
            stc.powerOnWaitMs = options->waitSeconds * 1000;
            exitCode = DownloadHexFile(options->hexFile, options->port, *ParseDownloadMethod(options->method), stc);
        });
    }};

}  // namespace
}  // namespace vorel::cli
