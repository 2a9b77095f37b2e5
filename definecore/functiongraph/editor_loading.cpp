/*
 * Fills a function editor as it opens, writing to the dialog's controls and to the shared editor
 * state that the graph and the list work from. The stored function must be loaded before the fit
 * bars are shown, because the bars are drawn from the positions its parameters set.
 */
#include "definecore/functiongraph/editor_loading.h"

#include "definecore/functiongraph/editor_commands.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_point_list.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

void ShowFunctionKind(vh::Dialog& editor, const FunctionKindTexts& texts, int valueAtZero) {
    FunctionEditorState& e = FunctionEditor();
    e.xCaptionId = texts.xHeading;
    e.yCaptionId = texts.graphYCaption;
    e.startMarker = texts.startMarker;
    e.endMarker = texts.endMarker;
    vh::SetDlgItemText(&editor, IDC_FUNCTION_X_HEADING, vh::LoadResString(texts.xHeading));
    vh::SetDlgItemText(&editor, IDC_FUNCTION_Y_HEADING, vh::LoadResString(texts.yHeading));
    vh::SetDlgItemText(&editor, IDC_FUNCTION_NUMBER_TEXT, vh::Format("%d", e.number));
    if (vh::Control* list = vh::GetDlgItem(&editor, IDC_FUNCTION_POINT_LIST)) list->SetTabStops({26, 82});
    // Three cases: -1 hides the field with its label and disables it, 0 keeps the template's
    // label, and another value is the string id of a new label.
    if (valueAtZero == kValueAtZeroHidden) {
        vh::ShowDlgItem(&editor, IDC_FUNCTION_VALUE_AT_ZERO, false);
        vh::ShowDlgItem(&editor, IDC_FUNCTION_VALUE_AT_ZERO_LABEL, false);
        vh::EnableDlgItem(&editor, IDC_FUNCTION_VALUE_AT_ZERO, false);
    } else if (valueAtZero != kValueAtZeroAsTemplate) {
        vh::SetDlgItemText(&editor, IDC_FUNCTION_VALUE_AT_ZERO_LABEL, vh::LoadResString(valueAtZero));
    }
}

void ShowStoredFunction(vh::Dialog& editor, const FunctionRecord& function) {
    FunctionEditorState& e = FunctionEditor();
    vh::SetDlgItemText(&editor, IDC_FUNCTION_DESCRIPTION, function.description);
    e.fitWeight.Show(function.fitWeight);
    e.exponent.Show(function.exponent);
    e.rows.clear();
    for (const vh::numerics::FunctionPoint& p : function.points)
        e.rows.push_back(PointRow{static_cast<int>(e.rows.size()) + 1, p.x, p.y});
    FillFunctionPointList();
    // Reading the filled list back produces the working points. With fewer than two points there
    // is no curve, so the rows are only listed.
    if (function.PointCount() >= 2) ReadFunctionPointList();
}

void ShowFitBars(vh::Dialog& editor) {
    const FunctionEditorState& e = FunctionEditor();
    ShowFitBar(&editor, e.fitWeight, IDC_FIT_CURVE_PERCENT);
    ShowFitBar(&editor, e.exponent, IDC_CURVE_SEGMENTS_PERCENT);
}

}  // namespace vh::definecore
