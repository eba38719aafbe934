#include "monitor/fx_client.h"

#include "monitor/fx_frames.h"
#include "monitor/outcome.h"

#include <chrono>

namespace vorel::monitor {
namespace {

using Clock = std::chrono::steady_clock;

// 9600 baud, 10 bits a character (start, 7 data, parity, stop).
constexpr double kCharMs = 10.0 * 1000.0 / 9600.0;

}  // namespace

FxClient::FxClient(fxport::IFxLink& link, ClientOptions options) : m_link(link), m_options(options) {}

Result FxClient::Enquire() { return Transact({kEnq}, 0); }

Result FxClient::Read(std::uint16_t address, std::uint8_t count) { return Transact(ReadRequest(address, count), count); }

Result FxClient::Write(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    return Transact(WriteRequest(address, bytes), 0);
}

Result FxClient::Force(std::uint16_t bitAddress, bool on) { return Transact(ForceRequest(bitAddress, on), 0); }

Result FxClient::Transact(const std::vector<std::uint8_t>& request, std::size_t dataBytes) {
    const std::size_t replyChars = dataBytes == 0 ? 1 : static_cast<std::size_t>(ReadReplyChars(static_cast<int>(dataBytes)));
    const auto window = std::chrono::milliseconds(
        m_options.turnaroundMs + static_cast<int>(static_cast<double>(request.size() + replyChars) * kCharMs) + 1);
    Result result;
    for (result.attempts = 1; result.attempts <= m_options.attempts; ++result.attempts) {
        Settle(m_link, result.attempts > 1 ? m_options.settleMs : 0);
        if (!m_link.Send(request)) return {Outcome::LinkFailed, {}, result.attempts, m_link.Error()};
        std::vector<std::uint8_t> received;
        ParsedReply reply;
        const auto deadline = Clock::now() + window;
        for (auto left = window; left.count() > 0;
             left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())) {
            const std::vector<std::uint8_t> bytes = m_link.Receive(static_cast<int>(left.count()));
            if (bytes.empty() && !m_link.Error().empty())
                return {Outcome::LinkFailed, {}, result.attempts, m_link.Error()};
            received.insert(received.end(), bytes.begin(), bytes.end());
            reply = ParseReply(received, dataBytes);
            if (reply.kind != ReplyKind::Incomplete) break;
        }
        switch (reply.kind) {
            case ReplyKind::Ack:
            case ReplyKind::Data: return {Outcome::Ok, std::move(reply.data), result.attempts, {}};
            case ReplyKind::Nak: result.outcome = Outcome::Refused; break;
            case ReplyKind::Garbled: result.outcome = Outcome::Garbled; break;
            case ReplyKind::Incomplete:
                // Characters that never made a whole answer are a garbled one.
                result.outcome = received.empty() ? Outcome::NoAnswer : Outcome::Garbled;
                break;
        }
    }
    --result.attempts;
    result.error = OutcomeText(result.outcome);
    if (result.attempts > 1) result.error += " (" + std::to_string(result.attempts) + " tries)";
    return result;
}

}  // namespace vorel::monitor
