// Loading a HEX file of a full 64 KB image, beside objcopy turning the same
// file into a binary (one child process per iteration).
#include "hex_loader.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

constexpr std::size_t kImageSize = 65536;
constexpr std::size_t kRecordData = 16;  // as the Keil converter writes them

// A temporary folder with the HEX file, removed at exit.
class HexFixture {
public:
    HexFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorel-bench-hex-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        std::ofstream out(HexPath(), std::ios::binary);
        for (std::size_t address = 0; address < kImageSize; address += kRecordData) {
            unsigned sum = kRecordData + (address >> 8) + (address & 0xFF);
            char field[16];
            std::snprintf(field, sizeof field, ":%02zX%04zX00", kRecordData, address);
            out << field;
            for (std::size_t i = 0; i < kRecordData; ++i) {
                const unsigned byte = (address * 7 + i * 13) & 0xFF;
                sum += byte;
                std::snprintf(field, sizeof field, "%02X", byte);
                out << field;
            }
            std::snprintf(field, sizeof field, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
            out << field;
        }
        out << ":00000001FF\r\n";
    }
    ~HexFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string HexPath() const { return (folder_ / "image.HEX").string(); }
    std::string BinPath() const { return (folder_ / "image.bin").string(); }

private:
    std::filesystem::path folder_;
};

const HexFixture& Fixture() {
    static const HexFixture fixture;
    return fixture;
}

void BM_LoadHexFile(benchmark::State& state) {
    const std::string path = Fixture().HexPath();
    for (auto _ : state) {
        const vorel::HexLoadResult result = vorel::LoadHexFile(path);
        if (result.size != kImageSize) {
            state.SkipWithError("the loader did not read the whole image");
            break;
        }
        benchmark::DoNotOptimize(result.image.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadHexFile)->Unit(benchmark::kMicrosecond);

void BM_ObjcopyIhexToBinary(benchmark::State& state) {
    const std::string hex = Fixture().HexPath();
    const std::string bin = Fixture().BinPath();
    std::string argv0 = "objcopy", in = "-I", ihex = "ihex", out = "-O", binary = "binary";
    char* argv[] = {argv0.data(), in.data(), ihex.data(), out.data(), binary.data(),
                    const_cast<char*>(hex.c_str()), const_cast<char*>(bin.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "objcopy", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("objcopy failed");
            break;
        }
    }
    if (std::filesystem::file_size(bin) != kImageSize) {
        state.SkipWithError("objcopy did not write the whole image");
    }
}
// The work happens in a child process: measure wall-clock time.
BENCHMARK(BM_ObjcopyIhexToBinary)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
