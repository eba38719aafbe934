#include "translator_state.h"

namespace vorel {

OutputFile g_outputFile;
std::vector<std::uint8_t> g_programBody;
char g_textBuf[kTextBufSize];
std::uint32_t g_wordOffset = 0;

}  // namespace vorel
