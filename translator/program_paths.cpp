#include "conversion.h"

#include "platform/path_text.h"

namespace vorel {

std::string DeriveCFilePath(std::string_view pmwPath) { return PathWithoutExtension(pmwPath) + ".C"; }

std::string ProgramFolder(std::string_view pmwPath) { return FolderOfPath(pmwPath); }

}  // namespace vorel
