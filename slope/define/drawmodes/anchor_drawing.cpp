/*
 * Runs the drawing and editing of anchors: two clicks in the view set the outside and then the
 * inside point, and a modeless dialog edits the values of the anchor selected. The click, band and
 * end functions share the anchor part of SlopeDrawingState with the dialog: clicks tells whether
 * an outside point is waiting for its partner, and current is the number of the anchor in the
 * dialog. Apply moves the inside point through PlaceAnchorInsidePoint. EndAnchorDrawing must close
 * the mode, since it takes back an outside point that never got its partner.
 */
#include "slope/define/drawmodes/anchor_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawmodes/line_load_drawing.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/drawmodes/tool_dialog.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/geometry/hit_tests.h"
#include "slope/define/geometry/load_hit_tests.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_geometry.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kAnchorsDialog = 3134;
constexpr int kApplyAsBox = 368;
constexpr int kTotalLengthField = 367;
constexpr int kBondedLengthField = 369;
constexpr int kAnchorDirectionField = 410;
constexpr int kTextVariable = 2757;
constexpr int kTextConstant = 2758;
constexpr int kMsgDirectionAbove360 = 1444;
constexpr int kMsgBondedTooLong = 1446;
constexpr int kMsgZeroLength = 1447;
// MoveBandTo and EraseBand must be given the same pen and shape, so that the band is erased the
// way it was drawn.
constexpr int kAnchorBandPen = 0;

// Searches just the counted entries, so a number left over behind the end of the list does not
// match.
bool InList(const PointList& list, int number) {
    return std::find(list.begin(), list.begin() + PointListCount(list), number) !=
           list.begin() + PointListCount(list);
}

template <class Table>
bool InAnyList(const Table& table, int number) {
    // The slots include free ones, marked by number 0, whose point lists must not count as a use.
    for (const auto& record : table.Slots())
        if (record.number != 0 && InList(record.points, number)) return true;
    return false;
}

bool IsCorner(const SlipBlockDefinition& d, int number) {
    return d.upperLeft == number || d.lowerLeft == number || d.lowerRight == number;
}

// Whether anything but the anchor itself stands on the point.
bool UsedBesidesAnchor(const SlopeProblem& p, int number, int anchor) {
    const SlopePointRecord* point = p.points.Find(number);
    // Loads and water conditions sit on the point record itself and appear in none of the lists
    // searched below.
    if (point && (point->loadFlag || point->headFlag || point->pressureFlag || point->ruFlag)) return true;
    if (InAnyList(p.lines, number) || InAnyList(p.slipSurfaces, number) ||
        InAnyList(p.piezometricLines, number) || InAnyList(p.pressureContours, number) ||
        InAnyList(p.pressureLines, number) || InList(p.tensionCrack.points, number))
        return true;
    // The anchor being edited is left out by its number; otherwise its own inside point would
    // count as shared and every Apply would add another point.
    for (const AnchorRecord& a : p.anchors.Slots())
        if (a.number != 0 && a.number != anchor && (a.outsidePoint == number || a.insidePoint == number))
            return true;
    const SlipRadiusDefinition& r = p.radius;
    return IsCorner(p.grid.corners, number) || IsCorner(p.leftBlock, number) ||
           IsCorner(p.rightBlock, number) || r.upperLeft == number || r.upperRight == number ||
           r.lowerLeft == number || r.lowerRight == number || p.axisPoint == number;
}

// Distance between the two points in world units, or 0 when either of them is missing.
double Length(const SlopeProblem& problem, const AnchorRecord& a) {
    const SlopePointRecord* out = problem.points.Find(a.outsidePoint);
    const SlopePointRecord* in = problem.points.Find(a.insidePoint);
    return out && in ? std::hypot(static_cast<double>(in->x) - out->x, static_cast<double>(in->y) - out->y)
                     : 0.0;
}

// Invalidates the box around both points plus a margin for the symbols: at zoom 1 the half-size is
// 7, so the reach is 84 units or 8.4 mm. Page y grows upwards here, which is why the top takes the
// larger y.
void RedrawAnchor(const SlopeProblem& problem, const AnchorRecord& a) {
    const vh::Point out = PointPagePosition(problem, a.outsidePoint),
                    in = PointPagePosition(problem, a.insidePoint);
    const int reach = 12 * SlopeSymbolHalfSize(g_zoom);
    InvalidatePageBox(vh::Rect{std::min(out.x, in.x) - reach, std::max(out.y, in.y) + reach,
                               std::max(out.x, in.x) + reach, std::min(out.y, in.y) - reach});
}

// Keeps references to the problem and the drawing state, so both must outlive the modeless dialog.
class AnchorLoadsDialog : public ToolDialog {
  public:
    AnchorLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state) : problem_(problem), state_(state) {}

  private:
    void Open(vh::Dialog& dialog) override {
        PlaceDialogAtViewRight(&dialog);
        if (vh::Control* box = dialog.Item(kApplyAsBox)) {
            // The order matters: index 0 is constant and 1 is variable, and the index is used
            // directly as the anchor's variable flag.
            box->AddString(vh::LoadResString(kTextConstant));
            box->AddString(vh::LoadResString(kTextVariable));
            box->SetCurSel(state_.anchor.variable ? 1 : 0);
        }
        // With no anchor selected yet, the fields start from the values kept in the state, which
        // the next anchor drawn will take over.
        vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", state_.anchor.magnitude));
        vh::SetDlgItemText(&dialog, kBondedLengthField, vh::Format("%1.5g", state_.anchor.bondedLength));
        Select(dialog, 0);
    }

    // Makes the anchor the current one and fills the fields from it. A number not in use, 0
    // included, clears the selection and disables the buttons but leaves the fields as they are,
    // so their values can serve the next anchor drawn.
    void Select(vh::Dialog& dialog, int number) override {
        AnchorDrawState& s = state_.anchor;
        // The previous anchor is looked up before current changes, as its area must be repainted
        // too to lose the red marking.
        if (const AnchorRecord* old = problem_.anchors.Find(s.current)) RedrawAnchor(problem_, *old);
        s.current = problem_.anchors.InUse(number) ? number : 0;
        vh::EnableDlgItem(&dialog, kToolApplyButton, s.current != 0);
        vh::EnableDlgItem(&dialog, IDOK, s.current != 0);
        const AnchorRecord* a = problem_.anchors.Find(s.current);
        if (!a) return;
        RedrawAnchor(problem_, *a);
        vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", a->magnitude));
        vh::SetDlgItemText(&dialog, kTotalLengthField, vh::Format("%1.5g", Length(problem_, *a)));
        vh::SetDlgItemText(&dialog, kBondedLengthField, vh::Format("%1.5g", a->bondedLength));
        // The outside point is passed as its number less one, counting from 0 like the slot
        // AddPoint returns.
        if (const SlopePointRecord* in = problem_.points.Find(a->insidePoint))
            ShowLoadDirection(problem_, in->x, in->y, a->outsidePoint - 1, true);
        if (vh::Control* box = dialog.Item(kApplyAsBox)) box->SetCurSel(a->variable ? 1 : 0);
    }

    // Stops at the first field that fails. The number checks come first because the comparisons
    // after them read the fields as numbers. A bonded length equal to the total length passes.
    bool Valid(vh::Dialog& dialog) {
        for (int field : {kMagnitudeField, kTotalLengthField, kBondedLengthField, kAnchorDirectionField})
            if (!ValidateDialogField(&dialog, field, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
                return false;
        if (!DirectionAtMost360(dialog, kAnchorDirectionField, kMsgDirectionAbove360)) return false;
        if (FieldFloat(&dialog, kBondedLengthField) > FieldFloat(&dialog, kTotalLengthField)) {
            ShowResourceMessage(&dialog, kMsgBondedTooLong);
            FocusFieldText(&dialog, kBondedLengthField);
            return false;
        }
        return true;
    }

    void Apply(vh::Dialog& dialog) override {
        AnchorDrawState& s = state_.anchor;
        AnchorRecord* a = problem_.anchors.Find(s.current);
        if (!a || !Valid(dialog)) return;
        // Invalidates the old place while the points still give it; the call after the move covers
        // the new one.
        RedrawAnchor(problem_, *a);
        a->magnitude = s.magnitude = FieldFloat(&dialog, kMagnitudeField);
        a->bondedLength = s.bondedLength = FieldFloat(&dialog, kBondedLengthField);
        if (!PlaceAnchorInsidePoint(problem_, *a, FieldFloat(&dialog, kTotalLengthField),
                                    FieldFloat(&dialog, kAnchorDirectionField)))
            return;
        // Has to wait until the bonded length is stored and the inside point has its final number
        // and position, because it works from both.
        LocateAnchorPoint(problem_.points, *a);
        const vh::Control* box = dialog.Item(kApplyAsBox);
        a->variable = s.variable = box && box->CurSel() == 0 ? 0 : 1;
        MarkSlopeProblemModified(problem_);
        RedrawAnchor(problem_, *a);
        RepaintView();
    }

    SlopeProblem& problem_;
    SlopeDrawingState& state_;
};

void FocusMagnitude() {
    if (vh::Dialog* d = OpenToolDialog()) FocusFieldText(d, kMagnitudeField);
}

// A value of the dialog when it passes as a number >= 0, else the one kept (after the message).
float DialogValue(int field, float kept) {
    vh::Dialog* d = OpenToolDialog();
    if (!d) return kept;
    if (!ValidateDialogField(d, field, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove)) return kept;
    return FieldFloat(d, field);
}

}  // namespace

// Puts the inside point at the given length from the outside point. The direction runs from inside
// to outside, hence the half turn: length 10 and direction 30 give an angle of 210, so from (20,
// 15) the inside point lands at about (11.34, 10). Returns true without moving anything when a
// point is missing, and false when a new point was needed but could not be added.
bool PlaceAnchorInsidePoint(SlopeProblem& problem, AnchorRecord& anchor, double length, double direction) {
    const SlopePointRecord* out = problem.points.Find(anchor.outsidePoint);
    if (!out || !problem.points.InUse(anchor.insidePoint)) return true;
    const double t = std::fmod(direction + 180, 360) * std::numbers::pi / 180;
    const double x = out->x + length * std::cos(t), y = out->y + length * std::sin(t);
    if (UsedBesidesAnchor(problem, anchor.insidePoint, anchor.number)) {
        // Moving a shared point would drag the soil line, slip corner or load on it along with the anchor.
        const int slot = AddPoint(problem, x, y);
        if (slot < 0) return false;
        // AddPoint returns a slot counted from 0 while anchors hold point numbers from 1, so slot
        // 7 becomes point 8.
        anchor.insidePoint = slot + 1;
        return true;
    }
    SlopePointRecord& in = problem.points.Slot(anchor.insidePoint);
    in.x = static_cast<float>(x);
    in.y = static_cast<float>(y);
    // The hit tests read this cached page position, so it is renewed here instead of staying at
    // the old place until the next paint.
    const vh::Point page = WorldToPage(in.x, in.y, 1);
    in.deviceX = page.x;
    in.deviceY = page.y;
    return true;
}

bool OpenAnchorLoadsDialog(SlopeProblem& problem, SlopeDrawingState& state) {
    return OpenModelessToolDialog(kAnchorsDialog, std::make_shared<AnchorLoadsDialog>(problem, state));
}

// Handles one click of the mode and returns 1 when it was used, or 0 when no point or anchor could
// be had. The first click selects an anchor it hits or else sets the outside point; the second
// sets the inside point and stores the anchor.
int AnchorModeClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y) {
    AnchorDrawState& s = state.anchor;
    if (s.clicks == 0) {
        // The search gets copies, so the click's own x and y stay intact for PickOrAddPoint.
        double hx = x, hy = y;
        if (const int hit = FindAnchorAtPoint(problem, hx, hy); hit != 0) {
            // An anchor that was hit goes to the dialog and clicks stays 0, so the next click is
            // again a first one.
            SelectInToolDialog(hit);
            StartBandAt(WorldToPage(static_cast<float>(hx), static_cast<float>(hy), 1));
            ReleaseModeCapture();
            FocusMagnitude();
            return 1;
        }
        // Saved before a point can be added, so that EndAnchorDrawing can restore it if the anchor
        // is abandoned.
        s.backupModified = problem.modified;
        bool created = false;
        const int number = PickOrAddPoint(problem, x, y, created);
        if (number == 0) return 0;
        if (created) InvalidatePointArea(PointPagePosition(problem, number));
        s.created = {created, false};
        s.outside = number;
        s.clicks = 1;
        StartBandAt(PointPagePosition(problem, number));
        SelectInToolDialog(0);
        return 1;
    }
    bool created = false;
    const int inside = PickOrAddPoint(problem, x, y, created);
    if (inside == 0) return 0;
    if (created) InvalidatePointArea(PointPagePosition(problem, inside));
    s.created[1] = created;
    // An anchor needs two different points. After the message clicks is still 1, so the outside
    // point stays and the next click tries again.
    if (inside == s.outside) {
        ShowResourceMessage(MessageOwner(), kMsgZeroLength);
        RepaintView();
        return 1;
    }
    s.clicks = 0;
    g_rubberBand.anchor = PointPagePosition(problem, inside);
    // Total length and direction are not read, as the two clicks have fixed them. A field that
    // fails its check leaves the last good value in use.
    s.magnitude = DialogValue(kMagnitudeField, s.magnitude);
    s.bondedLength = DialogValue(kBondedLengthField, s.bondedLength);
    // A box without a selection reports a negative index, which must not end up in the flag, so
    // the previous choice stands.
    if (vh::Dialog* d = OpenToolDialog())
        if (const vh::Control* box = d->Item(kApplyAsBox); box && box->CurSel() >= 0)
            s.variable = box->CurSel();
    AnchorRecord record;
    record.outsidePoint = s.outside;
    record.insidePoint = inside;
    record.magnitude = s.magnitude;
    record.bondedLength = s.bondedLength;
    record.variable = s.variable;
    const int number = problem.anchors.AddInFirstFreeSlot(record);
    if (number == 0) return 0;
    // Works on the stored record, since the local one was just the source for the slot.
    LocateAnchorPoint(problem.points, problem.anchors.Slot(number));
    SelectInToolDialog(number);
    MarkSlopeProblemModified(problem);
    RepaintView();
    ReleaseModeCapture();
    FocusMagnitude();
    return 1;
}

// Between the two clicks, shows the direction and length the anchor would get at the cursor: with
// the outside point at (20, 15) and the cursor at (11, 3) the length is 15. Does nothing before
// the first click.
void ShowAnchorRubberBandLength(SlopeProblem& problem, SlopeDrawingState& state, double x, double y) {
    const AnchorDrawState& s = state.anchor;
    if (s.clicks != 1) return;
    const SlopePointRecord* out = problem.points.Find(s.outside);
    if (!out) return;
    ShowLoadDirection(problem, x, y, s.outside - 1, true);
    if (vh::Dialog* d = OpenToolDialog())
        vh::SetDlgItemText(d, kTotalLengthField,
                           vh::Format("%1.5g", std::hypot(x - static_cast<double>(out->x),
                                                          y - static_cast<double>(out->y))));
    MoveBandTo(WorldToPage(static_cast<float>(x), static_cast<float>(y), 1), kAnchorBandPen, kBandLine);
}

// Leaves the mode, dropping a half-drawn anchor, and closes the dialog. Stored anchors stay.
void EndAnchorDrawing(SlopeProblem& problem, SlopeDrawingState& state) {
    AnchorDrawState& s = state.anchor;
    if (s.clicks == 1) {
        EraseBand(kAnchorBandPen, kBandLine);
        // Only a point the first click created is removed; one that was picked belonged to the
        // problem already.
        if (SlopePointRecord* p = s.created[0] ? problem.points.Find(s.outside) : nullptr) {
            p->highlight = 1;
            DeleteMarkedPoints(problem);
            // Restored after the deletion, so that adding and removing the point leaves no trace
            // in either modified flag.
            problem.modified = s.backupModified;
            vh::definecore::g_modified = s.backupModified ? 1 : 0;
        }
        RepaintView();
    }
    s.clicks = 0;
    // Needs current to find the anchor, so it runs before the reset; the repaint then shows it
    // unmarked.
    if (const AnchorRecord* a = problem.anchors.Find(s.current)) RedrawAnchor(problem, *a);
    s.current = 0;
    if (vh::Dialog* d = OpenToolDialog()) vh::DestroyWindow(d);
}

}  // namespace vh::slope
