/*
 * Computes a conductivity curve from one of the problem's water-content functions and puts its
 * points in place of those in the function editor. RunConductivityEstimateDialog keeps the editor
 * window in g_editor while the dialog is up: Init takes the starting conductivity from it and OnOk
 * writes the accepted one back. OnOk checks the fields, remembers the settings, and computes into
 * a local vector that is swapped into the editor only on success. A refused field or a failed
 * estimate therefore leaves the editor's points as they were and the dialog open.
 */
#include "seepage/define/conductivity_estimate_dialog.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "definecore/functiongraph/editor_graph.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/help.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "seepage/define/functions/conductivity_estimate.h"
#include "seepage/define/functions/function_editing.h"
#include "seepage/define/problem/seepage_tables.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int IDC_WATER_CONTENT_COMBO = 460;
constexpr int IDC_SATURATED_CONDUCTIVITY = 434;
constexpr int IDC_MIN_PRESSURE = 540;
constexpr int IDC_MAX_PRESSURE = 541;
constexpr int IDC_POINT_COUNT = 542;
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNeedTwoPoints = 1259;
constexpr int kMsgNoWaterContentFunction = 1580;
constexpr int kMsgChooseWaterContentFunction = 1581;
constexpr int kMsgMaxNotAboveMin = 1582;
constexpr int kHelpId = 3063;

// Set only while RunConductivityEstimateDialog runs and null otherwise. Init and OnOk both work on
// it, so the dialog has to be opened through that function.
vh::Window* g_editor = nullptr;

const ProblemTable<FunctionRecord>& WaterContentTable() {
    return *FunctionTable(kWaterContentFunction);
}

// The table can hold empty slots, marked by number 0, so the presence of slots alone does not
// prove that a function exists.
bool AnyWaterContentFunction() {
    for (const FunctionRecord& f : WaterContentTable().Slots())
        if (f.number != 0) return true;
    return false;
}

// The rows are numbers padded by "%3d", and atoi skips the leading blanks, so the row "  7" gives
// 7. The result 0 means no selection and cannot clash with a function, because 0 marks an empty
// slot.
int ChosenFunction(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_WATER_CONTENT_COMBO);
    if (!combo || combo->CurSel() < 0) return 0;
    return std::atoi(combo->RowText(combo->CurSel()).c_str());
}

void ShowDescription(vh::Window* dialog) {
    const FunctionRecord* f = WaterContentTable().Find(ChosenFunction(dialog));
    vh::SetDlgItemText(dialog, IDC_FUNCTION_DESCRIPTION, f ? f->description : std::string());
}

void Init(vh::Dialog& dialog) {
    // Without a water-content function there is nothing to estimate from. EndDialog does not leave
    // this procedure by itself, hence the return before any field is filled.
    if (!AnyWaterContentFunction()) {
        ShowResourceMessage(&dialog, kMsgNoWaterContentFunction);
        vh::EndDialog(&dialog, 0);
        return;
    }
    PlaceDialogAtViewLeft(&dialog);
    const FunctionEstimateSettings& s = SeepageFunctionEditor().estimate;
    // The conductivity is taken as text from the editor's own field, not from the remembered
    // settings, so it follows what the editor shows now.
    vh::SetDlgItemText(&dialog, IDC_SATURATED_CONDUCTIVITY,
                       vh::GetDlgItemText(g_editor, IDC_FUNCTION_VALUE_AT_ZERO));
    if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_WATER_CONTENT_COMBO)) {
        combo->ResetContent();
        for (const FunctionRecord& f : WaterContentTable().Slots())
            if (f.number != 0) combo->AddString(vh::Format("%3d", f.number));
        // The search text needs the same "%3d" padding as the rows, since the whole string is
        // compared. If the remembered function no longer exists, nothing is selected and OK asks
        // for a choice.
        combo->SetCurSel(combo->FindStringExact(vh::Format("%3d", s.waterContentFunction)));
    }
    SetDlgItemFloat(&dialog, IDC_MIN_PRESSURE, "%1.5g", s.minPressure);
    SetDlgItemFloat(&dialog, IDC_MAX_PRESSURE, "%1.5g", s.maxPressure);
    vh::SetDlgItemText(&dialog, IDC_POINT_COUNT, vh::Format("%d", s.pointCount));
    ShowDescription(&dialog);
}

void FocusField(vh::Window* dialog, int id) {
    if (vh::Control* field = vh::GetDlgItem(dialog, id)) {
        vh::SetFocus(field);
        field->SetEditSelection(0, -1);
    }
}

// Stops at the first field that fails. The format checks come first, so the comparisons below work
// on text already accepted as numbers.
bool FieldsValid(vh::Window* dialog) {
    if (ChosenFunction(dialog) == 0) {
        ShowResourceMessage(dialog, kMsgChooseWaterContentFunction);
        if (vh::Control* combo = vh::GetDlgItem(dialog, IDC_WATER_CONTENT_COMBO)) vh::SetFocus(combo);
        return false;
    }
    for (int id : {IDC_MIN_PRESSURE, IDC_MAX_PRESSURE})
        if (!ValidateDialogField(dialog, id, IsValidReal, kAnyValue, kMsgNotReal)) return false;
    if (!ValidateDialogField(dialog, IDC_POINT_COUNT, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(dialog, IDC_SATURATED_CONDUCTIVITY, IsValidReal, kAboveZero,
                             kMsgNotRealAboveZero))
        return false;
    // Equal limits are refused too: a minimum of 5 with a maximum of 5 spans no range.
    if (!(GetDlgItemFloat(dialog, IDC_MAX_PRESSURE) > GetDlgItemFloat(dialog, IDC_MIN_PRESSURE))) {
        ShowResourceMessage(dialog, kMsgMaxNotAboveMin);
        FocusField(dialog, IDC_MIN_PRESSURE);
        return false;
    }
    // The check above accepts any integer over zero, so a count of 1 gets as far as this test and
    // is refused here.
    if (vh::GetDlgItemInt(dialog, IDC_POINT_COUNT) < 2) {
        ShowResourceMessage(dialog, kMsgNeedTwoPoints);
        FocusField(dialog, IDC_POINT_COUNT);
        return false;
    }
    return true;
}

// The estimate in the editor's working units, or false after a message.
bool Estimate(const ConductivityEstimate& in, std::vector<vh::numerics::FunctionPoint>& points) {
    try {
        if (EstimateConductivityPoints(in, points) != 1) return false;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    for (vh::numerics::FunctionPoint& p : points) {
        // The slope is cleared along with the conversion, as one computed for the old y would not
        // fit the new value. OnOk refits the curve once the points are in the editor.
        p.y = WorkingY(p.y);
        p.slope = 0;
    }
    return true;
}

void OnOk(vh::Dialog& dialog) {
    if (!FieldsValid(&dialog)) return;
    FunctionEditorState& e = FunctionEditor();
    const FunctionRecord* water = WaterContentTable().Find(ChosenFunction(&dialog));
    if (!water) return;
    FunctionEstimateSettings& estimate = SeepageFunctionEditor().estimate;
    // Stored before the estimate runs, so the choices reappear next time even if the estimate
    // fails. The saturated conductivity is not among them.
    estimate = FunctionEstimateSettings{water->number, vh::GetDlgItemInt(&dialog, IDC_POINT_COUNT),
                                        static_cast<float>(GetDlgItemFloat(&dialog, IDC_MIN_PRESSURE)),
                                        static_cast<float>(GetDlgItemFloat(&dialog, IDC_MAX_PRESSURE))};
    ConductivityEstimate in;
    in.saturatedConductivity = static_cast<float>(GetDlgItemFloat(&dialog, IDC_SATURATED_CONDUCTIVITY));
    in.minPressure = estimate.minPressure;
    in.maxPressure = estimate.maxPressure;
    in.pointCount = estimate.pointCount;
    in.waterContent = water->points;
    in.fitWeight = water->fitWeight;
    in.exponent = water->exponent;
    std::vector<vh::numerics::FunctionPoint> points;
    if (!Estimate(in, points)) return;
    // From here on nothing can refuse. The selection referred to the old points and goes with
    // them, and the list and the curve are renewed from the new ones.
    e.points.swap(points);
    e.selection.clear();
    RefreshFunctionPointList();
    RefitFunctionCurve(false);
    // ApplyFunctionValueAtZero takes no argument, so the accepted conductivity is put into the
    // editor's field before the call.
    SetDlgItemFloat(g_editor, IDC_FUNCTION_VALUE_AT_ZERO, "%1.5g", in.saturatedConductivity);
    ApplyFunctionValueAtZero();
    RetitleFunctionGraph();
    vh::EndDialog(&dialog, 1);
}

}  // namespace

vh::LRESULT ConductivityEstimateDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Init(dialog);
            return 1;
        case WM_HELP:
            ShowHelpForCommand(kHelpId);
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case IDC_WATER_CONTENT_COMBO:
            // The combo box sends other notifications under the same id; only a changed selection
            // calls for a new description.
            if (vh::HIWORD(wParam) == CBN_SELCHANGE) ShowDescription(&dialog);
            return 1;
        case IDOK:
            OnOk(dialog);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunConductivityEstimateDialog(vh::Window* editor) {
    g_editor = editor;
    const int result = vh::DialogBoxParam(kConductivityEstimateDialog, editor, ConductivityEstimateDlgProc);
    g_editor = nullptr;
    // Any result other than 1, such as the -1 of a dialog that could not be created, is reported
    // as "not replaced".
    return result == 1 ? 1 : 0;
}

}  // namespace vh::seepage
