#pragma once

// Loader of the Intel HEX file that the tool chain leaves beside the C file.
// It reads a subset of the format with rules of its own: only data records
// (type 0) and the end-of-file record (type 1) count, addresses are the
// record's 16-bit field alone, a record carries at most 123 data bytes, and
// the last record of the file must be written exactly ":00000001FF".

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorel {

// Messages shown when a load fails.
inline constexpr const char* kHexOpenFailedMessage = "打开Hex文件失败，请检查是否成功生成了相应的文件";
inline constexpr const char* kHexBadEndMessage = "HEX文件没有正确的结束地址!";
inline constexpr const char* kHexChecksumMessage = "HEX文件校验错误，请重新生成文件！";
// A record with more data bytes than the reader can follow.
inline constexpr const char* kHexRecordTooLongMessage = "HEX文件中有超过123个数据字节的记录，请重新生成文件！";
// A data byte outside the image measured in the first pass (a record that is
// not followed by a line end).
inline constexpr const char* kHexOutsideImageMessage = "HEX文件中有记录没有以换行结束，请重新生成文件！";
inline constexpr const char* kHexNoMemoryMessage = "内存不足，无法读取HEX文件！";
inline constexpr const char* kHexFileTooLargeMessage = "HEX文件过大，无法读取！";

// Most data bytes one record may carry: the 8-bit digit count reaches the
// checksum byte only while 9 + 2 * length <= 255.
inline constexpr std::size_t kMaxHexRecordData = 123;

// Largest HEX file read; far above any file that describes a 64 KB image.
inline constexpr std::uintmax_t kMaxHexFileSize = 64u * 1024u * 1024u;

// Image bytes that no data record covers hold the value of erased flash.
inline constexpr std::uint8_t kUncoveredImageByte = 0xFF;

// What a load does to the image the caller holds (m_image).
enum class HexImageEffect {
    Untouched,  // the caller keeps whatever image it held
    Replaced,   // the caller's image becomes `image` (possibly 0 bytes)
    Released,   // the caller releases its image and holds none
};

struct HexLoadResult {
    // The image size (m_imageSize); 0 means failure and the download cannot go on.
    // At most 0xFFFF + 0xFF: callers that send the image must check it
    // against what their header can describe.
    std::uint32_t size = 0;
    // Byte k is the content of target address k; exactly `size` bytes on success.
    std::vector<std::uint8_t> image;
    // The message to show when size is 0; empty when there is none to show
    // (no C file path, or no data record before the end-of-file record).
    std::string message;
    HexImageEffect effect = HexImageEffect::Untouched;
};

// The HEX file beside a C file, the one rule the tool chain and the loader
// share: the C file's path with its extension (".C") replaced by ".HEX".
std::string HexPathForCFile(std::string_view cFilePath);

// LoadHexImage as the download calls it: an empty `cFilePath` gives 0 and no
// message; otherwise loads HexPathForCFile(cFilePath). Paths are UTF-8.
HexLoadResult LoadHexImage(const std::string& cFilePath);

// Loads the HEX file at `hexPath` (UTF-8).
HexLoadResult LoadHexFile(const std::string& hexPath);

// Loads from the bytes of a HEX file already in memory.
HexLoadResult LoadHexText(std::span<const std::uint8_t> text);
HexLoadResult LoadHexText(std::string_view text);

}  // namespace vorel
