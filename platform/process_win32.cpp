#include "platform/process.h"

#include <windows.h>

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/windows_argument.h"

namespace vorel {

namespace {

constexpr DWORD kKillWaitMs = 5000;

std::string Reason(DWORD error) {
    return std::error_code(static_cast<int>(error), std::system_category()).message();
}

// Owns a handle and closes it when it goes out of scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : value(handle) {}
    Handle(Handle&& other) noexcept : value(std::exchange(other.value, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        Close();
        value = std::exchange(other.value, nullptr);
        return *this;
    }
    ~Handle() { Close(); }

    void Close() {
        if (value && value != INVALID_HANDLE_VALUE) CloseHandle(value);
        value = nullptr;
    }

    HANDLE value = nullptr;
};

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The program's full path: as given when it names a folder, else the first
// match on PATH, with ".exe" added when it has no extension.
std::wstring FindProgram(const std::string& program) {
    const std::wstring name = WideFromUtf8(program);
    if (name.find_first_of(L"\\/:") != std::wstring::npos) {
        return name;
    }
    const std::wstring file = name.find(L'.') == std::wstring::npos ? name + L".exe" : name;
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L';', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        std::wstring folder = path.substr(start, end - start);
        if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        if (!folder.empty()) {
            const std::wstring candidate = folder + (folder.back() == L'\\' ? L"" : L"\\") + file;
            if (IsFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

// Starts the program suspended, its standard output and error on the
// pipe's write end and its input on NUL; it inherits these and nothing
// else. Returns an empty string or why it could not start.
std::string StartSuspended(const std::wstring& application, std::wstring commandLine,
                           const std::filesystem::path& workDir, Handle& readEnd, PROCESS_INFORMATION& info) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle writeEnd;
    if (!CreatePipe(&readEnd.value, &writeEnd.value, &inheritable, 0)) {
        return "cannot make a pipe: " + Reason(GetLastError());
    }
    SetHandleInformation(readEnd.value, HANDLE_FLAG_INHERIT, 0);
    Handle input;
    input.value = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                              0, nullptr);

    HANDLE inherited[] = {writeEnd.value, input.value};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::vector<char> listBuffer(listSize);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBuffer.data());
    InitializeProcThreadAttributeList(attributes, 1, 0, &listSize);
    UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                              nullptr, nullptr);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.value;
    startup.StartupInfo.hStdOutput = writeEnd.value;
    startup.StartupInfo.hStdError = writeEnd.value;
    const BOOL created = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED, nullptr,
                                        workDir.empty() ? nullptr : workDir.c_str(), &startup.StartupInfo, &info);
    const DWORD createError = GetLastError();
    DeleteProcThreadAttributeList(attributes);
    return created ? std::string() : Reason(createError);
}

// A job that holds the program and whatever it starts, so a stop ends them
// all and the pipe reaches its end; empty when the system refuses one.
Handle JobHolding(HANDLE process) {
    Handle job{CreateJobObjectW(nullptr, nullptr)};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job.value && SetInformationJobObject(job.value, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        AssignProcessToJobObject(job.value, process)) {
        return job;
    }
    return {};
}

// Lets the started program run, collects its output and waits for its end
// or the time limit.
void RunToEnd(const PROCESS_INFORMATION& info, Handle& readEnd, std::chrono::milliseconds timeLimit,
              ProcessResult& result) {
    Handle process{info.hProcess}, thread{info.hThread};
    Handle job = JobHolding(process.value);
    ResumeThread(thread.value);

    std::string raw;
    std::thread reader([&raw, pipe = readEnd.value] {
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            raw.append(buffer, count);
        }
    });
    const bool ended = WaitForSingleObject(process.value, static_cast<DWORD>(timeLimit.count())) == WAIT_OBJECT_0;
    if (!ended) {
        if (!job.value || !TerminateJobObject(job.value, 1)) {
            TerminateProcess(process.value, 1);
        }
        WaitForSingleObject(process.value, kKillWaitMs);
    }
    // Ends what the program left running, which closes the pipe's last writers.
    job.Close();
    reader.join();
    result.output = Utf8FromCodePage(raw, CP_ACP);
    if (!ended) {
        result.timedOut = true;
        result.failure = "did not finish in time and was stopped";
        return;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.value, &exitCode);
    result.finished = true;
    result.exitCode = static_cast<int>(exitCode);
}

}  // namespace

ProcessResult RunProcessWithArgumentText(const std::string& program, std::string_view argumentText,
                                         const std::filesystem::path& workDir, std::chrono::milliseconds timeLimit) {
    ProcessResult result;
    const std::wstring application = FindProgram(program);
    if (application.empty()) {
        result.failure = "not found on PATH";
        return result;
    }
    std::string line = QuoteWindowsArgument(program);
    if (!argumentText.empty()) line += " " + std::string(argumentText);
    Handle readEnd;
    PROCESS_INFORMATION info{};
    result.failure = StartSuspended(application, WideFromUtf8(line), workDir, readEnd, info);
    if (!result.failure.empty()) return result;
    result.started = true;
    RunToEnd(info, readEnd, timeLimit, result);
    return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, std::chrono::milliseconds timeLimit) {
    return RunProcessWithArgumentText(program, WindowsCommandLine(args), workDir, timeLimit);
}

}  // namespace vorel
