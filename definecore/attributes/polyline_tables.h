#pragma once
// What the numbered polylines of a DEFINE problem share (a mesh product's flux sections, a product's
// water table): stored as segments (each from the previous point to the next), drawn point by point with
// the mouse or keyed in as a list of vertices. Polyline numbers become slots of their table, so a number
// is refused when its table would grow beyond kMaxGrowableSlots.
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/document/problem_table.h"
#include "platform/gdi/geometry.h"

namespace vh::definecore {

// Drawing state of a polyline tool: 0 no point yet, 1 start point given, 2 segments being added.
struct PolylineToolState {
    int currentNumber = 0;
    int pointCount = 0;
    float previousX = 0.0f;
    float previousY = 0.0f;
};

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
};

// Whether a number can name a slot of the tables (1 to kMaxGrowableSlots).
bool IsStorablePolylineNumber(long long number);

// The kinds of a polyline's bounding rectangle: 1 device (of the view), 2 page, 3 world (as left = x min,
// bottom = y min, right = x max, top = y max in the float array).
constexpr int kBoundsDevice = 1;
constexpr int kBoundsPage = 2;
constexpr int kBoundsWorld = 3;

}  // namespace vh::definecore
