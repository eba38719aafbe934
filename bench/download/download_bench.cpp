// A full download of a 3,058-byte image against the simulated board pacing
// every frame at the accepted rate, beside the protocol's own minimum: the
// wire time of every frame at 11 bit-times a byte plus the fixed pauses.
#include "board_sim.h"
#include "download_frames.h"
#include "download_runner.h"
#include "hex_loader.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

using vorel::kRateTable;

constexpr std::size_t kImageSize = 3058;
constexpr std::size_t kWakeBytes = 2;
constexpr double kBitsPerByte = 11;
constexpr double kWakeUpPauseSeconds = 0.036;
constexpr double kRejectPauseSeconds = 0.030;

double WireSeconds(std::size_t bytes, std::uint32_t baud) { return static_cast<double>(bytes) * kBitsPerByte / baud; }

// Full matches at rows 0 and 1: the image goes at 57600 baud.
double ProtocolMinimumSeconds(std::size_t imageSize) {
    const std::uint32_t first = kRateTable[0].baud;
    const std::uint32_t accepted = kRateTable[1].baud;
    const std::size_t blocks = vorel::BlockCount(static_cast<std::uint32_t>(imageSize));
    const std::size_t atFirstRate = kWakeBytes + 1 + vorel::kSyncReplySize + vorel::kRejectReply.size();
    const std::size_t atAcceptedRate = 1 + vorel::kSyncReplySize + vorel::kAcceptReply.size()  // probe, reply, accept
                                       + 1 + vorel::kImageHeaderSize                           // ready, header
                                       + blocks + imageSize                                    // a ready byte per block
                                       + 1 + blocks * (vorel::kVerifyReplySize + 1);           // replies and acks
    return WireSeconds(atFirstRate, first) + WireSeconds(atAcceptedRate, accepted) + kWakeUpPauseSeconds +
           kRejectPauseSeconds;
}

std::string HexText(std::size_t size) {
    std::string text;
    char field[64];
    for (std::size_t address = 0; address < size; address += 16) {
        const std::size_t length = std::min<std::size_t>(16, size - address);
        unsigned sum = static_cast<unsigned>(length + (address >> 8) + (address & 0xFF));
        std::snprintf(field, sizeof field, ":%02X%04X00", static_cast<unsigned>(length), static_cast<unsigned>(address));
        text += field;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned byte = static_cast<unsigned>((address + i) * 31 % 251);
            std::snprintf(field, sizeof field, "%02X", byte);
            text += field;
            sum += byte;
        }
        std::snprintf(field, sizeof field, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += field;
    }
    return text + ":00000001FF\n";
}

class QuietHost : public vorel::IDownloadHost {
public:
    std::string path;
    std::string CFilePath() const override { return path; }
    void SetHint(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    std::vector<std::uint8_t> LoadHexImage() override { return vorel::LoadHexFile(path).image; }
};

}  // namespace

static void BM_DownloadAgainstPacedBoard(benchmark::State& state) {
    QTemporaryDir dir;
    QuietHost host;
    host.path = (dir.path() + "/bench.HEX").toStdString();
    std::ofstream(host.path) << HexText(kImageSize);

    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        vorel::board::BoardOptions options;
        options.pace = true;
        options.restartDelayMs = 0;
        options.wakeBytes = kWakeBytes;
        vorel::board::BoardSim board(options);
        vorel::board::BoardReport report;
        std::thread boardThread([&] { report = board.Run(); });
        vorel::DownloadRunner runner(host, board.SlavePath());
        const vorel::DownloadEnd end = runner.Run(std::chrono::seconds(30));
        board.Stop();
        boardThread.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (end != vorel::DownloadEnd::Completed || !report.complete) {
            state.SkipWithError("download did not complete");
            break;
        }
    }
    const double minimum = ProtocolMinimumSeconds(kImageSize);
    state.counters["minimum_ms"] = minimum * 1000;
    // How much longer a download takes than the wire and the pauses demand.
    if (state.iterations() > 0) state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / minimum;
}
BENCHMARK(BM_DownloadAgainstPacedBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
