// The STC download's handling of the line: the power-on wait and its end,
// and parity, which a pseudo-terminal refuses but a real port must take.
#include "protocol_fakes.h"
#include "stc_frames.h"
#include "stc_isp_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorel::test {
namespace {

// A link that, like the kernel's pseudo-terminals, refuses parity.
class ParityRefusingLink : public FakeLink {
public:
    using FakeLink::FakeLink;
    bool pty = false;
    bool IsPseudoTerminal() const override { return pty; }
    bool SetSettings(const std::string& settings) override {
        if (settings.find(",e,") != std::string::npos) {
            FakeLink::SetSettings(settings);
            return false;
        }
        return FakeLink::SetSettings(settings);
    }
};

struct StcRig {
    Trace trace;
    ParityRefusingLink link{trace};
    FakeTimer timer{trace};
    FakeHost host{trace};
    CStcIspProtocol protocol;
    explicit StcRig(StcIspOptions options = {}) : protocol(link, timer, host, options) { host.image = PatternImage(300); }

    std::size_t Count(const std::string& entry) const { return std::count(trace.begin(), trace.end(), entry); }
};

// An STC12C5A60S2's status packet at 11.0592 MHz (counts of 2688 at 2400 baud).
stc::Bytes Stc12Status() {
    stc::Bytes status{0x50};
    for (int i = 0; i < 8; ++i) status.insert(status.end(), {0x0A, 0x80});
    status.insert(status.end(), {0x62, 0x49, 0x00, 0xD1, 0x7E, 0x8C, 0xFF, 0x7F, 0xF7, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                 0x00, 0x03, 0x00, 0xB0, 0x02, 0x2E, 0x6B, 0x00, 0xCD, 0x80, 0x00, 0x00});
    return stc::BuildFrame(stc::kFromChip, 2, status);
}

TEST(StcProtocol, ParityOnAPtyIsDroppedOnceOnARealPortRequired) {
    for (const bool pty : {true, false}) {
        SCOPED_TRACE(pty ? "pty" : "real port");
        StcRig rig;
        rig.link.pty = pty;
        rig.protocol.StartDownload();
        EXPECT_EQ(rig.Count("settings 2400,n,8,1"), 1u);  // the family is not known yet
        rig.link.Deliver(Stc12Status());
        rig.protocol.OnCommEvent();
        const std::string dropped = "hint 串口 /dev/ttyFAKE 是伪终端，不能设置偶校验，以无校验继续。";
        if (pty) {
            EXPECT_TRUE(rig.protocol.Running());
            EXPECT_EQ(rig.Count(dropped), 1u);
            EXPECT_EQ(rig.Count("settings 2400,e,8,1"), 0u);  // never asked of a pty
            // The STC12's rate handshake went out, and the next line change asks no parity either.
            ASSERT_FALSE(rig.link.frames.empty());
            EXPECT_EQ(rig.link.frames.back()[5], 0x50);
        } else {
            EXPECT_FALSE(rig.protocol.Running());
            EXPECT_EQ(rig.Count(dropped), 0u);
            ASSERT_EQ(rig.host.ends.size(), 1u);
            EXPECT_EQ(rig.host.ends[0], DownloadEnd::SerialError);
            EXPECT_NE(std::find(rig.trace.begin(), rig.trace.end(), "message 串口 /dev/ttyFAKE 不接受设置 2400,e,8,1：。"),
                      rig.trace.end());
            EXPECT_FALSE(rig.link.GetPortOpen());
        }
    }
}

TEST(StcProtocol, PowerOnWaitCountsSecondsThenSaysWhatToCheck) {
    StcIspOptions options;
    options.powerOnWaitMs = 2000;
    StcRig rig(options);
    rig.protocol.StartDownload();
    EXPECT_EQ(rig.timer.period, CStcIspProtocol::kPulseMs);
    // The start sent the first pulse; each tick sends the next until 2 s have passed.
    for (unsigned t = 1; t < 2000 / CStcIspProtocol::kPulseMs; ++t) rig.protocol.OnTimer(kDownloadTimerId);
    EXPECT_EQ(rig.Count("hint 请给设备重新上电！（已等待 1 秒）"), 1u);
    EXPECT_TRUE(rig.protocol.Running());
    // Every tick before the end sent one sync pulse.
    EXPECT_EQ(rig.link.frames.size(), 2000 / CStcIspProtocol::kPulseMs);
    EXPECT_TRUE(std::all_of(rig.link.frames.begin(), rig.link.frames.end(),
                            [](const auto& f) { return f == std::vector<std::uint8_t>{stc::kSyncPulse}; }));
    rig.protocol.OnTimer(kDownloadTimerId);
    EXPECT_FALSE(rig.protocol.Running());
    ASSERT_EQ(rig.host.ends.size(), 1u);
    EXPECT_EQ(rig.host.ends[0], DownloadEnd::TimedOut);
    EXPECT_EQ(rig.timer.period, 0u);
    EXPECT_FALSE(rig.protocol.HoldsImage());
    const auto message = std::find_if(rig.trace.begin(), rig.trace.end(),
                                      [](const std::string& e) { return e.rfind("message 2 秒内没有芯片应答", 0) == 0; });
    ASSERT_NE(message, rig.trace.end());
    EXPECT_NE(message->find("/dev/ttyFAKE"), std::string::npos);
}

}  // namespace
}  // namespace vorel::test
