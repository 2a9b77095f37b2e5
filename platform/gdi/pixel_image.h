#pragma once
// A picture in memory: rows from the top, one colour per pixel.
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace vh {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<ColorRef> pixels;  // width x height, row 0 at the top

    ColorRef At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace vh
