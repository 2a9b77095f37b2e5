#pragma once
// Flux sections: numbered polylines across a mesh, stored as segments (each from the previous point to the
// next), drawn point by point with the mouse or keyed in as a list of vertices, and picked by the segment
// nearest the pointer. Section numbers become slots of their table, so a number is refused when its table
// would grow beyond kMaxGrowableSlots.
#include <vector>

#include "definecore/attributes/polyline_tables.h"
#include "platform/gdi/geometry.h"

namespace vh::definecore {

extern PolylineToolState g_fluxSectionTool;

// A new problem: no section being drawn.
void ResetFluxSectionTool();

// The click of the flux-section tool (section g_fluxSectionTool.currentNumber, 1 when 0): the point is
// snapped to the grid when snapping is on and its page position returned. The first point is only
// remembered; each later one adds the segment from the previous point. 1, or 0 after "Not enough memory
// available." (the section stays as it was).
int AddFluxSectionPoint(double x, double y, vh::Point* page);

// Drawing continues a section that has segments from the end of its last one: the point count becomes 1
// and the previous point that end. False when the section has no segments.
bool ContinueFluxSection(int number);

// The vertices of a section as the KeyIn dialogs list them: each segment's start, then the last end.
std::vector<Vertex> FluxSectionVertices(int number);

// Stores the vertices as n - 1 segments (one vertex: in use without segments; none: the section is
// deleted and free slots at the table's end are cut off). 1, or 0 after a message (table unchanged).
int StoreFluxSectionVertices(int number, const std::vector<Vertex>& vertices);

// Bounding rectangles of the kinds of polyline_tables.h (kBoundsDevice, kBoundsPage, kBoundsWorld); false
// for a section not in use.
bool GetFluxSectionBounds(int number, int kind, vh::Rect* rect, float world[4]);
// The page and world forms Modify Objects selects and moves by.
bool GetFluxSectionPageRect(int number, vh::Rect* page);
bool GetFluxSectionWorldRect(int number, float world[4]);

// -1 when the problem has no flux-section slots (section and segment untouched); 0 when no segment's
// perpendicular foot lies on it within 20 page units of the point; 1 when one does: (x, y) moves onto
// that foot and the cursor with it. section and segment (0-based) name the nearest candidate found, -1
// when there was none; the first of equally near ones wins.
int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment);

}  // namespace vh::definecore
