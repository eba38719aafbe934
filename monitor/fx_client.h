// The PC end of the FX programming port: one request at a time over an
// IFxLink, each answer awaited for a bounded time. A board that does not
// answer, a garbled answer or a NAK is tried again a few times, then
// reported; no call waits longer than its attempts' deadlines.
#pragma once

#include "fxport/fx_link.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorel::monitor {

enum class Outcome {
    Ok,
    Refused,    // the board answered NAK every time
    NoAnswer,   // not a character within the time
    Garbled,    // answers that made no sense (a wrong sum, stray characters, a frame cut short)
    LinkFailed, // the port itself failed
};

struct Result {
    Outcome outcome = Outcome::Ok;
    std::vector<std::uint8_t> data;  // a read's bytes
    int attempts = 0;
    std::string error;  // when not Ok: what happened, in words

    bool ok() const { return outcome == Outcome::Ok; }
};

struct ClientOptions {
    int attempts = 3;
    // Time the board may take to start its answer: it answers at the end of
    // its scan. The characters' own time at 9600 baud comes on top.
    int turnaroundMs = 200;
    // A quiet this long after a failed attempt means the line is clear again.
    int settleMs = 30;
};

class FxClient {
public:
    explicit FxClient(fxport::IFxLink& link, ClientOptions options = {});

    Result Enquire();  // ENQ, answered by ACK
    Result Read(std::uint16_t address, std::uint8_t count);
    Result Write(std::uint16_t address, std::span<const std::uint8_t> bytes);
    Result Force(std::uint16_t bitAddress, bool on);

private:
    Result Transact(const std::vector<std::uint8_t>& request, std::size_t dataBytes);
    void Settle(int quietMs);

    fxport::IFxLink& m_link;
    ClientOptions m_options;
};

// "the board refused (NAK)", "the board did not answer", ...
std::string OutcomeText(Outcome outcome);

}  // namespace vorel::monitor
