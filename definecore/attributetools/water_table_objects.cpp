/*
 * Serves the shared object editing with callbacks that work on the bound water table lines. They
 * look the lines up when called instead of keeping a pointer, so they follow a change of problem.
 * Selecting and picking need the lines to be shown, while marking, moving and deleting go by the
 * selected flag alone. Object indices count from 0 and line numbers from 1, hence the index + 1 in
 * the lookups. The view flag and the Undo copy are shared by the callbacks, so a second set of
 * tables would use the same ones.
 */
#include "definecore/attributetools/water_table_objects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/polyline_marks.h"
#include "definecore/attributes/water_table_lines.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_kinds.h"

using vh::framework::kKindWaterTable;

namespace vh::definecore {

namespace {

struct WaterTableObjectsState {
    int viewFlag = 0;
    // Held by value for Undo, the segments with their lines.
    std::vector<WaterTableLineRecord> undoLines;
};

WaterTableObjectsState g_objects;

bool Shown() {
    return ViewFlagShown(g_objects.viewFlag);
}

// Counts slots, including those whose number is 0, so code that walks up to this count must still
// test each slot for use.
int LineCount() {
    const WaterTableLines* lines = BoundWaterTableLines();
    return lines ? lines->Count() : 0;
}

// A line is in use only with points.
std::uint8_t* SelectedFlag(int kind, int index) {
    WaterTableLines* lines = BoundWaterTableLines();
    if (kind != kKindWaterTable || !lines) return nullptr;
    WaterTableLineRecord* line = lines->Find(index + 1);
    return line && !line->segments.empty() ? &line->selected : nullptr;
}

// True only when this call selected a line; lines already selected are passed over and do not
// count.
bool SelectInside(const vh::framework::SelectionViewRect& view) {
    WaterTableLines* lines = BoundWaterTableLines();
    if (!Shown() || !lines) return false;
    bool any = false;
    vh::Rect box;
    for (int n = 1; n <= lines->Count(); ++n) {
        WaterTableLineRecord& w = lines->Slot(n);
        // The rectangle call fills box, so it must stand before the HoldsBox test that reads it.
        if (w.number != 0 && !w.segments.empty() && !w.selected && GetWaterTablePageRect(n, &box) &&
            view.HoldsBox(box)) {
            w.selected = 1;
            any = true;
        }
    }
    return any;
}

bool Pick(double x, double y, vh::framework::ObjectPick& pick) {
    int line = -1, segment = -1;
    double px = x, py = y;
    if (!Shown() || FindNearestWaterTableSegment(&px, &py, &line, &segment) != 1) return false;
    const LineSegment& s = BoundWaterTableLines()
                               ->Slots()[static_cast<std::size_t>(line)]
                               .segments[static_cast<std::size_t>(segment)];
    pick = vh::framework::ObjectPick{line, kKindWaterTable};
    pick.SetNearerEnd(x, y, s.x1, s.y1, s.x2, s.y2);
    return true;
}

// The box holds its minima in 0 and 1 and its maxima in 2 and 3. The corners of a line's rectangle
// may come in either order, so both are compared: a box of 3, 3, 4, 4 with a rectangle of 5, 2, 1,
// 8 becomes 1, 2, 5, 8.
void WidenBySelectedLines(float box[4]) {
    const WaterTableLines* lines = BoundWaterTableLines();
    if (!lines) return;
    float world[4];
    for (int n = 1; n <= lines->Count(); ++n) {
        if (!lines->Slot(n).selected || !GetWaterTableWorldRect(n, world)) continue;
        box[0] = std::min({box[0], world[0], world[2]});
        box[1] = std::min({box[1], world[1], world[3]});
        box[2] = std::max({box[2], world[0], world[2]});
        box[3] = std::max({box[3], world[1], world[3]});
    }
}

void DrawMark(vh::DeviceContext& dc, const vh::framework::MarkSize& h, int kind, int index) {
    const WaterTableLines* lines = BoundWaterTableLines();
    if (kind != kKindWaterTable || !lines) return;
    if (const WaterTableLineRecord* w = lines->Find(index + 1)) PolylineMarks(dc, h, *w);
}

void DrawSelectedMarks(vh::DeviceContext& dc, const vh::framework::MarkSize& h) {
    const WaterTableLines* lines = BoundWaterTableLines();
    if (!lines) return;
    const std::vector<WaterTableLineRecord>& slots = lines->Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].number != 0 && slots[i].selected) DrawMark(dc, h, kKindWaterTable, static_cast<int>(i));
    }
}

// The two ends of a segment are mapped one by one, so a point held by two adjoining segments goes
// through map twice. The map must give equal results for equal coordinates, or the line comes
// apart there.
void MapSelectedLinePoints(const std::function<void(float& x, float& y)>& map) {
    WaterTableLines* lines = BoundWaterTableLines();
    if (!lines) return;
    for (WaterTableLineRecord& line : lines->Slots()) {
        if (line.number == 0 || !line.selected) continue;
        for (LineSegment& s : line.segments) {
            map(s.x1, s.y1);
            map(s.x2, s.y2);
        }
    }
}

bool HasSegments(const WaterTableLineRecord& line) {
    return !line.segments.empty();
}

}  // namespace

FurtherObjectTables WaterTableObjectTables(int viewFlag, int toggleCommand, int preferenceControl) {
    // The callbacks capture nothing, so the flag reaches them through g_objects.
    g_objects.viewFlag = viewFlag;
    FurtherObjectTables tables;
    tables.kinds = {{kKindWaterTable, viewFlag, toggleCommand, preferenceControl}};
    // A problem being freed may hold no lines yet; the new one's are made empty.
    tables.reset = [] {
        if (WaterTableLines* lines = BoundWaterTableLines()) lines->Clear();
        ResetWaterTableTool();
    };
    tables.reserveUndo = [] {
        g_objects.undoLines.clear();
        g_objects.undoLines.reserve(static_cast<std::size_t>(LineCount()));
    };
    // With no lines bound the copy becomes empty, so a later restore cannot bring back an older
    // state.
    tables.takeUndo = [] {
        const WaterTableLines* lines = BoundWaterTableLines();
        g_objects.undoLines = lines ? lines->Slots() : std::vector<WaterTableLineRecord>{};
    };
    // Copies instead of moving, so the Undo copy stays whole until it is freed or taken again.
    tables.restoreUndo = [] {
        if (WaterTableLines* lines = BoundWaterTableLines()) lines->Slots() = g_objects.undoLines;
    };
    // The swap gives the memory back, which clear() alone would keep as capacity.
    tables.freeUndo = [] { std::vector<WaterTableLineRecord>().swap(g_objects.undoLines); };
    tables.anyVisible = [] { return Shown() && LineCount() > 0; };
    tables.slotCount = [](int kind) { return kind == kKindWaterTable ? LineCount() : 0; };
    tables.selectedFlag = SelectedFlag;
    tables.selectInside = SelectInside;
    tables.pick = Pick;
    tables.widenBySelected = WidenBySelectedLines;
    tables.drawMark = DrawMark;
    tables.drawSelectedMarks = DrawSelectedMarks;
    tables.mapSelectedPoints = MapSelectedLinePoints;
    tables.deleteSelected = [] {
        WaterTableLines* lines = BoundWaterTableLines();
        return lines && vh::framework::DeleteSelectedRecords(*lines, HasSegments);
    };
    return tables;
}

}  // namespace vh::definecore
