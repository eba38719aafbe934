#include "stc_board_map.h"

#include "stc_frames.h"

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

namespace vorel {
namespace {

struct MethodName {
    DownloadMethod method;
    const char* option;    // on the command line and in the settings
    const char* boardMap;  // the PLC_DOWNLOAD value
};
constexpr MethodName kMethods[] = {
    {DownloadMethod::Loader, "loader", "LOADER"},
    {DownloadMethod::StcIsp, "stc", "STC_ISP"},
};

}  // namespace

BoardDownload ReadBoardDownload(std::string_view boardMapText) {
    static const std::regex define(R"(^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+([^ \t\r\n/]+))");
    BoardDownload result;
    std::string method;
    std::istringstream lines{std::string(boardMapText)};
    std::smatch m;
    for (std::string row; std::getline(lines, row);) {
        if (!std::regex_search(row, m, define)) continue;
        const std::string name = m[1];
        const std::string value = m[2];
        if (name == "PLC_CHIP") result.chip = value;
        else if (name == "PLC_DOWNLOAD") method = value;
        else if (name == "PLC_XTAL_HZ") {
            const double hz = std::strtod(value.c_str(), nullptr);  // "11059200UL": the suffix is left over
            if (hz > 0) result.clockHz = hz;
        }
    }
    result.method = stc::FindChipByName(result.chip) ? DownloadMethod::StcIsp : DownloadMethod::Loader;
    if (method.empty()) return result;
    for (const MethodName& row : kMethods) {
        if (method == row.boardMap) {
            result.method = row.method;
            return result;
        }
    }
    result.error = "board map: PLC_DOWNLOAD " + method + " is neither STC_ISP nor LOADER";
    return result;
}

std::optional<DownloadMethod> ParseDownloadMethod(std::string_view name) {
    for (const MethodName& m : kMethods)
        if (name == m.option) return m.method;
    return std::nullopt;
}

const char* DownloadMethodName(DownloadMethod method) {
    for (const MethodName& m : kMethods)
        if (m.method == method) return m.option;
    return "";
}

}  // namespace vorel
