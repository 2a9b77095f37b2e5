/*
 * Edits the length of the largest arrow, or the magnification that gives it, on a working copy in
 * g_edit. Initialisation fills g_edit from the result settings; leaving either field passes its
 * number to g_edit and rewrites the other field when the value has changed, while the unit buttons
 * only show the length again in the other unit. The settings are written on OK alone, from the
 * text of the fields once both are valid, and the view is then redrawn. RunDrawVectorsDialog
 * empties g_edit when the dialog has closed, so the next run starts from the settings.
 */
#include "contourcore/vectors/draw_vectors_dialog.h"

#include <optional>
#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/vectors/vector_scale.h"
#include "contourcore/viewdialogs/view_dialog_messages.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kMsgNotRealAboveZero = 1052;
// The unit of the vectors' magnitude around the word of the engineering units: a velocity per time, a
// heat flux per time and area.
constexpr int kVectorUnitString = 1268;
constexpr std::size_t kNumberChars = 15;

// The dialog's working lengths and the magnification as its field shows it.
std::optional<VectorLengthEdit> g_edit;
// LeaveMagnification compares the field with this value, so passing through the field untouched
// does not replace the finer magnification in g_edit by its five digits.
double g_shownMagnification = 0;

// One material that is in use (number not 0), has a model and is not hidden is enough.
bool AnyMaterialContoured() {
    for (const ResultMaterial& m : g_resultProblem.materials)
        if (m.number != 0 && m.model != 0 && m.hidden == 0) return true;
    return false;
}

// Characters after the first kNumberChars of the field are left out of the number.
double ReadNumber(vh::Dialog& dialog, int id) {
    return vh::ParseAtof(vh::GetDlgItemText(&dialog, id).substr(0, kNumberChars).c_str());
}

// Millimetres is also the answer when neither button is checked.
std::int32_t CheckedUnit(vh::Dialog& dialog) {
    return vh::IsDlgButtonChecked(&dialog, IDC_VECTORS_INCHES) ? kVectorLengthInches
                                                               : kVectorLengthMillimetres;
}

// Needs g_edit filled and the unit button already checked, since the button decides which of the
// two lengths is shown.
void ShowLength(vh::Dialog& dialog, const char* format) {
    vh::SetDlgItemText(&dialog, IDC_VECTORS_LENGTH,
                       vh::Format(format, g_edit->LengthIn(CheckedUnit(dialog))));
}

// The magnification as "%1.5g" shows it, and that shown value kept.
void ShowMagnification(vh::Dialog& dialog, double magnification) {
    // 12.34567 is shown as 12.346, and 12.346 is what is kept; parsing the text back makes the
    // exact comparison in LeaveMagnification hold.
    const std::string text = vh::Format("%1.5g", magnification);
    g_shownMagnification = vh::ParseAtof(text.c_str());
    vh::SetDlgItemText(&dialog, IDC_VECTORS_MAGNIFICATION, text);
}

// On false g_edit has not been filled, and the caller closes the dialog with 0.
bool InitVectors(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    if (!AnyMaterialContoured()) {
        ShowResourceMessage(&dialog, kMsgNoMaterialsToContour);
        return false;
    }
    const VectorSettings& v = g_resultSettings.vectors;
    // The unit word is put in by hand: the string table's text is never a format of the caller's.
    std::string magnitudeUnit = vh::LoadResString(kVectorUnitString);
    if (const std::size_t at = magnitudeUnit.find("%s"); at != std::string::npos)
        magnitudeUnit.replace(at, 2, vh::LoadResString(EngineeringUnitsNameId(g_engineeringUnits)));
    vh::SetDlgItemText(&dialog, IDC_VECTORS_MAXIMUM,
                       vh::Format("%1.5g", static_cast<double>(v.maxMagnitude)) + " " + magnitudeUnit);
    // A stored unit other than inches is taken as millimetres.
    const std::int32_t unit =
        v.lengthUnit == kVectorLengthInches ? kVectorLengthInches : kVectorLengthMillimetres;
    g_edit.emplace(unit, v.maxArrowLength, NaturalLengthOf(v.largestX, v.largestY));
    vh::CheckDlgButton(&dialog, unit == kVectorLengthInches ? IDC_VECTORS_INCHES : IDC_VECTORS_MILLIMETRES,
                       1);
    ShowLength(dialog, "%1.5g");
    // This is the magnification from the settings, not the one g_edit has just worked out from the
    // length.
    ShowMagnification(dialog, v.magnification);
    if (vh::Control* length = vh::GetDlgItem(&dialog, IDC_VECTORS_LENGTH)) {
        vh::SetFocus(length);
        length->SetEditSelection(0, -1);
    }
    return true;
}

// SetLength returns false for a change within its step, and the magnification field then keeps its
// text.
void LeaveLength(vh::Dialog& dialog) {
    if (g_edit->SetLength(CheckedUnit(dialog), ReadNumber(dialog, IDC_VECTORS_LENGTH)))
        ShowMagnification(dialog, g_edit->Magnification());
}

void LeaveMagnification(vh::Dialog& dialog) {
    const double magnification = ReadNumber(dialog, IDC_VECTORS_MAGNIFICATION);
    if (magnification == g_shownMagnification) return;
    g_shownMagnification = magnification;
    g_edit->SetMagnification(magnification);
    ShowLength(dialog, "%1.5g");
}

bool ApplyVectors(vh::Dialog& dialog) {
    // With Enter the focus can still be in a field. Moving it to OK sends that field's
    // EN_KILLFOCUS, so the other field is brought up to date before both are checked and read.
    if (vh::Window* ok = vh::GetDlgItem(&dialog, IDOK)) vh::SetFocus(ok);
    // The first field that is not a real number above zero stops here, with the settings still
    // untouched.
    for (const int id : {IDC_VECTORS_LENGTH, IDC_VECTORS_MAGNIFICATION})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAboveZero, kMsgNotRealAboveZero)) return false;
    VectorSettings& v = g_resultSettings.vectors;
    // The stored numbers are those on display, not the ones in g_edit: a length of 123.456 shown
    // as 123.46 is stored as 123.46.
    v.maxArrowLength = static_cast<float>(ReadNumber(dialog, IDC_VECTORS_LENGTH));
    v.lengthUnit = CheckedUnit(dialog);
    v.magnification = ReadNumber(dialog, IDC_VECTORS_MAGNIFICATION);
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->MarkModified();
    }
    return true;
}

}  // namespace

vh::LRESULT DrawVectorsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!InitVectors(dialog)) vh::EndDialog(&dialog, 0);
        return 0;  // the focus is on the length
    }
    // The handlers below dereference g_edit, so commands are ignored while it is empty.
    if (message != WM_COMMAND || !g_edit) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_VECTORS_LENGTH:
            if (code == EN_KILLFOCUS) LeaveLength(dialog);
            return 1;
        case IDC_VECTORS_MAGNIFICATION:
            if (code == EN_KILLFOCUS) LeaveMagnification(dialog);
            return 1;
        case IDC_VECTORS_INCHES:
        case IDC_VECTORS_MILLIMETRES:
            // Nine digits keep the shown length within SetLength's step of the kept one. With
            // five, 1234.567 would read back as 1234.6, and leaving the field would count as a new
            // length.
            if (code == BN_CLICKED) ShowLength(dialog, "%1.9g");
            return 1;
        case IDOK:
            if (ApplyVectors(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunDrawVectorsDialog(vh::Window* owner, vh::DialogProc proc) {
    const int result = vh::DialogBoxParam(IDD_DRAW_VECTORS, owner, proc);
    g_edit.reset();
    return result;
}

}  // namespace vh::contourcore
