#pragma once
// The combos in which a record chooses its function of a kind (a material's conductivity, a boundary's
// modifier): "  0" for no function, then the number of every function of the kind in use, in table order.
namespace vh {
class Window;
}

namespace vh::definecore {

void FillFunctionChoiceCombo(vh::Window* dialog, int comboId, int kind);

// The function number of the selected row; 0 when no row is selected.
int ChosenFunctionNumber(vh::Window* dialog, int comboId);

}  // namespace vh::definecore
