/*
 * Offers the integration orders of the element's kind: 4 and 9 for a quadrilateral, starting at 4,
 * or 1 and 3 for a triangle, starting at 3.
 */
#include "definecore/meshtools/material_list.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"

namespace vh::definecore {

void FillIntegrationOrderList(vh::Control* list, bool quadrilateral) {
    if (!list) return;
    const bool holdsTriangleOrders = list->FindStringExact(vh::Format("%3d", 3)) >= 0;
    // A list already of the right kind is left alone, which keeps its selected order.
    if (list->Count() > 0 && holdsTriangleOrders != quadrilateral) return;
    list->ResetContent();
    if (quadrilateral) {
        list->AddString(vh::Format("%3d", 4));
        list->AddString(vh::Format("%3d", 9));
        list->SetCurSel(0);
    } else {
        list->AddString(vh::Format("%3d", 1));
        list->AddString(vh::Format("%3d", 3));
        list->SetCurSel(1);
    }
}

}  // namespace vh::definecore
