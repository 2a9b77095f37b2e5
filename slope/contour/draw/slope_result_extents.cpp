/*
 * Answers whether the slope drawing has anything to show and grows a world box around what the
 * drawing items switch on. The box is widened and not reset, so the caller sets its starting state
 * and can gather other extents in it. Model geometry is taken point by point from the problem's
 * tables, slip centres and the viewed method's surface from the results. Factor labels have a size
 * on the page and not in the world, so they are measured in the drawing's font and converted back
 * through the page mapping in force at the call.
 */
#include "slope/contour/draw/slope_result_extents.h"

#include <memory>
#include <string>

#include "contourcore/problem/result_settings.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_extents.h"
#include "slope/contour/draw/slip_result_marks.h"

namespace vh::slope {

namespace {

// The list ends at its first 0, and a number whose point is not in use ends it as well, so nothing
// after it counts: {3, 5, 0, 7} widens the box by points 3 and 5 only.
void WidenByList(const SlopeProblem& p, const PointList& list, float box[4]) {
    for (const std::int32_t n : list) {
        if (n == 0 || !p.points.InUse(n)) break;
        vh::framework::WidenExtents(box, p.points.Slot(n).x, p.points.Slot(n).y);
    }
}

// Measures the factor labels in the font the drawing writes them in.
class LabelMeasure {
  public:
    // The font stays selected in this context for the object's lifetime, so every label is
    // measured alike.
    LabelMeasure() : measuring_(vh::framework::ViewMeasuringDc(true)) {
        vh::LogFont font = vh::framework::g_textFont;
        // A font size counts 72 points to the inch, so a size of 9 becomes 0.125 inch before it is
        // turned into logical units.
        const float inches = vh::contourcore::ResultLabelSizeAt(vh::contourcore::kLabelSizeFluxes) / 72.0f;
        font.height = vh::framework::PageLengthToLogical(vh::framework::kUnitsInches, inches, inches).cx;
        // A width of 0 lets GDI pick the one that suits the height, and zero angles keep the text
        // level, so the measured extent is the label's upright box.
        font.width = font.escapement = font.orientation = 0;
        measuring_->SelectFont(font);
    }

    // The box of a label written up and to the right of a world point, a little clear of it as the
    // drawing sets it, back in the world.
    void WidenByLabel(float box[4], float x, float y, const std::string& text) const {
        // The size is in logical units, so the anchor goes to the page, is shifted there and comes
        // back as a world point. Only the label's far corner is added, not the anchor itself.
        const vh::Size size = measuring_->GetTextExtent(text);
        const vh::Point at = vh::framework::WorldToPage(x, y, 1);
        // The gap is half the text height in both directions: text 120 wide and 40 high puts the
        // far corner 140 across and 60 up from the anchor.
        const int clear = size.cy / 2;
        double wx = 0, wy = 0;
        vh::framework::PageToWorld(at.x + clear + size.cx, at.y + clear + size.cy, &wx, &wy, 1);
        vh::framework::WidenExtents(box, wx, wy);
    }

  private:
    std::unique_ptr<vh::DeviceContext> measuring_;
};

}  // namespace

bool AnyVisibleSlopeObjects(const SlopeResultProblem& problem, const SlopeDrawItems& items) {
    const SlopeProblem& p = problem.data;
    return (items.points && p.points.Count() > 0) || items.centres || items.surfaceColour || items.slices ||
           ((items.soilColours || items.lines) && p.lines.Count() > 0);
}

void CollectSlopeObjectsExtents(const SlopeResultProblem& problem, const SlopeDrawItems& items,
                                float box[4]) {
    using vh::framework::WidenExtents;
    const SlopeProblem& p = problem.data;
    // Pressure lines, anchors and line loads are left out under the finite element stress method,
    // whatever their items say.
    const bool stress = p.settings.method == AnalysisMethod::FiniteElementStress;
    // A slot with number 0 is free, so the coordinates left in it must not stretch the box; the
    // table loops below follow the same rule.
    if (items.points)
        for (const SlopePointRecord& r : p.points.Slots())
            if (r.number != 0) WidenExtents(box, r.x, r.y);
    if (items.mesh && (p.settings.poreOption == PorePressureOption::SeepageHeads ||
                       p.settings.poreOption == PorePressureOption::StressPressures))
        for (const SlopeMeshNode& n : p.meshNodes.Slots())
            if (n.number != 0) WidenExtents(box, n.x, n.y);
    // When points are shown, the whole point table is in the box already, and the lists below
    // could only add points of that same table.
    if (!items.points) {
        if (items.lines || items.soilColours)
            for (const LineRecord& l : p.lines.Slots())
                if (l.number != 0) WidenByList(p, l.points, box);
        if ((items.crackLine || items.crackShading) && p.tensionCrack.option == TensionCrackOption::Line) {
            WidenByList(p, p.tensionCrack.points, box);
            if (p.lines.InUse(1)) WidenByList(p, p.lines.Slot(1).points, box);
        }
        if ((items.pressureLines || items.pressureShading) && !stress)
            for (const PressureLineRecord& l : p.pressureLines.Slots())
                if (l.number != 0) WidenByList(p, l.points, box);
        if (items.anchorLoads && !stress)
            for (const AnchorRecord& a : p.anchors.Slots()) {
                if (a.number == 0) continue;
                // Each end is tested by itself, so an anchor with one end missing still counts by
                // the other.
                for (const int n : {a.outsidePoint, a.insidePoint})
                    if (p.points.InUse(n)) WidenExtents(box, p.points.Slot(n).x, p.points.Slot(n).y);
            }
        if (items.porePressure) {
            if (p.settings.poreOption == PorePressureOption::PiezometricLines)
                for (const PiezometricLineRecord& l : p.piezometricLines.Slots())
                    if (l.number != 0) WidenByList(p, l.points, box);
            if (p.settings.poreOption == PorePressureOption::Contours)
                for (const PressureContourRecord& c : p.pressureContours.Slots())
                    if (c.number != 0) WidenByList(p, c.points, box);
        }
    }
    const bool grid = p.settings.slipOption == SlipSurfaceOption::GridAndRadius;
    // Contours run between the centres of the grid, so the centres bound them even when the
    // centres themselves are not shown.
    if ((items.centres || (items.contours && grid)))
        for (const SlipCentre& c : problem.surfaces.centres) WidenExtents(box, c.x, c.y);
    if (items.centres) {
        for (const std::vector<SlipCentre>& block : problem.blockPoints)
            for (const SlipCentre& b : block) WidenExtents(box, b.x, b.y);
        if (p.points.InUse(p.axisPoint))
            WidenExtents(box, p.points.Slot(p.axisPoint).x, p.points.Slot(p.axisPoint).y);
    }
    // The clamp keeps the index within the method slots: a viewed slot of -1 reads slot 0.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(problem.viewedSlot, 0, kMethodSlots - 1));
    const SlipSurfaceRecord& shown = problem.shown[slot];
    // The measuring context and its font are set up only when some label will be written. With a
    // grid the shown factor stands at the surface's own centre and needs a radius other than 0;
    // otherwise it stands at the first centre of the list. A centre beyond the end of the minima
    // is measured with the text for 999.
    if (items.centres && (shown.number != 0 || (grid && items.allFactors))) {
        const LabelMeasure labels;
        if (shown.number != 0 && grid && shown.radius != 0)
            labels.WidenByLabel(box, shown.x, shown.y, FactorOfSafetyText(shown.factor));
        else if (shown.number != 0 && !grid && !problem.surfaces.centres.empty())
            labels.WidenByLabel(box, problem.surfaces.centres[0].x, problem.surfaces.centres[0].y,
                                FactorOfSafetyText(shown.factor));
        // Every centre's factor beside it: those of the top row and the right column reach past the grid.
        if (grid && items.allFactors)
            for (std::size_t i = 0; i < problem.surfaces.centres.size(); ++i)
                labels.WidenByLabel(
                    box, problem.surfaces.centres[i].x, problem.surfaces.centres[i].y,
                    FactorOfSafetyText(i < problem.centreMinima.size() ? problem.centreMinima[i] : 999.0f));
    }
    // Slices and the coloured mass lie within the shown surface's boundary points, so any one of
    // the three items brings them in.
    if (items.centres || items.surfaceColour || items.slices)
        for (const SliceBoundaryEntry& b : shown.boundaries) WidenExtents(box, b.x, b.y);
    // Loaded points are added separately because the points item may be off; adding a point twice
    // does no harm.
    if (items.lineLoads && !stress)
        for (const SlopePointRecord& r : p.points.Slots())
            if (r.number != 0 && r.loadFlag == 1) WidenExtents(box, r.x, r.y);
}

}  // namespace vh::slope
