// Bytes to and from a board over a serial port, for the monitor's protocols:
// the port opened, its line set, and the failures said with the port's name.
#pragma once

#include "fxport/fx_link.h"
#include "platform/serial_port.h"

#include <string>
#include <vector>

namespace vorel {

class SerialByteLink : public fxport::IFxLink {
public:
    const std::string& PortName() const { return m_portName; }

    bool Send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> Receive(int timeoutMs) override;
    std::string Error() const override { return m_error; }

protected:
    // `portName` as the download takes it: empty means $VOREL_PORT, else the system's first port.
    explicit SerialByteLink(const std::string& portName);
    ~SerialByteLink() override = default;

    // Opens the port with `settings` ("9600,e,7,1"), or `withoutParity` on a
    // port that keeps no parity (a pseudo-terminal); false with the reason in Error().
    bool OpenWith(const std::string& settings, const std::string& withoutParity);
    bool DropsParity() const { return m_dropsParity; }

    // What a protocol's link does to the bytes on their way, where the port does not.
    virtual void ToLine(std::vector<std::uint8_t>&) const {}
    virtual void FromLine(std::vector<std::uint8_t>&) const {}

private:
    std::string m_portName;
    SerialPort m_port;
    bool m_dropsParity = false;
    std::string m_error;
};

}  // namespace vorel
