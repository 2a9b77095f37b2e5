/*
 * Removes the selected drawing objects in two ways. Pictures are erased from their list, so later
 * ones move up, while table records are emptied in place and only the free slots at the end are
 * cut off, which leaves the other records at their numbers.
 */
#include "definecore/modify/drawing_object_delete.h"

#include <algorithm>

#include "definecore/app/selection_state.h"
#include "definecore/modify/axes_selection.h"
#include "definecore/modify/selection_kinds.h"
#include "definecore/modify/selection_set.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::definecore {

namespace {

// Clears every selected record in use that the test accepts, then cuts off the free slots at the end.
template <class Record, class Accept>
bool DeleteSelected(ProblemTable<Record>& table, Accept accept) {
    bool any = false;
    for (Record& record : table.Slots()) {
        // Number 0 marks a free slot.
        if (record.number == 0 || !record.selected || !accept(record)) continue;
        record = Record{};
        any = true;
    }
    table.TrimFreeTail();
    return any;
}

template <class Record>
bool DeleteSelected(ProblemTable<Record>& table) {
    return DeleteSelected(table, [](const Record&) { return true; });
}

// Polylines without segments are passed over by the delete, even when their flag is set.
template <class Record>
bool HasSegments(const Record& record) {
    return !record.segments.empty();
}

}  // namespace

bool DeleteSelectedPictures() {
    if (!KindShown(kKindPicture)) return false;
    // Markers share the list with the pictures and stay in it whatever their selection value.
    const auto selected = [](const PictureObject& p) { return !p.IsMarker() && p.selection == 1; };
    const auto end = std::remove_if(g_pictures.begin(), g_pictures.end(), selected);
    const bool any = end != g_pictures.end();
    g_pictures.erase(end, g_pictures.end());
    return any;
}

bool DeleteSelectedDrawingObjects() {
    bool any = DeleteSelected(g_sketchLines);
    // The call stands before "|| any" on purpose: the other way round, the short circuit would
    // skip the remaining tables once one had lost a record.
    any = DeleteSelected(g_sketchCircles) || any;
    any = DeleteSelected(g_sketchArcs) || any;
    any = DeleteSelected(g_textLabels) || any;
    any = DeleteSelected(g_fluxSections, HasSegments<FluxSectionRecord>) || any;
    any = DeleteSelected(g_waterTableLines, HasSegments<WaterTableLineRecord>) || any;
    if (g_modifySelection.axesSelected) {
        ResetDrawingAxes();
        any = true;
    }
    return any;
}

}  // namespace vh::definecore
