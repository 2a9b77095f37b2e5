/*
 * Loads a picture file, checks it as the kind the caller names, and fills a PictureObject with its
 * bytes. The kind comes from the file's extension. ReadPictureFile takes the whole file through
 * ReadWholeFile, lets the platform reader for that kind accept or refuse it, and hands the result
 * over only when everything has passed. For bitmaps the decoded pixels are kept beside the bytes,
 * and PictureBitmap makes them again from those bytes when they are absent.
 */
#include "framework/pictures/picture_files.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <new>

#include "framework/core/messages.h"
#include "framework/pictures/picture_list.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/base/text_case.h"
#include "platform/gdi/bitmap_reader.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

// Returns false so that a caller can record the reason and fail in one return statement.
bool Refuse(std::string& fault, std::string reason) {
    fault = std::move(reason);
    return false;
}

constexpr int kBadMetafileMessage = 2779;
constexpr std::size_t kBitmapFileHeaderBytes = 14;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

constexpr int kNotRegularFileString = 3960;
constexpr int kPictureTooLargeString = 3961;
constexpr int kCannotOpenString = 3962;

// The reason a picture file was not read, as the program words it.
std::string RefusalText(vh::ReadRefusal refusal) {
    switch (refusal) {
        case vh::ReadRefusal::NotRegularFile:
            return vh::LoadResString(kNotRegularFileString);
        case vh::ReadRefusal::TooLarge:
            // The shift turns bytes into whole megabytes: 268435456 >> 20 is 256.
            return vh::Format(vh::LoadResString(kPictureTooLargeString).c_str(),
                              static_cast<int>(kMaxPictureFileBytes >> 20));
        default:
            return vh::LoadResString(kCannotOpenString);
    }
}

// Only a regular file of a bounded size is read: a FIFO would hold the open for ever, and a link to an
// endless device would fill the memory.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& fault) {
    vh::ReadRefusal refusal = vh::ReadRefusal::None;
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{false, kMaxPictureFileBytes}, &refusal);
    if (fd < 0) return Refuse(fault, RefusalText(refusal));
    bool read = true;
    // The growing vector can run out of memory; catching that here lets the descriptor still be
    // closed after the loop.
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
            // A file that grows while it is read stops at the limit too.
            if (bytes.size() > static_cast<std::size_t>(kMaxPictureFileBytes)) {
                vh::CloseFile(fd);
                return Refuse(fault, RefusalText(vh::ReadRefusal::TooLarge));
            }
        }
    } catch (const std::bad_alloc&) {
        read = false;
    }
    vh::CloseFile(fd);
    // A failed read and exhausted memory give the same text. The bytes may then hold part of the
    // file, so the caller must drop them.
    return read || Refuse(fault, RefusalText(vh::ReadRefusal::CannotOpen));
}

// The caller must make sure that four bytes exist from this position. Each byte is widened before
// its shift, so a high top byte cannot run into a sign bit. D7 CD C6 9A gives 0x9AC6CDD7.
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

// Works on local bytes and a local bitmap; the picture is written only by the last statements,
// which is how a failure leaves it as it was.
bool ReadPictureFile(int kind, const std::string& path, PictureObject& picture, std::string& fault) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, fault)) return false;
    std::shared_ptr<vh::BitmapPicture> bitmap;
    switch (kind) {
        case kPictureBitmap:
            try {
                bitmap = std::make_shared<vh::BitmapPicture>();
                // The decoder takes the file with its header, so this must come before the header
                // is cut off below.
                if (!vh::DecodeBitmapFile(bytes, *bitmap, fault)) return false;
            } catch (const std::bad_alloc&) {
                return Refuse(fault, "the bitmap is too large for the memory available");
            }
            // What stays begins right after the file header, the form PictureBitmap later gives to
            // DecodeDib: a file of 1014 bytes leaves 1000. The cut needs at least 14 bytes, so it
            // must follow a successful decode.
            bytes.erase(bytes.begin(), bytes.begin() + kBitmapFileHeaderBytes);
            break;
        case kPictureMetafile: {
            // The size is tested first because LittleEndian32 reads four bytes without a check.
            if (bytes.size() < 4 || LittleEndian32(bytes, 0) != kPlaceableKey) {
                ShowResourceMessage(MessageOwner(), kBadMetafileMessage);
                // The empty text tells ImportPictureFile that a message has been shown, so it adds
                // no second one.
                fault.clear();
                return false;
            }
            // Read only to check the file; the values are dropped, and PaperSize reads them again
            // from the stored data.
            vh::PlaceableMetafileInfo info;
            if (!vh::ReadPlaceableMetafile(bytes, info, fault)) return false;
            break;
        }
        case kPictureEnhancedMetafile: {
            vh::EnhancedMetafileInfo info;
            if (!vh::ReadEnhancedMetafile(bytes, info, fault)) return false;
            break;
        }
        default:
            return Refuse(fault, "the picture type is not supported");
    }
    // Kind, data and bitmap change together. For both metafile kinds the bitmap is null, which
    // also drops pixels left from an earlier bitmap.
    picture.kind = kind;
    picture.data.swap(bytes);
    picture.bitmap = std::move(bitmap);
    return true;
}

// The first successful decode is stored in the picture and later calls return it. A failed one
// stores nothing, so the next call tries again. The pixels belong to the picture's shared pointer;
// the caller must not free them.
const vh::BitmapPicture* PictureBitmap(PictureObject& picture) {
    if (picture.kind != kPictureBitmap) return nullptr;
    if (!picture.bitmap) {
        try {
            auto bitmap = std::make_shared<vh::BitmapPicture>();
            std::string fault;
            // The offset to the pixels went with the file header, so the bits are taken to start
            // right after the colour table.
            if (!vh::DecodeDib(picture.data, vh::kBitsFollowColorTable, *bitmap, fault)) return nullptr;
            picture.bitmap = std::move(bitmap);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return picture.bitmap.get();
}

}  // namespace vh::framework
