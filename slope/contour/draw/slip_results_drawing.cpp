/*
 * Draws the slip-surface results of one drawing pass in layers, each over the one before: limit
 * flags, factor contours, rotation centres, the axis, the shown surface with its slices, and the
 * block points. A short-lived object holds references to the pass and its problem, and its steps
 * share the pens, text colour and background mode of one device context, so their order matters.
 * The drawing also writes to the problem: centres and block points get their page position and
 * visibility stored as they are passed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "contourcore/draw/contour_drawing.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "slope/contour/block_surfaces.h"
#include "slope/contour/draw/slip_result_marks.h"
#include "slope/contour/draw/slope_result_pass.h"
#include "slope/files/slope_geometry.h"

using vh::framework::kBlack;
using vh::framework::kDarkGreen;
using vh::framework::kRed;

namespace vh::slope {

namespace {

// The label of a factor-contour level: its value between a blank and two, so the line beneath stays
// clear of the digits.
std::string LevelText(float value) {
    return vh::Format(" %1.5g  ", static_cast<double>(value));
}

// Members are initialised in the order they are declared, and grid_ and slot_ read p_, so p_ has
// to stay declared before them. The viewed slot is clamped, which keeps slot_ a valid index even
// when no slot is viewed.
class SlipDrawing {
  public:
    explicit SlipDrawing(SlopeResultPass& pass)
        : pass_(pass),
          p_(pass.Problem()),
          items_(pass.Items()),
          s_(pass.Size()),
          grid_(p_.data.settings.slipOption == SlipSurfaceOption::GridAndRadius),
          slot_(static_cast<std::size_t>(std::clamp(p_.viewedSlot, 0, kMethodSlots - 1))) {}

    void Run();

  private:
    vh::DeviceContext& Dc() { return pass_.Dc(); }
    const SlipSurfaceRecord& Shown() const { return p_.shown[slot_]; }
    // Number 0 means no surface. Without that test two empty records would compare equal and the
    // label would be underlined as critical.
    bool ShownIsCritical() const {
        const SlipSurfaceRecord& c = p_.surfaces.critical[slot_];
        return Shown().number != 0 && Shown().number == c.number;
    }
    vh::LogFont FactorFont(bool underlined) const {
        vh::LogFont font =
            pass_.Pass().NumberFont(vh::contourcore::ResultLabelSizeAt(vh::contourcore::kLabelSizeFluxes));
        font.underline = underlined ? 1 : 0;
        return font;
    }
    // The circle with a cross of the rotation centre of a specified or block surface, and of the axis.
    void AxisMarker(vh::Point at) {
        const int rx = 2 * s_.sx, ry = 2 * s_.sy;
        pass_.UseSolid(pass_.Coloured(kDarkGreen));
        Dc().Ellipse(at.x - rx, at.y + ry, at.x + rx, at.y - ry);
        pass_.UsePen(kThinBlackPen);
        Dc().MoveTo(at.x, at.y + ry);
        Dc().LineTo(at.x, at.y - ry);
        Dc().MoveTo(at.x + rx, at.y);
        Dc().LineTo(at.x - rx, at.y);
    }

    void LimitMarkers();
    void Contours();
    void Centres();
    void Axis();
    void ShownSurface();
    void BlockPoints();

    SlopeResultPass& pass_;
    SlopeResultProblem& p_;
    const SlopeDrawItems& items_;
    const SlopeSymbolSize& s_;
    // True when the surfaces come from a grid of centres, each with its own lowest factor;
    // otherwise the centre drawn is the rotation axis and carries the shown surface's factor.
    bool grid_;
    std::size_t slot_;
};

// Selects no pen or brush, so the flags come out in the solid dark green that Run sets first.
// Nothing is drawn when no limits are applied.
void SlipDrawing::LimitMarkers() {
    float limits[4] = {};
    if (GetAppliedSlipSurfaceLimits(p_.data, limits))
        DrawSlipLimitMarkers(Dc(), pass_.Pass().Mapping(), limits, pass_.Target().pageFlag, false);
}

void SlipDrawing::Contours() {
    if (pass_.Colour()) Dc().SetTextColor(kBlack);
    // An opaque background lets the blanks around a level's text cover the contour line beneath
    // it. All lines are drawn before the first label, so no later line runs through the digits.
    Dc().SetBkMode(OPAQUE);
    const int pageFlag = pass_.Target().pageFlag;
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    for (const vh::contourcore::ContourLineSet& level : p_.contours)
        for (const vh::contourcore::ContourSegment& s : level) {
            const vh::Point a = toPage(s.x1, s.y1), b = toPage(s.x2, s.y2);
            // The box is widened by one unit on each side, so a level or upright segment still has
            // some extent to test.
            if (!pass_.Pass().BoxMeetsClip(std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1,
                                           std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1))
                continue;
            Dc().MoveTo(a.x, a.y);
            Dc().LineTo(b.x, b.y);
        }
    for (std::size_t k = 0; k < p_.contours.size(); ++k) {
        if (p_.contours[k].empty()) continue;
        // The value comes from the level's index, not from a running sum, so an empty level
        // skipped above does not shift the later ones: first 1.2 and increment 0.1 give 1.5 for k
        // = 3.
        const float value = p_.levels.first + static_cast<float>(k) * p_.levels.increment;
        vh::contourcore::DrawContourLabels(Dc(), pass_.Measuring(), pass_.Clip(), p_.contours[k],
                                           LevelText(value), pageFlag);
    }
    Dc().SetBkMode(TRANSPARENT);
}

// Runs even when centres are switched off, because it also refreshes the page position and
// visibility of the centres. Only the drawing depends on the item.
void SlipDrawing::Centres() {
    const vh::LogFont plain = FactorFont(false);
    Dc().SelectFont(plain);
    // The measuring context needs the same font as the drawing one, or the label widths would not
    // match what is drawn.
    pass_.Measuring().SelectFont(plain);
    Dc().SetTextAlign(TA_LEFT | TA_BOTTOM);
    if (pass_.Colour()) Dc().SetTextColor(kBlack);
    const vh::Rect& clip = pass_.Clip();
    const bool labelled = items_.allFactors || items_.centres;
    // Every centre's label is as high as any other: measured once, and its width only where it matters.
    const int labelHeight = labelled ? pass_.Measuring().GetTextExtent("0").cy : 0;
    std::vector<SlipCentre>& centres = p_.surfaces.centres;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SlipCentre& c = centres[i];
        const vh::Point at = pass_.Page(c.x, c.y);
        c.pageX = at.x;
        c.pageY = at.y;
        // A label runs right and up from its centre: a centre left of or below the area can still reach
        // into it, one right of or above it cannot. Only the first case needs the label's width.
        const bool inY = at.y - 2 * s_.sy <= clip.bottom && at.y + 4 * s_.sy + labelHeight >= clip.top;
        bool inX = at.x - 2 * s_.sx <= clip.right && at.x + 4 * s_.sx >= clip.left;
        std::string label;
        const bool reachable = inY && at.x - 2 * s_.sx <= clip.right;
        if (labelled && reachable) {
            // A grid centre without a stored minimum is labelled as code 999.
            const float factor =
                grid_ ? (i < p_.centreMinima.size() ? p_.centreMinima[i] : 999.0f) : Shown().factor;
            label = FactorOfSafetyText(factor);
            // With clip.left at 100 and sx at 5, a centre at x = 60 reaches only 80 by its marker,
            // but a label 45 wide takes it to 125 and makes it visible.
            if (!inX) inX = at.x + 4 * s_.sx + pass_.Measuring().GetTextExtent(label).cx >= clip.left;
        }
        c.visible = inY && inX;
        // Past this point the label is filled in: centres are on, which turns labelling on, and a
        // visible centre has passed the reachable test.
        if (!c.visible || !items_.centres) continue;
        if (grid_) {
            pass_.UseSolid(pass_.Coloured(kRed));
            Dc().Rectangle(at.x - s_.dx, at.y + s_.dy, at.x + s_.dx, at.y - s_.dy);
            if (items_.allFactors) Dc().TextOut(at.x + s_.dx, at.y + s_.dy, label);
            continue;
        }
        // A specified or block surface has one centre, its rotation axis, with the shown surface's factor.
        AxisMarker(at);
        if (ShownIsCritical()) Dc().SelectFont(FactorFont(true));
        Dc().TextOut(at.x + 2 * s_.sx, at.y + 2 * s_.sy, label);
        Dc().SelectFont(plain);
        break;
    }
}

// Only for grid surfaces, as Centres already draws the axis of the other kinds. The point's stored
// page position is used as it stands, so it has to be up to date before this pass. The margin
// equals the marker's half width.
void SlipDrawing::Axis() {
    if (!grid_ || !items_.centres || !p_.data.points.InUse(p_.data.axisPoint)) return;
    const SlopePointRecord& axis = p_.data.points.Slot(p_.data.axisPoint);
    const vh::Point at{axis.deviceX, axis.deviceY};
    const std::vector<vh::Point> box{at};
    if (pass_.BoxMeets(box, 2 * std::max(s_.sx, s_.sy))) AxisMarker(at);
}

void SlipDrawing::ShownSurface() {
    if (!items_.centres && !items_.surfaceColour && !items_.slices) return;
    Dc().SetBkMode(OPAQUE);
    const SlipSurfaceRecord& shown = Shown();
    // The marker and label need a surface with both a number and a radius; the outline below
    // depends only on the boundary table.
    if (shown.radius != 0 && shown.number != 0) {
        const vh::Point at = pass_.Page(shown.x, shown.y);
        const std::string label = FactorOfSafetyText(shown.factor);
        const vh::LogFont font = FactorFont(ShownIsCritical());
        pass_.Measuring().SelectFont(font);
        const vh::Size size = pass_.Measuring().GetTextExtent(label);
        // The label starts past the marker's right edge: drawn over it, the marker hid the first digit.
        const int labelX = at.x + 3 * s_.dx;
        const std::vector<vh::Point> box{{at.x - 4 * s_.sx, at.y - 4 * s_.sy},
                                         {labelX + 4 * s_.sx + size.cx, at.y + 4 * s_.sy + size.cy}};
        // The marker is for grid surfaces alone, since the other kinds have their factor written
        // beside the axis by Centres.
        if (items_.centres && grid_ && pass_.BoxMeets(box, 0)) {
            pass_.UseSolid(pass_.Coloured(kRed));
            Dc().Ellipse(at.x - 2 * s_.dx, at.y + 2 * s_.dy, at.x + 2 * s_.dx, at.y - 2 * s_.dy);
            Dc().SelectFont(font);
            Dc().SetTextColor(pass_.Coloured(kRed));
            Dc().SetTextAlign(TA_LEFT | TA_BOTTOM);
            Dc().TextOut(labelX, at.y + s_.dy, label);
            Dc().SetTextColor(kBlack);
        }
    }
    if (shown.boundaries.empty()) return;
    pass_.UsePen(kThinBlackPen);
    // With the surface colour off, the hollow brush leaves the drawing beneath visible and only
    // the outline is added, even when centres are the only item switched on.
    pass_.UseBrush(
        items_.surfaceColour
            ? vh::Brush{BS_SOLID, pass_.Colour() ? kSlidingMassGreen : kSlidingMassGrey, HS_HORIZONTAL, {}}
            : kHollowBrush);
    std::vector<vh::Point> base;
    base.reserve(shown.boundaries.size());
    for (const SliceBoundaryEntry& b : shown.boundaries) base.push_back(pass_.Page(b.x, b.y));
    if (!pass_.BoxMeets(base, 0)) return;
    // The points go in table order, and GDI closes the outline from the last back to the first.
    Dc().Polygon(base.data(), static_cast<int>(base.size()));
    if (items_.slices)
        for (std::size_t i = 0; i < base.size(); ++i) {
            const vh::Point top = pass_.Page(shown.boundaries[i].x, shown.boundaries[i].top);
            Dc().MoveTo(base[i].x, base[i].y);
            Dc().LineTo(top.x, top.y);
        }
    const int selected = pass_.Target().selectedSlice;
    if (selected <= 0) return;
    // Slices count from 1, and an entry's tag names the slice on its left. The search begins at
    // index selected - 1 and moves on until the tag matches: if slice 3 is found at index 4, its
    // sides are entries 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(selected - 1); i < shown.boundaries.size(); ++i) {
        if (shown.boundaries[i].tag != selected) continue;
        if (i == 0) break;  // the first boundary has no slice to its left
        const SliceBoundaryEntry& l = shown.boundaries[i - 1];
        const SliceBoundaryEntry& r = shown.boundaries[i];
        const vh::Point quad[4] = {pass_.Page(l.x, l.top), pass_.Page(l.x, l.y), pass_.Page(r.x, r.y),
                                   pass_.Page(r.x, r.top)};
        // In opaque mode GDI would fill the gaps between the hatch lines with the background
        // colour; transparent mode keeps the sliding mass visible through them.
        Dc().SetBkMode(TRANSPARENT);
        pass_.UseBrush(vh::Brush{BS_HATCHED, kBlack, HS_BDIAGONAL, {}});
        Dc().Polygon(quad, 4);
        break;
    }
}

void SlipDrawing::BlockPoints() {
    if (!items_.centres || p_.data.settings.slipOption != SlipSurfaceOption::BlockSpecified) return;
    pass_.UseSolid(pass_.Coloured(kRed));
    BlockSurfaceParts parts;
    const bool split =
        Shown().number != 0 && SplitBlockSurfaceNumber(BlockNumberingOf(p_.data), Shown().number, parts);
    // -1 matches no index, so without a shown surface, or when its number cannot be split, every
    // point is drawn at the plain size. The two points the shown surface uses are drawn twice as
    // large.
    const int chosen[2] = {split ? parts.leftPoint : -1, split ? parts.rightPoint : -1};
    const vh::Rect& clip = pass_.Clip();
    for (int side = 0; side < 2; ++side) {
        std::vector<SlipCentre>& points = p_.blockPoints[static_cast<std::size_t>(side)];
        for (std::size_t i = 0; i < points.size(); ++i) {
            SlipCentre& b = points[i];
            const vh::Point at = pass_.Page(b.x, b.y);
            b.pageX = at.x;
            b.pageY = at.y;
            b.visible = at.x + s_.sx >= clip.left && at.x - s_.sx <= clip.right && at.y + s_.sy >= clip.top &&
                        at.y - s_.sy <= clip.bottom;
            if (!b.visible) continue;
            const int k = static_cast<int>(i) == chosen[side] ? 2 : 1;
            Dc().Ellipse(at.x - k * s_.dx, at.y + k * s_.dy, at.x + k * s_.dx, at.y - k * s_.dy);
        }
    }
}

// The solid dark green chosen first serves the limit flags, and the contours get their own pen
// just before they are drawn. Contours need a grid, while the later steps test their own items.
// ShownSurface can leave the background opaque, so it is set back to transparent before the block
// points.
void SlipDrawing::Run() {
    pass_.UseSolid(pass_.Coloured(kDarkGreen));
    Dc().SetROP2(R2_COPYPEN);
    if (items_.centres) LimitMarkers();
    if (items_.contours && grid_) {
        pass_.UsePen(vh::Pen{PS_SOLID, 0, pass_.Coloured(kDarkGreen)});
        Contours();
    }
    Centres();
    Axis();
    ShownSurface();
    Dc().SetBkMode(TRANSPARENT);
    BlockPoints();
}

}  // namespace

void DrawSlipResults(SlopeResultPass& pass) {
    SlipDrawing(pass).Run();
}

}  // namespace vh::slope
