/*
 * Sets up the kind of element that the single-element tool draws. ChooseSingleElementTool switches
 * the mode on first and then runs the dialog: InitDialog fills the controls from
 * g_singleElementSettings, the radio buttons fit node 8 and the order list to the shape, and
 * Accept writes the controls back before closing. The dialog's result joins the two halves, as 1
 * keeps the mode and anything else ends it.
 */
#include "definecore/meshtools/single_element_dialog.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/mesh/single_element.h"
#include "definecore/meshtools/element_corner_tool.h"
#include "definecore/meshtools/material_list.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kQuadrilateralRadio = 310;
constexpr int kTriangularRadio = 311;
constexpr int kFirstMidSideBox = 225;  // boxes 225 to 228: nodes 5 to 8
// Also reached as kFirstMidSideBox + 3 in the loops over the boxes, so the four ids must stay
// consecutive.
constexpr int kNode8Box = 228;
constexpr int kMaterialList = 229;
constexpr int kOrderList = 230;
constexpr int kThicknessField = 231;
constexpr int kNoMaterialsMessage = 1161;
constexpr int kNotRealAboveZeroMessage = 1052;

// A triangle has no fourth side for node 8. Its box is cleared as well as disabled, because Accept
// reads the box even while it is disabled.
void ShowType(vh::Dialog& dialog, bool quadrilateral) {
    if (!quadrilateral) vh::CheckDlgButton(&dialog, kNode8Box, 0);
    vh::EnableDlgItem(&dialog, kNode8Box, quadrilateral);
    FillIntegrationOrderList(vh::GetDlgItem(&dialog, kOrderList), quadrilateral);
}

bool InitDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    StartElementInProgress();
    const SingleElementSettings& s = g_singleElementSettings;
    const bool quadrilateral = s.type == kElementTypeQuadrilateral;
    vh::CheckRadioButton(&dialog, kQuadrilateralRadio, kTriangularRadio,
                         quadrilateral ? kQuadrilateralRadio : kTriangularRadio);
    for (int k = 0; k < 4; ++k) vh::CheckDlgButton(&dialog, kFirstMidSideBox + k, s.midSide[k] ? 1 : 0);
    // The text keeps five significant digits, and Accept reads it back: 0.123456 appears as
    // 1.2346e-01 and is stored as 0.12346 even if nobody edits it.
    vh::SetDlgItemText(&dialog, kThicknessField, vh::Format("%11.4e", s.thickness));
    // With an empty list no element could be given a material, so the dialog closes with 0, which
    // the caller handles like Cancel.
    if (FillMaterialList(vh::GetDlgItem(&dialog, kMaterialList), s.material) == 0) {
        ShowResourceMessage(&dialog, kNoMaterialsMessage);
        vh::EndDialog(&dialog, 0);
        return false;
    }
    ShowType(dialog, quadrilateral);
    // Has to follow ShowType, which fills the list this selects from.
    SelectListNumber(vh::GetDlgItem(&dialog, kOrderList), s.integrationOrder);
    vh::SetFocus(vh::GetDlgItem(&dialog, kMaterialList));
    return true;
}

void Accept(vh::Dialog& dialog) {
    // Checked before the first setting is written, so a refused thickness leaves the dialog open
    // and the settings untouched.
    if (!ValidateDialogField(&dialog, kThicknessField, IsValidReal, kAboveZero, kNotRealAboveZeroMessage))
        return;
    SingleElementSettings& s = g_singleElementSettings;
    s.type = vh::IsDlgButtonChecked(&dialog, kQuadrilateralRadio) ? kElementTypeQuadrilateral
                                                                  : kElementTypeTriangular;
    for (int k = 0; k < 4; ++k) s.midSide[k] = vh::IsDlgButtonChecked(&dialog, kFirstMidSideBox + k) != 0;
    s.thickness = static_cast<float>(GetDlgItemFloat(&dialog, kThicknessField));
    s.material = static_cast<std::uint8_t>(SelectedListNumber(vh::GetDlgItem(&dialog, kMaterialList)));
    s.integrationOrder = static_cast<std::uint8_t>(SelectedListNumber(vh::GetDlgItem(&dialog, kOrderList)));
    vh::EndDialog(&dialog, 1);
}

}  // namespace

vh::LRESULT SingleElementDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
        // Zero tells the dialog manager that the focus has been placed already, here on the
        // material list.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kQuadrilateralRadio:
        case kTriangularRadio: {
            const bool quadrilateral = vh::LOWORD(wParam) == kQuadrilateralRadio;
            vh::CheckRadioButton(&dialog, kQuadrilateralRadio, kTriangularRadio, vh::LOWORD(wParam));
            ShowType(dialog, quadrilateral);
            return 1;
        }
        case IDOK:
            Accept(dialog);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void ChooseSingleElementTool(int mode, int shownFlag) {
    if (!ChooseToolMode(mode)) return;
    // Any result other than 1 has to undo the mode that ChooseToolMode has just started.
    if (vh::DialogBoxParam(kSingleElementDialog, g_viewWindow, SingleElementDlgProc) != 1) {
        EndModeAndReleaseCapture();
        return;
    }
    ShowViewFlags(&shownFlag, 1);
}

}  // namespace vh::definecore
