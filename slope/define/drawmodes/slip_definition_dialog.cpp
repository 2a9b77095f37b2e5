/*
 * Gives the slip definition dialogs their common message handling. Run shows the template modally
 * and Proc turns each message into a call of a virtual method, so a derived class supplies only
 * its fields and what storing or restoring them means.
 */
#include "slope/define/drawmodes/slip_definition_dialog.h"

#include <cmath>

#include "platform/base/format.h"
#include "platform/ui/control.h"
#include "slope/define/drawmodes/increments_dialog.h"
#include "slope/define/drawmodes/slip_drawing.h"
#include "slope/define/slipdialogs/keyin_fields.h"

namespace vh::slope {

namespace {

constexpr int kApplyButton = 3136;

}  // namespace

int SlipDefinitionDialog::Run(int templateId, vh::Window* owner) {
    return vh::DialogBoxParam(
        templateId, owner,
        [this](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) { return Proc(d, m, w, l); });
}

vh::LRESULT SlipDefinitionDialog::Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM l) {
    switch (message) {
        case WM_INITDIALOG:
            Open(dialog);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            Spin(dialog, vh::ControlFromLParam(l));
            return 1;
        case WM_HELP:
            return Help();
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const int id = vh::LOWORD(w);
    switch (id) {
        case kApplyButton:
            Apply(dialog);
            return 1;
        case IDOK:
            // The marks go first so that a repaint done by Apply no longer shows them. If Apply
            // refuses, the dialog stays open and the problem is not marked modified.
            ClearHighlights();
            if (Apply(dialog)) {
                MarkSlopeProblemModified(problem_);
                vh::EndDialog(&dialog, 1);
            }
            return 1;
        case IDCANCEL:
            Cancel();
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return Command(dialog, id, vh::HIWORD(w));
    }
}

bool SlipDefinitionDialog::SteppedAngle(vh::Dialog& dialog, const vh::Control& spin,
                                        const ProjectionRange& range, int field, float& angle) {
    const int position = spin.Pos();
    // Only whole degrees inside the range pass: for 44.5 to 90.2 these are 45 to 90.
    if (position < std::ceil(range.minimum) || position > std::floor(range.maximum)) return false;
    vh::SetDlgItemText(&dialog, field, vh::Format("%1.5g", static_cast<double>(position)));
    angle = static_cast<float>(position);
    return true;
}

}  // namespace vh::slope
