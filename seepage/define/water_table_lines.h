#pragma once
// Line 1 of the initial water table as its tools draw and key it in, on the DEFINE core's polyline work:
// point by point with the head typed before the line exists, continued from its end, listed and stored
// as vertices, bounded and picked for Modify Objects.
#include <vector>

#include "definecore/attributes/polyline_tables.h"
#include "platform/gdi/geometry.h"

namespace vh::seepage {

extern vh::definecore::PolylineToolState g_waterTableTool;
// The maximum negative pressure head typed for the water table while line 1 does not exist yet; line 1
// takes it when its first segment is drawn.
extern float g_pendingWaterTableHead;

// A new problem: no point given, the pending head 1.
void ResetWaterTableTool();

// The click of the water-table tool on line 1: the point is snapped to the grid when snapping is on and
// its page position returned. The first point is only remembered; each later one adds the segment from
// the previous point. 1, or 0 after "Not enough memory available." (the line stays as it was).
int AddWaterTablePoint(double x, double y, vh::Point* page);

// Drawing continues line 1 from the end of its last segment; false when it has none.
bool ContinueWaterTable();

// Line 1's vertices as the KeyIn dialog lists them, and storing them as its segments (none: the line is
// deleted). 1, or 0 after a message (table unchanged).
std::vector<vh::definecore::Vertex> WaterTableVertices();
int StoreWaterTableVertices(const std::vector<vh::definecore::Vertex>& vertices);

// Line 1's maximum negative pressure head (the pending one while it does not exist), and setting it.
float WaterTableHead();
void SetWaterTableHead(float head);

// Bounding rectangles as GetFluxSectionBounds gives them; false for a line not in use.
bool GetWaterTableLineBounds(int number, int kind, vh::Rect* rect, float world[4]);
bool GetWaterTablePageRect(int number, vh::Rect* page);
bool GetWaterTableWorldRect(int number, float world[4]);

// The water-table segment nearest the point within 20 page units, measured to the foot of the
// perpendicular: 1 with the point moved onto it (the cursor follows) and the line and segment indexes
// (0-based); 0 when none is near enough; -1 when no line exists.
int FindNearestWaterTableSegment(double* x, double* y, int* lineIndex, int* segmentIndex);

}  // namespace vh::seepage
