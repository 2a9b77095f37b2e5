#pragma once
// The function editor's point list and the working points behind it: reading the rows into the sorted
// working points, taking points the graph changed back into the rows, the fit of the curve, and the
// curve's value at x = 0. All work on FunctionEditor(); the list and fields are those of its editor
// dialog when it has one.
#include <string>
#include <vector>

#include "definecore/functions/function_editor_state.h"

namespace vh::definecore {

// "%5d<tab>%11.4e<tab>%11.4e": number, x, y as shown.
std::string PointRowText(const PointRow& row);

// The list filled from the rows, the rows of the selection selected, and the selected row's fields.
void FillFunctionPointList();

// Rebuilds the working points from the rows: sorted by x (stably), the rows renumbered in that order
// and listed again, the curve refitted with two points or more. The number of points, or -1 after
// "Functions cannot contain vertical lines." (two rows with one x) or "Not enough memory available.",
// when the editor holds no working points.
int ReadFunctionPointList();

// The working points and selection the graph changed (sorted by x): a row whose point is unchanged keeps
// its value as entered, any other shows the new one; the list is refilled and the curve refitted. False
// after "Not enough memory available." with nothing changed.
bool ReplaceFunctionPoints(std::vector<vh::numerics::FunctionPoint> points, std::vector<int> selection);

// After the working points changed in place (a shift of the curve, estimated points): they are sorted by
// x and the rows and list follow, keeping the selection. No refit.
void RefreshFunctionPointList();

// The slope fit of the working points with the exponent and, under a fit weight > 0, the smoothed copy;
// with update the value at x = 0 is shown again. The graph is repainted.
void RefitFunctionCurve(bool update);

// The list selects the rows of the selection (the graph selected points).
void ShowSelectionInList();
// The list's selected rows become the selection.
void TakeSelectionFromList();
// With exactly one row selected its number, x and y go to the row fields; Copy is enabled unless several
// rows are selected.
void ShowSelectedPointRow();

// Copy: the row of the number is replaced (or added), and the rows read again; the row holding the new
// point is selected when one row was. 1, or 0 after "Functions cannot contain vertical lines." when a
// row of another number has the same x.
int PutFunctionPointRow(int number, float x, float y);
// Delete: the rows are removed; with two or more left they are read again.
void DeleteFunctionPointRows(const std::vector<int>& rows);
void DeleteAllFunctionPointRows();

// The curve's value at x = 0 in working units: the end value outside the points' range. False with
// fewer than two points.
bool FunctionValueAtZero(float& value);
// Into the value-at-zero field, when the editor has it enabled ("%11.4e", a conductivity itself).
void ShowFunctionValueAtZero();
// The field's value made the curve's value at x = 0 by shifting every point's working y. 1 when the
// curve moved, 0 when the value was already that (to the field's digits) or the field does not apply.
int ApplyFunctionValueAtZero();

}  // namespace vh::definecore
