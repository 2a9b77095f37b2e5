#pragma once
// The material and integration-order lists of the element dialogs.
namespace vh {
class Control;
}

namespace vh::definecore {

// Fills the list with the number ("%3d") of every material in use, in table order, and selects the
// remembered one, else the first. The number of materials listed.
int FillMaterialList(vh::Control* list, int remembered);

// The number the selected row shows, 0 when nothing is selected.
int SelectedListNumber(const vh::Control* list);
// Selects the row showing the number; false when no row does.
bool SelectListNumber(vh::Control* list, int number);

// Fills the list with "4" and "9" ("4" selected) for a quadrilateral or "1" and "3" ("3" selected) for a
// triangle, unless it already holds that kind (it holds a "3" exactly when it is the triangle list).
void FillIntegrationOrderList(vh::Control* list, bool quadrilateral);

}  // namespace vh::definecore
