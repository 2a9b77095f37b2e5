/*
 * Decodes an uncompressed device-independent bitmap held in memory into an array of colours with
 * the top row first. DecodeBitmapFile takes off the file header and hands the rest to DecodeDib.
 * There ReadHeader fills a DibHeader, CheckForm refuses sizes and formats the decoder does not
 * know, and PlaceParts works out a Layout of masks, colour table and rows. They must run in that
 * order, since each relies on what the one before has established, and PixelAt then reads rows
 * without further bounds checks.
 */
#include "platform/gdi/bitmap_reader.h"

#include <array>
#include <bit>
#include <cstddef>

#include "platform/gdi/device_context.h"

namespace vh {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kV4HeaderBytes = 108;
constexpr std::uint32_t kV5HeaderBytes = 124;

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;

// Little-endian and without a bounds check: the caller must know that at + 1 lies inside b.
std::uint16_t Word(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Dword(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned first, since the top byte shifted by 24 as an int could run
    // into the sign bit.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int32_t Long(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(Dword(b, at));
}

// What the header says, before any of it is trusted.
struct DibHeader {
    std::uint32_t headerBytes = 0;
    long long width = 0;
    long long height = 0;  // rows; the sign is taken out into topDown
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    int pixelsPerMeterX = 0;
    int pixelsPerMeterY = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue; all zero without masks
};

// Returns false so that a check can give its reason and leave in one statement.
bool Refuse(std::string& fault, const char* why) {
    fault = why;
    return false;
}

bool ReadHeader(std::span<const std::uint8_t> dib, DibHeader& h, std::string& fault) {
    if (dib.size() < 4) return Refuse(fault, "the bitmap header is cut short");
    h.headerBytes = Dword(dib, 0);
    // Any size from 40 up passes, because the fields read for it below lie within the first 40
    // bytes.
    if (h.headerBytes != kCoreHeaderBytes && h.headerBytes < kInfoHeaderBytes)
        return Refuse(fault, "the bitmap header has an unknown size");
    // From here on the whole header is known to be present, which the reads at fixed offsets
    // depend on.
    if (h.headerBytes > dib.size()) return Refuse(fault, "the bitmap header is cut short");
    // The core header has unsigned 16-bit sizes; the fields it lacks keep their defaults, so it
    // counts as uncompressed and stored bottom row first.
    if (h.headerBytes == kCoreHeaderBytes) {
        h.width = Word(dib, 4);
        h.height = Word(dib, 6);
        h.bitCount = Word(dib, 10);
        return true;
    }
    h.width = Long(dib, 4);
    const std::int32_t height = Long(dib, 8);
    h.topDown = height < 0;
    // Widened before the sign is changed, as -2147483648 has no positive counterpart in 32 bits.
    h.height = height < 0 ? -static_cast<long long>(height) : height;
    h.bitCount = Word(dib, 14);
    h.compression = Dword(dib, 16);
    h.pixelsPerMeterX = Long(dib, 24);
    h.pixelsPerMeterY = Long(dib, 28);
    h.colorsUsed = Dword(dib, 32);
    if (h.headerBytes >= kV4HeaderBytes) h.masks = {Dword(dib, 40), Dword(dib, 44), Dword(dib, 48)};
    return true;
}

// Leaves width and height at 1 or more, so that the row size PlaceParts divides by cannot be 0.
bool CheckForm(const DibHeader& h, std::string& fault) {
    if (h.width <= 0 || h.height <= 0) return Refuse(fault, "the bitmap has no pixels");
    switch (h.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return Refuse(fault, "the bitmap has an unknown number of bits per pixel");
    }
    if (h.compression == kBitfields) {
        if (h.bitCount != 16 && h.bitCount != 32)
            return Refuse(fault, "colour masks need 16 or 32 bits per pixel");
    } else if (h.compression != kRgb) {
        return Refuse(fault, "the bitmap is compressed");
    }
    return true;
}

// Masks of an uncompressed bitmap of 16 or 32 bits: five bits a colour, or eight.
std::array<std::uint32_t, 3> PlainMasks(int bitCount) {
    if (bitCount == 16) return {0x7C00u, 0x03E0u, 0x001Fu};
    return {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
}

// A masked channel scaled to 0..255; an empty mask gives 0.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    // For the mask 0x03E0 the shift is 5 and top is 31, so a field value of 16 becomes (16 * 255 +
    // 15) / 31 = 132.
    const int shift = std::countr_zero(mask);
    const std::uint32_t top = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    // A mask need not be contiguous; what lies above its lowest run still scales into range.
    return static_cast<int>((static_cast<std::uint64_t>(value) * 255u + top / 2) / top);
}

// Offsets count from the start of the bitmap header, not of the file.
struct Layout {
    std::size_t colorTableAt = 0;
    std::size_t colorEntries = 0;
    std::size_t entryBytes = 4;
    std::size_t bitsAt = 0;
    std::size_t rowBytes = 0;
};

// Steps past the header, the masks and the colour table in turn. Each test compares with the bytes
// still left, and size - l.colorTableAt cannot wrap because ReadHeader has found the header to
// fit.
bool PlaceParts(std::span<const std::uint8_t> dib, long long pixelOffset, DibHeader& h, Layout& l,
                std::string& fault) {
    const std::size_t size = dib.size();
    l.colorTableAt = h.headerBytes;
    if (h.compression == kBitfields && h.headerBytes < kV4HeaderBytes) {
        // The three masks follow a 40-byte header.
        if (size - l.colorTableAt < 12) return Refuse(fault, "the colour masks are cut short");
        h.masks = {Dword(dib, l.colorTableAt), Dword(dib, l.colorTableAt + 4),
                   Dword(dib, l.colorTableAt + 8)};
        l.colorTableAt += 12;
    }
    // Masks read from a V4 or V5 header are replaced here, as they count only with kBitfields.
    if (h.compression != kBitfields) h.masks = PlainMasks(h.bitCount);
    l.entryBytes = h.headerBytes == kCoreHeaderBytes ? 3 : 4;
    // A count of 0 stands for the full table of the depth, 2, 16 or 256 entries, and for no table
    // above 8 bits. A count that is given holds at every depth, since the bits may follow that
    // table.
    if (h.headerBytes != kCoreHeaderBytes && h.colorsUsed != 0)
        l.colorEntries = h.colorsUsed;
    else if (h.bitCount <= 8)
        l.colorEntries = std::size_t{1} << h.bitCount;
    // Dividing the space left, rather than multiplying the count, keeps a huge count from
    // overflowing.
    if (l.colorEntries > (size - l.colorTableAt) / l.entryBytes)
        return Refuse(fault, "the colour table is cut short");
    const std::size_t tableEnd = l.colorTableAt + l.colorEntries * l.entryBytes;
    if (pixelOffset == kBitsFollowColorTable) {
        l.bitsAt = tableEnd;
    } else {
        // An offset equal to size passes here but is refused below, as no row fits into 0 bytes.
        if (pixelOffset < static_cast<long long>(l.colorTableAt) ||
            pixelOffset > static_cast<long long>(size))
            return Refuse(fault, "the pixel offset lies outside the bitmap");
        l.bitsAt = static_cast<std::size_t>(pixelOffset);
    }
    // Rows are padded to 32 bits. Width and height are below 2^31, so this cannot overflow 64 bits.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
    // A row of 10 pixels at 24 bits takes (240 + 31) / 32 * 4 = 32 bytes, two of them padding.
    const std::uint64_t available = size - l.bitsAt;
    if (rowBytes > available || static_cast<std::uint64_t>(h.height) > available / rowBytes)
        return Refuse(fault, "the pixel bits are cut short");
    l.rowBytes = static_cast<std::size_t>(rowBytes);
    return true;
}

ColorRef TableColor(std::span<const std::uint8_t> dib, const Layout& l, std::uint32_t index) {
    // An index past the table shows black, as the colour table has nothing for it.
    if (index >= l.colorEntries) return 0;
    const std::size_t at = l.colorTableAt + index * l.entryBytes;
    // Table entries are stored blue, green, red.
    return Rgb(dib[at + 2], dib[at + 1], dib[at]);
}

ColorRef PixelAt(std::span<const std::uint8_t> row, const DibHeader& h, std::span<const std::uint8_t> dib,
                 const Layout& l, std::size_t x) {
    switch (h.bitCount) {
        case 1:
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
            return TableColor(dib, l, (row[x / 8] >> (7 - x % 8)) & 1u);
        case 4:
            return TableColor(dib, l, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0Fu);
        case 8:
            return TableColor(dib, l, row[x]);
        case 24:
            return Rgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        default: {
            // Only 16 and 32 bits get here, as CheckForm lets no other depth through.
            const std::uint32_t p = h.bitCount == 16 ? Word(row, x * 2) : Dword(row, x * 4);
            return Rgb(Channel(p, h.masks[0]), Channel(p, h.masks[1]), Channel(p, h.masks[2]));
        }
    }
}

}  // namespace

// The picture is built apart and moved into out at the end, so a refused bitmap leaves out as it
// was.
bool DecodeDib(std::span<const std::uint8_t> dib, long long pixelOffset, BitmapPicture& out,
               std::string& fault) {
    DibHeader h;
    Layout l;
    if (!ReadHeader(dib, h, fault) || !CheckForm(h, fault) || !PlaceParts(dib, pixelOffset, h, l, fault))
        return false;
    BitmapPicture picture;
    picture.pixelsPerMeterX = h.pixelsPerMeterX > 0 ? h.pixelsPerMeterX : 0;
    picture.pixelsPerMeterY = h.pixelsPerMeterY > 0 ? h.pixelsPerMeterY : 0;
    PixelImage& image = picture.image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    const auto width = static_cast<std::size_t>(h.width);
    const auto height = static_cast<std::size_t>(h.height);
    image.pixels.resize(width * height);
    for (std::size_t stored = 0; stored < height; ++stored) {
        const std::span<const std::uint8_t> row = dib.subspan(l.bitsAt + stored * l.rowBytes, l.rowBytes);
        // Of three rows stored bottom first, stored row 0 goes to y = 2.
        const std::size_t y = h.topDown ? stored : height - 1 - stored;
        for (std::size_t x = 0; x < width; ++x) image.pixels[y * width + x] = PixelAt(row, h, dib, l, x);
    }
    out = std::move(picture);
    return true;
}

bool DecodeBitmapFile(std::span<const std::uint8_t> file, BitmapPicture& out, std::string& fault) {
    if (file.size() < kFileHeaderBytes || file[0] != 'B' || file[1] != 'M')
        return Refuse(fault, "the file is not a bitmap");
    // A pixel offset of 0 places nothing; the bits then follow the colour table.
    const std::uint32_t offset = Dword(file, 10);
    // The file counts the offset from its own start and DecodeDib from the bitmap header, so 54
    // becomes 40.
    const long long pixelOffset =
        offset == 0 ? kBitsFollowColorTable
                    : static_cast<long long>(offset) - static_cast<long long>(kFileHeaderBytes);
    // Has to be tested before the call: an offset of 13 would become -1, which DecodeDib takes for
    // kBitsFollowColorTable.
    if (offset != 0 && pixelOffset < 0) return Refuse(fault, "the pixel offset lies outside the bitmap");
    return DecodeDib(file.subspan(kFileHeaderBytes), pixelOffset, out, fault);
}

void DrawBitmap(DeviceContext& dc, const BitmapPicture& bitmap, int x, int y, int width, int height) {
    dc.StretchImage(x, y, width, height, bitmap.image);
}

}  // namespace vh
