#include "download_frames.h"

namespace vorel {

SyncReply BuildSyncReply(const RateRow& row) {
    return {0x55, 0xAA, 0x00, 0xFF, 0x10, row.replyByte5, row.replyByte6, 0xF4, 0x10};
}

ImageHeader BuildImageHeader(std::uint32_t imageSize) {
    ImageHeader header{0xC0,
                       0x03,
                       0x00,
                       0x00,
                       static_cast<std::uint8_t>((imageSize + kImageUnit - 1) / kImageUnit),
                       static_cast<std::uint8_t>(imageSize >> 8),
                       static_cast<std::uint8_t>(imageSize),
                       0x00};
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < header.size(); ++i) sum = static_cast<std::uint8_t>(sum + header[i]);
    header.back() = static_cast<std::uint8_t>(0 - sum);
    return header;
}

std::string RateSettings(std::uint32_t baud) {
    return std::to_string(baud) + ",n,8,2";
}

}  // namespace vorel
