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

Result Exchange(fxport::IFxLink& link, const ClientOptions& options, const std::vector<std::uint8_t>& request,
                std::chrono::milliseconds window, const JudgeReply& judge) {
    using Clock = std::chrono::steady_clock;
    Result result;
    for (result.attempts = 1; result.attempts <= options.attempts; ++result.attempts) {
        Settle(link, result.attempts > 1 ? options.settleMs : 0);
        if (!link.Send(request)) return {Outcome::LinkFailed, {}, result.attempts, link.Error()};
        std::vector<std::uint8_t> received;
        Verdict verdict;
        const auto deadline = Clock::now() + window;
        for (auto left = window; left.count() > 0;
             left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())) {
            const std::vector<std::uint8_t> bytes = link.Receive(static_cast<int>(left.count()));
            if (bytes.empty() && !link.Error().empty()) return {Outcome::LinkFailed, {}, result.attempts, link.Error()};
            received.insert(received.end(), bytes.begin(), bytes.end());
            verdict = judge(received);
            if (verdict.kind != Verdict::Waiting) break;
        }
        if (verdict.kind == Verdict::Done)
            return {verdict.outcome, std::move(verdict.data), result.attempts, std::move(verdict.error)};
        // Characters that never made a whole answer are a garbled one.
        result.outcome = verdict.kind == Verdict::Retry ? verdict.outcome
                         : received.empty()             ? Outcome::NoAnswer
                                                        : Outcome::Garbled;
    }
    --result.attempts;
    result.error = OutcomeText(result.outcome);
    if (result.attempts > 1) result.error += " (" + std::to_string(result.attempts) + " tries)";
    return result;
}

}  // namespace vorel::monitor
