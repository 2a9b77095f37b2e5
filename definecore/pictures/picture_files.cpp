/*
 * Sorts picture files into kinds by extension and loads their bytes for a picture to keep.
 * ReadPictureData goes by the kind passed in, not by the path's extension, and tests the leading
 * bytes against that kind. It works on a local buffer and hands it over only at the end, so a
 * failure leaves the caller's data unchanged.
 */
#include "definecore/pictures/picture_files.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "definecore/pictures/picture_list.h"
#include "framework/core/messages.h"
#include "platform/base/file_save.h"
#include "platform/base/paths.h"
#include "platform/base/text_case.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kBadMetafileMessage = 2779;
constexpr std::size_t kBitmapFileHeaderBytes = 14;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEnhancedHeaderRecord = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEnhancedSignatureOffset = 40;

// Reads blocks until read returns 0, so the file's size is not needed beforehand. Running out of
// memory is caught here and counts as a failed read, which lets the descriptor be closed on that
// path too. After a failure the vector may still hold the part already read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const int fd = vh::OpenForReading(path);
    if (fd < 0) return false;
    bool read = true;
    try {
        bytes.clear();
        std::uint8_t block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0) {
                read = false;
                break;
            }
            if (got == 0) break;
            bytes.insert(bytes.end(), block, block + got);
        }
    } catch (const std::bad_alloc&) {
        read = false;
    }
    vh::CloseFile(fd);
    return read;
}

// The caller must make sure that four bytes exist from this position. The lowest byte comes first
// whatever the host's byte order: D7 CD C6 9A gives 0x9AC6CDD7.
std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

int PictureTypeFromExtension(std::string_view extension) {
    if (vh::EqualIgnoringAsciiCase(extension, "WMF")) return kPictureMetafile;
    if (vh::EqualIgnoringAsciiCase(extension, "EMF")) return kPictureEnhancedMetafile;
    if (vh::EqualIgnoringAsciiCase(extension, "BMP")) return kPictureBitmap;
    return 0;
}

int PictureTypeOfPath(std::string_view path) {
    return PictureTypeFromExtension(vh::Extension(vh::NativePath(path)));
}

bool ReadPictureData(int kind, const std::string& path, std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    switch (kind) {
        case kPictureBitmap:
            // A file of exactly 14 bytes is refused as well, since nothing would be left once the
            // file header is cut off.
            if (bytes.size() <= kBitmapFileHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
            bytes.erase(bytes.begin(), bytes.begin() + kBitmapFileHeaderBytes);
            break;
        case kPictureMetafile:
            if (bytes.size() < 4 || LittleEndian32(bytes, 0) != kPlaceableKey) {
                ShowResourceMessage(MessageOwner(), kBadMetafileMessage);
                return false;
            }
            // The placeable header stays in the kept data, unlike the bitmap's file header.
            break;
        case kPictureEnhancedMetafile:
            if (bytes.size() < kEnhancedSignatureOffset + 4 ||
                LittleEndian32(bytes, 0) != kEnhancedHeaderRecord ||
                LittleEndian32(bytes, kEnhancedSignatureOffset) != kEnhancedSignature)
                return false;
            break;
        default:
            return false;
    }
    data.swap(bytes);
    return true;
}

}  // namespace vh::definecore
