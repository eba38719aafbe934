// How a request to the board went, for either protocol.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

// What the bytes gathered so far for one attempt come to.
struct Verdict {
    enum Kind { Waiting, Done, Retry } kind = Waiting;
    Outcome outcome = Outcome::Ok;    // Done: the request's; Retry: why this attempt failed
    std::vector<std::uint8_t> data;   // Done and Ok: a read's bytes
    std::string error;                // Done and not Ok: what happened, in words
};
using JudgeReply = std::function<Verdict(const std::vector<std::uint8_t>& received)>;

// Sends `request` up to `options.attempts` times, the line settled between
// attempts. Each attempt gathers the answer for at most `window`, asking
// `judge` after every piece; still Waiting at the end of the window is no
// answer, or a garbled one if anything came.
Result Exchange(fxport::IFxLink& link, const ClientOptions& options, const std::vector<std::uint8_t>& request,
                std::chrono::milliseconds window, const JudgeReply& judge);

}  // namespace vorel::monitor
