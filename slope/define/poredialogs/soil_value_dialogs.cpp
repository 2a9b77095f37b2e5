/*
 * Serves three dialogs that give each soil a value, through one SoilValueList that knows the kind
 * of value and the soil table to change. RunSoilValueDialog routes the messages: Open writes a row
 * for each soil, ShowRow carries the chosen row to the fields, and Copy carries the fields back to
 * the row of the same soil. The rows are the working copy, and Store parses them into the table
 * only on OK.
 */
#include "slope/define/poredialogs/soil_value_dialogs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kIncludedCombo = 416;
constexpr int kYesString = 4001;
constexpr int kNoString = 4002;
constexpr int kMsgNoSuchSoil = 1118;

// The kind decides the value field, the tab stops, the third column, the number check and what
// Cancel returns.
enum class SoilValue { Ru, PoreAir, RuIncluded };

struct SoilValueList {
    SoilValue kind;
    // A reference to the caller's table, so copying this struct still leaves Store writing to the
    // same soils: the problem's own, or the piezometric-line dialog's working copy.
    ProblemTable<SlopeSoilRecord>& soils;

    int ValueField() const { return kind == SoilValue::PoreAir ? kPressureField : kRuField; }
    // ShowRow and Store parse this text, so its columns must match their formats. Soil 3 with 0.25
    // gives 3 and 2.5000e-01, which keeps five significant digits. The included text is dropped
    // except for RuIncluded.
    std::string Row(int number, float value, const std::string& included) const {
        std::string row = vh::Format("%3d\t%11.4e", number, value);
        if (kind == SoilValue::RuIncluded) row += "\t" + included;
        return row;
    }
    std::string IncludedText(bool included) const {
        return vh::LoadResString(included ? kYesString : kNoString);
    }

    void Open(vh::Dialog& dialog) {
        CentreDialogOverView(&dialog);
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        std::vector<int> stops = {kind == SoilValue::Ru ? 30 : 29};
        if (kind == SoilValue::RuIncluded) {
            stops = {28, 81};
            vh::Control* combo = vh::GetDlgItem(&dialog, kIncludedCombo);
            combo->AddString(IncludedText(false));
            combo->AddString(IncludedText(true));
            combo->SetCurSel(0);
        }
        list->SetTabStops(stops);
        if (vh::Control* heads = vh::GetDlgItem(&dialog, kColumnHeads)) heads->SetTabStops(stops);
        vh::ShowWindow(list, false);
        // Slots numbered 0 are unused and get no row.
        for (const SlopeSoilRecord& s : soils.Slots()) {
            if (s.number == 0) continue;
            const float value = kind == SoilValue::PoreAir ? s.poreAirPressure : s.ru;
            list->AddString(Row(s.number, value, IncludedText(s.ruIncluded != 0)));
        }
        vh::ShowWindow(list, true);
    }

    void ShowRow(vh::Dialog& dialog) {
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        int number = 0;
        float value = 0;
        // The width of 15 in the format leaves room for the ending null. Since %s stops at a
        // blank, the included text must be a single word of at most 15 characters to survive the
        // trip through the row.
        char included[16] = {};
        if (list->CurSel() < 0 ||
            std::sscanf(list->RowText(list->CurSel()).c_str(), "%d %f %15s", &number, &value, included) < 2)
            return;
        vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", number));
        vh::SetDlgItemText(&dialog, ValueField(), vh::Format("%1.5g", value));
        if (kind == SoilValue::RuIncluded) {
            vh::Control* combo = vh::GetDlgItem(&dialog, kIncludedCombo);
            combo->SetCurSel(combo->FindStringExact(included));
        }
    }

    // Replaces the row of a listed soil and never adds one. Nothing reaches the soil table here,
    // so a later Cancel drops the change.
    void Copy(vh::Dialog& dialog) {
        // Pore air refuses a soil number of 0 at this check, while the two Ru kinds let it through
        // to the row search below.
        const bool zeroAllowed = kind != SoilValue::PoreAir;
        if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger,
                                 zeroAllowed ? kZeroOrAbove : kAboveZero,
                                 zeroAllowed ? kMsgNotIntegerZeroOrAbove : kMsgNotIntegerAboveZero) ||
            !ValidateDialogField(&dialog, ValueField(), IsValidReal, kAnyValue, kMsgNotReal))
            return;
        const int number = vh::GetDlgItemInt(&dialog, kNumberField);
        std::string included;
        if (kind == SoilValue::RuIncluded) {
            vh::Control* combo = vh::GetDlgItem(&dialog, kIncludedCombo);
            // No choice in the combo counts as not included.
            included = combo->CurSel() >= 0 ? combo->RowText(combo->CurSel()) : IncludedText(false);
        }
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        const int row = FindListRowByNumber(list, number);
        if (row < 0) {
            ShowResourceMessage(&dialog, kMsgNoSuchSoil);
        } else {
            list->ReplaceString(row, Row(number, FieldFloat(&dialog, ValueField()), included));
            list->SetCurSel(row);
        }
        FocusFieldText(&dialog, kNumberField);
    }

    void Store(vh::Dialog& dialog) {
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        // The included flag is recovered by comparing the row's word with this text, so the row
        // and the comparison must use the same string resource.
        const std::string yes = IncludedText(true);
        for (int r = 0; r < list->Count(); ++r) {
            int number = 0;
            float value = 0;
            char included[16] = {};
            if (std::sscanf(list->RowText(r).c_str(), "%d %f %15s", &number, &value, included) < 2) continue;
            SlopeSoilRecord* soil = soils.Find(number);
            if (!soil) continue;
            if (kind == SoilValue::PoreAir) {
                soil->poreAirPressure = value;
            } else {
                // Both Ru kinds write the coefficient, so the dialog opened from the piezometric
                // lines can change a soil's Ru as well as its included flag.
                soil->ru = value;
                if (kind == SoilValue::RuIncluded) soil->ruIncluded = yes == included ? 1 : 0;
            }
        }
    }
};

// The list description is taken by value and captured by reference. That holds because the dialog
// is modal and ends before this function returns.
int RunSoilValueDialog(int templateId, vh::Window* owner, SlopeProblem& problem, SoilValueList values) {
    return vh::DialogBoxParam(
        templateId, owner,
        [&](vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) -> vh::LRESULT {
            if (message == WM_INITDIALOG) {
                values.Open(dialog);
                FocusFieldText(&dialog, kNumberField);
                // Returning 0 from WM_INITDIALOG keeps the focus just set on the number field; a
                // nonzero result would let the system choose the control.
                return 0;
            }
            if (message != WM_COMMAND) return 0;
            switch (vh::LOWORD(w)) {
                case kRowList:
                    if (vh::HIWORD(w) == LBN_SELCHANGE) values.ShowRow(dialog);
                    return 1;
                case kCopyButton:
                    values.Copy(dialog);
                    return 1;
                case IDOK:
                    values.Store(dialog);
                    // The working soils of the piezometric-line dialog change the
                    // problem only with that dialog's OK.
                    if (values.kind != SoilValue::RuIncluded) MarkSlopeProblemModified(problem);
                    vh::EndDialog(&dialog, 1);
                    return 1;
                case IDCANCEL:
                    vh::EndDialog(&dialog, values.kind == SoilValue::PoreAir ? 1 : 0);
                    return 1;
                default:
                    return 0;
            }
        });
}

}  // namespace

// Works directly on the problem's soils, which stay unchanged until OK because edits are held in
// the list rows.
int RunRuCoefficientsDialog(vh::Window* owner, SlopeProblem& problem) {
    return RunSoilValueDialog(kKeyInRuDialog, owner, problem, {SoilValue::Ru, problem.soils});
}

int RunPoreAirDialog(vh::Window* owner, SlopeProblem& problem) {
    return RunSoilValueDialog(kKeyInPoreAirDialog, owner, problem, {SoilValue::PoreAir, problem.soils});
}

// The soil table comes from the caller and not from the problem, so the new values last only if
// the caller writes its copy back.
int RunRuIncludedDialog(vh::Window* owner, SlopeProblem& problem, ProblemTable<SlopeSoilRecord>& soils) {
    return RunSoilValueDialog(kRuCoefficientsDialog, owner, problem, {SoilValue::RuIncluded, soils});
}

}  // namespace vh::slope
