#include "hex_loader.h"

#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <new>
#include <optional>

namespace vorel {

namespace {

constexpr std::uint8_t kRecordMark = ':';
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::string_view kEndRecord = ":00000001FF";
constexpr std::uint8_t kDataRecord = 0;
constexpr std::uint8_t kEndOfFileRecord = 1;

// Digit positions at which the record's leading bytes complete.
constexpr std::uint8_t kLengthPosition = 1;
constexpr std::uint8_t kAddressHighPosition = 3;
constexpr std::uint8_t kAddressLowPosition = 5;
constexpr std::uint8_t kTypePosition = 7;
constexpr std::uint8_t kFirstDataPosition = 9;

bool IsLineEnd(std::uint8_t c) {
    return c == kCarriageReturn || c == kLineFeed;
}

// The value of one hexadecimal digit, in 8-bit arithmetic. Lower- and
// upper-case digits are both accepted; any other byte yields some value and
// is not an error of its own.
std::uint8_t DigitValue(std::uint8_t c) {
    if (c >= 0x61) {
        c = static_cast<std::uint8_t>(c - 0x20);
    }
    return c >= 0x41 ? static_cast<std::uint8_t>(c - 0x41 + 10) : static_cast<std::uint8_t>(c - 0x30);
}

// State of the record being scanned. A ':' resets the digit position and the
// checksum; the other fields are overwritten as the record's bytes arrive.
struct RecordScan {
    std::uint8_t position = 0;  // digits since the ':', counted in 8 bits
    bool digitsSeen = false;    // a digit came since the ':' or the last line end
    std::uint8_t pendingHigh = 0;
    std::uint8_t checksum = 0;
    std::uint8_t length = 0;
    std::uint16_t address = 0;
    std::uint8_t type = 0;

    void StartRecord() {
        position = 0;
        checksum = 0;
        digitsSeen = false;
    }

    // Pairs digits into bytes. Returns the byte completed by this digit, if
    // any, and keeps the record's length, address and type up to date. The
    // position the byte completed at is `position - 1` afterwards.
    std::optional<std::uint8_t> Feed(std::uint8_t c) {
        digitsSeen = true;
        const std::uint8_t value = DigitValue(c);
        const std::uint8_t at = position++;
        if ((at & 1) == 0) {
            pendingHigh = static_cast<std::uint8_t>(value << 4);
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(pendingHigh | value);
        checksum = static_cast<std::uint8_t>(checksum + byte);
        switch (at) {
            case kLengthPosition: length = byte; break;
            case kAddressHighPosition: address = static_cast<std::uint16_t>(byte << 8); break;
            case kAddressLowPosition: address = static_cast<std::uint16_t>(address + byte); break;
            case kTypePosition: type = byte; break;
            default: break;
        }
        return byte;
    }

    std::uint8_t CompletedAt() const { return static_cast<std::uint8_t>(position - 1); }
};

// The last ':' of the file must begin exactly ":00000001FF".
bool EndsWithEndRecord(std::string_view text) {
    const auto last = text.rfind(static_cast<char>(kRecordMark));
    return last != std::string_view::npos && text.substr(last, kEndRecord.size()) == kEndRecord;
}

// Pass 1: the largest end address of the data records before the
// end-of-file record. A record is measured at the line end that follows it.
std::uint32_t MeasureImage(std::span<const std::uint8_t> text) {
    RecordScan scan;
    std::uint32_t largestEnd = 0;
    for (const std::uint8_t c : text) {
        if (c == kRecordMark) {
            scan.StartRecord();
        } else if (IsLineEnd(c)) {
            // The 8-bit position is back at 0 after a record of 123 data
            // bytes, so whether digits were read is kept apart from it.
            if (!scan.digitsSeen) {
                continue;
            }
            scan.StartRecord();
            if (scan.type == kEndOfFileRecord) {
                break;
            }
            if (scan.type == kDataRecord) {
                largestEnd = std::max<std::uint32_t>(largestEnd, std::uint32_t{scan.address} + scan.length);
            }
        } else {
            scan.Feed(c);
        }
    }
    return largestEnd;
}

HexLoadResult Failure(const char* message, HexImageEffect effect) {
    HexLoadResult result;
    result.message = message;
    result.effect = effect;
    return result;
}

// Pass 2: fills the image and verifies every record's checksum. Returns an
// empty optional on success, otherwise the failure.
std::optional<HexLoadResult> FillImage(std::span<const std::uint8_t> text, std::vector<std::uint8_t>& image) {
    RecordScan scan;
    bool recordComplete = false;  // checksum verified; wait for the next ':'
    for (const std::uint8_t c : text) {
        if (c == kRecordMark) {
            scan.StartRecord();
            recordComplete = false;
            continue;
        }
        if (IsLineEnd(c) || recordComplete) {
            continue;
        }
        const std::optional<std::uint8_t> byte = scan.Feed(c);
        if (!byte) {
            continue;
        }
        const std::uint8_t at = scan.CompletedAt();
        if (at == kLengthPosition) {
            // Beyond 123 data bytes the 8-bit position wraps before the
            // checksum and the record's data would be read as a new header.
            if (scan.length > kMaxHexRecordData) {
                return Failure(kHexRecordTooLongMessage, HexImageEffect::Released);
            }
        } else if (at == kTypePosition) {
            if (scan.type == kEndOfFileRecord) {
                return std::nullopt;
            }
        } else if (at == kFirstDataPosition + 2 * scan.length) {
            if (scan.checksum != 0) {
                return Failure(kHexChecksumMessage, HexImageEffect::Released);
            }
            recordComplete = true;
        } else if (at >= kFirstDataPosition && scan.type == kDataRecord) {
            const std::uint32_t target = std::uint32_t{scan.address} + (at - kFirstDataPosition) / 2u;
            if (target >= image.size()) {
                return Failure(kHexOutsideImageMessage, HexImageEffect::Released);
            }
            image[target] = *byte;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string HexPathForCFile(std::string_view cFilePath) {
    return PathWithoutExtension(cFilePath) + ".HEX";
}

HexLoadResult LoadHexText(std::span<const std::uint8_t> text) {
    const std::string_view chars(reinterpret_cast<const char*>(text.data()), text.size());
    if (!EndsWithEndRecord(chars)) {
        return Failure(kHexBadEndMessage, HexImageEffect::Untouched);
    }
    const std::uint32_t size = MeasureImage(text);
    HexLoadResult result;
    try {
        result.image.assign(size, kUncoveredImageByte);
    } catch (const std::bad_alloc&) {
        return Failure(kHexNoMemoryMessage, HexImageEffect::Released);
    }
    if (std::optional<HexLoadResult> failure = FillImage(text, result.image)) {
        return std::move(*failure);
    }
    result.size = size;
    result.effect = HexImageEffect::Replaced;
    return result;
}

HexLoadResult LoadHexText(std::string_view text) {
    return LoadHexText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

HexLoadResult LoadHexFile(const std::string& hexPath) {
    const FileRead read = ReadFileWhole(PathFromUtf8(hexPath), kMaxHexFileSize);
    switch (read.status) {
        case FileReadStatus::Ok: return LoadHexText(std::string_view(read.bytes));
        case FileReadStatus::TooLarge: return Failure(kHexFileTooLargeMessage, HexImageEffect::Untouched);
        case FileReadStatus::NoMemory: return Failure(kHexNoMemoryMessage, HexImageEffect::Untouched);
        case FileReadStatus::CannotOpen:
        case FileReadStatus::CannotRead: break;
    }
    return Failure(kHexOpenFailedMessage, HexImageEffect::Untouched);
}

HexLoadResult LoadHexImage(const std::string& cFilePath) {
    if (cFilePath.empty()) {
        return {};
    }
    return LoadHexFile(HexPathForCFile(cFilePath));
}

}  // namespace vorel
