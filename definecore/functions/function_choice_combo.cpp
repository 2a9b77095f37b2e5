/*
 * Fills combo boxes with function numbers, selects a number in them and reads the choice back.
 * Rows are plain text in the form "%3d", and filling, searching and reading all depend on it. The
 * number 0 stands for no function and has a row of its own.
 */
#include "definecore/functions/function_choice_combo.h"

#include <cstdlib>
#include <string>

#include "definecore/problem/problem_state.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

void FillFunctionChoiceCombo(vh::Window* dialog, int comboId, int kind) {
    FillFunctionChoiceCombo(dialog, comboId, kind, [](const FunctionRecord&) { return true; });
}

// The old rows are cleared first, so filling again doesn't duplicate them, but the selection has
// to be set afterwards.
void FillFunctionChoiceCombo(vh::Window* dialog, int comboId, int kind,
                             const std::function<bool(const FunctionRecord&)>& takes) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    combo->ResetContent();
    combo->AddString("  0");
    // Slots numbered 0 are skipped, as 0 already has its row.
    for (const FunctionRecord& f : FunctionTable(kind)->Slots())
        if (f.number != 0 && takes(f)) combo->AddString(vh::Format("%3d", f.number));
}

void FillFunctionChoiceComboAtNone(vh::Window* dialog, int comboId, int kind) {
    FillFunctionChoiceCombo(dialog, comboId, kind);
    if (vh::Control* combo = vh::GetDlgItem(dialog, comboId)) combo->SetCurSel(0);
}

void SelectFunctionChoice(vh::Window* dialog, int comboId, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    const std::string text = vh::Format("%3d", number);
    int row = combo->FindStringExact(text);
    // A number the list lacks, such as one the filter left out, gets a row, so the stored choice
    // stays visible.
    if (row < 0) row = combo->AddString(text);
    combo->SetCurSel(row);
}

void SelectFunctionRow(vh::Window* dialog, int comboId, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    const int row = combo->FindStringExact(number == 0 ? "  0" : vh::Format("%3d", number));
    // Unlike SelectFunctionChoice, a missing number falls back to the first row and the list is
    // not extended.
    combo->SetCurSel(row >= 0 ? row : 0);
}

int ChosenFunctionNumber(vh::Window* dialog, int comboId) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    // atoi skips the padding, so "  7" reads as 7; a missing combo or no selection gives 0.
    return combo && combo->CurSel() >= 0 ? std::atoi(combo->RowText(combo->CurSel()).c_str()) : 0;
}

}  // namespace vh::definecore
