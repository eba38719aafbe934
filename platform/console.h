#pragma once

// The command line and the console in UTF-8, the program's own text form,
// and where the running program lies.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

// The program's arguments as UTF-8, argv[0] first. Elsewhere they arrive so
// in `argv`; on Windows `argv` holds them in the ANSI code page, which loses
// every character the code page lacks ("C:\用户\灯.pmw" under code page
// 1252), so they are taken from the command line the system keeps in UTF-16.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

#ifdef _WIN32
// Splits a Windows command line by the rules of CommandLineToArgvW and gives
// each argument as UTF-8.
std::vector<std::string> Utf8ArgumentsOf(const wchar_t* commandLine);
#endif

// The folder of the running program's own file (empty if the system does
// not say).
std::filesystem::path ExecutableFolder();

// While it lives, the console shows the program's UTF-8 output on standard
// output as UTF-8 (on Windows by switching the console's output code page,
// which is put back afterwards, since the console outlives the program).
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    [[maybe_unused]] unsigned m_previousCodePage = 0;  // 0: nothing to put back (Windows only)
};

// UTF-8 text to standard output or standard error, converted to what a
// console or the reading program expects (on Windows a pipe gets the
// system's code page, as other programs print); written at once, so the two
// streams keep their order when a caller merges them.
void PrintUtf8(std::string_view utf8);
void PrintUtf8Error(std::string_view utf8);

}  // namespace vorel
