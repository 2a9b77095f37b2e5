/*
 * Moves the drawing between the live globals and a snapshot in two independent parts. The object
 * tables are vectors, so reserving or copying them can run out of memory, which is caught and
 * returned as false. The axes and page settings are plain numbers and are copied without a result.
 * On the way back the settings are written first, and what depends on them is rebuilt afterwards.
 */
#include "framework/modify/drawing_snapshot.h"

#include <new>

#include "framework/axes/axis_settings.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"

namespace vh::framework {

namespace {

// The initialiser goes by position: the box runs left, top, right, bottom, so yMax comes before
// yMin, and the sides must keep the order in which PutAxesBack reads them by index.
DrawingAxesValues LiveAxes() {
    const AxisSettings& a = g_axisSettings;
    return DrawingAxesValues{a.xMin,
                             a.yMax,
                             a.xMax,
                             a.yMin,
                             a.xIncrements,
                             a.yIncrements,
                             {a.leftAxis, a.rightAxis, a.topAxis, a.bottomAxis},
                             g_modifySelection.axesSelected};
}

void PutAxesBack(const DrawingAxesValues& v) {
    AxisSettings& a = g_axisSettings;
    a.xMin = v.left;
    a.yMax = v.top;
    a.xMax = v.right;
    a.yMin = v.bottom;
    a.xIncrements = v.xIncrements;
    a.yIncrements = v.yIncrements;
    a.leftAxis = v.sides[0];
    a.rightAxis = v.sides[1];
    a.topAxis = v.sides[2];
    a.bottomAxis = v.sides[3];
    g_modifySelection.axesSelected = v.selected;
}

void PutPageBack(const DrawingPageValues& v) {
    g_pageSize[0] = v.size[0];
    g_pageSize[1] = v.size[1];
    g_pageOrigin[0] = v.origin[0];
    g_pageOrigin[1] = v.origin[1];
    // Size and origin must all be back before the mapping is worked out from them.
    UpdatePageMappingKeepingScroll();
}

}  // namespace

// Reserving changes only the capacity, not the contents. Pictures get no room here, so the result
// of CopyDrawingTablesInto still has to be checked.
bool ReserveDrawingSnapshot(DrawingSnapshot& snapshot) {
    try {
        snapshot.lines.reserve(static_cast<std::size_t>(g_sketchLines.Count()));
        snapshot.circles.reserve(static_cast<std::size_t>(g_sketchCircles.Count()));
        snapshot.arcs.reserve(static_cast<std::size_t>(g_sketchArcs.Count()));
        snapshot.labels.reserve(static_cast<std::size_t>(g_textLabels.Count()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CopyDrawingTablesInto(DrawingSnapshot& snapshot) {
    try {
        snapshot.pictures = g_pictures;
        snapshot.lines = g_sketchLines.Slots();
        snapshot.circles = g_sketchCircles.Slots();
        snapshot.arcs = g_sketchArcs.Slots();
        snapshot.labels = g_textLabels.Slots();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CopyDrawingTablesBack(DrawingSnapshot& snapshot) {
    try {
        // The swap needs no memory and leaves the replaced live pictures in the snapshot, whereas
        // the other four tables are copied and stay unchanged in it.
        g_pictures.swap(snapshot.pictures);
        g_sketchLines.Slots() = snapshot.lines;
        g_sketchCircles.Slots() = snapshot.circles;
        g_sketchArcs.Slots() = snapshot.arcs;
        g_textLabels.Slots() = snapshot.labels;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TakeDrawingSettings(DrawingSnapshot& snapshot) {
    snapshot.axes = LiveAxes();
    snapshot.page = DrawingPageValues{{g_pageSize[0], g_pageSize[1]}, {g_pageOrigin[0], g_pageOrigin[1]}};
}

void RestoreDrawingSettings(const DrawingSnapshot& snapshot) {
    PutAxesBack(snapshot.axes);
    // This must follow PutAxesBack, since the axes are rebuilt from the settings it writes.
    TransformSelectedAxes(0, CurrentAxesBox());
    PutPageBack(snapshot.page);
}

}  // namespace vh::framework
