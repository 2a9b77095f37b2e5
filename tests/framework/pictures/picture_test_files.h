#pragma once
// Small picture files built byte by byte for the picture tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/pictures/picture_list.h"

using PictureBytes = std::vector<std::uint8_t>;

// A whole .bmp file of a 1-bit bitmap (colour table black, white) with the resolution given in pixels a
// metre (0: none), its bits right after the colour table unless gap bytes stand between.
PictureBytes OneBitBitmapFile(int width, int height, int pixelsPerMetre, int gap = 0);

// A placeable metafile of the box (left, top, right, bottom) at the units per inch, whose records draw one
// line from (0, 0) to (right, bottom) of its window, with a pen of the colour given or the default pen.
PictureBytes PlaceableMetafileFile(int left, int top, int right, int bottom, int unitsPerInch,
                                   std::optional<std::uint32_t> penColour = std::nullopt);

// The header record of an enhanced metafile with the frame (0.01 mm) and its end record.
PictureBytes EnhancedMetafileFile(int left, int top, int right, int bottom);

void WritePictureFile(const std::string& path, const PictureBytes& bytes);

// A placed picture of a 1-bit bitmap of the size, its bits held as a drawing file holds them (the file
// without its 14-byte header), in the box (x1, y1)-(x2, y2); no file name.
vh::framework::PictureObject PlacedBitmapPicture(int width, int height, float x1, float y1, float x2,
                                                 float y2);
