/*
 * Runs the dialog that defines either the slip grid with its radius lines and projection angles,
 * or the left or right slip block. One class serves the three commands: the command number decides
 * which part of the problem is shown and stored. Open fills the fields from the problem, the
 * change handlers keep dependent fields consistent while the user edits, and OK goes through
 * Store. Store checks every field it needs before writing anything, so a refused OK leaves the
 * problem as it was.
 */
#include "slope/define/slipdialogs/grid_block_dialog.h"

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kUpperLeft = 347;
constexpr int kLowerLeft = 348;
constexpr int kLowerRight = 349;
constexpr int kXIncrements = 254;
constexpr int kYIncrements = 255;
constexpr int kRadiusUpperLeft = 351;
constexpr int kRadiusLowerLeft = 352;
constexpr int kRadiusLowerRight = 353;
constexpr int kRadiusUpperRight = 354;
constexpr int kRadiusIncrements = 355;
constexpr int kUseLeftAngle = 356;
constexpr int kUseRightAngle = 357;
constexpr int kLeftAngle = 358;
constexpr int kRightAngle = 359;
constexpr int kStartAngle = 5554;
constexpr int kEndAngle = 5555;
constexpr int kAngleIncrements = 5556;

constexpr int kLeftBlockHelp = 3178;
constexpr int kRightBlockHelp = 3179;
constexpr int kLeftBlockCaption = 1727;
constexpr int kRightBlockCaption = 1728;
constexpr int kLeftActiveCaption = 1778;
constexpr int kLeftPassiveCaption = 1779;
constexpr int kRightPassiveCaption = 1780;
constexpr int kRightActiveCaption = 1781;
constexpr int kMsgLeftAngleWithCrack = 2761;
constexpr int kMsgRightAngleWithCrack = 2762;

// Both limits are accepted values; `message` is the string shown when an angle falls outside them.
struct AngleRange {
    float low;
    float high;
    int message;
};

// The projection angles the search accepts, by the side of the slope and the direction of movement.
constexpr AngleRange kLeftRanges[2] = {{100, 135, 1734}, {120, 180, 1737}};
// Indexed by Direction(), like the left ranges. A right angle must lie in 0 to 60 for direction 0
// and in 45 to 80 for direction 1.
constexpr AngleRange kRightRanges[2] = {{0, 60, 1736}, {45, 80, 1735}};

class GridBlockDialog {
  public:
    GridBlockDialog(SlopeProblem& problem, int command) : problem_(problem), command_(command) {}

    // Returns 1 for a message dealt with and 0 for one left to the default handling. Help is
    // answered here for the blocks only; for the grid WM_HELP falls through to the 0 below.
    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            return 1;
        }
        if (message == WM_HELP && !IsGrid()) {
            vh::ShowDialogHelpTopic(Side() == 0 ? kLeftBlockHelp : kRightBlockHelp);
            return 1;
        }
        if (message != WM_COMMAND) return 0;
        const int id = vh::LOWORD(wParam);
        const unsigned code = vh::HIWORD(wParam);
        switch (id) {
            case IDOK:
                // A failed check keeps the dialog open, with whatever the user typed still in the
                // fields.
                if (Store(dialog)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                // Cancel ends with the same result as OK, so the caller has to look at `stored` to
                // learn whether the problem changed.
                vh::EndDialog(&dialog, 1);
                return 1;
            case kUpperLeft:
            case kLowerLeft:
            case kLowerRight:
                if (code == CBN_SELCHANGE) ShowIncrementFields(dialog, id);
                return 1;
            case kRadiusUpperLeft:
            case kRadiusLowerLeft:
            case kRadiusLowerRight:
            case kRadiusUpperRight:
                if (code == CBN_SELCHANGE) ShowRadiusField(dialog);
                return 1;
            case kAngleIncrements:
                if (code == EN_KILLFOCUS) FollowAngleIncrements(dialog);
                return 1;
            default:
                return 0;
        }
    }

    // Set only at the end of a successful StoreGrid or StoreBlock.
    bool stored = false;

  private:
    bool IsGrid() const { return command_ == kCmdKeyInSlipGrid; }
    // Gives 0 for the grid as well, so it tells left from right only once IsGrid() is known to be
    // false.
    int Side() const { return command_ == kCmdKeyInRightBlock ? 1 : 0; }
    // Returns the problem's own definition, not a copy: writing through it changes the problem at
    // once, which is why Store does so only after its checks.
    SlipBlockDefinition& Lattice() {
        if (IsGrid()) return problem_.grid.corners;
        return Side() == 0 ? problem_.leftBlock : problem_.rightBlock;
    }
    // Reduces the setting to 0 or 1, so it can index the range tables whatever value is stored.
    int Direction() const { return problem_.settings.direction == 1 ? 1 : 0; }

    void Open(vh::Dialog& dialog) {
        const SlipBlockDefinition& lattice = Lattice();
        if (!IsGrid())
            dialog.SetText(vh::LoadResString(Side() == 0 ? kLeftBlockCaption : kRightBlockCaption));
        CentreDialogOverView(&dialog);
        FillPointCombo(&dialog, kUpperLeft, problem_, lattice.upperLeft);
        FillPointCombo(&dialog, kLowerLeft, problem_, lattice.lowerLeft);
        FillPointCombo(&dialog, kLowerRight, problem_, lattice.lowerRight);
        // Must follow the three corner combos, whose choices it reads. Passing the lower left
        // corner refreshes both counts, because that corner belongs to both sides.
        ShowIncrementFields(dialog, kLowerLeft);
        if (IsGrid()) {
            const SlipRadiusDefinition& r = problem_.radius;
            FillPointCombo(&dialog, kRadiusUpperLeft, problem_, r.upperLeft);
            FillPointCombo(&dialog, kRadiusLowerLeft, problem_, r.lowerLeft);
            FillPointCombo(&dialog, kRadiusLowerRight, problem_, r.lowerRight);
            FillPointCombo(&dialog, kRadiusUpperRight, problem_, r.upperRight);
            ShowRadiusField(dialog);
            // The captions swap with the direction but the storage does not: the left box always
            // shows activeAngle and the right box passiveAngle. With direction 1 the left box is
            // captioned passive and still reads and writes activeAngle.
            const bool rightToLeft = Direction() == 1;
            vh::SetDlgItemText(&dialog, kUseLeftAngle,
                               vh::LoadResString(rightToLeft ? kLeftPassiveCaption : kLeftActiveCaption));
            vh::SetDlgItemText(&dialog, kUseRightAngle,
                               vh::LoadResString(rightToLeft ? kRightActiveCaption : kRightPassiveCaption));
            vh::CheckDlgButton(&dialog, kUseLeftAngle, problem_.grid.useActiveAngle ? 1 : 0);
            vh::CheckDlgButton(&dialog, kUseRightAngle, problem_.grid.usePassiveAngle ? 1 : 0);
            vh::SetDlgItemText(&dialog, kLeftAngle, vh::Format("%5.2f", problem_.grid.activeAngle));
            vh::SetDlgItemText(&dialog, kRightAngle, vh::Format("%5.2f", problem_.grid.passiveAngle));
        } else {
            vh::SetDlgItemText(&dialog, kAngleIncrements, vh::Format("%d", lattice.angleIncrements));
            vh::SetDlgItemText(&dialog, kStartAngle, vh::Format("%5.2f", lattice.startAngle));
            vh::SetDlgItemText(&dialog, kEndAngle, vh::Format("%5.2f", lattice.endAngle));
            // With no angle increments there is a single angle, so the end angle is not open to
            // editing.
            vh::EnableDlgItem(&dialog, kEndAngle, lattice.angleIncrements != 0);
        }
    }

    // A count field for two corners that coincide shows 0 and takes nothing; else the stored count.
    void ShowCount(vh::Dialog& dialog, int field, bool coincide, int count) {
        // The 0 is only displayed. The stored count stays in the problem until OK, so choosing
        // distinct corners again brings it back: a stored 4 shows as 0 while the corners coincide,
        // then as 4.
        vh::SetDlgItemText(&dialog, field, vh::Format("%d", coincide ? 0 : count));
        vh::EnableDlgItem(&dialog, field, !coincide);
    }

    // Compares the points chosen in two boxes, not their coordinates. The x count runs along the
    // lower side, from lower left to lower right, and the y count along the left side.
    bool XCornersCoincide(vh::Dialog& d) {
        return ChosenPoint(&d, kLowerRight) == ChosenPoint(&d, kLowerLeft);
    }
    bool YCornersCoincide(vh::Dialog& d) {
        return ChosenPoint(&d, kLowerLeft) == ChosenPoint(&d, kUpperLeft);
    }
    // Both pairs must coincide before the count is closed. Left corners 5 and 5 with right corners
    // 6 and 6 leave nothing to divide; changing one left corner to 7 opens the field again.
    bool RadiusCornersCoincide(vh::Dialog& d) {
        return ChosenPoint(&d, kRadiusUpperRight) == ChosenPoint(&d, kRadiusLowerRight) &&
               ChosenPoint(&d, kRadiusLowerLeft) == ChosenPoint(&d, kRadiusUpperLeft);
    }

    // `changed` is the corner combo that was altered. The upper left corner has no part in the x
    // count and the lower right none in the y count, so the unaffected field is left alone.
    void ShowIncrementFields(vh::Dialog& dialog, int changed) {
        if (changed != kLowerRight)
            ShowCount(dialog, kYIncrements, YCornersCoincide(dialog), Lattice().yIncrements);
        if (changed != kUpperLeft)
            ShowCount(dialog, kXIncrements, XCornersCoincide(dialog), Lattice().xIncrements);
    }

    void ShowRadiusField(vh::Dialog& dialog) {
        ShowCount(dialog, kRadiusIncrements, RadiusCornersCoincide(dialog), problem_.radius.increments);
    }

    void FollowAngleIncrements(vh::Dialog& dialog) {
        bool number = false;
        const int count = vh::GetDlgItemInt(&dialog, kAngleIncrements, &number);
        // Text that is not a number is treated like 0: the end angle takes over the start angle's
        // text and is closed. With a start of 110.00 and a count of 0, the end becomes 110.00.
        if (!number || count == 0)
            vh::SetDlgItemText(&dialog, kEndAngle, vh::GetDlgItemText(&dialog, kStartAngle));
        vh::EnableDlgItem(&dialog, kEndAngle, number && count != 0);
    }

    // Coinciding corners show a 0, which has to pass; with distinct corners a 0 is refused and at
    // least 1 is needed.
    bool CountValid(vh::Dialog& dialog, int field, bool coincide) {
        return coincide
                   ? ValidateDialogField(&dialog, field, IsValidInteger, kZeroOrAbove,
                                         kMsgNotIntegerZeroOrAbove)
                   : ValidateDialogField(&dialog, field, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero);
    }

    // The text is checked as a number before it is read. For the left side and direction 0, for
    // example, 100 and 135 pass, while 99 brings up message 1734 and returns the focus to the
    // field.
    bool AngleInRange(vh::Dialog& dialog, int field, const AngleRange& range) {
        if (!ValidateDialogField(&dialog, field, IsValidReal, kAnyValue, kMsgNotReal)) return false;
        const float angle = FieldFloat(&dialog, field);
        if (angle >= range.low && angle <= range.high) return true;
        ShowResourceMessage(&dialog, range.message);
        FocusFieldText(&dialog, field);
        return false;
    }

    // A projection angle on the side where the crack is drawn by its angle would give two angles to
    // one end of the surface.
    bool CrackLeavesAngle(vh::Dialog& dialog, int box, int crackDirection, int message) {
        // True means the angle may be used. The left box passes crackDirection 0 and the right box
        // 1, so a crack defined by its angle rules out just one of the two, depending on the
        // direction of movement.
        if (problem_.tensionCrack.option != TensionCrackOption::Angle || Direction() != crackDirection)
            return true;
        ShowResourceMessage(&dialog, message);
        if (vh::Control* c = vh::GetDlgItem(&dialog, box)) vh::SetFocus(c);
        return false;
    }

    bool Store(vh::Dialog& dialog) {
        // The x and y counts are common to grid and blocks, so they are checked first, before the
        // part that differs.
        if (!CountValid(dialog, kXIncrements, XCornersCoincide(dialog)) ||
            !CountValid(dialog, kYIncrements, YCornersCoincide(dialog)))
            return false;
        return IsGrid() ? StoreGrid(dialog) : StoreBlock(dialog);
    }

    // Reads the counts without testing them again, so it may be called only after Store has passed
    // both through CountValid.
    void TakeCorners(vh::Dialog& dialog, SlipBlockDefinition& lattice) {
        lattice.upperLeft = ChosenPoint(&dialog, kUpperLeft);
        lattice.lowerLeft = ChosenPoint(&dialog, kLowerLeft);
        lattice.lowerRight = ChosenPoint(&dialog, kLowerRight);
        lattice.xIncrements = vh::GetDlgItemInt(&dialog, kXIncrements);
        lattice.yIncrements = vh::GetDlgItemInt(&dialog, kYIncrements);
    }

    bool StoreGrid(vh::Dialog& dialog) {
        if (!CountValid(dialog, kRadiusIncrements, RadiusCornersCoincide(dialog))) return false;
        const bool useLeft = vh::IsDlgButtonChecked(&dialog, kUseLeftAngle) != 0;
        const bool useRight = vh::IsDlgButtonChecked(&dialog, kUseRightAngle) != 0;
        // An angle is checked only when its box is ticked, the crack conflict before the range.
        // Text left beside an unticked box cannot block OK.
        if (useLeft && (!CrackLeavesAngle(dialog, kUseLeftAngle, 0, kMsgLeftAngleWithCrack) ||
                        !AngleInRange(dialog, kLeftAngle, kLeftRanges[Direction()])))
            return false;
        if (useRight && (!CrackLeavesAngle(dialog, kUseRightAngle, 1, kMsgRightAngleWithCrack) ||
                         !AngleInRange(dialog, kRightAngle, kRightRanges[Direction()])))
            return false;
        SlipGridDefinition& grid = problem_.grid;
        grid.useActiveAngle = useLeft ? 1 : 0;
        // An unticked angle keeps its earlier value in the problem, so it is shown again the next
        // time the dialog opens.
        if (useLeft) grid.activeAngle = FieldFloat(&dialog, kLeftAngle);
        grid.usePassiveAngle = useRight ? 1 : 0;
        if (useRight) grid.passiveAngle = FieldFloat(&dialog, kRightAngle);
        SlipRadiusDefinition& r = problem_.radius;
        r.upperLeft = ChosenPoint(&dialog, kRadiusUpperLeft);
        r.lowerLeft = ChosenPoint(&dialog, kRadiusLowerLeft);
        r.lowerRight = ChosenPoint(&dialog, kRadiusLowerRight);
        r.upperRight = ChosenPoint(&dialog, kRadiusUpperRight);
        r.increments = vh::GetDlgItemInt(&dialog, kRadiusIncrements);
        TakeCorners(dialog, grid.corners);
        MarkSlopeProblemModified(problem_);
        // Called after the radius and grid corners have been written, because it is given nothing
        // but the problem to work from.
        RefreshRadiusCorners(problem_);
        stored = true;
        RepaintView();
        return true;
    }

    bool StoreBlock(vh::Dialog& dialog) {
        if (!ValidateDialogField(&dialog, kAngleIncrements, IsValidInteger, kZeroOrAbove,
                                 kMsgNotIntegerZeroOrAbove))
            return false;
        const int angleIncrements = vh::GetDlgItemInt(&dialog, kAngleIncrements);
        // Repeats what leaving the increments field does, because the start angle may have been
        // edited since. With a count of 0 and the start changed from 110 to 125, the end becomes
        // 125 before it is checked and stored.
        if (angleIncrements == 0) {
            vh::SetDlgItemText(&dialog, kEndAngle, vh::GetDlgItemText(&dialog, kStartAngle));
            vh::EnableDlgItem(&dialog, kEndAngle, false);
        }
        // The side picks the table and the direction the row: a right block with direction 1 must
        // keep both angles within 45 to 80.
        const AngleRange& range = (Side() == 0 ? kLeftRanges : kRightRanges)[Direction()];
        // Both fields must be numbers before either is held against the range, so a bad end angle
        // is reported ahead of a start angle out of range.
        if (!ValidateDialogField(&dialog, kStartAngle, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, kEndAngle, IsValidReal, kAnyValue, kMsgNotReal) ||
            !AngleInRange(dialog, kStartAngle, range) || !AngleInRange(dialog, kEndAngle, range))
            return false;
        SlipBlockDefinition& block = Lattice();
        block.angleIncrements = angleIncrements;
        block.startAngle = FieldFloat(&dialog, kStartAngle);
        block.endAngle = FieldFloat(&dialog, kEndAngle);
        TakeCorners(dialog, block);
        MarkSlopeProblemModified(problem_);
        // Runs once the block's corners are in the problem, since it is told only which side to
        // work on.
        FindBlockTopCorner(problem_, Side());
        stored = true;
        RepaintView();
        return true;
    }

    SlopeProblem& problem_;
    int command_;
};

}  // namespace

int RunSlipGridOrBlockDialog(vh::Window* owner, SlopeProblem& problem, int command, bool* stored) {
    // The dialog callback refers to this local object, so it must live until DialogBoxParam
    // returns; `stored` is read from it afterwards.
    GridBlockDialog state(problem, command);
    const int result = vh::DialogBoxParam(
        command == kCmdKeyInSlipGrid ? kKeyInSlipGridDialog : kKeyInSlipBlockDialog, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
    // The pointer may be null when the caller does not need to know whether anything was stored.
    if (stored) *stored = state.stored;
    return result;
}

}  // namespace vh::slope
