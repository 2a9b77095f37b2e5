#include "seepage/define/seepage_further_tables.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/polyline_marks.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_kinds.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/seepage_commands.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "seepage/define/water_table_lines.h"

using namespace vh::definecore;
using vh::framework::kKindWaterTable;

namespace vh::seepage {

namespace {

// Held by value for Undo, the segments with their lines.
std::vector<WaterTableLineRecord> g_undoLines;

bool Shown() {
    return ViewFlagShown(kViewWaterTable);
}

// A line is in use only with points.
std::uint8_t* SelectedFlag(int kind, int index) {
    if (kind != kKindWaterTable) return nullptr;
    WaterTableLineRecord* line = g_waterTableLines.Find(index + 1);
    return line && !line->segments.empty() ? &line->selected : nullptr;
}

bool SelectInside(const vh::framework::SelectionViewRect& view) {
    if (!Shown()) return false;
    bool any = false;
    vh::Rect box;
    for (int n = 1; n <= g_waterTableLines.Count(); ++n) {
        WaterTableLineRecord& w = g_waterTableLines.Slot(n);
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
    const LineSegment& s =
        g_waterTableLines.Slots()[static_cast<std::size_t>(line)].segments[static_cast<std::size_t>(segment)];
    pick = vh::framework::ObjectPick{line, kKindWaterTable};
    pick.SetNearerEnd(x, y, s.x1, s.y1, s.x2, s.y2);
    return true;
}

void WidenBySelected(float box[4]) {
    float world[4];
    for (int n = 1; n <= g_waterTableLines.Count(); ++n) {
        if (!g_waterTableLines.Slot(n).selected || !GetWaterTableWorldRect(n, world)) continue;
        box[0] = std::min({box[0], world[0], world[2]});
        box[1] = std::min({box[1], world[1], world[3]});
        box[2] = std::max({box[2], world[0], world[2]});
        box[3] = std::max({box[3], world[1], world[3]});
    }
}

void DrawMark(vh::DeviceContext& dc, const vh::framework::MarkSize& h, int kind, int index) {
    if (kind != kKindWaterTable) return;
    if (const WaterTableLineRecord* w = g_waterTableLines.Find(index + 1)) PolylineMarks(dc, h, *w);
}

void DrawSelectedMarks(vh::DeviceContext& dc, const vh::framework::MarkSize& h) {
    const std::vector<WaterTableLineRecord>& slots = g_waterTableLines.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].number != 0 && slots[i].selected) DrawMark(dc, h, kKindWaterTable, static_cast<int>(i));
    }
}

void MapSelectedPoints(const std::function<void(float& x, float& y)>& map) {
    for (WaterTableLineRecord& line : g_waterTableLines.Slots()) {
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

FurtherObjectTables SeepageFurtherTables() {
    FurtherObjectTables tables;
    tables.kinds = {{kKindWaterTable, kViewWaterTable, kCmdViewWaterTable, IDC_PREF_WATER_TABLE}};
    tables.reset = [] {
        g_waterTableLines.Clear();
        ResetWaterTableTool();
    };
    tables.reserveUndo = [] {
        g_undoLines.clear();
        g_undoLines.reserve(static_cast<std::size_t>(g_waterTableLines.Count()));
    };
    tables.takeUndo = [] { g_undoLines = g_waterTableLines.Slots(); };
    tables.restoreUndo = [] { g_waterTableLines.Slots() = g_undoLines; };
    tables.freeUndo = [] { std::vector<WaterTableLineRecord>().swap(g_undoLines); };
    tables.anyVisible = [] { return Shown() && g_waterTableLines.Count() > 0; };
    tables.slotCount = [](int kind) { return kind == kKindWaterTable ? g_waterTableLines.Count() : 0; };
    tables.selectedFlag = SelectedFlag;
    tables.selectInside = SelectInside;
    tables.pick = Pick;
    tables.widenBySelected = WidenBySelected;
    tables.drawMark = DrawMark;
    tables.drawSelectedMarks = DrawSelectedMarks;
    tables.mapSelectedPoints = MapSelectedPoints;
    tables.deleteSelected = [] {
        return vh::framework::DeleteSelectedRecords(g_waterTableLines, HasSegments);
    };
    return tables;
}

}  // namespace vh::seepage
