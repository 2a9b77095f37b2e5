#pragma once
// The combos in which a record chooses its function of a kind (a material's conductivity, a boundary's
// modifier): "  0" for no function, then the number of every function of the kind in use, in table order.
#include <functional>

namespace vh {
class Window;
}

namespace vh::definecore {

struct FunctionRecord;

void FillFunctionChoiceCombo(vh::Window* dialog, int comboId, int kind);
// The same with only the functions whose record `takes` (boundary functions of the kinds a control sets).
void FillFunctionChoiceCombo(vh::Window* dialog, int comboId, int kind,
                             const std::function<bool(const FunctionRecord&)>& takes);

// Fills the combo and selects its first row, "  0".
void FillFunctionChoiceComboAtNone(vh::Window* dialog, int comboId, int kind);

// Selects the row of the function number; a number the combo lacks (named by the file, though no such
// function exists) gets a row of its own.
void SelectFunctionChoice(vh::Window* dialog, int comboId, int number);

// Selects the row of the function number; a number the combo lacks (the function was deleted) falls back
// to the first row, no function.
void SelectFunctionRow(vh::Window* dialog, int comboId, int number);

// The function number of the selected row; 0 when no row is selected.
int ChosenFunctionNumber(vh::Window* dialog, int comboId);

}  // namespace vh::definecore
