#include "platform/serial_port.h"

#include "platform/text_encoding.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>

namespace vorel {
namespace {

constexpr std::array<BYTE, 5> kParities{NOPARITY, EVENPARITY, ODDPARITY, MARKPARITY, SPACEPARITY};
static_assert(static_cast<std::size_t>(Parity::Space) + 1 == kParities.size());
constexpr std::array<BYTE, 3> kStopBits{ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};
static_assert(static_cast<std::size_t>(StopBits::Two) + 1 == kStopBits.size());

constexpr auto kDrainOnClose = std::chrono::milliseconds(200);
constexpr DWORD kQueueBytes = 4096;

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// "COM3" becomes "\\.\COM3", which also reaches ports above COM9.
std::wstring DevicePath(const std::string& name) {
    const std::wstring wide = WideFromUtf8(name);
    if (wide.rfind(L"\\\\", 0) == 0 || wide.find_first_of(L"\\/:") != std::wstring::npos) return wide;
    return L"\\\\.\\" + wide;
}

// The timeouts that make one ReadFile return at once with what waits, or
// wait up to `ms` for the first byte and return with it.
COMMTIMEOUTS ReadTimeouts(DWORD ms) {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = ms == 0 ? 0 : MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = ms;
    return timeouts;
}

}  // namespace

bool SerialPort::Fail(const std::string& what) {
    m_error = what + ": " + std::error_code(static_cast<int>(GetLastError()), std::system_category()).message();
    return false;
}

bool SerialPort::Open(const std::string& name) {
    Close();
    // No sharing: a port is held by one program at a time.
    const HANDLE handle = CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Fail(name);
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    SetupComm(handle, kQueueBytes, kQueueBytes);
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(handle, &line)) {
        Fail(name);
        Close();
        return false;
    }
    line.fBinary = TRUE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
    // A port that reads back no parity after being given one keeps none:
    // under wine that is a COM port mapped to a pseudo-terminal.
    line.ByteSize = 8;
    line.Parity = EVENPARITY;
    line.fParity = TRUE;
    DCB back{};
    back.DCBlength = sizeof back;
    m_dropsParity = SetCommState(handle, &line) && GetCommState(handle, &back) && back.Parity == NOPARITY;
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return true;
}

void SerialPort::Close() {
    if (!IsOpen()) return;
    WaitUntilSent(m_handle, m_baud);
    CloseHandle(Handle(m_handle));
    m_handle = -1;
}

bool SerialPort::IsOpen() const { return m_handle != -1; }

bool SerialPort::Configure(const LineSettings& settings) {
    if (!IsOpen()) {
        m_error = "port not open";
        return false;
    }
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(Handle(m_handle), &line)) return Fail("reading the line settings");
    line.BaudRate = settings.baud;
    line.ByteSize = static_cast<BYTE>(settings.dataBits);
    line.Parity = kParities[static_cast<std::size_t>(settings.parity)];
    line.fParity = settings.parity != Parity::None;
    line.StopBits = kStopBits[static_cast<std::size_t>(settings.stopBits)];
    if (!SetCommState(Handle(m_handle), &line)) return Fail("setting the line");
    m_baud = settings.baud;
    return true;
}

bool SerialPort::SetBreak(bool on) {
    if (!IsOpen()) {
        m_error = "port not open";
        return false;
    }
    if (!(on ? SetCommBreak(Handle(m_handle)) : ClearCommBreak(Handle(m_handle)))) return Fail("setting the break");
    return true;
}

bool SerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) {
        m_error = "port not open";
        return false;
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(Handle(m_handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
            return Fail("writing failed");
        bytes = bytes.subspan(written);
    }
    return true;
}

std::optional<std::size_t> SerialPort::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    if (!IsOpen()) {
        m_error = "port not open";
        return std::nullopt;
    }
    COMMTIMEOUTS timeouts = ReadTimeouts(static_cast<DWORD>(std::clamp<long long>(timeout.count(), 0, MAXDWORD - 1)));
    if (!SetCommTimeouts(Handle(m_handle), &timeouts)) {
        Fail("setting the read time-outs");
        return std::nullopt;
    }
    DWORD count = 0;
    if (!ReadFile(Handle(m_handle), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) {
        Fail("reading failed, the device is gone");
        return std::nullopt;
    }
    return count;
}

std::string DefaultSerialPortName(short port) { return "COM" + std::to_string(port); }

void WaitUntilSent(std::intptr_t handle, std::uint32_t baud) {
    const auto deadline = std::chrono::steady_clock::now() + kDrainOnClose;
    COMSTAT status{};
    DWORD errors = 0;
    while (ClearCommError(Handle(handle), &errors, &status) && status.cbOutQue > 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The UART's own buffer: two characters of 11 bits.
    std::this_thread::sleep_for(std::chrono::microseconds(2 * 11 * 1'000'000LL / std::max<std::uint32_t>(baud, 1)));
}

// Windows has no pseudo-terminals; a port that drops parity is found by
// setting one (SerialPort::Configure).
bool IsPseudoTerminal(std::intptr_t /*handle*/) { return false; }

}  // namespace vorel
