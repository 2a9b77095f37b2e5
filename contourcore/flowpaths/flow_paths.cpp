/*
 * Keeps the table of flow paths: traces a path from a start point into a numbered record, finds
 * and frees records, and repaints the part of the view they cover. A trace goes through TraceInto,
 * which gets the points from TraceFlowPoints and has FillRecord store them with the element and
 * visibility of each segment. A record whose number is 0 is free, and a path stored here gets its
 * table index plus 1 as its number, so freeing one in the middle leaves the others in place. An
 * old path has to be repainted before its points are cleared, since the area is worked out from
 * them.
 */
#include "contourcore/flowpaths/flow_paths.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/flowpaths/flow_path_trace.h"
#include "contourcore/labels/label_device_rect.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"

namespace vh::contourcore {

namespace {

constexpr int kFlowPathIncompleteMessage = 1520;
constexpr int kNotEnoughMemoryMessage = 1869;

// Atomic because RequestFlowPathStop may set it from another thread while TraceFlowPoints reads it
// through the pointer it is given.
std::atomic<bool> g_stopRequest{false};

// A FlowField refers to the tables instead of holding them, so it is made anew for each trace and
// must not outlive them. The flow path table is not among them, so TraceInto may append a record
// while the field is in use.
FlowField CurrentField(const ResultProblem& problem) {
    return MakeFlowField(problem, ActiveFieldProductTraits().FlowPathValueSlots(),
                         IsResultViewShown(kResultViewInfiniteContours));
}

// Around a path's page box: 10 page units that keep a segment's own line and 25 more for its ends.
constexpr int kPathAreaMargin = 35;

// A path, added or removed, repaints only the view area it covers.
void RepaintPath(const FlowPathRecord& record) {
    vh::Rect area;
    framework::PageView* view = framework::CurrentPageView();
    if (view && FlowPathUpdateRect(record, &area)) view->InvalidateArea(area);
}

void ShowIncomplete() {
    framework::ShowResourceMessage(framework::MessageOwner(), kFlowPathIncompleteMessage);
}

// The traced points into the record: its points upstream end first and, per segment, the element it
// runs through and whether it is drawn.
void FillRecord(FlowPathRecord& record, const FlowField& field, const std::vector<FlowPathPoint>& points) {
    // Needs at least one point, as the unsigned count would wrap on an empty list; TraceInto turns
    // away fewer than two. Three points give six coordinates and two segments.
    const std::size_t segments = points.size() - 1;
    record.points.clear();
    record.points.reserve(2 * points.size());
    for (const FlowPathPoint& p : points) {
        record.points.push_back(p.x);
        record.points.push_back(p.y);
    }
    record.segmentElements.resize(segments);
    record.segmentShown.resize(segments);
    for (std::size_t k = 0; k < segments; ++k) {
        const std::int32_t element = FlowSegmentElement(field, points[k], points[k + 1]);
        record.segmentElements[k] = element;
        // The flag keeps the visibility as it was at the time of the trace, so a change of the
        // shown regions calls for a retrace.
        record.segmentShown[k] = IsFlowSegmentShown(field, element) ? 1 : 0;
    }
}

void ClearTrace(FlowPathRecord& record) {
    record.points.clear();
    record.segmentElements.clear();
    record.segmentShown.clear();
}

// Only the tail may go: taking a free record out of the middle would shift the later ones away
// from the index their number is built on. Numbers 1, 0, 3, 0 shrink to 1, 0, 3.
void DropTrailingFreeRecords(std::vector<FlowPathRecord>& paths) {
    while (!paths.empty() && paths.back().number == 0) paths.pop_back();
}

// Traces from the start point into record `slot` (a new record when slot is past the table). 1 when a
// path was stored.
int TraceInto(ResultProblem& problem, std::size_t slot, float x, float y, bool clicked) {
    const FlowField field = CurrentField(problem);
    // Drops a stop asked for earlier. When stored paths are traced in a row each one clears the
    // flag again, so one request ends one trace and not the whole run.
    g_stopRequest.store(false);
    try {
        FlowTrace trace = TraceFlowPoints(field, x, y, &g_stopRequest);
        if (trace.outcome == FlowTraceOutcome::ZeroVelocity) ShowIncomplete();
        // Leaves before the table is touched: a failed new trace adds no record, and a failed
        // retrace keeps the record's number and start point.
        if (trace.outcome != FlowTraceOutcome::Traced) return 0;
        if (clicked && trace.stopped) ShowIncomplete();
        if (trace.points.size() < 2) return 0;
        std::vector<FlowPathRecord>& paths = FieldOf(problem).flowPaths;
        if (slot >= paths.size()) {
            const auto free = std::find_if(paths.begin(), paths.end(),
                                           [](const FlowPathRecord& r) { return r.number == 0; });
            // Taken before emplace_back, which may invalidate the iterator. With numbers 1, 0, 3
            // the slot is 1 and the path becomes number 2; with no free record it is the old size,
            // the index of the record appended next.
            slot = static_cast<std::size_t>(free - paths.begin());
            if (free == paths.end()) paths.emplace_back();
        }
        FlowPathRecord& record = paths[slot];
        record.number = static_cast<std::int32_t>(slot + 1);
        record.startX = x;
        record.startY = y;
        FillRecord(record, field, trace.points);
    } catch (const std::bad_alloc&) {
        framework::ShowResourceMessage(framework::MessageOwner(), kNotEnoughMemoryMessage);
        return 0;
    }
    problem.document.modified = 1;
    RepaintPath(FieldOf(problem).flowPaths[slot]);
    return 1;
}

// Squared distance in page units from the point to the segment.
double PageDistanceSquared(vh::Point p, vh::Point a, vh::Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A segment of no length gives t = 0, so the distance is the one to its single point and
    // nothing is divided by zero.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    // Keeps the nearest point on the segment itself. For a = (0,0), b = (10,0) and p = (13,4), t
    // is 1.3 and becomes 1, which gives 9 + 16 = 25.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

}  // namespace

int TraceFlowPath(double x, double y, bool clicked) {
    ResultProblem& problem = g_resultProblem;
    // The table's size as slot lies past its end, which makes TraceInto look for a free record.
    return TraceInto(problem, FieldOf(problem).flowPaths.size(), static_cast<float>(x), static_cast<float>(y),
                     clicked);
}

int DeleteFlowPath(int index) {
    std::vector<FlowPathRecord>& paths = FieldOf(g_resultProblem).flowPaths;
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size() || paths[index].number == 0) return 0;
    FlowPathRecord& record = paths[static_cast<std::size_t>(index)];
    // Must come before the number and points are cleared, or FlowPathUpdateRect finds no area and
    // the old line stays on the view.
    RepaintPath(record);
    record.number = 0;
    ClearTrace(record);
    DropTrailingFreeRecords(paths);
    g_resultProblem.document.modified = 1;
    return 1;
}

int DeleteFlowPathsInRectangle(double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2) return 0;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double bottom = std::min(y1, y2), top = std::max(y1, y2);
    std::vector<FlowPathRecord>& paths = FieldOf(g_resultProblem).flowPaths;
    bool deleted = false;
    for (FlowPathRecord& record : paths) {
        // A record that could not be retraced has no points and would otherwise pass as inside any
        // rectangle.
        if (record.number == 0 || record.points.empty()) continue;
        bool inside = true;
        for (std::size_t k = 0; k + 1 < record.points.size() && inside; k += 2) {
            const double x = record.points[k], y = record.points[k + 1];
            inside = x >= left && x <= right && y >= bottom && y <= top;
        }
        if (!inside) continue;
        RepaintPath(record);
        record.number = 0;
        ClearTrace(record);
        deleted = true;
    }
    // Waits until the loop is over, as shrinking the table would upset the iteration.
    DropTrailingFreeRecords(paths);
    if (deleted) g_resultProblem.document.modified = 1;
    return 1;
}

bool FlowPathUpdateRect(const FlowPathRecord& record, vh::Rect* rect) {
    const std::vector<float>& points = record.points;
    if (record.number == 0 || points.size() < 4) return false;
    vh::Rect box{};
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        const vh::Point p = framework::WorldToPage(points[k], points[k + 1], 1);
        // The first point starts the box; growing it from the zero rectangle would pull in the
        // page origin.
        if (k == 0) {
            box = vh::Rect{p.x, p.y, p.x, p.y};
            continue;
        }
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    *rect = LabelDeviceRect(box, kPathAreaMargin);
    return true;
}

int FindFlowPathAtPoint(double x, double y) {
    const vh::Point p = framework::WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const double radius = framework::g_pickRadius;
    const std::vector<FlowPathRecord>& paths = FieldOf(g_resultProblem).flowPaths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::vector<float>& points = paths[i].points;
        if (paths[i].number == 0 || points.size() < 4) continue;
        vh::Point a = framework::WorldToPage(points[0], points[1], 1);
        for (std::size_t k = 2; k + 1 < points.size(); k += 2) {
            const vh::Point b = framework::WorldToPage(points[k], points[k + 1], 1);
            // Compares squares, which saves the root. The first hit in table order wins, even if a
            // later path runs closer.
            if (PageDistanceSquared(p, a, b) <= radius * radius) return static_cast<int>(i);
            a = b;
        }
    }
    return -1;
}

void RetraceStoredFlowPaths(ResultProblem& problem) {
    for (std::size_t i = 0; i < FieldOf(problem).flowPaths.size(); ++i) {
        FlowPathRecord& record = FieldOf(problem).flowPaths[i];
        if (record.number == 0) continue;
        // Clearing first keeps a path that can no longer be traced from showing its old points.
        ClearTrace(record);
        // The index lies inside the table, so the same record is filled and the table keeps its
        // size during the loop. The false holds back the message about stopped paths.
        TraceInto(problem, i, record.startX, record.startY, false);
    }
}

void RefreshFlowPathsAfterRegionChange() {
    ResultProblem& problem = g_resultProblem;
    const bool any = std::any_of(FieldOf(problem).flowPaths.begin(), FieldOf(problem).flowPaths.end(),
                                 [](const FlowPathRecord& r) { return r.number != 0; });
    if (!any) return;
    // The old areas go first, while the points are still there; TraceInto then repaints the new
    // ones.
    for (const FlowPathRecord& record : FieldOf(problem).flowPaths) RepaintPath(record);
    RetraceStoredFlowPaths(problem);
    // TraceInto marks the document only when a path was stored, but the cleared points are a
    // change too.
    problem.document.modified = 1;
}

void RequestFlowPathStop() {
    g_stopRequest.store(true);
}

}  // namespace vh::contourcore
