#pragma once

// Starts a tool as the dialog and `vorel` do on Windows: the program's path
// (quoted when it holds a space) and the argument text exactly as
// ToolArgumentList gives it, joined into one command line for CreateProcessW.

#ifdef _WIN32

#include "process_runner.h"
#include "paths/utf8_path.h"
#include "toolchain/windows_argument.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vorel::test {

class NativeCommandRunner : public IProcessRunner {
public:
    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) override {
        std::string commandLine = QuoteWindowsArgument(program);
        for (const std::string& arg : args) commandLine += " " + arg;
        std::wstring wide = PathFromUtf8(commandLine).wstring();
        const std::wstring application = PathFromUtf8(program).wstring();

        ProcessResult result;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(application.c_str(), wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process)) {
            result.error = "cannot start " + program + ": error " + std::to_string(GetLastError());
            return result;
        }
        result.started = true;
        constexpr DWORD kTimeLimitMs = 60000;
        if (WaitForSingleObject(process.hProcess, kTimeLimitMs) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
            result.error = program + " did not end in time";
        } else {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            result.exitCode = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return result;
    }
};

}  // namespace vorel::test

#endif
