/*
 * Records which drawing objects are selected and changes that for one object or for whole kinds at
 * once. Objects kept in numbered tables carry the mark in their own record, pictures in their
 * selection field, and the axes and the pole in the shared g_modifySelection. SetObjectSelected
 * marks a single object, while SelectAllOfKinds works through a mask of kinds. Both recompute the
 * selection bounds once marks have changed, so the bounds follow the flags.
 */
#include "definecore/modify/selection_set.h"

#include <cstdint>

#include "definecore/app/selection_state.h"
#include "definecore/app/view_flags.h"
#include "definecore/app/visible_objects.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/modify/axes_selection.h"
#include "definecore/modify/selection_bounds.h"
#include "definecore/modify/selection_kinds.h"
#include "definecore/modify/selection_marks.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::definecore {

namespace {

// The one value of a picture's selection field that counts as selected here; other nonzero values
// do not.
constexpr std::uint8_t kModifyPictureSelection = 1;

// The selected byte of a record in use, or null.
template <class Record>
std::uint8_t* RecordFlag(ProblemTable<Record>& table, int index) {
    // Indexes here count from 0 and table numbers from 1, so index 0 looks up number 1.
    Record* record = table.Find(index + 1);
    return record ? &record->selected : nullptr;
}

// The selected byte of an object of a table kind in use, or null (the axes, the pole and pictures have
// flags of their own).
std::uint8_t* TableFlag(int kind, int index) {
    switch (kind) {
        case kKindNode:
            return RecordFlag(g_nodes, index);
        case kKindElement:
            return RecordFlag(g_elements, index);
        case kKindSketchLine:
            return RecordFlag(g_sketchLines, index);
        case kKindSketchCircle:
            return RecordFlag(g_sketchCircles, index);
        case kKindSketchArc:
            return RecordFlag(g_sketchArcs, index);
        case kKindTextLabel:
            return RecordFlag(g_textLabels, index);
        case kKindFluxSection: {
            std::uint8_t* flag = RecordFlag(g_fluxSections, index);
            // A section without segments gives null, so it can be neither selected nor reported as
            // selected. Slot is reached only after RecordFlag has found the record.
            return flag && !g_fluxSections.Slot(index + 1).segments.empty() ? flag : nullptr;
        }
        case kKindWaterTable: {
            std::uint8_t* flag = RecordFlag(g_waterTableLines, index);
            return flag && !g_waterTableLines.Slot(index + 1).segments.empty() ? flag : nullptr;
        }
        default:
            return nullptr;
    }
}

// Null for an index outside the list and for a marker entry, so callers need no range test of
// their own.
PictureObject* PictureEntry(int index) {
    if (index < 0 || index >= static_cast<int>(g_pictures.size()) || g_pictures[index].IsMarker())
        return nullptr;
    return &g_pictures[index];
}

// The kinds that TableFlag and SlotCount both handle; a new table kind needs a case in each, and
// one in KindShown.
constexpr int kTableKinds[] = {kKindNode,      kKindElement,   kKindSketchLine,  kKindSketchCircle,
                               kKindSketchArc, kKindTextLabel, kKindFluxSection, kKindWaterTable};

// The upper limit for a walk by index. Slots without a usable record are counted too, and the walk
// passes over them when TableFlag gives null.
int SlotCount(int kind) {
    switch (kind) {
        case kKindNode:
            return g_nodes.Count();
        case kKindElement:
            return g_elements.Count();
        case kKindSketchLine:
            return g_sketchLines.Count();
        case kKindSketchCircle:
            return g_sketchCircles.Count();
        case kKindSketchArc:
            return g_sketchArcs.Count();
        case kKindTextLabel:
            return g_textLabels.Count();
        case kKindFluxSection:
            return g_fluxSections.Count();
        case kKindWaterTable:
            return g_waterTableLines.Count();
        default:
            return 0;
    }
}

// Sets or clears the flags of one kind; true when any changed.
bool SelectTableKind(int kind, int select) {
    // Only selecting depends on the view flags; clearing also reaches objects whose kind is
    // hidden.
    if (select && !KindShown(kind)) return false;
    bool changed = false;
    for (int i = 0; i < SlotCount(kind); ++i) {
        std::uint8_t* flag = TableFlag(kind, i);
        // Both sides are compared as truth values, so a select of 2 matches a flag of 1 and is not
        // taken for a change.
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
        // Selecting overwrites whatever other value the field holds, but clearing touches only the
        // modify value, so a picture marked with another value keeps it.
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

// Selecting something unavailable leaves the flag as it was. Clearing ignores availability, so a
// mark can still be removed after its object has been hidden.
bool SelectWord(std::int32_t& flag, int select, bool available) {
    const std::int32_t want = select && available ? 1 : 0;
    if (select && !available) return false;
    if (flag == want) return false;
    flag = want;
    return true;
}

}  // namespace

// The four sketch kinds share one view flag and are shown or hidden together. An unknown kind
// counts as hidden.
bool KindShown(int kind) {
    switch (kind) {
        case kKindNode:
            return g_viewFlags[kViewNodes] != 0;
        case kKindElement:
            return g_viewFlags[kViewElements] != 0;
        case kKindSketchLine:
        case kKindSketchCircle:
        case kKindSketchArc:
        case kKindTextLabel:
            return g_viewFlags[kViewSketchObjects] != 0;
        case kKindAxes:
            return g_viewFlags[kViewAxes] != 0;
        case kKindFluxSection:
            return g_viewFlags[kViewFluxSections] != 0;
        case kKindWaterTable:
            return g_viewFlags[kViewWaterTable] != 0;
        case kKindPole:
            return g_viewFlags[kViewInfiniteElements] != 0;
        case kKindPicture:
            return g_viewFlags[kViewPictures] != 0;
        default:
            return false;
    }
}

// The index matters only for pictures and table kinds; the axes and the pole exist once and ignore
// it.
bool IsObjectSelected(int kind, int index) {
    switch (kind) {
        case kKindAxes:
            return g_modifySelection.axesSelected != 0;
        case kKindPole:
            return g_modifySelection.poleSelected != 0;
        case kKindPicture: {
            const PictureObject* picture = PictureEntry(index);
            return picture && picture->selection == kModifyPictureSelection;
        }
        default: {
            const std::uint8_t* flag = TableFlag(kind, index);
            return flag && *flag != 0;
        }
    }
}

// Returns 1 only when the object was newly selected, and 0 for a negative index, a missing object
// or one already selected. The view flags are not consulted here, unlike in SelectAllOfKinds.
int SetObjectSelected(int kind, int index, bool replace) {
    if (index < 0) return 0;
    std::uint8_t* flag = TableFlag(kind, index);
    PictureObject* picture = kind == kKindPicture ? PictureEntry(index) : nullptr;
    // All refusals come before the old selection is cleared, so choosing an object that is missing
    // or already selected leaves the others selected even with replace.
    switch (kind) {
        case kKindAxes:
            if (g_modifySelection.axesSelected) return 0;
            break;
        case kKindPole:
            if (g_modifySelection.poleSelected || !PoleExists()) return 0;
            break;
        case kKindPicture:
            if (!picture || picture->selection == kModifyPictureSelection) return 0;
            break;
        default:
            if (!flag || *flag) return 0;
            break;
    }
    // The flag and picture pointers were taken before this call and are written after it, so
    // clearing must not resize the tables or the picture list.
    if (replace) DeselectAllObjects(true);
    if (kind == kKindAxes) {
        g_modifySelection.axesSelected = 1;
    } else if (kind == kKindPole) {
        g_modifySelection.poleSelected = 1;
    } else if (picture) {
        picture->selection = kModifyPictureSelection;
    } else {
        *flag = 1;
    }
    DrawObjectSelectionXor(kind, index);
    ComputeSelectionBounds(true);
    return 1;
}

void SelectAllOfKinds(int kinds, int select, bool redraw) {
    // Runs before any flag changes and so works with the old selection; the call at the end works
    // with the new one.
    if (redraw) RedrawSelectionBox();
    bool changed = false;
    for (int kind : kTableKinds) {
        // The selecting call stands to the left of the || on purpose: with changed first, kinds
        // after the first change would be skipped.
        if (HasKind(kinds, kind)) changed = SelectTableKind(kind, select) || changed;
    }
    if (HasKind(kinds, kKindPicture)) changed = SelectPictures(select) || changed;
    if (HasKind(kinds, kKindAxes))
        changed = SelectWord(g_modifySelection.axesSelected, select, AxesSelectable()) || changed;
    if (HasKind(kinds, kKindPole))
        changed = SelectWord(g_modifySelection.poleSelected, select, PoleExists() && KindShown(kKindPole)) ||
                  changed;
    if (changed) ComputeSelectionBounds(redraw);
    // Objects of other kinds keep their selection: their marks come back with the new ones.
    if (redraw) RedrawSelectionBox();
}

// Hidden kinds are cleared as well, because the visibility tests apply only when selecting.
void DeselectAllObjects(bool redraw) {
    SelectAllOfKinds(kAllKinds, 0, redraw);
}

void SelectAllObjects(bool redraw) {
    SelectAllOfKinds(kAllKinds, 1, redraw);
}

void SelectObjectsOfKind(int kinds, int select) {
    SelectAllOfKinds(kinds, select, true);
    // The dialog may be closed or may lack this button, so both are tested before the button is
    // enabled or greyed.
    if (g_modelessDialog) {
        if (vh::Control* button = vh::GetDlgItem(g_modelessDialog, kSelectAllButton))
            vh::EnableWindow(button, AnyVisibleObjects());
    }
}

}  // namespace vh::definecore
