/*
 * Wraps a set of selection hooks so that flux sections and the pole take part in selecting,
 * picking, marking and moving points beside the kinds already there. Hooks that are given a kind
 * handle these two and pass the others on; hooks that cover the whole selection do their own share
 * and also call the wrapped hook. A section's selected state lives in its table record, the pole's
 * in g_modifySelection. Indexes are zero-based slots, while the table's numbers start at 1.
 */
#include "definecore/meshedit/flux_pole_kinds.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/polyline_marks.h"
#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/selection_bounds.h"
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
using vh::framework::ModifyObjectKinds;
using vh::framework::ObjectPick;
using vh::framework::OwnKindsPlace;
using vh::framework::SelectionViewRect;
using vh::framework::SelectionWorldRect;

bool IsOwnKind(int kind) {
    return kind == kKindFluxSection || kind == kKindPole;
}

// Any kind other than a flux section is taken for the pole, so the hooks ask IsOwnKind first.
bool OwnKindShown(int kind) {
    const DefineViewFlagNumbers flags = ViewFlagNumbers();
    return ViewFlagShown(kind == kKindFluxSection ? flags.fluxSections : flags.infiniteElements);
}

// The selected byte of a flux section in use, or null: a section is in use only with points.
std::uint8_t* SectionFlag(int index) {
    // Slot index 0 holds number 1, hence the + 1.
    FluxSectionRecord* record = g_fluxSections.Find(index + 1);
    return record && !record->segments.empty() ? &record->selected : nullptr;
}

// The pole has its flag in the selection state.
bool IsSelected(int kind, int index) {
    if (kind == kKindPole) return g_modifySelection.poleSelected != 0;
    const std::uint8_t* flag = SectionFlag(index);
    return flag && *flag != 0;
}

bool Selectable(int kind, int index) {
    // There is one pole, so its index is ignored. Existence is tested here because the flag alone
    // does not tell whether there is a pole to select.
    if (kind == kKindPole) return !g_modifySelection.poleSelected && PoleExists();
    const std::uint8_t* flag = SectionFlag(index);
    return flag && !*flag;
}

// Checks neither the view flags nor that the pole exists; a section without points is passed over
// because it has no flag to set.
void Select(int kind, int index) {
    if (kind == kKindPole) {
        g_modifySelection.poleSelected = 1;
    } else if (std::uint8_t* flag = SectionFlag(index)) {
        *flag = 1;
    }
}

// Sets or clears the flags of the flux sections; true when any changed.
bool SelectSections(int select) {
    // Only selecting depends on the view. Clearing goes on, so hidden sections do not stay
    // selected after everything is deselected.
    if (select && !OwnKindShown(kKindFluxSection)) return false;
    bool changed = false;
    for (int i = 0; i < g_fluxSections.Count(); ++i) {
        std::uint8_t* flag = SectionFlag(i);
        // Both sides are compared as truth values, so a flag of 1 matches any nonzero select and
        // does not count as a change.
        if (!flag || (*flag != 0) == (select != 0)) continue;
        *flag = select ? 1 : 0;
        changed = true;
    }
    return changed;
}

// Sets or clears the pole's flag; true when it changed.
bool SelectPole(int select) {
    std::int32_t& flag = g_modifySelection.poleSelected;
    const bool available = PoleExists() && OwnKindShown(kKindPole);
    // Clearing always wants 0, even when the pole is hidden or gone, so a flag left set can still
    // be taken back.
    const std::int32_t want = select && available ? 1 : 0;
    if (select && !available) return false;
    if (flag == want) return false;
    flag = want;
    return true;
}

// Sets the flag of an object that is not selected yet; true when it was set.
bool Add(std::uint8_t& flag) {
    if (flag) return false;
    flag = 1;
    return true;
}

bool SelectSectionsInside(const SelectionViewRect& view) {
    if (!OwnKindShown(kKindFluxSection)) return false;
    bool any = false;
    vh::Rect box;
    for (int n = 1; n <= g_fluxSections.Count(); ++n) {
        FluxSectionRecord& f = g_fluxSections.Slot(n);
        // Add stands left of the || so that it runs for every section inside; the other way round,
        // the first hit would keep the later ones from being selected.
        if (f.number != 0 && !f.segments.empty() && GetFluxSectionPageRect(n, &box) && view.HoldsBox(box))
            any = Add(f.selected) || any;
    }
    return any;
}

// The pole counts as inside when two opposite corners of its symbol are held, not merely its
// centre. A pole already selected gives false, since nothing changes.
bool SelectPoleInside(const SelectionViewRect& view) {
    vh::Rect pole;
    if (!OwnKindShown(kKindPole) || g_modifySelection.poleSelected || !GetPoleSymbolRect(&pole) ||
        !view.Holds(vh::Point{pole.left, pole.top}) || !view.Holds(vh::Point{pole.right, pole.bottom}))
        return false;
    g_modifySelection.poleSelected = 1;
    return true;
}

// The section picks on copies of the point, which the pick's reference end stands for.
ObjectPick PickSection(double x, double y) {
    int line = -1, segment = -1;
    double px = x, py = y;
    // The search may move px and py, while x and y stay as clicked and decide below which end of
    // the segment is nearer. The line found is already a zero-based slot, so it serves as the
    // pick's index unchanged.
    if (!OwnKindShown(kKindFluxSection) || FindNearestFluxSectionSegment(&px, &py, &line, &segment) != 1)
        return ObjectPick{};
    const LineSegment& s = g_fluxSections.Slots()[line].segments[segment];
    ObjectPick pick{line, kKindFluxSection};
    pick.SetNearerEnd(x, y, s.x1, s.y1, s.x2, s.y2);
    return pick;
}

ObjectPick PickPole(double x, double y) {
    double px = x, py = y;
    // The view test must come first: SnapToPole moves the cursor on a hit, and a hidden pole must
    // not do that. The snapped point is dropped, so the caller's coordinates stay.
    if (OwnKindShown(kKindPole) && SnapToPole(&px, &py)) return ObjectPick{0, kKindPole};
    return ObjectPick{};
}

void WidenBySelectedSections(float box[4]) {
    float world[4];
    for (int n = 1; n <= g_fluxSections.Count(); ++n) {
        if (g_fluxSections.Slot(n).selected && GetFluxSectionWorldRect(n, world))
            vh::framework::WidenBoxToBox(box, world);
    }
}

void WidenBySelectedPole(float box[4]) {
    float world[4];
    // The rectangle is filled in the box's order: x min, y min, x max, y max.
    if (g_modifySelection.poleSelected && GetPoleWorldRect(&world[0], &world[1], &world[2], &world[3]))
        vh::framework::WidenBoxToBox(box, world);
}

void PoleMark(vh::DeviceContext& dc) {
    vh::Rect r;
    if (!GetPoleSymbolRect(&r)) return;
    // R2_NOT inverts what is on the screen, so drawing the same mark a second time removes it.
    MarkStyle style(dc, R2_NOT, vh::NullPen(), vh::framework::SolidMarkBrush());
    const int growth = vh::framework::kMarkGrowth;
    // Sorting first makes the growth go outwards whichever way the page's y axis runs: with top
    // 46, bottom 54 and a growth of 2, the mark spans 44 to 56.
    const int left = std::min(r.left, r.right) - growth, right = std::max(r.left, r.right) + growth;
    const int bottom = std::min(r.top, r.bottom) - growth, top = std::max(r.top, r.bottom) + growth;
    dc.Rectangle(left, top, right, bottom);
}

void DrawMark(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    if (kind == kKindPole) {
        PoleMark(dc);
    } else if (const FluxSectionRecord* f = g_fluxSections.Find(index + 1)) {
        PolylineMarks(dc, h, *f);
    }
}

void DrawSelectedSectionMarks(vh::DeviceContext& dc, MarkSize h) {
    const auto& slots = g_fluxSections.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].number != 0 && slots[i].selected) DrawMark(dc, h, kKindFluxSection, static_cast<int>(i));
    }
}

// Each segment stores both its ends, so a point where two segments meet is mapped once for each.
// They stay joined as long as the map gives equal results for equal input.
void MapSelectedSectionPoints(const std::function<void(float& x, float& y)>& map) {
    for (FluxSectionRecord& record : g_fluxSections.Slots()) {
        if (record.number == 0 || !record.selected) continue;
        for (LineSegment& s : record.segments) {
            map(s.x1, s.y1);
            map(s.x2, s.y2);
        }
    }
}

void MapSelectedPole(const std::function<void(float& x, float& y)>& map) {
    if (!g_modifySelection.poleSelected || !PoleExists()) return;
    // The map works on copies, and the result goes through MovePole, which also repaints and marks
    // the problem as modified.
    float x = PoleX(), y = PoleY();
    map(x, y);
    MovePole(x, y);
}

// The same test of being in use as in SectionFlag, handed to the record deletion.
bool HasSegments(const FluxSectionRecord& record) {
    return !record.segments.empty();
}

}  // namespace

// Each hook keeps the order of the problem's own: the flux sections before the product's further objects,
// the pole after them.
ModifyObjectKinds WithFluxSectionAndPoleKinds(ModifyObjectKinds problemKinds) {
    // Each hook below captures its own copy of the wrapped set, so the hooks stay valid after this
    // function returns. Starting from a copy also keeps the hooks that are not replaced here, such
    // as prepareMarks.
    const ModifyObjectKinds problem = std::move(problemKinds);
    ModifyObjectKinds kinds = problem;
    kinds.shown = [problem](int kind) { return IsOwnKind(kind) ? OwnKindShown(kind) : problem.shown(kind); };
    kinds.isSelected = [problem](int kind, int index) {
        return IsOwnKind(kind) ? IsSelected(kind, index) : problem.isSelected(kind, index);
    };
    kinds.selectable = [problem](int kind, int index) {
        return IsOwnKind(kind) ? Selectable(kind, index) : problem.selectable(kind, index);
    };
    kinds.select = [problem](int kind, int index) {
        if (IsOwnKind(kind)) {
            Select(kind, index);
        } else {
            problem.select(kind, index);
        }
    };
    kinds.selectAll = [problem](int kindSet, int select) {
        bool changed = HasKind(kindSet, kKindFluxSection) && SelectSections(select);
        // The call comes before the ||, so the wrapped hook runs even when sections have already
        // changed.
        changed = problem.selectAll(kindSet, select) || changed;
        if (HasKind(kindSet, kKindPole)) changed = SelectPole(select) || changed;
        return changed;
    };
    kinds.selectInside = [problem](const SelectionWorldRect& world, const SelectionViewRect& view) {
        bool any = SelectSectionsInside(view);
        any = problem.selectInside(world, view) || any;
        return SelectPoleInside(view) || any;
    };
    // A negative index means nothing was hit; the wrapped pick is then asked for the same place,
    // so one call can try both.
    kinds.pick = [problem](double& x, double& y, OwnKindsPlace place) {
        if (place == OwnKindsPlace::kAfterSketch) {
            if (ObjectPick section = PickSection(x, y); section.index >= 0) return section;
        } else if (place == OwnKindsPlace::kLast) {
            if (ObjectPick pole = PickPole(x, y); pole.index >= 0) return pole;
        }
        return problem.pick(x, y, place);
    };
    kinds.widenBySelected = [problem](float box[4]) {
        WidenBySelectedSections(box);
        problem.widenBySelected(box);
        WidenBySelectedPole(box);
    };
    kinds.drawMark = [problem](vh::DeviceContext& dc, MarkSize h, int kind, int index) {
        if (IsOwnKind(kind)) {
            DrawMark(dc, h, kind, index);
        } else {
            problem.drawMark(dc, h, kind, index);
        }
    };
    kinds.drawSelectedMarks = [problem](vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place) {
        if (place == OwnKindsPlace::kAfterPictures) DrawSelectedSectionMarks(dc, h);
        problem.drawSelectedMarks(dc, h, place);
        if (place == OwnKindsPlace::kLast && g_modifySelection.poleSelected && PoleExists()) PoleMark(dc);
    };
    kinds.mapSelectedPoints = [problem](const std::function<void(float& x, float& y)>& map) {
        MapSelectedSectionPoints(map);
        problem.mapSelectedPoints(map);
        MapSelectedPole(map);
    };
    kinds.deleteSelected = [problem] {
        // Sections are deleted before the wrapped hook runs, and its result is joined so that both
        // always run. The pole itself is not deleted here.
        const bool any = vh::framework::DeleteSelectedRecords(g_fluxSections, HasSegments);
        return problem.deleteSelected() || any;
    };
    return kinds;
}

}  // namespace vh::definecore
