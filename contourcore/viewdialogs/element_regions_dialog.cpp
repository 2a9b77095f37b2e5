/*
 * Offers the problem's materials as a multiple-selection list and turns the selection into their
 * hidden flags, together with the flag for infinite contours. On OK the choice is stored first;
 * then the steps are reloaded, contours are rebuilt where needed and the view is redrawn and
 * marked as modified. Cancel changes nothing, because the globals are written only by TakeChoice.
 */
#include "contourcore/viewdialogs/element_regions_dialog.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/app/mode_state.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

void InitRegions(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_REGIONS_MATERIALS);
    if (list) {
        const std::vector<ResultMaterial>& materials = g_resultProblem.materials;
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            // Slots numbered 0 get no row, so rows and slots can drift apart: numbers 1, 0, 3 give
            // rows 0 and 1 for slots 0 and 2. The item data therefore carries the slot.
            if (materials[slot].number == 0) continue;
            const int row = list->AddString(vh::Format("%5d", materials[slot].number));
            list->SetItemData(row, static_cast<vh::LPARAM>(slot));
            // A selected row means a shown material, the reverse of the hidden flag; TakeChoice
            // inverts it back.
            list->SetSel(row, materials[slot].hidden == 0);
        }
        vh::SetFocus(list);
    }
    vh::CheckDlgButton(&dialog, IDC_REGIONS_INFINITE, IsResultViewShown(kResultViewInfiniteContours) ? 1 : 0);
}

void TakeChoice(vh::Dialog& dialog) {
    g_resultSettings.viewFlags[kResultViewInfiniteContours] =
        vh::IsDlgButtonChecked(&dialog, IDC_REGIONS_INFINITE) ? 1 : 0;
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_REGIONS_MATERIALS);
    if (!list) return;
    std::vector<ResultMaterial>& materials = g_resultProblem.materials;
    for (int row = 0; row < list->Count(); ++row) {
        const auto slot = static_cast<std::size_t>(list->ItemData(row));
        if (slot < materials.size()) materials[slot].hidden = list->IsSelected(row) ? 0 : 1;
    }
}

// The results and contours of the new choice. False when a load failed.
bool RefreshResults() {
    // The reload comes first because the contours are built from its results; if it fails, neither
    // contours nor view are touched.
    if (!ActiveFieldProductTraits().ReloadStepsAfterRegionChange()) return false;
    // Contours with default levels are rebuilt here only when exactly one step is loaded.
    if (g_resultProblem.steps.size() == 1) RegenerateContoursWithDefaultLevels();
    if (ResultFieldLayer* layer = ActiveResultProductTraits().FieldLayer()) layer->RefreshAfterRegionChange();
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->MarkModified();
    }
    return true;
}

}  // namespace

vh::LRESULT ElementRegionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitRegions(dialog);
        return 0;  // the focus is on the list
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK: {
            // Reloading can take a while, so the wait cursor covers everything up to the end of
            // the refresh.
            SetViewCursor(IDC_WAIT);
            TakeChoice(dialog);
            const bool loaded = RefreshResults();
            SetViewCursor(IDC_ARROW);
            vh::EndDialog(&dialog, loaded ? IDOK : 0);
            return 1;
        }
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunElementRegionsDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_ELEMENT_REGIONS, owner, ElementRegionsDlgProc);
}

}  // namespace vh::contourcore
