// The PC end of the FX programming port: one request at a time over an
// IFxLink, each answer awaited for a bounded time. A board that does not
// answer, a garbled answer or a NAK is tried again a few times, then
// reported; no call waits longer than its attempts' deadlines.
#pragma once

#include "fxport/fx_link.h"
#include "monitor/board_client.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vorel::monitor {

class FxClient : public IBoardClient {
public:
    explicit FxClient(fxport::IFxLink& link, ClientOptions options = {});

    Result Enquire();  // ENQ, answered by ACK
    Result Read(std::uint16_t address, std::uint8_t count) override;
    Result Write(std::uint16_t address, std::span<const std::uint8_t> bytes) override;
    Result Force(std::uint16_t bitAddress, bool on) override;

private:
    Result Transact(const std::vector<std::uint8_t>& request, std::size_t dataBytes);

    fxport::IFxLink& m_link;
    ClientOptions m_options;
};

}  // namespace vorel::monitor
