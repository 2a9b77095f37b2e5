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
constexpr int kApplyButton = 3136;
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

class IncrementsDialog {
  public:
    IncrementsDialog(SlopeProblem& problem, SlopeDrawingState& state, int mode)
        : problem_(problem),
          state_(state),
          mode_(mode),
          definition_(mode == kModeDrawLeftBlock    ? problem.leftBlock
                      : mode == kModeDrawRightBlock ? problem.rightBlock
                                                    : problem.grid.corners) {}

    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM l) {
        switch (message) {
            case WM_INITDIALOG:
                Open(dialog);
                return 0;
            case WM_VSCROLL:
            case WM_HSCROLL:
                Spin(dialog, l);
                return 1;
            case WM_COMMAND:
                return Command(dialog, vh::LOWORD(w), vh::HIWORD(w));
            case WM_HELP:
                // One template serves both blocks; each has its own topic.
                vh::ShowDialogHelpTopic(mode_ == kModeDrawLeftBlock    ? kLeftBlockHelp
                                        : mode_ == kModeDrawRightBlock ? kRightBlockHelp
                                                                       : kGridDialog);
                return 1;
            default:
                return 0;
        }
    }

  private:
    bool Block() const { return mode_ != kModeDrawGrid; }
    ProjectionRange Range() const {
        const int direction = problem_.settings.direction;
        return mode_ == kModeDrawLeftBlock ? LeftAngleRange(direction) : RightAngleRange(direction);
    }

    void Open(vh::Dialog& dialog) {
        PlaceDialogAtViewRight(&dialog);
        const int caption = mode_ == kModeDrawLeftBlock    ? kCaptionLeftBlock
                            : mode_ == kModeDrawRightBlock ? kCaptionRightBlock
                                                           : kCaptionGrid;
        dialog.SetText(vh::LoadResString(caption));
        vh::SetDlgItemInt(&dialog, kXField, definition_.xIncrements == 0 ? 3 : definition_.xIncrements);
        vh::SetDlgItemInt(&dialog, kYField, definition_.yIncrements == 0 ? 3 : definition_.yIncrements);
        if (Block()) {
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
        Apply(dialog);
        vh::SetFocus(dialog.Item(IDOK));
    }

    void ClearHighlights() { definition_.xEdgeShown = definition_.yEdgeShown = definition_.angleShown = 0; }

    vh::LRESULT Command(vh::Dialog& dialog, int id, int code) {
        switch (id) {
            case kApplyButton:
                Apply(dialog);
                return 1;
            case IDOK:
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
            case kXField:
            case kYField:
                if (code == EN_SETFOCUS) {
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
        bool number = false;
        const int count = vh::GetDlgItemInt(&dialog, kAngleCount, &number);
        if (number && count == 0)
            vh::SetDlgItemText(&dialog, kEndAngle, vh::GetDlgItemText(&dialog, kStartAngle));
        vh::EnableDlgItem(&dialog, kEndAngle, !(number && count == 0));
    }

    void Spin(vh::Dialog& dialog, vh::LPARAM l) {
        vh::Control* spin = vh::ControlFromLParam(l);
        if (!spin || spin->Id() != kStartSpin || !Block()) return;
        const ProjectionRange r = Range();
        const int angle = spin->Pos();
        if (angle < std::ceil(r.minimum) || angle > std::floor(r.maximum)) return;
        vh::SetDlgItemText(&dialog, kStartAngle, vh::Format("%1.5g", static_cast<double>(angle)));
        definition_.startAngle = static_cast<float>(angle);
    }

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
        if (!c || !c->IsEnabled()) {
            count = 0;
            return true;
        }
        if (!ValidateDialogField(&dialog, field, IsValidInteger, kAboveZero, kMsgIncrementNotPositive)) {
            bool number = false;
            if (vh::GetDlgItemInt(&dialog, field, &number) <= 0 && number)
                vh::SetDlgItemInt(&dialog, field, 1);
            return false;
        }
        count = vh::GetDlgItemInt(&dialog, field);
        return true;
    }

    bool Apply(vh::Dialog& dialog) {
        error_ = true;
        if (Block()) {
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

    void Cancel() {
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

    SlopeProblem& problem_;
    SlopeDrawingState& state_;
    int mode_;
    SlipBlockDefinition& definition_;
    bool error_ = false;
};

}  // namespace

ProjectionRange LeftAngleRange(int direction) {
    return direction == 1 ? ProjectionRange{120, 180} : ProjectionRange{100, 135};
}

ProjectionRange RightAngleRange(int direction) {
    return direction == 1 ? ProjectionRange{45, 80} : ProjectionRange{0, 60};
}

int RunIncrementsDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state, int mode) {
    IncrementsDialog dialog(problem, state, mode);
    return vh::DialogBoxParam(
        mode == kModeDrawGrid ? kGridDialog : kBlockDialog, owner,
        [&dialog](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) { return dialog.Proc(d, m, w, l); });
}

}  // namespace vh::slope
