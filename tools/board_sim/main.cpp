// board_sim: a simulated 8051 board loader on a pseudo-terminal.
//
//   board_sim --link /tmp/vorel-board [--expect lamp.HEX] [--out image.bin] [--pace]
//
// Creates a pty, links its PC side to the --link path, prints
// "board_sim: ready on <path>" and plays the board's loader for one download.
// Exit status 0 when the image arrived, was verified and matches --expect.
#include "board_sim.h"
#include "hex_loader.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using vorel::board::BoardOptions;
using vorel::board::BoardReport;

bool CompareWithHex(const BoardReport& report, const std::string& hexPath) {
    const auto expected = vorel::LoadHexFile(hexPath);
    if (expected.size == 0) {
        std::cerr << "board_sim: cannot load " << hexPath << ": " << expected.message << '\n';
        return false;
    }
    if (report.image.size() != expected.size) {
        std::cout << "board_sim: image has " << report.image.size() << " bytes, " << hexPath << " has "
                  << expected.size << '\n';
        return false;
    }
    for (std::size_t i = 0; i < report.image.size(); ++i) {
        if (report.image[i] != expected.image[i]) {
            std::printf("board_sim: image differs from %s at address 0x%04zX\n", hexPath.c_str(), i);
            return false;
        }
    }
    std::cout << "board_sim: image matches " << hexPath << " (" << expected.size << " bytes)\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Simulated 8051 board loader on a pseudo-terminal", "board_sim"};
    std::string linkPath;
    std::string expectPath;
    std::string outPath;
    BoardOptions options;
    std::size_t badSumBlock = 0;
    std::size_t badCheckBlock = 0;
    std::size_t silentAfter = 0;
    std::size_t hangUpAfter = 0;
    app.add_option("--link", linkPath, "Path of a link to the PC side of the pty")->required();
    // Read after the download: the HEX file may be built while the board waits.
    app.add_option("--expect", expectPath, "HEX file the received image must match");
    app.add_option("--out", outPath, "Write the received image to this file");
    app.add_flag("--pace", options.pace, "Hold every frame for its wire time at the current rate");
    app.add_option("--wake-bytes", options.wakeBytes, "Number of bytes the board sends when it restarts")->check(CLI::Range(1, 64));
    app.add_option("--setup-timeout-ms", options.setUpTimeoutMs, "Longest wait for the PC to open the port");
    app.add_option("--reply-timeout-ms", options.replyTimeoutMs, "Longest wait for any byte from the PC");
    app.add_option("--mismatch-row", options.faults.mismatchRows, "Answer this rate row with wrong rate bytes");
    app.add_option("--bad-sum-block", badSumBlock, "Return a wrong sum for this block (1 = first)");
    app.add_option("--bad-check-block", badCheckBlock, "Return a wrong check word for this block (1 = first)");
    app.add_option("--silent-after", silentAfter, "Stop answering after this many blocks");
    app.add_option("--hang-up-after", hangUpAfter, "Close the line after this many blocks");
    app.add_flag("--never-wake", options.faults.neverWakes, "Stay silent");
    CLI11_PARSE(app, argc, argv);
    if (badSumBlock > 0) options.faults.badSumBlock = badSumBlock - 1;
    if (badCheckBlock > 0) options.faults.badCheckBlock = badCheckBlock - 1;
    if (silentAfter > 0) options.faults.silentAfterBlocks = silentAfter;
    if (hangUpAfter > 0) options.faults.hangUpAfterBlocks = hangUpAfter;

    try {
        vorel::board::BoardSim board(options);
        if (!vorel::board::LinkSlave(linkPath, board.SlavePath(), "board_sim")) return 1;
        std::cout << "board_sim: ready on " << linkPath << " (" << board.SlavePath() << ")" << std::endl;
        const BoardReport report = board.Run();
        std::error_code ignored;
        fs::remove(linkPath, ignored);

        std::cout << "board_sim: " << report.end << '\n';
        if (report.acceptedBaud != 0) std::cout << "board_sim: rate accepted at " << report.acceptedBaud << " baud\n";
        std::cout << "board_sim: " << report.image.size() << " bytes received, " << report.verifiedBlocks
                  << " blocks verified\n";
        for (const auto& problem : report.problems) std::cout << "board_sim: problem: " << problem << '\n';

        bool ok = report.complete && report.problems.empty();
        if (!outPath.empty()) {
            std::ofstream out(outPath, std::ios::binary);
            out.write(reinterpret_cast<const char*>(report.image.data()), static_cast<std::streamsize>(report.image.size()));
            if (!out) {
                std::cerr << "board_sim: cannot write " << outPath << '\n';
                ok = false;
            }
        }
        if (!expectPath.empty()) ok = CompareWithHex(report, expectPath) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "board_sim: " << e.what() << '\n';
        return 1;
    }
}
