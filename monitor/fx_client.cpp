#include "monitor/fx_client.h"

#include "monitor/fx_frames.h"
#include "monitor/outcome.h"

#include <chrono>

namespace vorel::monitor {
namespace {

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
    return Exchange(m_link, m_options, request, window, [dataBytes](const std::vector<std::uint8_t>& received) {
        ParsedReply reply = ParseReply(received, dataBytes);
        switch (reply.kind) {
            case ReplyKind::Ack:
            case ReplyKind::Data: return Verdict{Verdict::Done, Outcome::Ok, std::move(reply.data), {}};
            case ReplyKind::Nak: return Verdict{Verdict::Retry, Outcome::Refused, {}, {}};
            case ReplyKind::Garbled: return Verdict{Verdict::Retry, Outcome::Garbled, {}, {}};
            case ReplyKind::Incomplete: break;
        }
        return Verdict{};
    });
}

}  // namespace vorel::monitor
