#include "protocol_fakes.h"

#include <algorithm>
#include <cstdio>

namespace vorel::test {

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", b);
        if (!text.empty()) text += ' ';
        text += digits;
    }
    return text;
}

void FakeLink::Deliver(std::span<const std::uint8_t> bytes) {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    m_event = kCommEventReceive;
}

void FakeLink::RaiseError(const std::string& reason) {
    m_lastError = reason;
    m_event = kCommEventError;
}

bool FakeLink::SetPortOpen(bool open) {
    m_trace.push_back(open ? "open" : "close");
    if (open && failOpen) {
        m_lastError = "No such file or directory";
        return false;
    }
    m_open = open || reportOpenAfterClose;
    if (!open) m_pending.clear();
    return true;
}

void FakeLink::SetCommPort(short port) { m_trace.push_back("port " + std::to_string(port)); }

bool FakeLink::SetSettings(const std::string& settings) {
    m_trace.push_back("settings " + settings);
    return m_open;
}

void FakeLink::SetInputMode(long mode) { m_trace.push_back("mode " + std::to_string(mode)); }
void FakeLink::SetRThreshold(short threshold) { m_trace.push_back("threshold " + std::to_string(threshold)); }
void FakeLink::SetInputLen(short length) { m_trace.push_back("inputlen " + std::to_string(length)); }

bool FakeLink::SetBreak(bool on) {
    m_trace.push_back(on ? "break on" : "break off");
    return m_open;
}

bool FakeLink::SendBytes(std::span<const std::uint8_t> bytes) {
    m_trace.push_back("send " + Hex(bytes));
    if (!m_open) {
        m_lastError = "port not open";
        return false;
    }
    if (sendsBeforeRefusal == 0) {
        m_lastError = "Input/output error";
        return false;
    }
    if (sendsBeforeRefusal > 0) --sendsBeforeRefusal;
    frames.emplace_back(bytes.begin(), bytes.end());
    return true;
}

std::size_t FakeLink::ReadInput(std::span<std::uint8_t> buffer) {
    const std::size_t count = std::min(buffer.size(), m_pending.size());
    std::copy_n(m_pending.begin(), count, buffer.begin());
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void FakeTimer::Set(unsigned milliseconds) {
    period = milliseconds;
    m_trace.push_back("timer " + std::to_string(milliseconds));
}

void FakeTimer::Kill() {
    period = 0;
    m_trace.push_back("kill");
}

void FakeHost::ShowMessage(const std::string& text) {
    m_trace.push_back("message " + text);
    if (duringMessage) duringMessage();
}

std::vector<std::uint8_t> FakeHost::LoadHexImage() {
    m_trace.push_back("load");
    if (duringLoad) duringLoad();
    return image;
}

std::vector<std::uint8_t> VerifyReply(const std::vector<std::uint8_t>& image, std::size_t block,
                                      std::uint16_t checkXor) {
    std::uint16_t sum = 0;
    const std::size_t end = std::min(image.size(), (block + 1) * kBlockSize);
    for (std::size_t i = block * kBlockSize; i < end; ++i) sum = static_cast<std::uint16_t>(sum + image[i]);
    const auto check = static_cast<std::uint16_t>(sum ^ checkXor);
    return {static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum),
            static_cast<std::uint8_t>(check >> 8), static_cast<std::uint8_t>(check)};
}

std::vector<std::uint8_t> PatternImage(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + i / 128 + 3);
    return image;
}

}  // namespace vorel::test
