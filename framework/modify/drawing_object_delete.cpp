/*
 * Deletes the selected pictures and other drawing objects and reports whether anything went.
 * Pictures are erased from their list, table records are cleared in place through
 * DeleteSelectedRecords, and the axes are removed as a whole.
 */
#include "framework/modify/drawing_object_delete.h"

#include <algorithm>

#include "framework/modify/axes_selection.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

bool DeleteSelectedPictures() {
    if (!KindShown(kKindPicture)) return false;
    // Markers stay in the list even when selected.
    const auto selected = [](const PictureObject& p) { return !p.IsMarker() && p.selection == 1; };
    const auto end = std::remove_if(g_pictures.begin(), g_pictures.end(), selected);
    // Compared before the erase, which invalidates the iterator.
    const bool any = end != g_pictures.end();
    g_pictures.erase(end, g_pictures.end());
    return any;
}

bool DeleteSelectedDrawingObjects() {
    bool any = DeleteSelectedRecords(g_sketchLines);
    // The call stands left of the || so that it runs even when something was deleted already; the
    // other way round, the remaining tables would be skipped.
    any = DeleteSelectedRecords(g_sketchCircles) || any;
    any = DeleteSelectedRecords(g_sketchArcs) || any;
    any = DeleteSelectedRecords(g_textLabels) || any;
    const ModifyObjectKinds& own = OwnObjectKinds();
    // The program's own objects are optional, so the function may be unset.
    if (own.deleteSelected) any = own.deleteSelected() || any;
    if (g_modifySelection.axesSelected) {
        ResetDrawingAxes();
        any = true;
    }
    return any;
}

}  // namespace vh::framework
