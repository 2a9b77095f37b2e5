#pragma once
// Reading device-independent bitmaps, the pictures of .bmp files: the core, 40-byte, V4 and V5 headers,
// 1, 4, 8, 16, 24 and 32 bits per pixel, colour masks, and rows stored from the bottom or the top.
// Every size and count a header gives is checked against the bytes present: a malformed bitmap is
// refused whole with the reason, and nothing is drawn from it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/pixel_image.h"

namespace vh {

class DeviceContext;

struct BitmapPicture {
    PixelImage image;
    // Resolution from the header; 0 when it gives none (the core header never does).
    int pixelsPerMeterX = 0;
    int pixelsPerMeterY = 0;
};

// The pixel bits' start is not known: they follow the header, its masks and its colour table.
constexpr long long kBitsFollowColorTable = -1;

// A bitmap without its 14-byte file header: the bitmap header, the colour table and the pixel bits.
// pixelOffset counts from the start of dib. False with the reason in fault when it is malformed.
bool DecodeDib(std::span<const std::uint8_t> dib, long long pixelOffset, BitmapPicture& out,
               std::string& fault);

// A whole .bmp file, starting with "BM" and the file header whose pixel offset places the bits.
bool DecodeBitmapFile(std::span<const std::uint8_t> file, BitmapPicture& out, std::string& fault);

// Stretches the bitmap onto the logical box whose corner is (x, y); a negative width or height mirrors it,
// as a box drawn from its top-left corner downward in a y-up mapping has.
void DrawBitmap(DeviceContext& dc, const BitmapPicture& bitmap, int x, int y, int width, int height);

}  // namespace vh
