/*
 * Selects and deselects objects whose flags live in several stores: a byte in each table record, a
 * value in each picture, one word for the axes, and the program's hooks for its own kinds. Single
 * and bulk calls map a kind to its store, change the flag there, then have the bounds recomputed.
 * Marks are drawn by inverting, so each redraw must match the screen: old marks are erased while
 * the flags still describe them, and new ones are drawn after the flags change.
 */
#include "framework/modify/selection_set.h"

#include <cstdint>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/view_flag_table.h"
#include "framework/modify/axes_selection.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

// A picture's selection field may hold other values: they read as unselected here, selecting
// overwrites them, and deselecting leaves them alone.
constexpr std::uint8_t kModifyPictureSelection = 1;

// The selected byte of a record in use, or null.
template <class Record>
std::uint8_t* RecordFlag(ProblemTable<Record>& table, int index) {
    // Indexes here count from 0 but Find is asked for numbers from 1, so index 0 looks up number
    // 1.
    Record* record = table.Find(index + 1);
    return record ? &record->selected : nullptr;
}

// The selected byte of a shared object of a table kind in use, or null (the axes and pictures have flags
// of their own, a program's own kinds are its hooks').
std::uint8_t* TableFlag(int kind, int index) {
    switch (kind) {
        case kKindSketchLine:
            return RecordFlag(g_sketchLines, index);
        case kKindSketchCircle:
            return RecordFlag(g_sketchCircles, index);
        case kKindSketchArc:
            return RecordFlag(g_sketchArcs, index);
        case kKindTextLabel:
            return RecordFlag(g_textLabels, index);
        default:
            return nullptr;
    }
}

bool IsSharedTableKind(int kind) {
    return kind == kKindSketchLine || kind == kKindSketchCircle || kind == kKindSketchArc ||
           kind == kKindTextLabel;
}

PictureObject* PictureEntry(int index) {
    if (index < 0 || index >= static_cast<int>(g_pictures.size()) || g_pictures[index].IsMarker())
        return nullptr;
    return &g_pictures[index];
}

constexpr int kTableKinds[] = {kKindSketchLine, kKindSketchCircle, kKindSketchArc, kKindTextLabel};

// Upper limit for 0-based loops over a table; the flag of an index below it can still be null. A
// kind without a table gives 0, so its loop never runs.
int SlotCount(int kind) {
    switch (kind) {
        case kKindSketchLine:
            return g_sketchLines.Count();
        case kKindSketchCircle:
            return g_sketchCircles.Count();
        case kKindSketchArc:
            return g_sketchArcs.Count();
        case kKindTextLabel:
            return g_textLabels.Count();
        default:
            return 0;
    }
}

// Sets or clears the flags of one kind; true when any changed.
bool SelectTableKind(int kind, int select) {
    // Only selecting depends on visibility; clearing goes on, so objects hidden after being
    // selected do not stay selected.
    if (select && !KindShown(kind)) return false;
    bool changed = false;
    for (int i = 0; i < SlotCount(kind); ++i) {
        std::uint8_t* flag = TableFlag(kind, i);
        if (!flag || (*flag != 0) == (select != 0)) continue;
        *flag = select ? 1 : 0;
        changed = true;
    }
    return changed;
}

bool SelectPictures(int select) {
    if (select && !KindShown(kKindPicture)) return false;
    bool changed = false;
    for (PictureObject& picture : g_pictures) {
        if (picture.IsMarker()) continue;
        if (select && picture.selection != kModifyPictureSelection) {
            picture.selection = kModifyPictureSelection;
            changed = true;
        } else if (!select && picture.selection == kModifyPictureSelection) {
            picture.selection = 0;
            changed = true;
        }
    }
    return changed;
}

// True only when the flag really changes. Clearing ignores `available`: flag 1 with select 0
// becomes 0 and gives true. Selecting while unavailable leaves the flag as it was, even if it is
// 1.
bool SelectWord(std::int32_t& flag, int select, bool available) {
    const std::int32_t want = select && available ? 1 : 0;
    if (select && !available) return false;
    if (flag == want) return false;
    flag = want;
    return true;
}

}  // namespace

// The three sketch kinds and the text labels share one view flag, so they show or hide together.
// Any kind not listed is put to the program's hook, and counts as hidden when there is none.
bool KindShown(int kind) {
    const ViewFlagTable& flags = ActiveViewFlags();
    switch (kind) {
        case kKindSketchLine:
        case kKindSketchCircle:
        case kKindSketchArc:
        case kKindTextLabel:
            return flags.Shown(flags.SharedObjects().sketchObjects);
        case kKindAxes:
            return flags.Shown(flags.SharedObjects().axes);
        case kKindPicture:
            return flags.Shown(flags.SharedObjects().pictures);
        default: {
            const ModifyObjectKinds& own = OwnObjectKinds();
            return own.shown && own.shown(kind);
        }
    }
}

bool IsObjectSelected(int kind, int index) {
    switch (kind) {
        case kKindAxes:
            return g_modifySelection.axesSelected != 0;
        case kKindPicture: {
            const PictureObject* picture = PictureEntry(index);
            return picture && picture->selection == kModifyPictureSelection;
        }
        default: {
            if (!IsSharedTableKind(kind)) {
                const ModifyObjectKinds& own = OwnObjectKinds();
                return own.isSelected && own.isSelected(kind, index);
            }
            const std::uint8_t* flag = TableFlag(kind, index);
            return flag && *flag != 0;
        }
    }
}

// Every refusal is decided before the first change, so a rejected call keeps the earlier selection
// even with replace. That includes an object already selected: the call returns 0 and the others
// stay selected too.
int SetObjectSelected(int kind, int index, bool replace) {
    if (index < 0) return 0;
    const ModifyObjectKinds& own = OwnObjectKinds();
    const bool ownKind = kind != kKindAxes && kind != kKindPicture && !IsSharedTableKind(kind);
    // Both pointers are taken before the deselection below and written through after it, so
    // nothing in between may move the records.
    std::uint8_t* flag = TableFlag(kind, index);
    PictureObject* picture = kind == kKindPicture ? PictureEntry(index) : nullptr;
    if (kind == kKindAxes) {
        if (g_modifySelection.axesSelected) return 0;
    } else if (kind == kKindPicture) {
        if (!picture || picture->selection == kModifyPictureSelection) return 0;
    } else if (ownKind) {
        if (!own.selectable || !own.selectable(kind, index)) return 0;
    } else if (!flag || *flag) {
        return 0;
    }
    // Must come before the new flag is set, or it would clear that flag as well.
    if (replace) DeselectAllObjects(true);
    if (kind == kKindAxes) {
        g_modifySelection.axesSelected = 1;
    } else if (picture) {
        picture->selection = kModifyPictureSelection;
    } else if (ownKind) {
        own.select(kind, index);
    } else {
        *flag = 1;
    }
    // Draws this one mark only: the marks of objects still selected are already on screen, and
    // inverting them again would erase them.
    DrawObjectSelectionXor(kind, index);
    ComputeSelectionBounds(true);
    return 1;
}

void SelectAllOfKinds(int kinds, int select, bool redraw) {
    // Erases the old marks, which works only while the flags are still unchanged.
    if (redraw) RedrawSelectionBox();
    bool changed = false;
    for (int kind : kTableKinds) {
        // The call stands left of `||` so that it runs for each kind; with `changed` first, later
        // kinds would be skipped after the first change.
        if (HasKind(kinds, kind)) changed = SelectTableKind(kind, select) || changed;
    }
    if (HasKind(kinds, kKindPicture)) changed = SelectPictures(select) || changed;
    if (HasKind(kinds, kKindAxes))
        changed = SelectWord(g_modifySelection.axesSelected, select, AxesSelectable()) || changed;
    const ModifyObjectKinds& own = OwnObjectKinds();
    if (own.selectAll) changed = own.selectAll(kinds, select) || changed;
    if (changed) ComputeSelectionBounds(redraw);
    // Objects of other kinds keep their selection: their marks come back with the new ones.
    if (redraw) RedrawSelectionBox();
}

void DeselectAllObjects(bool redraw) {
    SelectAllOfKinds(kAllKinds, 0, redraw);
}

void SelectAllObjects(bool redraw) {
    SelectAllOfKinds(kAllKinds, 1, redraw);
}

void SelectObjectsOfKind(int kinds, int select) {
    SelectAllOfKinds(kinds, select, true);
    if (g_modelessDialog) {
        if (vh::Control* button = vh::GetDlgItem(g_modelessDialog, kSelectAllButton))
            vh::EnableWindow(button, AnyObjectsShown());
    }
}

}  // namespace vh::framework
