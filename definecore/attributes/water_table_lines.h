#pragma once
// Line 1 of a product's initial water table as its tools draw and key it in, on the polyline work: point
// by point with the head typed before the line exists, continued from its end, listed and stored as
// vertices, bounded and picked for Modify Objects. The product keeps the table in its own part of the
// problem and binds it here; with none bound (a product without a water table) there is no line.
#include <functional>
#include <vector>

#include "definecore/attributes/polyline_tables.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"
#include "platform/gdi/geometry.h"

namespace vh::definecore {

using WaterTableLines = vh::framework::ProblemTable<WaterTableLineRecord>;

// The current problem's water-table lines, or null when the problem holds none.
using WaterTableLinesSource = std::function<WaterTableLines*()>;
void BindWaterTableLines(WaterTableLinesSource source);
WaterTableLines* BoundWaterTableLines();

// The drawing state of the water-table tool.
PolylineToolState& WaterTableTool();

// A new problem: no point given, the pending head 1.
void ResetWaterTableTool();

// Line 1's head is typed before the line exists: when it does not, the head to give it is 1 again.
void StartWaterTableLineOne();

// The click of the water-table tool on line 1: the point is snapped to the grid when snapping is on and
// its page position returned. The first point is only remembered; each later one adds the segment from
// the previous point. 1, or 0 after "Not enough memory available." (the line stays as it was).
int AddWaterTablePoint(double x, double y, vh::Point* page);

// Drawing continues line 1 from the end of its last segment; false when it has none.
bool ContinueWaterTable();

// Line 1's vertices as the KeyIn dialog lists them, and storing them as its segments (none: the line is
// deleted). 1, or 0 after a message (table unchanged).
std::vector<Vertex> WaterTableVertices();
int StoreWaterTableVertices(const std::vector<Vertex>& vertices);

// Line 1's maximum negative pressure head (the pending one while it does not exist), and setting it.
float WaterTableHead();
void SetWaterTableHead(float head);

// Bounding rectangles in the kinds of polyline_tables.h; false for a line not in use.
bool GetWaterTableLineBounds(int number, int kind, vh::Rect* rect, float world[4]);
bool GetWaterTablePageRect(int number, vh::Rect* page);
bool GetWaterTableWorldRect(int number, float world[4]);

// The water-table segment nearest the point within 20 page units, measured to the foot of the
// perpendicular: 1 with the point moved onto it (the cursor follows) and the line and segment indexes
// (0-based); 0 when none is near enough; -1 when no line exists.
int FindNearestWaterTableSegment(double* x, double* y, int* lineIndex, int* segmentIndex);

}  // namespace vh::definecore
