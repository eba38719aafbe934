// A board's FX programming port as the protocol's public description has
// it: ENQ gets ACK; read ("0"), write ("1") and force ("7"/"8") frames are
// answered from a byte image; a wrong sum, an unknown command, an address
// outside the map or a change to a byte the program does not use gets NAK.
// Faults change the next answers, one each, to show the PC's side coping.
#pragma once

#include "fxport/fx_link.h"

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vorel::monitor::test {

enum class Fault {
    None,
    Silence,   // no answer at all
    Noise,     // stray characters, then the right answer
    Garbage,   // stray characters instead of the answer
    Cut,       // the first half of the answer (of an ACK or a NAK: nothing)
    WrongSum,  // the answer with its sum changed
    Nak,       // NAK instead of the answer
    Late,      // the answer only after the PC's wait for it has run out
};

class FakeFxBoard {
public:
    std::array<std::uint8_t, 0x8000> memory{};
    std::set<std::uint16_t> used;  // bytes a write or a force may change
    std::deque<Fault> faults;      // one per answer, front first; none left: answers are right
    Fault lastingFault = Fault::None;  // once `faults` is empty
    int frames = 0;                // request frames taken (ENQ not counted)

    // Marks the bytes of these devices ("D100", "Y0", T0 value: "T0" with value) as the program's.
    void Use(std::span<const std::string> names, bool values = false);
    // What the board sends back for the bytes the PC sent.
    std::vector<std::uint8_t> Take(std::span<const std::uint8_t> bytes);
    // A late answer, once the PC has waited in vain.
    std::vector<std::uint8_t> TakeLate() { return std::exchange(m_late, {}); }

private:
    std::vector<std::uint8_t> Answer(std::span<const std::uint8_t> frame) ;
    std::vector<std::uint8_t> Faulty(std::vector<std::uint8_t> answer);

    std::vector<std::uint8_t> m_frame;  // a request frame coming in
    std::vector<std::uint8_t> m_late;
};

// The board on the other end of an in-process link. Its answers come back a
// few bytes at a time, as a serial port hands them over; with nothing to
// hand over, Receive waits its time out.
class FakeLink : public fxport::IFxLink {
public:
    explicit FakeLink(FakeFxBoard& board) : m_board(board) {}

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override { return {}; }

    std::size_t charsSent = 0;
    std::size_t charsReceived = 0;

private:
    FakeFxBoard& m_board;
    std::vector<std::uint8_t> m_toPc;
};

}  // namespace vorel::monitor::test
