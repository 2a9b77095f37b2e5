/*
 * Builds, continues, lists, replaces and measures a polyline kept as segments in a numbered table
 * slot. AddPoint turns each new point into a segment from the point held in the tool state, which
 * Continue can set to an existing line's end, while StoreVertices replaces the whole list at once.
 * Neither writes to a slot before GrowTo has made sure it exists.
 */
#pragma once
// The work every numbered polyline table shares, whatever its record holds beside its number, segments
// and selected byte: drawing point by point, continuing, listing and storing vertices, and bounds. The
// flux sections of the mesh layer and a product's own lines (the seepage problem's water table) are
// built on it.
#include <algorithm>
#include <new>
#include <vector>

#include "definecore/attributes/polyline_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"

namespace vh::definecore::polyline {

// Grows the table to at least `number` slots (new slots free). False after "Not enough memory available."
template <class Record>
bool GrowTo(ProblemTable<Record>& table, int number) {
    if (number <= table.Count()) return true;
    // An unstorable number gives the same message and result as a failed allocation, so callers
    // have one failure to handle.
    if (!IsStorablePolylineNumber(number)) {
        ReportNotEnoughMemory();
        return false;
    }
    try {
        table.Slots().resize(static_cast<std::size_t>(number));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    return true;
}

// Points (0,0), (3,0) and (3,2) store two segments: the first point is only remembered, the second
// adds (0,0)-(3,0), the third (3,0)-(3,2), and pointCount runs 1, 2, 2. The previous point moves
// on only after its segment is stored, so a failed point can be given again.
template <class Record>
int AddPoint(ProblemTable<Record>& table, PolylineToolState& tool, double x, double y, vh::Point* page,
             void (*initialise)(Record&)) {
    if (vh::framework::g_gridSnap) vh::framework::SnapToGrid(&x, &y, 1);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (page) *page = vh::framework::WorldToPage(fx, fy, 1);
    if (tool.pointCount == 0) {
        tool.previousX = fx;
        tool.previousY = fy;
        tool.pointCount = 1;
        return 1;
    }
    if (tool.currentNumber == 0) tool.currentNumber = 1;
    const int number = tool.currentNumber;
    if (!GrowTo(table, number)) return 0;
    // The reference is taken after GrowTo, since a resize can move the slots.
    Record& record = table.Slot(number);
    try {
        record.segments.push_back(LineSegment{tool.previousX, tool.previousY, fx, fy});
    } catch (const std::bad_alloc&) {
        // Slots grown for a section that did not come into being would be written as records.
        table.TrimFreeTail();
        ReportNotEnoughMemory();
        return 0;
    }
    // The number is still 0 only when the slot has just received its first segment, so later
    // points do not reset what initialise set.
    if (record.number == 0) {
        record.number = number;
        if (initialise) initialise(record);
    }
    tool.previousX = fx;
    tool.previousY = fy;
    tool.pointCount = 2;
    g_modified = 1;
    return 1;
}

// With pointCount at 1 the next AddPoint takes the line's end as a start point already given. The
// tool's current number is not touched, so the caller must set it.
template <class Record>
bool Continue(const ProblemTable<Record>& table, PolylineToolState& tool, int number) {
    const Record* record = table.Find(number);
    if (!record || record->segments.empty()) return false;
    tool.previousX = record->segments.back().x2;
    tool.previousY = record->segments.back().y2;
    tool.pointCount = 1;
    return true;
}

// Each segment gives its start and the last one also its end, so two segments list three vertices.
template <class Record>
std::vector<Vertex> VerticesOf(const ProblemTable<Record>& table, int number) {
    std::vector<Vertex> vertices;
    const Record* record = table.Find(number);
    if (!record || record->segments.empty()) return vertices;
    for (const LineSegment& s : record->segments) vertices.push_back(Vertex{s.x1, s.y1});
    vertices.push_back(Vertex{record->segments.back().x2, record->segments.back().y2});
    return vertices;
}

// The segments are built aside and swapped in last, so running out of memory while building them
// leaves the old line as it was. No initialise step runs here: the caller fills in a new record's
// other values.
template <class Record>
int StoreVertices(ProblemTable<Record>& table, int number, const std::vector<Vertex>& vertices) {
    if (vertices.empty()) {
        if (table.InUse(number)) table.Delete(number);
        return 1;
    }
    std::vector<LineSegment> segments;
    try {
        segments.reserve(vertices.size() - 1);
        for (std::size_t i = 1; i < vertices.size(); ++i)
            segments.push_back(
                LineSegment{vertices[i - 1].x, vertices[i - 1].y, vertices[i].x, vertices[i].y});
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    if (!GrowTo(table, number)) return 0;
    Record& record = table.Slot(number);
    record.number = number;
    record.segments.swap(segments);
    g_modified = 1;
    return 1;
}

template <class Record>
bool WorldBounds(const ProblemTable<Record>& table, int number, float world[4]) {
    const Record* record = table.Find(number);
    if (!record) return false;
    float xMin = 3.4028235e38f, yMin = 3.4028235e38f, xMax = -3.4028235e38f, yMax = -3.4028235e38f;
    for (const LineSegment& s : record->segments) {
        xMin = std::min({xMin, s.x1, s.x2});
        xMax = std::max({xMax, s.x1, s.x2});
        yMin = std::min({yMin, s.y1, s.y2});
        yMax = std::max({yMax, s.y1, s.y2});
    }
    world[0] = xMin;
    world[1] = yMin;
    world[2] = xMax;
    world[3] = yMax;
    return true;
}

template <class Record>
bool Bounds(const ProblemTable<Record>& table, int number, int kind, int margin, vh::Rect* rect,
            float world[4]) {
    float w[4] = {};
    if (!WorldBounds(table, number, w)) return false;
    if (kind == kBoundsWorld) {
        if (world) std::copy(w, w + 4, world);
        return true;
    }
    const vh::Point a = vh::framework::WorldToPage(w[0], w[1], 1);
    const vh::Point b = vh::framework::WorldToPage(w[2], w[3], 1);
    // Page y grows upwards, so top takes the larger y: corners (10,40) and (30,5) with margin 2
    // give left 8, top 42, right 32, bottom 3.
    vh::Rect page{std::min(a.x, b.x) - margin, std::max(a.y, b.y) + margin, std::max(a.x, b.x) + margin,
                  std::min(a.y, b.y) - margin};
    if (kind == kBoundsPage) {
        if (rect) *rect = page;
        return true;
    }
    const auto dc = vh::framework::ViewConversionDc(true);
    const vh::Point d1 = dc->LPtoDP(vh::Point{page.left, page.top});
    const vh::Point d2 = dc->LPtoDP(vh::Point{page.right, page.bottom});
    if (rect)
        *rect =
            vh::Rect{std::min(d1.x, d2.x), std::min(d1.y, d2.y), std::max(d1.x, d2.x), std::max(d1.y, d2.y)};
    return true;
}

}  // namespace vh::definecore::polyline
