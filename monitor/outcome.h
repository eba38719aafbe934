// How a request to the board went, for either protocol.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorel::fxport {
class IFxLink;
}

namespace vorel::monitor {

enum class Outcome {
    Ok,
    Refused,    // the board answered NAK every time
    NoAnswer,   // not a character within the time
    Garbled,    // answers that made no sense (a wrong sum or CRC, stray characters, a frame cut short)
    LinkFailed, // the port itself failed
    Exception,  // a Modbus exception reply: the error names it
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
    // its scan. The characters' own time on the line comes on top.
    int turnaroundMs = 200;
    // A quiet this long after a failed attempt means the line is clear again.
    int settleMs = 30;
};

// "the board refused (NAK)", "the board did not answer", ...
std::string OutcomeText(Outcome outcome);

// Waits until `link` has been quiet for `quietMs`, dropping what comes:
// the rest of an earlier answer must not pass for the next one.
void Settle(fxport::IFxLink& link, int quietMs);

}  // namespace vorel::monitor
