// Converting a 64,000-step program, beside writing the same C text once.
#include "translator/conversion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kSteps = 64000;

// A mix of what ladder programs are made of: contacts, coils, blocks,
// timers, counters and applied instructions with several operand kinds.
const std::vector<std::vector<std::uint16_t>> kPattern = {
    {0x2400}, {0x4501}, {0x01CA, 0x8402}, {0x6800}, {0xFFF9}, {0xC500}, {0xFFFA},
    {0x0605, 0x8064, 0x8000}, {0x0EC8, 0x80A0, 0x8086, 0x8001, 0x8000},
    {0x0028, 0x8064, 0x8000, 0x860A, 0x8600},
    {0x0038, 0x8614, 0x8600, 0x821F, 0x8000, 0x860A, 0x8800},
    {0x1029, 0x80A0, 0x8086, 0x8001, 0x8000, 0x8614, 0x8600, 0x8000, 0x8000},
    {0x0028, 0x8400, 0x8808, 0x8604, 0x8402}, {0x000C, 0x8E05}, {0xD805}, {0xB005},
};

struct Fixture {
    std::filesystem::path dir, header, program, cFile, copy;

    Fixture() {
        dir = std::filesystem::temp_directory_path() / ("vorel_translator_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        header = dir / "PLC_S1.H";
        program = dir / "big.pmw";
        cFile = dir / "big.C";
        copy = dir / "copy.C";
        std::ofstream(header, std::ios::binary) << "#include <reg51.h>\r\nvoid main(void)\r\n{\r\n";

        std::string bytes(348, '\0');
        std::size_t steps = 0;
        for (std::size_t i = 0; steps + 10 < kSteps; ++i) {
            for (std::uint16_t word : kPattern[i % kPattern.size()]) {
                bytes += static_cast<char>(word & 0xFF);
                bytes += static_cast<char>(word >> 8);
                ++steps;
            }
        }
        for (; steps < kSteps - 1; ++steps) bytes += std::string("\xFF\xFF", 2);  // NOP
        bytes += std::string("\x0F\x00", 2);  // END
        std::ofstream(program, std::ios::binary) << bytes;
    }
    ~Fixture() {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

Fixture& Files() {
    static Fixture fixture;
    return fixture;
}

void BM_ConvertProgram(benchmark::State& state) {
    Fixture& files = Files();
    for (auto _ : state) {
        const vorel::ConversionResult result = vorel::ConvertProgram(files.header, files.program, files.cFile);
        if (!result.ok) state.SkipWithError(result.message.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(files.cFile)));
    state.counters["steps"] = kSteps;
}
BENCHMARK(BM_ConvertProgram)->Unit(benchmark::kMillisecond);

// The floor: the same C text, already made, written once.
void BM_WriteSameBytesOnce(benchmark::State& state) {
    Fixture& files = Files();
    vorel::ConvertProgram(files.header, files.program, files.cFile);
    std::ifstream in(files.cFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::ofstream out(files.copy, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
