#include "definecore/app/modify_kinds.h"

#include <algorithm>
#include <cstdint>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/polyline_marks.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/sketch/flux_section_pick.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

namespace {

using vh::framework::g_modifySelection;
using vh::framework::HasKind;
using vh::framework::kKindFluxSection;
using vh::framework::kKindPole;
using vh::framework::MarkSize;
using vh::framework::MarkStyle;
using vh::framework::ObjectPick;
using vh::framework::OwnKindsPlace;
using vh::framework::SelectionViewRect;
using vh::framework::SelectionWorldRect;

bool Shown(int kind) {
    const DefineViewFlagNumbers flags = ViewFlagNumbers();
    switch (kind) {
        case kKindFluxSection:
            return ViewFlagShown(flags.fluxSections);
        case kKindPole:
            return ViewFlagShown(flags.infiniteElements);
        default:
            return ViewFlagShown(FurtherKindFlag(kind));
    }
}

// The selected byte of a record in use, or null.
template <class Record>
std::uint8_t* RecordFlag(vh::framework::ProblemTable<Record>& table, int index) {
    Record* record = table.Find(index + 1);
    return record ? &record->selected : nullptr;
}

// The selected byte of an object of a table kind in use, or null (the pole has its flag in the selection
// state). Flux sections are in use only with points; the product's further tables say for theirs.
std::uint8_t* TableFlag(int kind, int index) {
    switch (kind) {
        case kKindFluxSection: {
            std::uint8_t* flag = RecordFlag(g_fluxSections, index);
            return flag && !g_fluxSections.Slot(index + 1).segments.empty() ? flag : nullptr;
        }
        default:
            return ActiveFurtherTables().selectedFlag(kind, index);
    }
}

constexpr int kTableKinds[] = {kKindFluxSection};

int SlotCount(int kind) {
    switch (kind) {
        case kKindFluxSection:
            return g_fluxSections.Count();
        default:
            return ActiveFurtherTables().slotCount(kind);
    }
}

bool IsSelected(int kind, int index) {
    if (kind == kKindPole) return g_modifySelection.poleSelected != 0;
    const std::uint8_t* flag = TableFlag(kind, index);
    return flag && *flag != 0;
}

bool Selectable(int kind, int index) {
    if (kind == kKindPole) return !g_modifySelection.poleSelected && PoleExists();
    const std::uint8_t* flag = TableFlag(kind, index);
    return flag && !*flag;
}

void Select(int kind, int index) {
    if (kind == kKindPole) {
        g_modifySelection.poleSelected = 1;
    } else if (std::uint8_t* flag = TableFlag(kind, index)) {
        *flag = 1;
    }
}

// Sets or clears the flags of one kind; true when any changed.
bool SelectTableKind(int kind, int select) {
    if (select && !Shown(kind)) return false;
    bool changed = false;
    for (int i = 0; i < SlotCount(kind); ++i) {
        std::uint8_t* flag = TableFlag(kind, i);
        if (!flag || (*flag != 0) == (select != 0)) continue;
        *flag = select ? 1 : 0;
        changed = true;
    }
    return changed;
}

bool SelectAll(int kinds, int select) {
    bool changed = false;
    for (int kind : kTableKinds) {
        if (HasKind(kinds, kind)) changed = SelectTableKind(kind, select) || changed;
    }
    for (const FurtherObjectKind& further : ActiveFurtherTables().kinds) {
        if (HasKind(kinds, further.kind)) changed = SelectTableKind(further.kind, select) || changed;
    }
    if (HasKind(kinds, kKindPole)) {
        std::int32_t& flag = g_modifySelection.poleSelected;
        const bool available = PoleExists() && Shown(kKindPole);
        const std::int32_t want = select && available ? 1 : 0;
        if (!(select && !available) && flag != want) {
            flag = want;
            changed = true;
        }
    }
    return changed;
}

// Sets the flag of an object that is not selected yet; true when it was set.
bool Add(std::uint8_t& flag) {
    if (flag) return false;
    flag = 1;
    return true;
}

bool SelectPolylinesInside(const SelectionViewRect& view) {
    bool any = false;
    vh::Rect box;
    if (Shown(kKindFluxSection)) {
        for (int n = 1; n <= g_fluxSections.Count(); ++n) {
            FluxSectionRecord& f = g_fluxSections.Slot(n);
            if (f.number != 0 && !f.segments.empty() && GetFluxSectionPageRect(n, &box) && view.HoldsBox(box))
                any = Add(f.selected) || any;
        }
    }
    return ActiveFurtherTables().selectInside(view) || any;
}

bool SelectInside(const SelectionWorldRect&, const SelectionViewRect& view) {
    bool any = SelectPolylinesInside(view);
    vh::Rect pole;
    if (Shown(kKindPole) && !g_modifySelection.poleSelected && GetPoleSymbolRect(&pole) &&
        view.Holds(vh::Point{pole.left, pole.top}) && view.Holds(vh::Point{pole.right, pole.bottom})) {
        g_modifySelection.poleSelected = 1;
        any = true;
    }
    return any;
}

// The polylines pick on copies of the point.
ObjectPick Pick(double& x, double& y, OwnKindsPlace place) {
    ObjectPick pick;
    if (place == OwnKindsPlace::kAfterSketch) {
        int line = -1, segment = -1;
        double px = x, py = y;
        if (Shown(kKindFluxSection) && FindNearestFluxSectionSegment(&px, &py, &line, &segment) == 1) {
            const LineSegment& s = g_fluxSections.Slots()[line].segments[segment];
            pick = ObjectPick{line, kKindFluxSection};
            pick.SetNearerEnd(x, y, s.x1, s.y1, s.x2, s.y2);
            return pick;
        }
        if (ActiveFurtherTables().pick(x, y, pick)) return pick;
    } else if (place == OwnKindsPlace::kLast) {
        double px = x, py = y;
        if (Shown(kKindPole) && SnapToPole(&px, &py)) return ObjectPick{0, kKindPole};
    }
    return pick;
}

void Take(float box[4], float x, float y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

void TakeBox(float box[4], const float other[4]) {
    Take(box, other[0], other[1]);
    Take(box, other[2], other[3]);
}

void WidenBySelected(float box[4]) {
    float world[4];
    for (int n = 1; n <= g_fluxSections.Count(); ++n) {
        if (g_fluxSections.Slot(n).selected && GetFluxSectionWorldRect(n, world)) TakeBox(box, world);
    }
    ActiveFurtherTables().widenBySelected(box);
    if (g_modifySelection.poleSelected && GetPoleWorldRect(&world[0], &world[1], &world[2], &world[3]))
        TakeBox(box, world);
}

void PoleMark(vh::DeviceContext& dc) {
    vh::Rect r;
    if (!GetPoleSymbolRect(&r)) return;
    MarkStyle style(dc, R2_NOT, vh::NullPen(), vh::framework::SolidMarkBrush());
    const int growth = vh::framework::kMarkGrowth;
    const int left = std::min(r.left, r.right) - growth, right = std::max(r.left, r.right) + growth;
    const int bottom = std::min(r.top, r.bottom) - growth, top = std::max(r.top, r.bottom) + growth;
    dc.Rectangle(left, top, right, bottom);
}

void DrawMark(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    const int number = index + 1;
    switch (kind) {
        case kKindFluxSection:
            if (const FluxSectionRecord* f = g_fluxSections.Find(number)) PolylineMarks(dc, h, *f);
            break;
        case kKindPole:
            PoleMark(dc);
            break;
        default:
            ActiveFurtherTables().drawMark(dc, h, kind, index);
            break;
    }
}

// The flux sections and then the product's further objects after the pictures, the pole last.
void DrawSelectedMarks(vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place) {
    auto each = [&](int kind, const auto& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].number != 0 && slots[i].selected) DrawMark(dc, h, kind, static_cast<int>(i));
        }
    };
    switch (place) {
        case OwnKindsPlace::kAfterPictures:
            each(kKindFluxSection, g_fluxSections.Slots());
            ActiveFurtherTables().drawSelectedMarks(dc, h);
            break;
        case OwnKindsPlace::kLast:
            if (g_modifySelection.poleSelected && PoleExists()) PoleMark(dc);
            break;
        default:
            break;
    }
}

void MapSelectedPoints(const std::function<void(float& x, float& y)>& map) {
    auto polylines = [&](auto& slots) {
        for (auto& record : slots) {
            if (record.number == 0 || !record.selected) continue;
            for (LineSegment& s : record.segments) {
                map(s.x1, s.y1);
                map(s.x2, s.y2);
            }
        }
    };
    polylines(g_fluxSections.Slots());
    ActiveFurtherTables().mapSelectedPoints(map);
    if (g_modifySelection.poleSelected && PoleExists()) {
        float x = PoleX(), y = PoleY();
        map(x, y);
        MovePole(x, y);
    }
}

template <class Record>
bool HasSegments(const Record& record) {
    return !record.segments.empty();
}

bool DeleteSelected() {
    const bool any = vh::framework::DeleteSelectedRecords(g_fluxSections, HasSegments<FluxSectionRecord>);
    return ActiveFurtherTables().deleteSelected() || any;
}

}  // namespace

vh::framework::ModifyObjectKinds DefineModifyObjectKinds() {
    vh::framework::ModifyObjectKinds kinds;
    kinds.shown = Shown;
    kinds.isSelected = IsSelected;
    kinds.selectable = Selectable;
    kinds.select = Select;
    kinds.selectAll = SelectAll;
    kinds.selectInside = SelectInside;
    kinds.pick = Pick;
    kinds.widenBySelected = WidenBySelected;
    kinds.drawMark = DrawMark;
    kinds.drawSelectedMarks = DrawSelectedMarks;
    kinds.mapSelectedPoints = MapSelectedPoints;
    kinds.deleteSelected = DeleteSelected;
    return kinds;
}

namespace {
// Every program that holds a DEFINE problem selects its kinds from the start, as it has their tables.
const bool g_defineKindsInstalled = (vh::framework::SetModifyObjectKinds(DefineModifyObjectKinds()), true);
}  // namespace

void ResetModifySelectionState() {
    vh::framework::ResetModifySelection();
}

}  // namespace vh::definecore
