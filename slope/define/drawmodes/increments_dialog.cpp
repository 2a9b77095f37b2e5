/*
 * Asks for the increments along the two edges of a slip grid or block and, for a block, its range
 * of angles. The constructor binds definition_ to the left block, the right block or the grid
 * corners inside the problem, so Apply writes straight into the problem and Cancel has to copy the
 * old values back. The corners, the subState and the backup in state.slip must therefore be set
 * before RunIncrementsDialog is called. Focus changes set the flags that mark an edge or the
 * angles in the view.
 */
#include "slope/define/drawmodes/increments_dialog.h"

#include <cmath>
#include <string>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "slope/define/drawmodes/slip_definition_dialog.h"
#include "slope/define/drawmodes/slip_drawing.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kGridDialog = 3192;
constexpr int kBlockDialog = 3184;
constexpr int kLeftBlockHelp = 3190;
constexpr int kRightBlockHelp = 3191;
constexpr int kXField = 1079;
constexpr int kYField = 1078;
constexpr int kStartAngle = 3138;
constexpr int kStartSpin = 3140;
constexpr int kEndAngle = 3141;
constexpr int kAngleCount = 3142;
constexpr int kAngleGroup = 5553;
constexpr int kCaptionGrid = 3603;
constexpr int kCaptionLeftBlock = 3604;
constexpr int kCaptionRightBlock = 3605;
constexpr int kLeftAnglesGroup = 3606;
constexpr int kRightAnglesGroup = 3607;
constexpr int kMsgAngleOutOfRange = 3608;
constexpr int kTextLeftToRight = 558;
constexpr int kTextRightToLeft = 559;

class IncrementsDialog : public SlipDefinitionDialog {
  public:
    // The grid's corners have the same type as a block, which lets one set of methods serve all
    // three. Any mode other than the two block modes selects the grid.
    IncrementsDialog(SlopeProblem& problem, SlopeDrawingState& state, int mode)
        : SlipDefinitionDialog(problem),
          state_(state),
          mode_(mode),
          definition_(mode == kModeDrawLeftBlock    ? problem.leftBlock
                      : mode == kModeDrawRightBlock ? problem.rightBlock
                                                    : problem.grid.corners) {}

  private:
    bool Block() const { return mode_ != kModeDrawGrid; }
    // Every mode but the left block gets the right block's range, so the result has a meaning only
    // for blocks; the callers test Block() first.
    ProjectionRange Range() const {
        const int direction = problem_.settings.direction;
        return mode_ == kModeDrawLeftBlock ? LeftAngleRange(direction) : RightAngleRange(direction);
    }

    void Open(vh::Dialog& dialog) override {
        PlaceDialogAtViewRight(&dialog);
        const int caption = mode_ == kModeDrawLeftBlock    ? kCaptionLeftBlock
                            : mode_ == kModeDrawRightBlock ? kCaptionRightBlock
                                                           : kCaptionGrid;
        dialog.SetText(vh::LoadResString(caption));
        // A stored count of 0 is taken as not set yet and 3 is offered instead.
        vh::SetDlgItemInt(&dialog, kXField, definition_.xIncrements == 0 ? 3 : definition_.xIncrements);
        vh::SetDlgItemInt(&dialog, kYField, definition_.yIncrements == 0 ? 3 : definition_.yIncrements);
        if (Block()) {
            // The angles open at the ends of the permitted range, not at values stored before: a
            // left block with direction 1 shows 120 and 180.
            const ProjectionRange r = Range();
            vh::SetDlgItemText(&dialog, kStartAngle, vh::Format("%1.5g", r.minimum));
            vh::SetDlgItemText(&dialog, kEndAngle, vh::Format("%1.5g", r.maximum));
            vh::SetDlgItemInt(&dialog, kAngleCount, 2);
            vh::SetDlgItemText(
                &dialog, kAngleGroup,
                vh::LoadResString(mode_ == kModeDrawLeftBlock ? kLeftAnglesGroup : kRightAnglesGroup));
            if (vh::Control* spin = dialog.Item(kStartSpin)) {
                spin->SetRange(static_cast<int>(r.minimum), static_cast<int>(r.maximum));
                spin->SetPos(static_cast<int>(r.minimum));
            }
        }
        // Corners that coincide leave an edge without length, and an edge without length cannot be
        // divided. With the first two equal the y count is fixed at 0, with the last two the x
        // count, and with all three both. The fields are also disabled, which is how TakeCount
        // knows to accept the 0.
        const int sub = state_.slip.subState;
        if (sub == 1 || sub == 3) {
            vh::SetDlgItemInt(&dialog, kYField, 0);
            vh::EnableDlgItem(&dialog, kYField, false);
        }
        if (sub == 2 || sub == 3) {
            vh::SetDlgItemInt(&dialog, kXField, 0);
            vh::EnableDlgItem(&dialog, kXField, false);
        }
        ClearHighlights();
        if (Block()) FindBlockTopCorner(problem_, mode_ == kModeDrawLeftBlock ? 0 : 1);
        // Applying at once stores the offered values and repaints, so the view shows the divisions
        // before anything is typed. Cancel can still take them back.
        Apply(dialog);
        vh::SetFocus(dialog.Item(IDOK));
    }

    void ClearHighlights() override {
        definition_.xEdgeShown = definition_.yEdgeShown = definition_.angleShown = 0;
    }

    // One template serves both blocks; each has its own topic.
    vh::LRESULT Help() override {
        vh::ShowDialogHelpTopic(mode_ == kModeDrawLeftBlock    ? kLeftBlockHelp
                                : mode_ == kModeDrawRightBlock ? kRightBlockHelp
                                                               : kGridDialog);
        return 1;
    }

    vh::LRESULT Command(vh::Dialog& dialog, int id, int code) override {
        switch (id) {
            case kXField:
            case kYField:
                if (code == EN_SETFOCUS) {
                    // Gaining focus writes both flags, so at most one of the two edges is marked
                    // at a time.
                    definition_.yEdgeShown = id == kYField;
                    definition_.xEdgeShown = id == kXField;
                    RepaintView();
                } else if (code == EN_KILLFOCUS) {
                    definition_.xEdgeShown = definition_.yEdgeShown = 0;
                    RepaintView();
                }
                return 1;
            case kStartAngle:
            case kEndAngle:
                if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
                    // Both angle fields share one flag, since they describe the same fan of
                    // angles.
                    definition_.angleShown = code == EN_SETFOCUS ? 1 : 0;
                    RepaintView();
                }
                return 1;
            case kAngleCount:
                if (code == EN_KILLFOCUS) FollowAngleCount(dialog);
                return 1;
            default:
                return 0;
        }
    }

    // No angle increments leave one angle: the ending angle is the starting one.
    void FollowAngleCount(vh::Dialog& dialog) {
        // The flag tells a typed 0 from text that is no number. With a start of 125 and a count of
        // 0 the ending angle becomes 125 and its field is disabled; any other count, or unreadable
        // text, enables it again.
        bool number = false;
        const int count = vh::GetDlgItemInt(&dialog, kAngleCount, &number);
        if (number && count == 0)
            vh::SetDlgItemText(&dialog, kEndAngle, vh::GetDlgItemText(&dialog, kStartAngle));
        vh::EnableDlgItem(&dialog, kEndAngle, !(number && count == 0));
    }

    void Spin(vh::Dialog& dialog, vh::Control* spin) override {
        if (!spin || spin->Id() != kStartSpin || !Block()) return;
        if (SteppedAngle(dialog, *spin, Range(), kStartAngle, definition_.startAngle)) RepaintView();
    }

    // Both limits are allowed: for a right block with direction 1 the range is 45 to 80, so 80
    // passes and 81 brings the warning and returns the focus to the field.
    bool AngleInRange(vh::Dialog& dialog, int field) {
        const ProjectionRange r = Range();
        const float angle = FieldFloat(&dialog, field);
        if (angle >= r.minimum && angle <= r.maximum) return true;
        const std::string direction =
            vh::LoadResString(problem_.settings.direction == 1 ? kTextRightToLeft : kTextLeftToRight);
        ShowFormattedWarning(&dialog, kMsgAngleOutOfRange, static_cast<double>(r.minimum),
                             static_cast<double>(r.maximum), direction.c_str());
        FocusFieldText(&dialog, field);
        return false;
    }

    // A count field that is enabled must hold a whole number above 0; a disabled one counts 0.
    bool TakeCount(vh::Dialog& dialog, int field, std::int32_t& count) {
        const vh::Control* c = dialog.Item(field);
        // Open disables a field when its edge has no length, so 0 is the right count there and the
        // check for a number above 0 must not run.
        if (!c || !c->IsEnabled()) {
            count = 0;
            return true;
        }
        if (!ValidateDialogField(&dialog, field, IsValidInteger, kAboveZero, kMsgIncrementNotPositive)) {
            bool number = false;
            // After the message a whole number of 0 or less is replaced by 1, the smallest count
            // accepted. Text that is no number stays as typed for the user to correct.
            if (vh::GetDlgItemInt(&dialog, field, &number) <= 0 && number)
                vh::SetDlgItemInt(&dialog, field, 1);
            return false;
        }
        count = vh::GetDlgItemInt(&dialog, field);
        return true;
    }

    bool Apply(vh::Dialog& dialog) override {
        error_ = true;
        if (Block()) {
            // The order matters: the fields must hold numbers before AngleInRange reads them. All
            // angle checks come before the first assignment, so a refusal leaves the stored angles
            // as they were.
            if (!ValidateDialogField(&dialog, kStartAngle, IsValidReal, kZeroOrAbove, kMsgAngleNotReal) ||
                !ValidateDialogField(&dialog, kEndAngle, IsValidReal, kZeroOrAbove, kMsgAngleNotReal) ||
                !ValidateDialogField(&dialog, kAngleCount, IsValidInteger, kZeroOrAbove,
                                     kMsgNotIntegerZeroOrAbove) ||
                !AngleInRange(dialog, kStartAngle) || !AngleInRange(dialog, kEndAngle))
                return false;
            definition_.startAngle = FieldFloat(&dialog, kStartAngle);
            definition_.endAngle = FieldFloat(&dialog, kEndAngle);
            definition_.angleIncrements = vh::GetDlgItemInt(&dialog, kAngleCount);
        }
        if (!TakeCount(dialog, kYField, definition_.yIncrements) ||
            !TakeCount(dialog, kXField, definition_.xIncrements))
            return false;
        RepaintView();
        error_ = false;
        return true;
    }

    void Cancel() override {
        // The grid is restored from the same block backup, its corners being of that type. The
        // corner numbers go back before RemoveCreatedCorners runs, so the definition no longer
        // names the points made by the clicks.
        const SlipBlockDefinition& backup = state_.slip.backupBlock;
        definition_.upperLeft = backup.upperLeft;
        definition_.lowerLeft = backup.lowerLeft;
        definition_.lowerRight = backup.lowerRight;
        definition_.xIncrements = backup.xIncrements;
        definition_.yIncrements = backup.yIncrements;
        definition_.startAngle = backup.startAngle;
        definition_.endAngle = backup.endAngle;
        definition_.angleIncrements = backup.angleIncrements;
        definition_.topCorner = backup.topCorner;
        ClearHighlights();
        RemoveCreatedCorners(problem_, state_);
    }

    SlopeDrawingState& state_;
    int mode_;
    SlipBlockDefinition& definition_;
    bool error_ = false;
};

}  // namespace

// The ranges form mirrored pairs about 90 degrees. The left range 120 to 180 for direction 1
// becomes 60 to 0 when taken from 180, the right range for the other direction; 100 to 135
// likewise matches 45 to 80. A change to one range needs the same change in its partner.
ProjectionRange LeftAngleRange(int direction) {
    return direction == 1 ? ProjectionRange{120, 180} : ProjectionRange{100, 135};
}

ProjectionRange RightAngleRange(int direction) {
    return direction == 1 ? ProjectionRange{45, 80} : ProjectionRange{0, 60};
}

int RunIncrementsDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state, int mode) {
    // The temporary dialog object lives until Run returns, so its references need to hold only
    // that long.
    return IncrementsDialog(problem, state, mode)
        .Run(mode == kModeDrawGrid ? kGridDialog : kBlockDialog, owner);
}

}  // namespace vh::slope
