/*
 * Connects the shared Modify Objects tool to the product's further object tables. The functions
 * here fill a ModifyObjectKinds record that is installed during static initialisation, and they
 * fetch the active tables at the time of each call. A single object is addressed by kind and index
 * and reached through its selected byte, which the tables own and which is null for a slot not in
 * use.
 */
#include "definecore/app/modify_kinds.h"

#include <cstdint>
#include <functional>

#include "definecore/app/define_view_flags.h"
#include "definecore/problem/further_object_tables.h"
#include "framework/modify/selection_kinds.h"

namespace vh::definecore {

namespace {

using vh::framework::HasKind;
using vh::framework::MarkSize;
using vh::framework::ObjectPick;
using vh::framework::OwnKindsPlace;
using vh::framework::SelectionViewRect;
using vh::framework::SelectionWorldRect;

bool Shown(int kind) {
    return ViewFlagShown(FurtherKindFlag(kind));
}

// The selected byte of an object in use, or null; the product's further tables say which are.
std::uint8_t* TableFlag(int kind, int index) {
    return ActiveFurtherTables().selectedFlag(kind, index);
}

bool IsSelected(int kind, int index) {
    const std::uint8_t* flag = TableFlag(kind, index);
    return flag && *flag != 0;
}

// Not the plain opposite of IsSelected: for a slot not in use both are false.
bool Selectable(int kind, int index) {
    const std::uint8_t* flag = TableFlag(kind, index);
    return flag && !*flag;
}

void Select(int kind, int index) {
    if (std::uint8_t* flag = TableFlag(kind, index)) *flag = 1;
}

// Sets or clears the flags of one kind; true when any changed.
bool SelectTableKind(int kind, int select) {
    // A hidden kind cannot be selected, but clearing still goes ahead, so objects selected before
    // their kind was hidden do not stay selected.
    if (select && !Shown(kind)) return false;
    bool changed = false;
    for (int i = 0; i < ActiveFurtherTables().slotCount(kind); ++i) {
        std::uint8_t* flag = TableFlag(kind, i);
        // Passes over unused slots and bytes already as wanted. With select 1 and slots null, 1,
        // 0, only the third is written and the result is true.
        if (!flag || (*flag != 0) == (select != 0)) continue;
        *flag = select ? 1 : 0;
        changed = true;
    }
    return changed;
}

bool SelectAll(int kinds, int select) {
    bool changed = false;
    for (const FurtherObjectKind& further : ActiveFurtherTables().kinds) {
        // The call stands before the || so that it still runs after an earlier kind has changed;
        // the other way round, the remaining kinds would be skipped.
        if (HasKind(kinds, further.kind)) changed = SelectTableKind(further.kind, select) || changed;
    }
    return changed;
}

// Only the view rectangle is used; the world rectangle is there to fit the shared signature.
bool SelectInside(const SelectionWorldRect&, const SelectionViewRect& view) {
    return ActiveFurtherTables().selectInside(view);
}

ObjectPick Pick(double& x, double& y, OwnKindsPlace place) {
    ObjectPick pick;
    // At any other place the default pick goes back and x and y stay untouched.
    if (place == OwnKindsPlace::kAfterSketch) ActiveFurtherTables().pick(x, y, pick);
    return pick;
}

void WidenBySelected(float box[4]) {
    ActiveFurtherTables().widenBySelected(box);
}

void DrawMark(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    ActiveFurtherTables().drawMark(dc, h, kind, index);
}

// The product's further objects after the pictures.
void DrawSelectedMarks(vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place) {
    if (place == OwnKindsPlace::kAfterPictures) ActiveFurtherTables().drawSelectedMarks(dc, h);
}

void MapSelectedPoints(const std::function<void(float& x, float& y)>& map) {
    ActiveFurtherTables().mapSelectedPoints(map);
}

bool DeleteSelected() {
    return ActiveFurtherTables().deleteSelected();
}

}  // namespace

// Only stores function addresses and touches no table, so it can run during static initialisation,
// before a product is installed.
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
