// The simulated board's serial port as a pseudo-terminal, for programs made
// for a serial port, such as `vorel monitor --port`. A pseudo-terminal has no
// parity of its own: it carries the UART's bytes as they are, each a 7E1
// character's 7 data bits with the even parity bit as bit 7, which is how
// the monitor's serial link talks on one. POSIX.
#pragma once

#include "parity_link.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace vorel::sim {

class UartPty {
public:
    // Opens the pseudo-terminal and starts carrying characters; nullptr with `error` set when it cannot.
    static std::unique_ptr<UartPty> Open(EightBitUart& uart, std::string& error);
    ~UartPty();  // stops carrying and closes it
    UartPty(const UartPty&) = delete;
    UartPty& operator=(const UartPty&) = delete;

    // The device a serial-port program opens, e.g. /dev/pts/3.
    const std::string& Path() const { return m_path; }

private:
    UartPty(EightBitUart& uart, int master, int slave, std::string path);
    void ToBoard();
    void FromBoard();

    EightBitUart& m_uart;
    int m_master;
    int m_slave;  // held open, so the line stays up between the programs that use it
    std::string m_path;
    std::atomic<bool> m_stopping{false};
    std::thread m_toBoard;
    std::thread m_fromBoard;
};

}  // namespace vorel::sim
