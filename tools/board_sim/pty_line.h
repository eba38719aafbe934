// The simulated device's end of a serial line: a pseudo-terminal whose PC
// side (the slave) a program opens as its port, and a link to it under a
// name the test chooses. Shared by the simulated board and the simulated
// STC chip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vorel::board {

class PtyLine {
public:
    // Opens the pair raw at 9600 with one stop bit, so the PC's own set-up is visible.
    PtyLine();
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    int Master() const { return m_master; }
    const std::string& SlavePath() const { return m_slavePath; }
    // From then on only the PC holds the line, so its close reads as a hang-up.
    void ReleaseSlave();
    // Both ends closed: the PC sees the line drop.
    void HangUp();
    // All of `bytes` to the PC, or false when the line fails.
    bool WriteAll(std::span<const std::uint8_t> bytes);

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// Links `link` to the slave's path, replacing nothing but an old link;
// `program` names the tool in the message printed when it cannot.
bool LinkSlave(const std::filesystem::path& link, const std::string& slavePath, const char* program);

}  // namespace vorel::board
