#include "system_process_runner.h"

#include "platform/utf8_path.h"

#include <filesystem>

namespace vorel {
namespace {

// Windows has no permission to run a file apart from reading it.
bool MayRun(const std::filesystem::path& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    using std::filesystem::perms;
    std::error_code error;
    const perms mode = std::filesystem::status(path, error).permissions();
    return (mode & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
#endif
}

// Why a program could not be started, in words a user can act on.
std::string StartFailure(const std::string& program, const std::string& reason) {
    std::error_code error;
    const std::filesystem::path path = PathFromUtf8(program);
    const bool named = program.find_first_of("/\\") != std::string::npos;
    std::string why = reason;
    if (named && !std::filesystem::exists(path, error)) why = "文件不存在";
    else if (named && (!std::filesystem::is_regular_file(path, error) || !MayRun(path))) why = "它不是可执行的程序或没有执行权限";
    return "无法启动 " + program + "：" + why + "。请检查编译器目录。";
}

}  // namespace

ProcessResult SystemProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
#ifdef _WIN32
    std::string argumentText;
    for (const std::string& arg : args) argumentText += (argumentText.empty() ? "" : " ") + arg;
    ProcessResult result = RunProcessWithArgumentText(program, argumentText, {}, m_timeLimit);
#else
    ProcessResult result = RunProcess(program, args, {}, m_timeLimit);
#endif
    if (!result.started) {
        result.failure = StartFailure(program, result.failure);
    } else if (result.timedOut) {
        result.failure = program + " 运行超过 " + std::to_string(m_timeLimit.count()) + " 毫秒仍未结束，已被停止。";
    } else if (!result.finished) {
        result.failure = program + " 异常终止。";
    }
    return result;
}

}  // namespace vorel
