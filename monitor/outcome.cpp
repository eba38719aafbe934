#include "monitor/outcome.h"

#include "fxport/fx_link.h"

namespace vorel::monitor {
namespace {

struct OutcomeRow {
    Outcome outcome;
    const char* text;
};
constexpr OutcomeRow kOutcomeTexts[] = {
    {Outcome::Ok, "ok"},
    {Outcome::Refused, "the board refused (NAK)"},
    {Outcome::NoAnswer, "the board did not answer"},
    {Outcome::Garbled, "the board's answers were garbled"},
    {Outcome::LinkFailed, "the port failed"},
    {Outcome::Exception, "the board answered with an exception"},
};

}  // namespace

std::string OutcomeText(Outcome outcome) {
    for (const OutcomeRow& row : kOutcomeTexts)
        if (row.outcome == outcome) return row.text;
    return {};
}

// Drops what is left of an earlier answer (late, or the rest of a bad one),
// so that it is not taken for the answer to the next request.
void Settle(fxport::IFxLink& link, int quietMs) {
    for (int rounds = 0; rounds < 100 && !link.Receive(quietMs).empty(); ++rounds) {
    }
}

}  // namespace vorel::monitor
