#pragma once
// Flux sections: numbered polylines stored as segments (each from the previous point to the next), drawn
// point by point with the mouse or keyed in as a list of vertices. Section numbers become slots of their
// table, so a number is refused when its table would grow beyond kMaxGrowableSlots.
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
extern PolylineToolState g_fluxSectionTool;

void ResetPolylineTools();

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
};

// Whether a number can name a slot of the tables (1 to kMaxGrowableSlots).
bool IsStorablePolylineNumber(long long number);

// The click of the flux-section tool (section g_fluxSectionTool.currentNumber, 1 when 0): the point is
// snapped to the grid when snapping is on and its page position returned. The first point is only
// remembered; each later one adds the segment from the previous point. 1, or 0 after "Not enough memory
// available." (the section stays as it was).
int AddFluxSectionPoint(double x, double y, vh::Point* page);

// Drawing continues a polyline that has segments from the end of its last one: the point count becomes 1
// and the previous point that end. False when the polyline has no segments.
bool ContinueFluxSection(int number);

// The vertices of a polyline as the KeyIn dialogs list them: each segment's start, then the last end.
std::vector<Vertex> FluxSectionVertices(int number);

// Stores the vertices as n - 1 segments (one vertex: in use without segments; none: the polyline is
// deleted and free slots at the table's end are cut off). 1, or 0 after a message (table unchanged).
int StoreFluxSectionVertices(int number, const std::vector<Vertex>& vertices);

// Bounding rectangles: kind 1 device (of the view), 2 page, 3 world (as left = x min, bottom = y min,
// right = x max, top = y max in the float array). False for a polyline not in use.
constexpr int kBoundsDevice = 1;
constexpr int kBoundsPage = 2;
constexpr int kBoundsWorld = 3;
bool GetFluxSectionBounds(int number, int kind, vh::Rect* rect, float world[4]);
// The page and world forms Modify Objects selects and moves by.
bool GetFluxSectionPageRect(int number, vh::Rect* page);
bool GetFluxSectionWorldRect(int number, float world[4]);

}  // namespace vh::definecore
