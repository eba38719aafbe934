#pragma once

#include "stc_board_map.h"
#include "stc_isp_protocol.h"

#include <string>

namespace vorel::cli {

// Downloads the image of `hexPath` to the board on `port` (empty: $VOREL_PORT
// or the system's first serial port), reporting on the console, through the
// board's loader or the STC chip's ROM bootloader. Ctrl+C breaks the
// download off cleanly. Returns the command's exit code.
int DownloadHexFile(const std::string& hexPath, const std::string& port,
                    DownloadMethod method = DownloadMethod::Loader, const StcIspOptions& stc = {});

}  // namespace vorel::cli
