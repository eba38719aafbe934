// stc_sim: a simulated STC chip's ROM bootloader on a pseudo-terminal.
//
//   stc_sim --link /tmp/vorel-chip --chip STC12C5A60S2 [--expect lamp.HEX] [--pace]
//
// Creates a pty, links its PC side to the --link path, prints
// "stc_sim: ready on <path>" and plays the chip for one download. Exit
// status 0 when the image and the options were written without a fault in
// any frame of the PC and the flash holds --expect (padded with FF).
#include "hex_loader.h"
#include "stc_chip_sim.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using vorel::stcsim::ChipOptions;
using vorel::stcsim::ChipReport;

bool FlashHolds(const ChipReport& report, const std::string& hexPath) {
    const auto expected = vorel::LoadHexFile(hexPath);
    if (expected.size == 0) {
        std::cerr << "stc_sim: cannot load " << hexPath << ": " << expected.message << '\n';
        return false;
    }
    if (report.flash.size() < expected.size) {
        std::cout << "stc_sim: flash holds " << report.flash.size() << " bytes, " << hexPath << " has "
                  << expected.size << '\n';
        return false;
    }
    for (std::size_t i = 0; i < report.flash.size(); ++i) {
        const std::uint8_t wanted = i < expected.size ? expected.image[i] : 0xFF;
        if (report.flash[i] != wanted) {
            std::printf("stc_sim: flash differs from %s at address 0x%04zX\n", hexPath.c_str(), i);
            return false;
        }
    }
    std::cout << "stc_sim: flash holds " << hexPath << " (" << expected.size << " bytes)\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Simulated STC chip bootloader on a pseudo-terminal", "stc_sim"};
    std::string linkPath;
    std::string expectPath;
    ChipOptions options;
    std::size_t badChecksum = 0, nakBlock = 0, badSumBlock = 0, hangUpAfter = 0;
    app.add_option("--link", linkPath, "Path of a link to the PC side of the pty")->required();
    app.add_option("--chip", options.model, "Chip to play (STC89C52RC, STC12C5A60S2, STC15W4K56S4, STC8A8K64S4A12, STC8H8K64U)")
        ->capture_default_str();
    app.add_option("--clock", options.clockHz, "Crystal of an STC89 or STC12 in Hz")->capture_default_str();
    app.add_option("--expect", expectPath, "HEX file the flash must hold");
    app.add_flag("--pace", options.pace, "Hold every frame for its wire time at the current rate");
    app.add_option("--power-on-after", options.powerOnAfterPulses, "Sync pulses before the chip answers");
    app.add_option("--setup-timeout-ms", options.setUpTimeoutMs, "Longest wait for the PC to open the port");
    app.add_option("--reply-timeout-ms", options.replyTimeoutMs, "Longest wait for the PC's next byte");
    app.add_flag("--silent", options.faults.silent, "Never answer");
    app.add_option("--bad-checksum-answer", badChecksum, "Send this answer (1 = first after the status) with a wrong sum");
    app.add_option("--nak-block", nakBlock, "Refuse this block (1 = first)");
    app.add_option("--bad-sum-block", badSumBlock, "STC89/12: acknowledge this block (1 = first) with a wrong sum");
    app.add_option("--hang-up-after", hangUpAfter, "Close the line after this many blocks");
    CLI11_PARSE(app, argc, argv);
    if (badChecksum > 0) options.faults.badChecksumAnswer = badChecksum;
    if (nakBlock > 0) options.faults.nakBlock = nakBlock;
    if (badSumBlock > 0) options.faults.badSumBlock = badSumBlock;
    if (hangUpAfter > 0) options.faults.hangUpAfterBlocks = hangUpAfter;

    try {
        vorel::stcsim::StcChipSim chip(options);
        if (!vorel::board::LinkSlave(linkPath, chip.SlavePath(), "stc_sim")) return 1;
        std::cout << "stc_sim: ready on " << linkPath << " (" << chip.SlavePath() << ")" << std::endl;
        const ChipReport report = chip.Run();
        std::error_code ignored;
        fs::remove(linkPath, ignored);

        std::cout << "stc_sim: " << report.end << '\n';
        if (report.transferBaud != 0) std::cout << "stc_sim: transfer at " << report.transferBaud << " baud\n";
        std::printf("stc_sim: %zu blocks written; %zu bytes from the PC, %zu to it; %.3f s on the wire\n",
                    report.blocksWritten, report.bytesFromPc, report.bytesToPc, report.wireSeconds);
        for (const auto& problem : report.problems) std::cout << "stc_sim: problem: " << problem << '\n';
        bool ok = report.complete && report.problems.empty();
        if (!expectPath.empty()) ok = FlashHolds(report, expectPath) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "stc_sim: " << e.what() << '\n';
        return 1;
    }
}
