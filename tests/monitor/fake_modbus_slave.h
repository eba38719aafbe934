// A Modbus RTU slave as the serial-line and application-protocol
// descriptions have it, on an in-process link: coils and registers in
// tables; a wrong CRC or another slave's address gets no reply; an unknown
// function is exception 01, an address outside `bitAreas`/`registers`
// exception 02, a quantity out of range or a coil value other than
// 0x0000/0xFF00 exception 03. Faults change the next replies, one each.
#pragma once

#include "fxport/fx_link.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vorel::monitor::test {

enum class MbFault {
    None,
    Silence,     // no reply
    WrongCrc,    // the reply with its CRC's last byte changed
    OtherSlave,  // the reply as from another address
    Cut,         // the first half of the reply
};

class FakeModbusSlave : public fxport::IFxLink {
public:
    std::uint8_t address = 1;
    std::vector<bool> coils = std::vector<bool>(65536);
    std::vector<std::uint16_t> registers = std::vector<std::uint16_t>(65536);
    std::vector<std::pair<int, int>> bitAreas{{0, 4095}};  // first, last
    int registerCount = 8760;
    std::deque<MbFault> faults;
    int requests = 0;  // frames taken with a right CRC

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override { return {}; }

private:
    std::vector<std::uint8_t> Answer(std::span<const std::uint8_t> frame);
    std::vector<std::uint8_t> m_toPc;
};

}  // namespace vorel::monitor::test
