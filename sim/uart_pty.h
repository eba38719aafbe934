// The simulated board's serial port as a pseudo-terminal, for programs made
// for a serial port: `vorel monitor --port`, an HMI or FX programming tool.
// What they write there goes to the board through an FX link and what the
// board answers comes back, 7 bits a character as on a 7E1 line. POSIX.
#pragma once

#include "fxport/fx_link.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace vorel::sim {

class UartPty {
public:
    // Opens the pseudo-terminal and starts carrying characters; nullptr with `error` set when it cannot.
    static std::unique_ptr<UartPty> Open(fxport::IFxLink& link, std::string& error);
    ~UartPty();  // stops carrying and closes it
    UartPty(const UartPty&) = delete;
    UartPty& operator=(const UartPty&) = delete;

    // The device a serial-port program opens, e.g. /dev/pts/3.
    const std::string& Path() const { return m_path; }

private:
    UartPty(fxport::IFxLink& link, int master, int slave, std::string path);
    void ToBoard();
    void FromBoard();

    fxport::IFxLink& m_link;
    int m_master;
    int m_slave;  // held open, so the line stays up between the programs that use it
    std::string m_path;
    std::atomic<bool> m_stopping{false};
    std::thread m_toBoard;
    std::thread m_fromBoard;
};

}  // namespace vorel::sim
