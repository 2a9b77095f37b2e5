#pragma once
// Outlines and lines of the one-pixel solid pen written straight into the pixels of a 32-bit image, pixel for
// pixel what the painter's aliased one-pixel stroker produces for the same closed polygon. A mesh's element
// outlines are many short polygons, and the painter spends far more on setting up each one than on its
// pixels.
#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/qt/painter/aliased_fill.h"

namespace vh {

// The closed outline of the device points, last point back to the first, in the opaque colour, within the
// rows' clip. False, with nothing drawn, when the outline is not one this stroke reproduces exactly (fewer
// than two points, or a point outside the image, whose lines the painter cuts first): the caller then
// leaves it to the painter.
bool StrokePixelPolygon(const PixelRows& rows, const Size& image, const Point* points, int count,
                        std::uint32_t colour);

// The open line through the device points, as the painter draws a polyline with the one-pixel pen and flat
// ends: the last point's pixel is left out, and a line that ends where it began is joined there as an
// outline is. False, with nothing drawn, as for an outline.
bool StrokePixelPolyline(const PixelRows& rows, const Size& image, const Point* points, int count,
                         std::uint32_t colour);

}  // namespace vh
