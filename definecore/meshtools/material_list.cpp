/*
 * Fills a list box with material numbers and finds or reads a selection by the number shown in the
 * row's text.
 */
#include "definecore/meshtools/material_list.h"

#include <cstdlib>

#include "definecore/problem/problem_state.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"

namespace vh::definecore {

int FillMaterialList(vh::Control* list, int remembered) {
    if (!list) return 0;
    list->ResetContent();
    for (const int number : MaterialNumbers()) list->AddString(vh::Format("%3d", number));
    // A remembered material that is no longer listed falls back to the first row; an empty list
    // stays unselected.
    if (!SelectListNumber(list, remembered) && list->Count() > 0) list->SetCurSel(0);
    return list->Count();
}

int SelectedListNumber(const vh::Control* list) {
    if (!list || list->CurSel() < 0) return 0;
    // atoi skips the padding of "%3d", so "  7" reads as 7.
    return std::atoi(list->RowText(list->CurSel()).c_str());
}

bool SelectListNumber(vh::Control* list, int number) {
    if (!list) return false;
    for (int row = 0; row < list->Count(); ++row) {
        if (std::atoi(list->RowText(row).c_str()) == number) return list->SetCurSel(row);
    }
    return false;
}

}  // namespace vh::definecore
