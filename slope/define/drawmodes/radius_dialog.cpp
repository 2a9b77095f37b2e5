/*
 * Lets the user finish a radius region whose four corners are already stored in the problem. The
 * dialog works directly on the problem's radius and grid angles, so changes show in the view at
 * once, and Cancel undoes them from the copies StartSlipDrawing made. SlipDefinitionDialog routes
 * the messages; Apply validates the enabled fields and TakeAngle handles one angle at a time. The
 * flag error_ remembers a failed Apply and blocks rotation until one succeeds.
 */
#include "slope/define/drawmodes/radius_dialog.h"

#include <cmath>
#include <string>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawmodes/increments_dialog.h"
#include "slope/define/drawmodes/slip_definition_dialog.h"
#include "slope/define/drawmodes/slip_drawing.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kRadiusDialog = 3185;
constexpr int kRotateButton = 3148;
constexpr int kCountField = 1078;
constexpr int kUseLeft = 1071;
constexpr int kUseRight = 1072;
constexpr int kLeftAngle = 1079;
constexpr int kRightAngle = 3141;
constexpr int kLeftSpin = 3143;
constexpr int kRightSpin = 3145;
constexpr int kMsgNamedAngleOutOfRange = 3609;
constexpr int kTextActive = 3610;
constexpr int kTextPassive = 3611;
// The first caption of each pair is for direction 0, the second for direction 1.
constexpr int kLeftCaptions[2] = {1778, 1779};
constexpr int kRightCaptions[2] = {1780, 1781};
constexpr float kDefaultLeftAngle = 135;
constexpr float kDefaultRightAngle = 45;

// Compares point numbers, not coordinates: two different points at the same place do not count as
// one.
bool AllOnePoint(const SlipRadiusDefinition& r) {
    return r.upperLeft == r.lowerLeft && r.lowerLeft == r.lowerRight && r.lowerRight == r.upperRight;
}

class RadiusDialog : public SlipDefinitionDialog {
  public:
    RadiusDialog(SlopeProblem& problem, SlopeDrawingState& state)
        : SlipDefinitionDialog(problem), state_(state) {}

  private:
    // Reduces the setting to 0 or 1, since the result indexes the caption pairs; a value other
    // than 1 counts as 0.
    int Direction() const { return problem_.settings.direction == 1 ? 1 : 0; }

    void Open(vh::Dialog& dialog) override {
        PlaceDialogAtViewRight(&dialog);
        const SlipRadiusDefinition& r = problem_.radius;
        const bool single = AllOnePoint(r);
        // A region whose upper and lower corners coincide on both sides has nothing to divide, so
        // its count cannot be edited and Apply leaves the stored increments alone.
        vh::EnableDlgItem(&dialog, kCountField, !single && HasRadiusDivisions(r));
        // Turning four equal corners would change nothing.
        vh::EnableDlgItem(&dialog, kRotateButton, !single);
        vh::SetDlgItemText(&dialog, kUseLeft, vh::LoadResString(kLeftCaptions[Direction()]));
        vh::SetDlgItemText(&dialog, kUseRight, vh::LoadResString(kRightCaptions[Direction()]));
        const SlipGridDefinition& g = problem_.grid;
        // A stored angle is shown only while it is in use; otherwise the field offers the default,
        // 135 on the left and 45 on the right.
        vh::SetDlgItemText(&dialog, kLeftAngle,
                           vh::Format("%1.5g", g.useActiveAngle ? g.activeAngle : kDefaultLeftAngle));
        vh::SetDlgItemText(&dialog, kRightAngle,
                           vh::Format("%1.5g", g.usePassiveAngle ? g.passiveAngle : kDefaultRightAngle));
        vh::CheckDlgButton(&dialog, kUseLeft, g.useActiveAngle ? 1 : 0);
        vh::CheckDlgButton(&dialog, kUseRight, g.usePassiveAngle ? 1 : 0);
        EnableAngle(dialog, true, g.useActiveAngle != 0);
        EnableAngle(dialog, false, g.usePassiveAngle != 0);
        // Both spins start at the defaults; the Apply below moves the spin of an enabled angle to
        // the value in its field.
        SetSpin(dialog, kLeftSpin, LeftAngleRange(Direction()), static_cast<int>(kDefaultLeftAngle));
        SetSpin(dialog, kRightSpin, RightAngleRange(Direction()), static_cast<int>(kDefaultRightAngle));
        error_ = false;
        // Must precede Apply, which reads this field. The count starts at 2 whatever the region
        // held before.
        vh::SetDlgItemInt(&dialog, kCountField, single ? 0 : 2);
        // Stores the starting values and repaints, so the view shows the region with its divisions
        // while the dialog is open. It also sets error_ according to the outcome.
        Apply(dialog);
    }

    static void SetSpin(vh::Dialog& dialog, int id, ProjectionRange range, int position) {
        if (vh::Control* spin = dialog.Item(id)) {
            spin->SetRange(static_cast<int>(range.minimum), static_cast<int>(range.maximum));
            spin->SetPos(position);
        }
    }

    static void EnableAngle(vh::Dialog& dialog, bool left, bool enable) {
        vh::EnableDlgItem(&dialog, left ? kLeftAngle : kRightAngle, enable);
        vh::EnableDlgItem(&dialog, left ? kLeftSpin : kRightSpin, enable);
    }

    void ClearHighlights() override {
        SlipDrawState& s = state_.slip;
        s.radiusLinesShown = s.leftAngleShown = s.rightAngleShown = false;
    }

    // Puts the radius back before the corners made for it are deleted, so that it no longer refers
    // to them. Only the four angle fields of the grid copy are restored, not the whole grid.
    // RemoveCreatedCorners also resets the modified flag and repaints.
    void Cancel() override {
        const SlipDrawState& s = state_.slip;
        problem_.radius = s.backupRadius;
        problem_.grid.useActiveAngle = s.backupGridAngles.useActiveAngle;
        problem_.grid.activeAngle = s.backupGridAngles.activeAngle;
        problem_.grid.usePassiveAngle = s.backupGridAngles.usePassiveAngle;
        problem_.grid.passiveAngle = s.backupGridAngles.passiveAngle;
        ClearHighlights();
        RemoveCreatedCorners(problem_, state_);
    }

    vh::LRESULT Command(vh::Dialog& dialog, int id, int code) override {
        SlipDrawState& s = state_.slip;
        switch (id) {
            // The check box takes effect at once: it stores both the switch and the number in the
            // field, without a range check. Apply checks the range later if the angle is still
            // enabled.
            case kUseLeft:
            case kUseRight: {
                const bool left = id == kUseLeft, on = vh::IsDlgButtonChecked(&dialog, id) != 0;
                const float value = static_cast<float>(
                    ConvertDialogReal(vh::GetDlgItemText(&dialog, left ? kLeftAngle : kRightAngle).c_str()));
                SlipGridDefinition& g = problem_.grid;
                (left ? g.useActiveAngle : g.usePassiveAngle) = on ? 1 : 0;
                (left ? g.activeAngle : g.passiveAngle) = value;
                EnableAngle(dialog, left, on);
                RepaintView();
                return 1;
            }
            case kRotateButton:
                // After a failed Apply the button does nothing until the refused field has been
                // put right and applied.
                if (!error_) {
                    RotateRadiusCorners(problem_.radius);
                    // Rotation can make or remove a length to divide. Corners 1, 1, 2, 2
                    // (upper-left, lower-left, lower-right, upper-right) have none, but turned
                    // once they are 1, 2, 2, 1, whose left side runs from 1 to 2.
                    vh::EnableDlgItem(&dialog, kCountField, HasRadiusDivisions(problem_.radius));
                    RepaintView();
                }
                return 1;
            case kCountField:
            case kLeftAngle:
            case kRightAngle:
                // The view marks what a field refers to while the field has the focus, so gaining
                // and losing it both need a repaint.
                if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
                    const bool shown = code == EN_SETFOCUS;
                    (id == kCountField  ? s.radiusLinesShown
                     : id == kLeftAngle ? s.leftAngleShown
                                        : s.rightAngleShown) = shown;
                    RepaintView();
                }
                return 1;
            default:
                return 0;
        }
    }

    void Spin(vh::Dialog& dialog, vh::Control* spin) override {
        if (!spin || (spin->Id() != kLeftSpin && spin->Id() != kRightSpin)) return;
        const bool left = spin->Id() == kLeftSpin;
        const ProjectionRange r = left ? LeftAngleRange(Direction()) : RightAngleRange(Direction());
        // SteppedAngle writes straight into the problem's angle; a position outside the range
        // changes nothing and needs no repaint.
        if (SteppedAngle(dialog, *spin, r, left ? kLeftAngle : kRightAngle,
                         left ? problem_.grid.activeAngle : problem_.grid.passiveAngle))
            RepaintView();
    }

    // An enabled angle must be a number in its range; the message names the angle Active or Passive as
    // the soil moves towards or away from its side.
    bool TakeAngle(vh::Dialog& dialog, bool left) {
        const int field = left ? kLeftAngle : kRightAngle;
        const vh::Control* c = dialog.Item(field);
        // An angle that is switched off is accepted unread, so leftover text in its field cannot
        // hold up OK.
        if (!c || !c->IsEnabled()) return true;
        if (!ValidateDialogField(&dialog, field, IsValidReal, kZeroOrAbove, kMsgAngleNotReal)) return false;
        const ProjectionRange r = left ? LeftAngleRange(Direction()) : RightAngleRange(Direction());
        const float angle = FieldFloat(&dialog, field);
        if (angle < r.minimum || angle > r.maximum) {
            // The active side is the left for direction 0 and the right for direction 1, so for
            // direction 1 a bad left angle is reported as Passive.
            const bool active = left ? Direction() == 0 : Direction() == 1;
            const std::string name = vh::LoadResString(active ? kTextActive : kTextPassive);
            ShowFormattedWarning(&dialog, kMsgNamedAngleOutOfRange, name.c_str(),
                                 static_cast<double>(r.minimum), static_cast<double>(r.maximum));
            FocusFieldText(&dialog, field);
            return false;
        }
        (left ? problem_.grid.activeAngle : problem_.grid.passiveAngle) = angle;
        // Keeps the next spin step near a typed value. The spin holds whole degrees, so 47.8 puts
        // it at 47 while the stored angle stays 47.8.
        if (vh::Control* spin = dialog.Item(left ? kLeftSpin : kRightSpin))
            spin->SetPos(static_cast<int>(angle));
        return true;
    }

    bool Apply(vh::Dialog& dialog) override {
        // Set first so that each early return leaves it standing; only the end of a complete pass
        // clears it.
        error_ = true;
        // The right angle is not tested once the left is refused, so one message appears at a
        // time. A valid left angle is already stored even if the right then fails.
        if (!TakeAngle(dialog, true) || !TakeAngle(dialog, false)) return false;
        if (const vh::Control* c = dialog.Item(kCountField); c && c->IsEnabled()) {
            if (!ValidateDialogField(&dialog, kCountField, IsValidInteger, kAboveZero,
                                     kMsgIncrementNotPositive)) {
                bool number = false;
                // The call fills `number` before it is tested. A zero or negative number is
                // replaced by 1, while text that is no number stays for the user to correct;
                // either way this Apply fails.
                if (vh::GetDlgItemInt(&dialog, kCountField, &number) <= 0 && number)
                    vh::SetDlgItemInt(&dialog, kCountField, 1);
                return false;
            }
            problem_.radius.increments = vh::GetDlgItemInt(&dialog, kCountField);
        }
        RepaintView();
        error_ = false;
        return true;
    }

    SlopeDrawingState& state_;
    bool error_ = false;
};

}  // namespace

bool HasRadiusDivisions(const SlipRadiusDefinition& r) {
    return r.upperLeft != r.lowerLeft || r.upperRight != r.lowerRight;
}

// The old upper-left is kept aside because the first assignment overwrites it. Corners 1, 2, 3, 4
// become 2, 3, 4, 1, and four turns bring back the start.
void RotateRadiusCorners(SlipRadiusDefinition& r) {
    const std::int32_t upperLeft = r.upperLeft;
    r.upperLeft = r.lowerLeft;
    r.lowerLeft = r.lowerRight;
    r.lowerRight = r.upperRight;
    r.upperRight = upperLeft;
}

int RunRadiusDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state) {
    return RadiusDialog(problem, state).Run(kRadiusDialog, owner);
}

}  // namespace vh::slope
