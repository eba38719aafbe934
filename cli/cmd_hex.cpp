// vorel hex FILE.HEX [-o IMAGE.bin]: load a HEX file as the download does.
#include "command_registry.h"

#include "download_frames.h"
#include "hex_loader.h"
#include "platform/files.h"
#include "platform/utf8_path.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct HexOptions {
    std::string hexFile;
    std::string imageFile;
};


int RunHex(const HexOptions& options) {
    const vorel::HexLoadResult result = vorel::LoadHexFile(options.hexFile);
    if (result.size == 0) {
        std::cerr << (result.message.empty() ? "no data record before the end-of-file record" : result.message)
                  << '\n';
        return vorel::cli::kExitFailure;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(result.size));
    std::cout << "image size: " << result.size << " bytes (" << hex << ")\n";
    if (result.size > vorel::kMaxDownloadImageSize) {
        std::cerr << "warning: a download can send at most " << vorel::kMaxDownloadImageSize
                  << " bytes; this image cannot be downloaded\n";
    }
    if (!options.imageFile.empty()) {
        // Replaced in one step, so a failed write leaves no half-written image.
        const std::string_view bytes(reinterpret_cast<const char*>(result.image.data()), result.image.size());
        if (const std::string error = vorel::ReplaceWholeFile(vorel::PathFromUtf8(options.imageFile), bytes);
            !error.empty()) {
            std::cerr << error << '\n';
            return vorel::cli::kExitFailure;
        }
    }
    return vorel::cli::kExitOk;
}

const vorel::cli::RegisterCommand reg{
    30, "hex", "Load an Intel HEX file into the image a download sends",
    [](CLI::App& cmd, int& exitCode) {
        auto options = std::make_shared<HexOptions>();
        cmd.add_option("FILE", options->hexFile, "Intel HEX file")->required();
        cmd.add_option("-o,--output", options->imageFile,
                       "Write the image (byte k = address k, uncovered bytes 0xFF) to this file");
        cmd.callback([options, &exitCode] { exitCode = RunHex(*options); });
    }};

}  // namespace
