#pragma once
// The Draw dialogs of the polyline modes: Draw Lines (3137), Draw Specified Slip (3145), Draw Contour
// Lines (3139), Draw Pressure Lines (3144) and Tension Crack Line (3146). Each chooses the list the mode
// draws next and whether clicks append points or put them into its segments; "&Draw" resumes drawing
// after the list's last point, "D&one" ends the mode.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh {
class Window;
}

namespace vh::slope {

int DrawDialogOfPolyline(Polyline kind);

// 1 after "&Draw" (the mode's list and placed count set), 0 after "D&one" or when the dialog cannot
// open (Draw Lines without soils).
int RunDrawListDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state, Polyline kind);

// Frees the records of the table that hold no point and cuts the table after the last one left.
template <class Table>
void FreeEmptyLists(Table& table) {
    for (auto& record : table.Slots())
        if (record.number != 0 && record.points[0] == 0) record = {};
    table.TrimFreeTail();
}

// Grows the table to hold the number (the slots between stay free) and makes that slot a record with an
// empty list when it was free. False after "Not enough memory available.".
template <class Table>
bool MakeListRecord(Table& table, int number) {
    const int before = table.Count();
    while (table.Count() < number)
        if (table.Append({}) == 0) return false;
    for (int n = before + 1; n < number; ++n) table.Slot(n) = {};
    auto& record = table.Slot(number);
    if (record.number == 0) {
        record = {};
        record.number = number;
    }
    return true;
}

}  // namespace vh::slope
