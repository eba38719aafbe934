// vorel download FILE.HEX [--port DEV]: the image to the board's loader.
#include "cmd_download.h"

#include "command_registry.h"
#include "download_runner.h"
#include "hex_loader.h"
#include "platform/terminal.h"
#include "platform/utf8_path.h"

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

// Texts made for the dialog's message boxes, and what the console says for
// them: there is no OK button to press, and a timed-out download says what
// to check (below the text, on stderr).
struct ConsoleText {
    const char* dialog;
    const char* console;
    const char* advice;
};
constexpr ConsoleText kConsoleTexts[] = {
    {"下载的数据校验出错！确定后继续校验！", "下载的数据校验出错！继续校验其余的数据块，之后请重新下载。", nullptr},
    {"通讯超时退出！", "通讯超时退出！",
     "The board did not answer within 10 s of \"请重启设备！\". Check that:\n"
     "  - the board runs Vorel's serial loader: a stock STC chip's own ISP boot loader does not answer this download;\n"
     "  - the board was restarted (reset, or power off and on) after \"请重启设备！\" appeared;\n"
     "  - --port names the serial port the board's cable is on."},
};

const ConsoleText* ConsoleRow(const std::string& text) {
    for (const ConsoleText& row : kConsoleTexts) {
        if (text == row.dialog) return &row;
    }
    return nullptr;
}

// Writes a text to `out`, as the console words it, and its advice to stderr.
void PrintForTheConsole(std::ostream& out, const std::string& text) {
    const ConsoleText* row = ConsoleRow(text);
    out << (row != nullptr ? row->console : text) << std::endl;
    if (row != nullptr && row->advice != nullptr) std::cerr << row->advice << std::endl;
}

// Shown only once the port is open: before that there is nothing to restart for.
constexpr const char* kRestartHint = "请重启设备！";

constexpr int kInterruptPollMs = 50;
constexpr int kBarWidth = 30;
constexpr std::uint32_t kPlainProgressSteps = 10;

// Hints go to stdout as they change, messages and progress to stderr.
class ConsoleHost : public IDownloadHost {
public:
    explicit ConsoleHost(std::string hexPath) : m_hexPath(std::move(hexPath)), m_terminal(StandardErrorIsTerminal()) {}

    std::string CFilePath() const override { return m_hexPath; }

    void SetHint(const std::string& text) override {
        if (text == m_hint) return;
        m_hint = text;
        if (!m_portOpen && text == kRestartHint) return;  // shown by PortOpened()
        EndProgressLine();
        PrintForTheConsole(std::cout, text);
    }

    // The download has started with its port open and waits for the board.
    void PortOpened() {
        if (m_portOpen || m_ended) return;
        m_portOpen = true;
        if (m_hint == kRestartHint) std::cout << m_hint << std::endl;
    }

    void ShowMessage(const std::string& text) override {
        EndProgressLine();
        PrintForTheConsole(std::cerr, text);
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

    void DownloadEnded(DownloadEnd) override {
        m_ended = true;
        EndProgressLine();
    }

private:
    void EndProgressLine() {
        if (!m_barShown) return;
        std::cerr << '\n';
        m_barShown = false;
    }

    std::string m_hexPath;
    bool m_terminal;
    bool m_barShown = false;
    bool m_portOpen = false;
    bool m_ended = false;
    std::string m_hint;
    std::uint32_t m_lastStep = ~0u;
    std::uint32_t m_lastSent = ~0u;
    std::uint32_t m_lastVerified = ~0u;
};

}  // namespace

int DownloadHexFile(const std::string& hexPath, const std::string& port, DownloadMethod method,
                    const StcIspOptions& stc) {
    ConsoleHost host(hexPath);
    DownloadRunner runner(host, port, method, stc);
    InterruptGuard interruptGuard;
    LoopTimer interruptPoll(runner.Loop(), [&] {
        if (!g_interrupted.exchange(false)) return;
        std::cerr << "\ndownload cancelled" << std::endl;
        runner.Cancel();
    });
    interruptPoll.Start(std::chrono::milliseconds(kInterruptPollMs));
    // The first call the loop runs comes after StartDownload has returned:
    // if the download has not ended there, its port is open.
    runner.Loop().Post([&host] { host.PortOpened(); });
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
                       "Serial device (default: $VOREL_PORT, else " + DefaultSerialPortName(1) + ")");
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
