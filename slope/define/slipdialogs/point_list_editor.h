#pragma once
// The numbered point list of the slip-surface, contour, piezometric-line, pressure-line and crack-line
// dialogs: list 240 with one row per point ("row number, tab, point number"), the row-number field 316
// and the point field 273 under it, and Copy 241, Insert 244, Delete 242 and Delete All 243. Row numbers
// only order the rows: a line's points are always read in list order.
#include <functional>

#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

struct PointListEditor {
    // The row's printf format of the row number and the point number.
    const char* rowFormat = "%3d\t%d";
    // The list's tab stop (dialog units), given to the column heads 1001 over it too.
    int tabStop = 18;
    // Checks the dialog makes before a row is put in (a line number typed beside the list, say).
    std::function<bool(vh::Window* dialog)> beforePut;
    // False while the list is not in use: Copy and Insert then do nothing.
    std::function<bool()> inUse;
};

// The list refilled with the points up to the first 0, hidden meanwhile so that it is drawn once.
void FillPointList(vh::Window* dialog, const PointListEditor& editor, const PointList& points);
// The points of the rows in list order (at most a list's length).
PointList ListedPoints(vh::Window* dialog);
// The list and its buttons; true when the command was theirs.
bool OnPointListCommand(vh::Window* dialog, const SlopeProblem& problem, const PointListEditor& editor,
                        int id, unsigned code);
// Both fields emptied.
void ClearPointListFields(vh::Window* dialog);

}  // namespace vh::slope
