/*
 * Edits the tension crack in a dialog whose layout depends on the problem's crack option. Open
 * fills the fields and the point list, then closes up the section the option does not use. While
 * the dialog runs, OnPointListCommand sees each command first, and OK and Cancel are handled after
 * it. Store checks all it needs before it writes the water values and either the angle or the
 * points.
 */
#include "slope/define/loaddialogs/tension_crack_dialog.h"

#include <initializer_list>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/define/slipdialogs/point_list_editor.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kUnitWeightField = 263;
constexpr int kWaterField = 340;
constexpr int kAngleGroup = 341;
constexpr int kAngleCaption = 342;
constexpr int kAngleField = 620;
constexpr int kLineGroup = 343;
constexpr int kMsgWaterOutOfRange = 1729;
constexpr int kMsgLeftToRightAngle = 1734;
constexpr int kMsgRightToLeftAngle = 1735;

constexpr std::initializer_list<int> kAngleControls = {kAngleGroup, kAngleCaption, kAngleField};
// Everything in the line section must be listed here, because these ids are hidden or moved
// together; a control left out would stay behind in the wrong place.
constexpr std::initializer_list<int> kLineControls = {
    kLineGroup,    kColumnHeads,  kRowList,        344, 316, 345, kNumberField, kCopyButton,
    kInsertButton, kDeleteButton, kDeleteAllButton};
constexpr std::initializer_list<int> kButtons = {IDOK, IDCANCEL};

// A missing control counts as top 0, so the heights worked out from it are meaningful only if the
// group boxes and OK exist.
int Top(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect().top : 0;
}

void Hide(vh::Dialog& dialog, std::initializer_list<int> ids) {
    for (int id : ids) vh::ShowDlgItem(&dialog, id, false);
}

// Top and bottom shift by the same amount, so the control keeps its size; an id without a control
// is skipped.
void MoveUp(vh::Dialog& dialog, std::initializer_list<int> ids, int by) {
    for (int id : ids) {
        vh::Control* c = dialog.Item(id);
        if (!c) continue;
        vh::Rect r = c->WindowRect();
        r.top -= by;
        r.bottom -= by;
        c->Move(r);
    }
}

// The crack drawn by its angle needs no line, and a crack along a line no angle: the section not used
// goes, what stands below it moves up, and the dialog loses its height.
void CloseUpUnusedSection(vh::Dialog& dialog, bool byAngle) {
    // Both heights are taken before anything moves, since they are differences of current
    // positions. With tops of 100 for the angle group, 160 for the line group and 300 for OK, they
    // are 60 and 140. By angle, OK moves up 140 to 160; along a line, the line group moves up 60
    // to 100 and OK to 240.
    const int angleHeight = Top(dialog, kLineGroup) - Top(dialog, kAngleGroup);
    const int lineHeight = Top(dialog, IDOK) - Top(dialog, kLineGroup);
    int shrink = 0;
    if (byAngle) {
        Hide(dialog, kLineControls);
        MoveUp(dialog, kButtons, lineHeight);
        shrink = lineHeight;
    } else {
        Hide(dialog, kAngleControls);
        MoveUp(dialog, kLineControls, angleHeight);
        MoveUp(dialog, kButtons, angleHeight);
        shrink = angleHeight;
    }
    // The dialog gives up at the bottom just what the buttons moved, so the margin below them
    // stays the same.
    vh::Rect r = dialog.WindowRect();
    r.bottom -= shrink;
    dialog.Move(r);
}

class TensionCrackDialog {
  public:
    explicit TensionCrackDialog(SlopeProblem& problem) : problem_(problem) {
        editor_.tabStop = 24;
        // The callback keeps a pointer to this object, so the object must stay at its address
        // while the editor is in use. It asks for the option at each call and so answers false for
        // a crack drawn by angle.
        editor_.inUse = [this] { return !ByAngle(); };
    }

    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            return 1;
        }
        if (message != WM_COMMAND) return 0;
        // The list's own commands end here; only those the editor does not take reach the switch.
        if (OnPointListCommand(&dialog, problem_, editor_, vh::LOWORD(w), vh::HIWORD(w))) return 1;
        switch (vh::LOWORD(w)) {
            case IDOK:
                if (Store(dialog)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                vh::EndDialog(&dialog, 0);
                return 1;
            default:
                return 0;
        }
    }

  private:
    // The option is read from the problem and not changed in this dialog, so the layout chosen in
    // Open still fits when Store asks again.
    bool ByAngle() const { return problem_.tensionCrack.option == TensionCrackOption::Angle; }

    void Open(vh::Dialog& dialog) {
        const TensionCrackDefinition& crack = problem_.tensionCrack;
        vh::SetDlgItemText(&dialog, kUnitWeightField, vh::Format("%1.5g", crack.waterUnitWeight));
        vh::SetDlgItemText(&dialog, kWaterField, vh::Format("%1.5g", crack.waterPercentage));
        vh::SetDlgItemText(&dialog, kAngleField, vh::Format("%1.5g", crack.angle));
        FillPointList(&dialog, editor_, crack.points);
        CloseUpUnusedSection(dialog, ByAngle());
        // Centred last, because the closing up has changed the dialog's height.
        CentreDialogOverView(&dialog);
    }

    // False leaves the dialog open with the problem unchanged: the writes begin only after the
    // last check has passed.
    bool Store(vh::Dialog& dialog) {
        if (!ValidateDialogField(&dialog, kUnitWeightField, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, kWaterField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
            return false;
        const float water = FieldFloat(&dialog, kWaterField);
        // The water is a fraction, not a percentage, whatever the member's name: 0.5 is accepted
        // and 50 refused. Both 0 and 1 are allowed.
        if (water < 0 || water > 1) {
            ShowResourceMessage(&dialog, kMsgWaterOutOfRange);
            FocusFieldText(&dialog, kWaterField);
            return false;
        }
        float angle = 0;
        if (ByAngle()) {
            if (!ValidateDialogField(&dialog, kAngleField, IsValidReal, kAnyValue, kMsgNotReal)) return false;
            angle = FieldFloat(&dialog, kAngleField);
            const bool rightToLeft = problem_.settings.direction == 1;
            // The allowed range depends on the direction of movement, limits included: an angle of
            // 60 passes when the direction is 1 and is refused otherwise, while 120 is the
            // reverse.
            const bool inRange = rightToLeft ? angle >= 45 && angle <= 80 : angle >= 100 && angle <= 135;
            if (!inRange) {
                ShowResourceMessage(&dialog, rightToLeft ? kMsgRightToLeftAngle : kMsgLeftToRightAngle);
                FocusFieldText(&dialog, kAngleField);
                return false;
            }
        }
        TensionCrackDefinition& crack = problem_.tensionCrack;
        crack.waterPercentage = water;
        crack.waterUnitWeight = FieldFloat(&dialog, kUnitWeightField);
        // Only the part in use is written, so the angle or the points of the other option stay in
        // the problem as they were.
        if (ByAngle())
            crack.angle = angle;
        else
            crack.points = ListedPoints(&dialog);
        RepaintView();
        MarkSlopeProblemModified(problem_);
        return true;
    }

    SlopeProblem& problem_;
    PointListEditor editor_;
};

}  // namespace

int RunTensionCrackDialog(vh::Window* owner, SlopeProblem& problem) {
    TensionCrackDialog state(problem);
    return vh::DialogBoxParam(
        kKeyInTensionCrackDialog, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
}

}  // namespace vh::slope
