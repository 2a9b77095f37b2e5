/*
 * Draws line loads with two clicks and edits them in a modeless dialog. The first click selects an
 * existing load or fixes the point, pointer moves then write the direction into the dialog, and
 * the second click reads the dialog's fields back into the point record. state.lineLoad carries
 * the pending click, the point and the last values from one step to the next. Ending the mode
 * drops a half-drawn load and closes the dialog.
 */
#include "slope/define/drawmodes/line_load_drawing.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/drawmodes/tool_dialog.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/geometry/hit_tests.h"
#include "slope/define/geometry/load_hit_tests.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kLineLoadsDialog = 3138;
constexpr int kDeviationField = 5555;
constexpr int kDirectionField = 410;
constexpr int kMsgAngleAbove360 = 1444;
constexpr int kBandPen = 0;

vh::Point PageOf(const SlopePointRecord& p) {
    return WorldToPage(p.x, p.y, 1);
}

// Holds references to the problem and the drawing state, so both must outlive the open dialog. A
// selected_ of 0 means that no load is selected, and the Apply button is then disabled.
class LineLoadsDialog : public ToolDialog {
  public:
    LineLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state) : problem_(problem), state_(state) {}

  private:
    bool Probabilistic() const { return problem_.settings.probabilistic != 0; }

    void Open(vh::Dialog& dialog) override {
        PlaceDialogAtViewRight(&dialog);
        const LineLoadState& s = state_.lineLoad;
        vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", s.magnitude));
        vh::SetDlgItemText(&dialog, kDeviationField,
                           vh::Format("%1.5g", Probabilistic() ? s.deviation : 0.0f));
        vh::EnableDlgItem(&dialog, kDeviationField, Probabilistic());
        Select(dialog, -1);
    }

    // The old load loses its mark before the new one is looked up, so the two are not marked
    // together. The -1 passed by Open and Closing stands for no load and just clears the
    // selection.
    void Select(vh::Dialog& dialog, int number) override {
        if (SlopePointRecord* old = problem_.points.Find(selected_)) {
            old->loadSelected = 0;
            InvalidateLoad(*old);
        }
        selected_ = 0;
        if (SlopePointRecord* p = problem_.points.Find(number)) {
            selected_ = number;
            p->loadSelected = 1;
            InvalidateLoad(*p);
            vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", p->loadMagnitude));
            vh::SetDlgItemText(&dialog, kDeviationField, vh::Format("%1.5g", p->loadDeviation));
            vh::SetDlgItemText(&dialog, kDirectionField, vh::Format("%1.5g", p->loadDirection));
        }
        vh::EnableDlgItem(&dialog, kToolApplyButton, selected_ != 0);
    }

    // The box is a square around the point, so it does not depend on the load's direction and
    // serves both before and after an edit.
    void InvalidateLoad(const SlopePointRecord& p) {
        const vh::Point at = PageOf(p);
        const int reach = 8 * SlopeSymbolHalfSize(g_zoom);
        InvalidatePageBox(vh::Rect{at.x - reach, at.y + reach, at.x + reach, at.y - reach});
    }

    void Closing(vh::Dialog& dialog) override { Select(dialog, -1); }

    void Apply(vh::Dialog& dialog) override {
        SlopePointRecord* p = problem_.points.Find(selected_);
        if (!p) return;
        // The fields are all checked before one is stored, so a rejected entry leaves the record
        // as it was.
        for (int field : {kMagnitudeField, kDeviationField, kDirectionField})
            if (!ValidateDialogField(&dialog, field, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
                return;
        if (!DirectionAtMost360(dialog, kDirectionField, kMsgAngleAbove360)) return;
        InvalidateLoad(*p);
        LineLoadState& s = state_.lineLoad;
        // The drawing state keeps the values too: the next drawn load falls back on this magnitude
        // when the field cannot be read.
        s.magnitude = p->loadMagnitude = FieldFloat(&dialog, kMagnitudeField);
        s.deviation = p->loadDeviation = Probabilistic() ? FieldFloat(&dialog, kDeviationField) : 0.0f;
        s.direction = p->loadDirection = FieldFloat(&dialog, kDirectionField);
        InvalidateLoad(*p);
        MarkSlopeProblemModified(problem_);
    }

    SlopeProblem& problem_;
    SlopeDrawingState& state_;
    int selected_ = 0;
};

}  // namespace

double LoadDirectionDegrees(double dx, double dy, bool reverse) {
    double angle = 0;
    // A pointer right on the point lands here too and gives 270.
    if (std::fabs(dx) < 0.0001) {
        angle = dy > 0 ? 90 : 270;
    } else if (std::fabs(dy) >= 0.0001 || dx >= 0) {
        angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
    } else {
        // This case is kept apart because exactly 180 turned round would be 360, which the test
        // below does not bring back to 0.
        return reverse ? 0 : 180;
    }
    // A pull of dx 1, dy -1 is 315 degrees; reversed it becomes 495 and then 135.
    if (reverse) {
        angle += 180;
        if (angle > 360) angle -= 360;
    }
    return angle;
}

void ShowLoadDirection(const SlopeProblem& problem, double x, double y, int slot, bool reverse) {
    if (slot < 0 || slot >= problem.points.Count()) return;
    const SlopePointRecord& p = problem.points.Slots()[static_cast<std::size_t>(slot)];
    const double angle = LoadDirectionDegrees(x - p.x, y - p.y, reverse);
    // The second click reads this text back, so a drawn load keeps the two decimals shown: a pull
    // of dx 1, dy 2 is stored as 63.43.
    if (vh::Dialog* d = OpenToolDialog()) vh::SetDlgItemText(d, kDirectionField, vh::Format("%-7.2f", angle));
}

bool OpenLineLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state) {
    return OpenModelessToolDialog(kLineLoadsDialog, std::make_shared<LineLoadsDialog>(problem, state));
}

int OnDrawLineLoadClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y) {
    LineLoadState& s = state.lineLoad;
    if (s.click == 0) {
        double hx = x, hy = y;
        // Selecting an existing load leaves click at 0, so the next click counts as a first click
        // again.
        if (const int hit = FindLineLoadAt(problem, hx, hy); hit > 0) {
            SelectInToolDialog(hit);
            ReleaseModeCapture();
            return 1;
        }
        bool created = false;
        const int number = PickOrAddPoint(problem, x, y, created);
        if (number == 0) return 0;
        const SlopePointRecord& p = problem.points.Slot(number);
        if (created) InvalidatePointArea(PageOf(p));
        StartBandAt(PageOf(p));
        // A picked point that already carries a load is selected for editing instead of being
        // drawn anew.
        if (!created && p.loadFlag) {
            SelectInToolDialog(number);
            ReleaseModeCapture();
            return 1;
        }
        // From here the load waits for its direction. The point gets its load flag at the second
        // click, so stopping now leaves at most a new point to remove.
        s.point = number;
        s.created = created;
        s.click = 1;
        SelectInToolDialog(-1);
        return 1;
    }
    EraseBand(kBandPen, kBandLine);
    SlopePointRecord* p = problem.points.Find(s.point);
    // Reset before the point is checked, so a point that has gone in the meantime does not leave
    // the mode waiting for a second click.
    s.click = 0;
    if (!p) return 0;
    vh::Dialog* d = OpenToolDialog();
    p->loadFlag = 1;
    // The second click's own x and y are not used: the direction comes from the field that the
    // pointer moves have filled. Text that is not a valid number leaves the point's direction as
    // it was, and the magnitude then falls back on the last one used.
    if (d) {
        const std::string direction = vh::GetDlgItemText(d, 410);
        if (IsValidReal(direction.c_str(), kAnyValue))
            p->loadDirection = static_cast<float>(ConvertDialogReal(direction.c_str()));
        const std::string magnitude = vh::GetDlgItemText(d, kMagnitudeField);
        if (IsValidReal(magnitude.c_str(), kZeroOrAbove))
            s.magnitude = static_cast<float>(ConvertDialogReal(magnitude.c_str()));
        const std::string deviation = vh::GetDlgItemText(d, kDeviationField);
        if (problem.settings.probabilistic == 0) {
            p->loadDeviation = 0;
        } else if (IsValidReal(deviation.c_str(), kZeroOrAbove)) {
            p->loadDeviation = s.deviation = static_cast<float>(ConvertDialogReal(deviation.c_str()));
        }
    }
    p->loadMagnitude = s.magnitude;
    s.direction = p->loadDirection;
    InvalidatePointArea(PageOf(*p));
    RepaintView();
    MarkSlopeProblemModified(problem);
    SelectInToolDialog(p->number);
    ReleaseModeCapture();
    return 1;
}

void DragLineLoadBand(SlopeProblem& problem, SlopeDrawingState& state, vh::Point pointer) {
    if (state.lineLoad.click != 1) return;
    // Point numbers start at 1 and slots at 0, hence the minus one.
    ShowLoadDirection(problem, g_pointerWorldRaw[0], g_pointerWorldRaw[1], state.lineLoad.point - 1, false);
    MoveBandTo(pointer, kBandPen, kBandLine);
}

void EndLineLoadDrawing(SlopeProblem& problem, SlopeDrawingState& state) {
    LineLoadState& s = state.lineLoad;
    if (s.click == 1) {
        EraseBand(kBandPen, kBandLine);
        // Only a point that the first click created is deleted; one that was there before stays.
        if (SlopePointRecord* p = s.created ? problem.points.Find(s.point) : nullptr) {
            p->highlight = 1;
            DeleteMarkedPoints(problem);
            RepaintView();
        }
    }
    if (vh::Dialog* d = OpenToolDialog()) vh::DestroyWindow(d);
    // Magnitude and deviation are left alone, because the dialog shows them when it opens again.
    s.click = 0;
    s.created = false;
    s.direction = 0;
}

}  // namespace vh::slope
