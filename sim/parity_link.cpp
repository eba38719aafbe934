#include "parity_link.h"

#include "fxport/fx_parity.h"

#include <chrono>

namespace vorel::sim {

bool ParityLink::Send(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> line;
    line.reserve(bytes.size());
    for (std::uint8_t b : bytes) line.push_back(fxport::WithEvenParity(b));
    return m_uart.Send(line);
}

std::vector<std::uint8_t> ParityLink::Receive(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> characters;
    // Bytes that were all dropped are no answer: wait on for good ones.
    do {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        for (std::uint8_t byte : m_uart.Receive(static_cast<int>(std::max<long long>(0, left.count())))) {
            if (const auto character = fxport::WithoutEvenParity(byte)) characters.push_back(*character);
            else ++m_parityErrors;
        }
    } while (characters.empty() && m_uart.Error().empty() && Clock::now() < deadline);
    return characters;
}

std::string ParityLink::Error() const { return m_uart.Error(); }

}  // namespace vorel::sim
