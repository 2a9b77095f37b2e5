/*
 * Recognises an enhanced metafile by its first record number, its signature and its length, then
 * copies four coordinates out of the header. The caller's rectangle is written only after all
 * three checks pass, so a refused file leaves it as it was.
 */
#include "definecore/pictures/enhanced_metafile_frame.h"

namespace vh::definecore {

namespace {

constexpr std::uint32_t kHeaderRecord = 1;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kFrameOffset = 24;
constexpr std::size_t kSignatureOffset = 40;

std::uint32_t Dword(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

int Long(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(Dword(b, at));
}

}  // namespace

bool EnhancedMetafileFrame(std::span<const std::uint8_t> file, vh::Rect& frame) {
    // The length test must come first, because Dword indexes without checking. The 44 bytes it
    // demands also cover the frame, which takes bytes 24 to 39.
    if (file.size() < kSignatureOffset + 4 || Dword(file, 0) != kHeaderRecord ||
        Dword(file, kSignatureOffset) != kSignature)
        return false;
    frame = vh::Rect{Long(file, kFrameOffset), Long(file, kFrameOffset + 4), Long(file, kFrameOffset + 8),
                     Long(file, kFrameOffset + 12)};
    return true;
}

}  // namespace vh::definecore
