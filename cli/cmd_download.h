#pragma once

#include <string>

namespace vorel::cli {

// Downloads the image of `hexPath` to the board on `port` (empty: $VOREL_PORT
// or the system's first serial port), reporting on the console. Ctrl+C
// breaks the download off cleanly. Returns the command's exit code.
int DownloadHexFile(const std::string& hexPath, const std::string& port);

}  // namespace vorel::cli
