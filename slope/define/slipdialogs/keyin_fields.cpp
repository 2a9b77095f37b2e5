/*
 * Helpers that carry point numbers between a problem and combo text, read and focus fields, and
 * flag edits; FillPointCombo and ChosenPoint depend on each other through the entry text, which
 * must stay a plain number.
 */
#include "slope/define/slipdialogs/keyin_fields.h"

#include <cstdlib>

#include "definecore/problem/problem_state.h"
#include "framework/dialogs/dialog_fields.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"

namespace vh::slope {

void FillPointCombo(vh::Window* dialog, int comboId, const SlopeProblem& problem, std::int32_t selected) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    combo->ResetContent();
    for (const SlopePointRecord& p : problem.points.Slots())
        if (p.number != 0) combo->AddString(vh::Format("%5d", p.number));
    combo->AddString(vh::Format("%5d", 0));
    // The padded format must match the one used for the entries, as the search is for the exact
    // text: 12 is found as "   12".
    combo->SetCurSel(combo->FindStringExact(vh::Format("%5d", selected)));
}

std::int32_t ChosenPoint(vh::Window* dialog, int comboId) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo || combo->CurSel() < 0) return 0;
    return std::atoi(combo->RowText(combo->CurSel()).c_str());
}

void FocusFieldText(vh::Window* dialog, int id) {
    if (vh::Control* c = vh::GetDlgItem(dialog, id)) {
        vh::SetFocus(c);
        c->SetEditSelection(0, -1);
    }
}

float FieldFloat(vh::Window* dialog, int id) {
    return static_cast<float>(vh::framework::GetDlgItemFloat(dialog, id));
}

// Sets both the problem's own flag and the global one, so callers need not touch either.
void MarkSlopeProblemModified(SlopeProblem& problem) {
    problem.modified = true;
    vh::definecore::g_modified = 1;
}

}  // namespace vh::slope
