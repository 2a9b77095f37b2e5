/*
 * Finds the world rectangle that holds what the slope view shows, and tells whether there is
 * anything in it to show. An Extents object gathers points into a box, fed by GetSlopeModelExtents
 * according to the view flags, before the axes and a margin are added. Symbols and labels have
 * page sizes, so their points are converted to the page, offset there and converted back. The
 * result therefore depends on the current zoom and flags as well as on the problem.
 */
#include "slope/define/drawing/model_extents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_extents.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/format.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

// The box starts inside out, so the first point sets all four limits. A minimum still at this
// value later means that nothing was added.
constexpr float kNothingMin = 1e30f;
constexpr float kNothingMax = -1e30f;

// Only the return value matters here; the box is needed for the call and then dropped.
bool AxesExist() {
    GraphBox axes;
    return GraphLayerExtent(kGraphLayerDrawing, axes);
}

bool MeshPressures(const SlopeProblem& p) {
    return p.settings.poreOption == PorePressureOption::SeepageHeads ||
           p.settings.poreOption == PorePressureOption::StressPressures;
}

// The fourth corner is calculated from these three, so one missing point makes the block unusable.
bool Corners(const SlopeProblem& p, const SlipBlockDefinition& b) {
    return p.points.InUse(b.upperLeft) && p.points.InUse(b.lowerLeft) && p.points.InUse(b.lowerRight);
}

class Extents {
  public:
    explicit Extents(const SlopeProblem& p) : p_(p) {}
    void World(double x, double y) { WidenExtents(box_, x, y); }
    // Finds where something drawn dx, dy page units from a world point ends up in world
    // coordinates. The same offset covers more ground when zoomed out, so this cannot be a fixed
    // world distance.
    void PageOffset(float x, float y, int dx, int dy) {
        const vh::Point q = WorldToPage(x, y, 0);
        double wx = 0, wy = 0;
        PageToWorld(q.x + dx, q.y + dy, &wx, &wy, 0);
        World(wx, wy);
    }
    void Point(int n) {
        if (p_.points.InUse(n)) World(p_.points.Slot(n).x, p_.points.Slot(n).y);
    }
    // Every point of a list; a missing one is passed over, or ends the list when `endOnMissing`.
    void List(const PointList& list, bool endOnMissing) {
        for (std::int32_t n : list) {
            // A 0 ends the used part of the list, unlike a nonzero number whose point is missing,
            // which endOnMissing decides about.
            if (n == 0) break;
            if (!p_.points.InUse(n)) {
                if (endOnMissing) break;
                continue;
            }
            Point(n);
        }
    }
    void FourthCorner(const SlipBlockDefinition& b) {
        if (!Corners(p_, b)) return;
        const SlopePointRecord &ul = p_.points.Slot(b.upperLeft), &ll = p_.points.Slot(b.lowerLeft),
                               &lr = p_.points.Slot(b.lowerRight);
        // Completes the parallelogram: upper left (0, 10), lower left (0, 0) and lower right (20,
        // 0) give (20, 10).
        World(ul.x + lr.x - ll.x, ul.y + lr.y - ll.y);
    }
    // The length is in page units, so the ray keeps its drawn length and its world reach changes
    // with the zoom.
    void Ray(int n, double angle, int length) {
        if (!p_.points.InUse(n)) return;
        const SlopePointRecord& r = p_.points.Slot(n);
        const vh::Point q = WorldToPage(r.x, r.y, 0);
        const vh::Point e = PolarOffset(q.x, q.y, angle, length);
        double wx = 0, wy = 0;
        PageToWorld(e.x, e.y, &wx, &wy, 0);
        World(wx, wy);
    }
    float* Box() { return box_; }

  private:
    const SlopeProblem& p_;
    // Minimum x, minimum y, maximum x, maximum y. Box hands out this array itself, so the picture
    // and sketch collectors widen it in place.
    float box_[4] = {kNothingMin, kNothingMin, kNothingMax, kNothingMax};
};

// Measures a number as the view would draw it. The font size is in points, 72 to the inch, so 9
// points become 0.125 inch before conversion to page units. Zero width lets the system choose the
// proportion, and the zero angles drop any rotation the text font has.
vh::Size NumberExtent(int number) {
    vh::LogFont font = g_textFont;
    const float inches = g_fontSizes[kNodeNumberFontSize] / 72.0f;
    font.height = PageLengthToLogical(kUnitsInches, inches, inches).cy;
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    const auto dc = ViewConversionDc(true);
    dc->SelectFont(font);
    return dc->GetTextExtent(vh::Format("%d", number));
}

// Adds the points that the visible objects refer to, object kind by object kind. Here s is the
// symbol half size in page units, used for the length of the projection rays.
void ShownObjectPoints(const SlopeProblem& p, Extents& e, int s) {
    if (SlopeFlagShown(kViewSoilLines) || SlopeFlagShown(kViewSoilColours))
        for (const LineRecord& l : p.lines.Slots())
            if (l.number != 0) e.List(l.points, false);
    if ((SlopeFlagShown(kViewCrackLines) || SlopeFlagShown(kViewCrackShading)) &&
        p.tensionCrack.option == TensionCrackOption::Line && p.tensionCrack.points[0] != 0) {
        e.List(p.tensionCrack.points, false);
        if (p.lines.InUse(1)) e.List(p.lines.Slot(1).points, false);
    }
    const bool stressMethod = p.settings.method == AnalysisMethod::FiniteElementStress;
    if ((SlopeFlagShown(kViewPressureLines) || SlopeFlagShown(kViewPressureShading)) &&
        p.pressureLines.Count() > 0 && !stressMethod) {
        for (const PressureLineRecord& r : p.pressureLines.Slots())
            if (r.number != 0) e.List(r.points, false);
        if (SlopeFlagShown(kViewPressureShading) && p.lines.InUse(1)) {
            // The ground under a pressure line reaches as low as line 1 does.
            const float* box = e.Box();
            // Adding each y at the present left edge lowers or raises the box without changing its
            // width. The test that box[0] does not exceed box[2] skips a box that is still empty,
            // whose left edge of 1e30 is no real coordinate.
            for (std::int32_t n : p.lines.Slot(1).points) {
                if (n == 0) break;
                if (p.points.InUse(n) && box[0] <= box[2]) e.World(box[0], p.points.Slot(n).y);
            }
        }
    }
    if (SlopeFlagShown(kViewAnchors) && !stressMethod)
        for (const AnchorRecord& a : p.anchors.Slots())
            if (a.number != 0) {
                e.Point(a.outsidePoint);
                e.Point(a.insidePoint);
            }
    if (SlopeFlagShown(kViewPorePressures)) {
        switch (p.settings.poreOption) {
            case PorePressureOption::PiezometricLines:
                // These lists end at the first missing point, while the soil and pressure lines
                // above pass over one and carry on.
                for (const PiezometricLineRecord& r : p.piezometricLines.Slots())
                    if (r.number != 0) e.List(r.points, true);
                break;
            case PorePressureOption::Contours:
                for (const PressureContourRecord& r : p.pressureContours.Slots())
                    if (r.number != 0) e.List(r.points, true);
                break;
            case PorePressureOption::GridOfHeads:
            case PorePressureOption::GridOfPressures:
            case PorePressureOption::GridOfRu:
                for (const SlopePointRecord& r : p.points.Slots()) {
                    const PorePressureOption o = p.settings.poreOption;
                    // A point counts only when it carries a value of the kind now in use: one with
                    // a head but no pressure adds nothing while the grid of pressures is selected.
                    const bool valued = (o == PorePressureOption::GridOfHeads && r.headFlag == 1) ||
                                        (o == PorePressureOption::GridOfPressures && r.pressureFlag == 1) ||
                                        (o == PorePressureOption::GridOfRu && r.ruFlag == 1);
                    if (r.number != 0 && valued) e.World(r.x, r.y);
                }
                break;
            default:
                break;
        }
    }
    if (SlopeFlagShown(kViewSlipDefinition)) {
        switch (p.settings.slipOption) {
            case SlipSurfaceOption::GridAndRadius: {
                const SlipBlockDefinition& g = p.grid.corners;
                for (int n : {g.upperLeft, g.lowerLeft, g.lowerRight}) e.Point(n);
                const SlipRadiusDefinition& r = p.radius;
                for (int n : {r.upperLeft, r.upperRight, r.lowerLeft, r.lowerRight}) e.Point(n);
                // The rays start from the upper radius points and reach eight symbol half sizes
                // along the projection angles. Ray adds nothing when its starting point is not in
                // use.
                if (p.grid.useActiveAngle) e.Ray(r.upperLeft, p.grid.activeAngle, 8 * s);
                if (p.grid.usePassiveAngle) e.Ray(r.upperRight, p.grid.passiveAngle, 8 * s);
                break;
            }
            case SlipSurfaceOption::FullySpecified:
                for (const SpecifiedSlipSurface& r : p.slipSurfaces.Slots())
                    if (r.number != 0) e.List(r.points, true);
                break;
            case SlipSurfaceOption::BlockSpecified:
                for (const SlipBlockDefinition* b : {&p.leftBlock, &p.rightBlock})
                    for (int n : {b->upperLeft, b->lowerLeft, b->lowerRight}) e.Point(n);
                break;
        }
        // Outside the switch because the axis point is added for each of the slip options.
        e.Point(p.axisPoint);
    }
}

}  // namespace

// Answers at the first visible kind that has content. Hidden kinds do not count, so a problem full
// of data still gives false when its flags are off.
bool HasSlopeModelObjects(const SlopeProblem& p) {
    const auto shown = [](int flag) { return SlopeFlagShown(flag); };
    if (shown(kViewPoints) && p.points.Count() > 0) return true;
    if (shown(kViewMesh) && p.meshNodes.Count() > 0) return true;
    if (shown(kViewSoilLines) && p.lines.Count() > 0) return true;
    if (shown(kViewSketchObjects) && (g_textLabels.Count() > 0 || g_sketchLines.Count() > 0 ||
                                      g_sketchCircles.Count() > 0 || g_sketchArcs.Count() > 0))
        return true;
    if (shown(kViewAxes) && AxesExist()) return true;
    // A list with a single entry counts as having no pictures.
    if (shown(kViewPictures) && g_pictures.size() > 1) return true;
    if (shown(kViewAnchors) && p.anchors.Count() > 0) return true;
    if (shown(kViewLineLoads) && p.points.Count() > 0) return true;
    if (shown(kViewCrackLines) && p.tensionCrack.points[0] != 0) return true;
    if (shown(kViewPressureLines) && p.pressureLines.Count() > 0) return true;
    if (shown(kViewPorePressures) &&
        ((p.settings.poreOption == PorePressureOption::PiezometricLines && p.piezometricLines.Count() > 0) ||
         (p.settings.poreOption == PorePressureOption::Contours && p.pressureContours.Count() > 0)))
        return true;
    // Tested last, so its cases can return their answer directly. For the grid and radius option
    // either a complete grid or a complete radius definition is enough, while the block option
    // needs both blocks.
    if (shown(kViewSlipDefinition)) {
        switch (p.settings.slipOption) {
            case SlipSurfaceOption::GridAndRadius: {
                const SlipBlockDefinition& g = p.grid.corners;
                const SlipRadiusDefinition& r = p.radius;
                return (g.upperLeft && g.lowerLeft && g.lowerRight) ||
                       (r.upperLeft && r.upperRight && r.lowerLeft && r.lowerRight);
            }
            case SlipSurfaceOption::FullySpecified:
                return p.axisPoint != 0 || p.slipSurfaces.Count() > 0;
            case SlipSurfaceOption::BlockSpecified: {
                const auto set = [](const SlipBlockDefinition& b) {
                    return b.upperLeft > 0 && b.lowerLeft > 0 && b.lowerRight > 0;
                };
                return set(p.leftBlock) && set(p.rightBlock);
            }
        }
    }
    return false;
}

// Returns 0 and leaves out untouched when nothing visible has an extent, so callers must test the
// result before they use the box.
int GetSlopeModelExtents(const SlopeProblem& p, float out[4]) {
    Extents e(p);
    const int s = SlopeSymbolHalfSize(g_zoom);
    if (SlopeFlagShown(kViewPictures)) CollectPicturesExtents(e.Box());
    const bool numbers = SlopeFlagShown(kViewNumbers);
    if (SlopeFlagShown(kViewPoints)) {
        // One label size, that of the point count, serves for every point: with 120 points each is
        // given room for three digits. It is measured once, ahead of the loop.
        const vh::Size label = numbers && p.points.Count() > 0 ? NumberExtent(p.points.Count()) : vh::Size{};
        for (const SlopePointRecord& r : p.points.Slots()) {
            if (r.number == 0) continue;
            e.World(r.x, r.y);
            if (numbers) e.PageOffset(r.x, r.y, label.cx, label.cy);
        }
    }
    if (numbers && p.lines.Count() > 0) {
        const vh::Size label = NumberExtent(p.lines.Count());
        std::int32_t previousFirst = 0;
        for (const LineRecord& l : p.lines.Slots()) {
            if (l.number == 0) continue;
            const std::int32_t first = l.points[0];
            // A line whose first point number is 0 or beyond the count has no place for its label,
            // and is passed over before the number is used to look up a slot.
            if (first < 1 || first > p.points.Count()) continue;
            // Successive lines that start at the same point would add the same label offset again,
            // so only the first of such a run is taken.
            if (first != previousFirst && p.points.InUse(first))
                e.PageOffset(p.points.Slot(first).x, p.points.Slot(first).y, label.cx, label.cy);
            previousFirst = first;
        }
    }
    if (SlopeFlagShown(kViewMesh) && MeshPressures(p))
        for (const SlopeMeshNode& n : p.meshNodes.Slots())
            if (n.number != 0) e.World(n.x, n.y);
    if (SlopeFlagShown(kViewSlipDefinition)) {
        float limits[4] = {};
        if (GetSlipSurfaceLimits(p, limits, false) == 1) {
            // The size follows the zoom within limits: zoom 1 gives 60, zoom 0.2 would give 12 and
            // is raised to 30, and zoom 2 would give 120 and is cut to 100. At 60 the offsets
            // below are 80 and 20 page units down the page axis and 15 to either side.
            const int b = std::clamp(static_cast<int>(g_zoom * 60.0f), 30, 100);
            e.PageOffset(limits[0], limits[1], 0, b / 3 + b);
            e.PageOffset(limits[0], limits[1], -b / 4, b / 3);
            e.PageOffset(limits[2], limits[3], 0, b / 3);
            e.PageOffset(limits[2], limits[3], b / 4, b / 3 + b);
        }
        // The fourth corner is not a stored point, so it has to be added here even when the loop
        // over the visible points has taken the other three.
        if (p.settings.slipOption == SlipSurfaceOption::GridAndRadius) e.FourthCorner(p.grid.corners);
        if (p.settings.slipOption == SlipSurfaceOption::BlockSpecified) {
            e.FourthCorner(p.leftBlock);
            e.FourthCorner(p.rightBlock);
        }
    }
    // When points are shown, the loop above has already taken each point in use, and going through
    // the objects that refer to them would add no new positions.
    if (!SlopeFlagShown(kViewPoints)) ShownObjectPoints(p, e, s);
    if (SlopeFlagShown(kViewLineLoads) && p.settings.method != AnalysisMethod::FiniteElementStress) {
        for (const SlopePointRecord& r : p.points.Slots()) {
            if (r.number == 0 || r.loadFlag != 1) continue;
            const double d = r.loadDirection;
            const vh::Point q = WorldToPage(r.x, r.y, 0);
            const vh::Point tip = PolarOffset(q.x, q.y, d, 2 * s);
            // The barbs lie 20 degrees either side of the load direction, measured from the tip.
            // On the right the sum is brought back into one turn: a direction of 350 gives 370 and
            // so 10.
            const double left = d - 20, right = d + 20 > 360 ? d + 20 - 360 : d + 20;
            // Four points bound the arrow: the far end at 8 half sizes, the tip at 2, and the ends
            // of the two barbs, each 4 from the tip.
            for (const vh::Point& m :
                 {PolarOffset(q.x, q.y, d, 8 * s), tip, PolarOffset(tip.x, tip.y, left, 4 * s),
                  PolarOffset(tip.x, tip.y, right, 4 * s)}) {
                double wx = 0, wy = 0;
                PageToWorld(m.x, m.y, &wx, &wy, 0);
                e.World(wx, wy);
            }
        }
    }
    if (SlopeFlagShown(kViewSketchObjects)) CollectSketchObjectsExtents(e.Box());
    const float* box = e.Box();
    // The axes go into a copy, so that the model's own box stays known and the margin below can be
    // applied to it alone.
    float withAxes[4] = {box[0], box[1], box[2], box[3]};
    if (SlopeFlagShown(kViewAxes)) CollectAxesExtents(withAxes);
    if (withAxes[0] == kNothingMin || withAxes[1] == kNothingMin) return 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Measures 20 page units in world terms from the difference of two converted points, which
    // cancels the page origin. The absolute values are needed because an axis may run the opposite
    // way on the page.
    PageToWorld(0, 0, &x0, &y0, 0);
    PageToWorld(20, 20, &x1, &y1, 0);
    const double dx = std::fabs(x1 - x0), dy = std::fabs(y1 - y0);
    out[0] = withAxes[0];
    out[1] = withAxes[1];
    out[2] = withAxes[2];
    out[3] = withAxes[3];
    // The margin belongs to the model and the axes get none. With a model minimum of 0 and a
    // margin of 1.5, axes from -1 give -1.5, while axes from -4 give -4. When only the axes are
    // shown, their box is used as it is.
    if (box[0] != kNothingMin && box[1] != kNothingMin) {
        out[0] = std::min(out[0], static_cast<float>(box[0] - dx));
        out[1] = std::min(out[1], static_cast<float>(box[1] - dy));
        out[2] = std::max(out[2], static_cast<float>(box[2] + dx));
        out[3] = std::max(out[3], static_cast<float>(box[3] + dy));
    }
    return 1;
}

void WidenBySlopeModelExtents(const SlopeProblem& problem, float box[4]) {
    float e[4];
    // With nothing to show, the caller's box stays as it was.
    if (!GetSlopeModelExtents(problem, e)) return;
    const double f = LogicalUnitsPerWorldUnit(g_engineeringUnits);
    // The 20 page units of margin expressed as a world distance: horizontal scale 200, zoom 1 and
    // f = 1000 give 4. A factor that is not positive gives no correction, which avoids a division
    // by zero.
    const double mx = f > 0 ? 20.0 * g_horizontalScale / (g_zoom * f) : 0;
    const double my = f > 0 ? 20.0 * g_verticalScale / (g_zoom * f) : 0;
    // The margin is taken off again by moving both corners inwards, so the caller's box is widened
    // by the model and not by the space around it. Two opposite corners are enough to widen all
    // four sides.
    WidenExtents(box, e[0] + mx, e[1] + my);
    WidenExtents(box, e[2] - mx, e[3] - my);
}

}  // namespace vh::slope
