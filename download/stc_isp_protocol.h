#pragma once

#include "download_protocol.h"
#include "serial_link.h"
#include "stc_flow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorel {

// What the program's board map says about the STC download.
struct StcIspOptions {
    // The chip the board map names ("STC89C52RC"); empty: whatever chip answers.
    std::string expectedChip;
    // The clock an STC15's RC oscillator is trimmed to for the program.
    double targetClockHz = 11059200.0;
    // How long the user has to power the board on.
    unsigned powerOnWaitMs = 60000;
};

// The download through an STC chip's ROM bootloader: sync pulses while the
// user powers the board on, the chip's status packet, then the family's
// steps (rate, erase, blocks, options). Driven, like CDownloadProtocol, by
// the link's notifications and the ticks of timer 1, on the caller's thread.
class CStcIspProtocol {
public:
    // Sync and clock pulses go out on every tick of this period.
    static constexpr unsigned kPulseMs = 20;
    // Bytes kept while looking for a frame; a chip sends far fewer.
    static constexpr std::size_t kReceiveLimit = 2048;

    CStcIspProtocol(ISerialLink& comm, IDownloadTimer& timer, IDownloadHost& host, StcIspOptions options = {});

    // Takes effect at the next start.
    void SetOptions(StcIspOptions options) { m_options = std::move(options); }
    void StartDownload();
    void OnCommEvent();
    void OnTimer(unsigned timerId);
    // Breaks off a running download; nothing happens when none runs.
    void Cancel();

    bool Running() const { return m_phase != Phase::Idle; }
    bool HoldsImage() const { return !m_image.empty(); }
    // The chip found, once its status packet arrived; nullptr before.
    const stc::ChipModel* Chip() const { return m_facts.chip; }

private:
    enum class Phase { Idle, Sync, Steps };

    void OnSyncTick();
    void OnStatus(const stc::Scan& scan);
    void SendStep();
    void OnReply(const std::vector<std::uint8_t>& payload);
    bool OnTrimReply(const std::vector<std::uint8_t>& payload);
    void NextStep();
    void Completed();

    bool SetLine(std::uint32_t baud);
    bool Send(std::span<const std::uint8_t> bytes);
    // Ends the download: port closed, timer stopped, image released, then the
    // message (when not empty) and the hint.
    void End(DownloadEnd end, const std::string& message, const std::string& hint = {});
    void Fail(DownloadEnd end, const std::string& what);
    std::string StepName() const;

    ISerialLink& m_comm;
    IDownloadTimer& m_timer;
    IDownloadHost& m_host;
    StcIspOptions m_options;

    Phase m_phase = Phase::Idle;
    std::vector<std::uint8_t> m_rx;
    std::vector<std::uint8_t> m_image;  // padded to the erase unit once the chip is known
    stc::SessionFacts m_facts;
    int m_checksumBytes = 1;
    bool m_evenParity = false;
    bool m_parityDropped = false;  // a pseudo-terminal: said once, then no parity asked for
    std::size_t m_stepIndex = 0;
    std::size_t m_frameIndex = 0;  // frames of the current step answered
    unsigned m_waitedMs = 0;       // sync: time since the first pulse; trim: since the challenge
    bool m_erased = false;         // the chip's flash no longer holds the old program
    std::uint32_t m_blockCount = 0;
};

}  // namespace vorel
