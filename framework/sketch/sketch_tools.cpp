/*
 * Turns mouse clicks into sketch records. Each tool keeps its click count and the points so far in
 * g_sketchTools, so its Start function must run before a new command or old clicks would count. A
 * click is snapped and converted by Taken, stored as floats, and on the completing click handed to
 * AddRecord, which puts it in the table and marks the document modified.
 */
#include "framework/sketch/sketch_tools.h"

#include "framework/document/drawing_document.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/sketch/sketch_objects.h"

using namespace vh::framework;

namespace vh::framework {

SketchToolState g_sketchTools;

namespace {

// Changes x and y in place, so the callers store the snapped point and not the clicked one.
vh::Point Taken(double& x, double& y, bool snap, vh::Point* page) {
    if (snap && g_gridSnap) SnapToGrid(&x, &y, 0);
    const vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    if (page) *page = p;
    return p;
}

template <class Record>
int AddRecord(ProblemTable<Record>& table, Record record) {
    record.number = table.FirstFreeNumber();
    const int number = table.AddInFirstFreeSlot(record);
    // A failed add leaves lastAdded and the modified flag as they were.
    if (number == 0) return 0;
    g_sketchTools.lastAdded = number;
    ActiveDocument().modified = 1;
    return 1;
}

}  // namespace

void StartSketchLines() {
    g_sketchTools.lineClicks = 0;
    for (float& v : g_sketchTools.line) v = 0;
}

void StartSketchCircles() {
    g_sketchTools.circleClicks = 0;
}

void StartSketchArcs() {
    g_sketchTools.arcClicks = 0;
}

int AddSketchLinePoint(double x, double y, vh::Point* page) {
    Taken(x, y, true, page);
    float* l = g_sketchTools.line;
    if (++g_sketchTools.lineClicks == 1) {
        // Both ends take the first point, because the next click copies the end into the start.
        l[0] = l[2] = static_cast<float>(x);
        l[1] = l[3] = static_cast<float>(y);
        return 1;
    }
    // Held at 2 so that every later click adds a line. Clicks at (0,0), (5,0) and (5,5) give
    // (0,0)-(5,0), then (5,0)-(5,5).
    g_sketchTools.lineClicks = 2;
    l[0] = l[2];
    l[1] = l[3];
    l[2] = static_cast<float>(x);
    l[3] = static_cast<float>(y);
    return AddRecord(g_sketchLines, SketchLine{0, l[0], l[1], l[2], l[3], 0});
}

int AddSketchCirclePoint(double x, double y, vh::Point* page) {
    Taken(x, y, true, page);
    float* c = g_sketchTools.circle;
    if (++g_sketchTools.circleClicks == 1) {
        c[0] = static_cast<float>(x);
        c[1] = static_cast<float>(y);
        return 1;
    }
    // Reset before the add, so the next click is a new centre even if the add fails.
    g_sketchTools.circleClicks = 0;
    c[2] = static_cast<float>(x);
    c[3] = static_cast<float>(y);
    return AddRecord(g_sketchCircles, SketchCircle{0, c[0], c[1], c[2], c[3], 0});
}

int AddSketchArcPoint(double x, double y, vh::Point* page) {
    const int click = ++g_sketchTools.arcClicks;
    Taken(x, y, click < 3, page);
    float* a = g_sketchTools.arc;
    // Click 1 fills a[0] and a[1], click 3 fills a[4] and a[5]; the count must be 0 to 2 on entry
    // to stay inside the array.
    a[2 * (click - 1)] = static_cast<float>(x);
    a[2 * (click - 1) + 1] = static_cast<float>(y);
    if (click < 3) return 1;
    g_sketchTools.arcClicks = 0;
    return AddRecord(g_sketchArcs, SketchArc{0, a[0], a[1], a[2], a[3], a[4], a[5], 0});
}

}  // namespace vh::framework
