#include "definecore/meshedit/undo_snapshot.h"

#include <new>
#include <utility>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/meshedit/modify_objects_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/document/drawing_generation.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::definecore {

std::int32_t g_undoState = kUndoUnavailable;

namespace {

// What the axes keep besides their titles: the box, the divisions, the four sides and the selection.
struct AxesValues {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::int32_t xIncrements = 0;
    std::int32_t yIncrements = 0;
    std::int32_t sides[4] = {0, 0, 0, 0};  // left, right, top, bottom
    std::int32_t selected = 0;
};

struct PageValues {
    double size[2] = {0, 0};
    double origin[2] = {0, 0};
};

// Every record is held by value: a label's text and object, a section's segments and a picture's data
// are copied with it and freed with it.
struct UndoSnapshot {
    std::vector<NodeRecord> nodes;
    std::vector<ElementRecord> elements;
    std::vector<EdgeRecord> edges;
    std::vector<SketchLine> lines;
    std::vector<SketchCircle> circles;
    std::vector<SketchArc> arcs;
    std::vector<TextLabel> labels;
    std::vector<FluxSectionRecord> fluxSections;
    std::vector<WaterTableLineRecord> waterTableLines;
    std::vector<PictureObject> pictures;
    AxesValues axes;
    PoleValues pole;
    PageValues page;
};

UndoSnapshot g_snapshot;

AxesValues LiveAxes() {
    const AxisSettings& a = g_axisSettings;
    return AxesValues{a.xMin,
                      a.yMax,
                      a.xMax,
                      a.yMin,
                      a.xIncrements,
                      a.yIncrements,
                      {a.leftAxis, a.rightAxis, a.topAxis, a.bottomAxis},
                      g_modifySelection.axesSelected};
}

void PutAxesBack(const AxesValues& v) {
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

PageValues LivePage() {
    using namespace vh::framework;
    return PageValues{{g_pageSize[0], g_pageSize[1]}, {g_pageOrigin[0], g_pageOrigin[1]}};
}

void PutPageBack(const PageValues& v) {
    using namespace vh::framework;
    g_pageSize[0] = v.size[0];
    g_pageSize[1] = v.size[1];
    g_pageOrigin[0] = v.origin[0];
    g_pageOrigin[1] = v.origin[1];
    const std::int32_t scroll[2] = {g_scrollPosition[0], g_scrollPosition[1]};
    UpdatePageMapping();
    g_scrollPosition[0] = scroll[0];
    g_scrollPosition[1] = scroll[1];
}

// Copies every table, one after the other; a copy that runs out of memory throws, and the tables
// copied before it stay copied.
void CopyTablesIntoSnapshot() {
    g_snapshot.pictures = g_pictures;
    g_snapshot.nodes = g_nodes.Slots();
    g_snapshot.elements = g_elements.Slots();
    g_snapshot.edges = g_edges;
    g_snapshot.lines = g_sketchLines.Slots();
    g_snapshot.circles = g_sketchCircles.Slots();
    g_snapshot.arcs = g_sketchArcs.Slots();
    g_snapshot.labels = g_textLabels.Slots();
    g_snapshot.fluxSections = g_fluxSections.Slots();
    g_snapshot.waterTableLines = g_waterTableLines.Slots();
}

void CopyTablesFromSnapshot() {
    g_pictures.swap(g_snapshot.pictures);
    g_nodes.Slots() = g_snapshot.nodes;
    g_elements.Slots() = g_snapshot.elements;
    g_edges = g_snapshot.edges;
    g_sketchLines.Slots() = g_snapshot.lines;
    g_sketchCircles.Slots() = g_snapshot.circles;
    g_sketchArcs.Slots() = g_snapshot.arcs;
    g_textLabels.Slots() = g_snapshot.labels;
    g_fluxSections.Slots() = g_snapshot.fluxSections;
    g_waterTableLines.Slots() = g_snapshot.waterTableLines;
}

int FailSnapshot() {
    g_undoState = kUndoUnavailable;
    RefreshUndoButton();
    ReportNotEnoughMemory();
    return 0;
}

}  // namespace

int InitUndoSnapshot() {
    g_snapshot = UndoSnapshot{};
    try {
        g_snapshot.nodes.reserve(static_cast<std::size_t>(g_nodes.Count()));
        g_snapshot.elements.reserve(static_cast<std::size_t>(g_elements.Count()));
        g_snapshot.edges.reserve(g_edges.size());
        g_snapshot.lines.reserve(static_cast<std::size_t>(g_sketchLines.Count()));
        g_snapshot.circles.reserve(static_cast<std::size_t>(g_sketchCircles.Count()));
        g_snapshot.arcs.reserve(static_cast<std::size_t>(g_sketchArcs.Count()));
        g_snapshot.labels.reserve(static_cast<std::size_t>(g_textLabels.Count()));
        g_snapshot.fluxSections.reserve(static_cast<std::size_t>(g_fluxSections.Count()));
        g_snapshot.waterTableLines.reserve(static_cast<std::size_t>(g_waterTableLines.Count()));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        FreeUndoSnapshot();
        return 0;
    }
    g_undoState = kUndoEmpty;
    RefreshUndoButton();
    return 1;
}

int TakeUndoSnapshot() {
    if (g_undoState == kUndoUnavailable) return 0;
    if (!TakeOrRestoreUndoSnapshot(1)) return 0;
    g_undoState = kUndoHeld;
    RefreshUndoButton();
    return 1;
}

int TakeOrRestoreUndoSnapshot(int take) {
    try {
        if (take) {
            CopyTablesIntoSnapshot();
        } else {
            CopyTablesFromSnapshot();
        }
    } catch (const std::bad_alloc&) {
        return FailSnapshot();
    }
    if (take) {
        g_snapshot.axes = LiveAxes();
        g_snapshot.pole = GetPoleValues();
        g_snapshot.page = LivePage();
        return 1;
    }
    NoteDrawingChanged();
    PutAxesBack(g_snapshot.axes);
    SetPoleValues(g_snapshot.pole);
    TransformSelectedAxes(0, CurrentAxesBox());
    PutPageBack(g_snapshot.page);
    return 1;
}

void UndoLastChange() {
    if (g_undoState != kUndoHeld) return;
    if (TakeOrRestoreUndoSnapshot(0)) {
        g_undoState = kUndoEmpty;
        RefreshUndoButton();
    }
    ComputeSelectionBounds(true);
    RepaintDrawing();
}

int FreeUndoSnapshot() {
    g_snapshot = UndoSnapshot{};
    g_undoState = kUndoUnavailable;
    RefreshUndoButton();
    return 1;
}

}  // namespace vh::definecore
