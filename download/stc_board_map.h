#pragma once

// Which download a program takes, from its board map (PLC_S1.H): the chip
// (PLC_CHIP), the method (PLC_DOWNLOAD STC_ISP or LOADER) and the clock.

#include <optional>
#include <string>
#include <string_view>

namespace vorel {

enum class DownloadMethod {
    Loader,  // the board's own loader (wake-up, rate rows, blocks)
    StcIsp,  // the STC chip's ROM bootloader
};

struct BoardDownload {
    DownloadMethod method = DownloadMethod::Loader;
    std::string chip;             // PLC_CHIP as written; empty when not given
    double clockHz = 11059200.0;  // PLC_XTAL_HZ
    std::string error;            // a PLC_DOWNLOAD value that names no method
};

// STC_ISP is the default for the STC chips' profiles, LOADER for the others.
BoardDownload ReadBoardDownload(std::string_view boardMapText);

// "stc" or "loader", as the command line and the settings write it.
std::optional<DownloadMethod> ParseDownloadMethod(std::string_view name);
const char* DownloadMethodName(DownloadMethod method);

}  // namespace vorel
