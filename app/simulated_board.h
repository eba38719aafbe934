// The program running in s51 as the board, seen through its FX programming
// port: the link the monitor reads over, and the inputs X0-X7 to toggle.
#pragma once

#include "fxport/fx_link.h"
#include "sim/parity_link.h"
#include "sim/s51_session.h"

#include <memory>
#include <string>

namespace vorel::app {

class SimulatedBoard : public fxport::IFxLink {
public:
    // Starts s51 on `hexPath` as the board `boardMapText` (PLC_S1.H) describes;
    // null, with `error` set, when it cannot.
    static std::unique_ptr<SimulatedBoard> Start(const std::string& hexPath, const std::string& boardMapText,
                                                 std::string& error);

    // X0-X7, bit n for Xn; safe from any thread.
    void SetInputs(unsigned x) { m_session->SetInputs(x); }
    unsigned Inputs() const { return m_session->Inputs(); }

    bool Send(std::span<const std::uint8_t> bytes) override { return m_link.Send(bytes); }
    std::vector<std::uint8_t> Receive(int timeoutMs) override { return m_link.Receive(timeoutMs); }
    std::string Error() const override { return m_link.Error(); }

private:
    explicit SimulatedBoard(std::unique_ptr<sim::S51Session> session)
        : m_session(std::move(session)), m_link(*m_session) {}

    std::unique_ptr<sim::S51Session> m_session;
    sim::ParityLink m_link;
};

}  // namespace vorel::app
