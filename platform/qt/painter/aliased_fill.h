#pragma once
// Solid fills written straight into the pixels of a 32-bit image, pixel for pixel what the painter's
// aliased rasterizer produces for the same shape. A drawing of many small shapes spends most of its time
// in the painter's set-up for each shape, not in the pixels; these skip that set-up.
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vh {

// The rows of a 32-bit image and the pixels a drawing may touch (right and bottom outside).
struct PixelRows {
    std::uint32_t* bits = nullptr;
    int pixelsPerRow = 0;
    Rect clip;
    std::uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pixelsPerRow; }
};

// Every pixel of the rectangle (right and bottom outside) within the clip.
void FillPixelRect(const PixelRows& rows, const Rect& rect, std::uint32_t colour);

// The one-pixel frame along the inside of the rectangle, as the painter draws a rectangle's outline with
// the one-pixel pen.
void FramePixelRect(const PixelRows& rows, const Rect& rect, std::uint32_t colour);

// The polygon of device points filled as the aliased rasterizer fills it: a pixel is filled when its
// centre lies inside, with the rasterizer's 16.16 fixed-point edges, by the winding or the even-odd rule.
// False, with nothing drawn, when the polygon is not one this fill reproduces exactly (fewer than three
// points, or reaching past the clip sideways); the caller then leaves it to the painter.
bool FillPixelPolygon(const PixelRows& rows, const Point* points, int count, bool winding,
                      std::uint32_t colour);

}  // namespace vh
