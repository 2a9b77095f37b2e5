/*
 * Draws the results of a slope calculation onto a device context in layers, from the soils at the
 * back to the selection marks at the front. DrawSlopeResults sets up the pass, the clipping and
 * the fonts, then runs the steps of ModelDrawing in a fixed order with the slip results between
 * them. PlacePoints has to run first, because it writes page positions and visibility into the
 * problem's own point records and the later steps read them from there. World coordinates reach
 * the page through SlopeResultPass::Page, and BoxMeets skips shapes outside the clip. Pens and
 * brushes go through the pass, which remembers what is selected, so foreign layers are wrapped in
 * a save and restore.
 */
#include "slope/contour/draw/slope_result_drawing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/sketch/sketch_drawing.h"
#include "platform/base/format.h"
#include "slope/contour/draw/slope_result_pass.h"
#include "slope/files/soil_strength.h"

using vh::framework::kBlack;
using vh::framework::kBlue;
using vh::framework::kRed;

namespace vh::slope {

namespace {

// Puts the smaller number in left and top whichever way round the caller gave them. Page y grows
// upwards in this drawing, so afterwards top is the lower edge on the page; the visibility tests
// rely on that order.
vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

vh::Brush Solid(vh::ColorRef colour) {
    return vh::Brush{BS_SOLID, colour, HS_HORIZONTAL, {}};
}
vh::Brush Hatch(int hatch, vh::ColorRef colour) {
    return vh::Brush{BS_HATCHED, colour, hatch, {}};
}
// For polygons that are filled without an outline, since Polygon strokes its edge with whatever
// pen is selected.
constexpr vh::Pen kNullPen{PS_NULL, 0, kBlack};

// The model's steps over one pass.
class ModelDrawing {
  public:
    explicit ModelDrawing(SlopeResultPass& pass)
        : pass_(pass), p_(pass.Problem().data), items_(pass.Items()), s_(pass.Size()) {}

    void PlacePoints();
    void DrawSoils();
    void DrawLineNumbers();
    void DrawMesh();
    void DrawCrackAndPressureLines();
    void DrawPoints();
    void DrawPorePressureLines();
    void DrawLineLoads();
    void DrawAnchors();

  private:
    vh::DeviceContext& Dc() { return pass_.Dc(); }
    bool IsPoint(int n) const { return p_.points.InUse(n); }
    // Reads the position stored by PlacePoints and does no conversion itself, so it is right only
    // after that step has run for the current mapping.
    vh::Point PointAt(int n) const {
        const SlopePointRecord& r = p_.points.Slot(n);
        return {r.deviceX, r.deviceY};
    }
    // The page positions of a list up to its first 0; false at a point that is not there (the list
    // ends there, or, with `dropOnBad`, the whole list is dropped).
    bool Positions(const PointList& list, std::vector<vh::Point>& out, bool& anyInView,
                   bool dropOnBad) const {
        out.clear();
        anyInView = false;
        for (const std::int32_t n : list) {
            if (n == 0) break;
            // With dropOnBad unset the caller gets true and the points before the bad one. With it
            // set the result is false and `out` still holds that partial list, so the caller must
            // not draw it.
            if (!IsPoint(n)) return !dropOnBad;
            out.push_back(PointAt(n));
            anyInView |= p_.points.Slot(n).inView != 0;
        }
        return true;
    }
    // The pressure lines, line loads and anchors are left out under this method, whatever the view
    // items say.
    bool StressMethod() const { return p_.settings.method == AnalysisMethod::FiniteElementStress; }
    void DrawSegmentsOf(const PointList& list);

    // These are references into the pass and the problem, so both must outlive this object. The
    // problem is not const because the steps store page positions in its point and mesh node
    // records.
    SlopeResultPass& pass_;
    SlopeProblem& p_;
    const SlopeDrawItems& items_;
    const SlopeSymbolSize& s_;
};

// Converts the points in use to page positions once, so that lines, loads and labels sharing a
// point meet on the same spot. The text is measured only when numbers are shown; otherwise its
// size stays zero and only the symbol counts for visibility.
void ModelDrawing::PlacePoints() {
    // A number stands to the upper right of its point: the widest is that of the last slot.
    vh::Size number{};
    if (items_.numbers && p_.points.Count() > 0)
        number = pass_.Measuring().GetTextExtent(vh::Format("%d", p_.points.Count()));
    const vh::Rect& clip = pass_.Clip();
    for (SlopePointRecord& r : p_.points.Slots()) {
        // An empty slot keeps whatever position it had before, so readers must check that a point
        // is in use before taking its position.
        if (r.number == 0) continue;
        const vh::Point q = pass_.Page(r.x, r.y);
        r.deviceX = q.x;
        r.deviceY = q.y;
        // The box tested is the symbol plus room for the number to its upper right. With sx 7, a
        // number 20 wide and the clip starting at 100, a point at x 75 still counts as in view,
        // because 75 + 7 + 20 is 102.
        r.inView = q.x + s_.sx + number.cx >= clip.left && q.x - s_.sx <= clip.right &&
                   q.y + s_.sy + number.cy >= clip.top && q.y - s_.sy <= clip.bottom;
    }
}

// Walks the line table from the top, filling below each line first and then stroking the line over
// the fill. The last line has no line after it, so it gets no fill and is only stroked.
void ModelDrawing::DrawSoils() {
    if (!items_.lines && !items_.soilColours) return;
    const auto& lines = p_.lines.Slots();
    const bool fill = items_.soilColours && p_.soils.Count() > 0;
    // Integer division: a symbol size of 7 gives a pen 4 wide.
    const vh::Pen thick{PS_SOLID, 2 * s_.sx / 3, kBlack};
    std::vector<vh::Point> line, lower, region;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineRecord& l = lines[i];
        if (l.number == 0 || l.points[0] == 0) continue;
        bool inView = false;
        if (!Positions(l.points, line, inView, true)) continue;
        region = line;
        bool below = false, bad = false;
        if (fill) {
            // A soil lies between its line and the next line in the table.
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                // Empty slots are passed over, so the lower boundary is the next line that has
                // points, not simply the next slot.
                if (lines[j].number == 0 || lines[j].points[0] == 0) continue;
                bool lowerInView = false;
                bad = !Positions(lines[j].points, lower, lowerInView, true);
                inView |= lowerInView;
                // The lower line is added backwards so that the outline runs round the soil
                // without crossing itself: an upper line A, B and a lower line C, D give A, B, D,
                // C.
                region.insert(region.end(), lower.rbegin(), lower.rend());
                below = true;
                break;
            }
        }
        // A missing point in the lower line drops this line's stroke as well as its fill. The box
        // test keeps a soil whose points all lie outside the clip while its area may still cover
        // it.
        if (bad || (!inView && !pass_.BoxMeets(region))) continue;
        // The soil belongs to the line's slot, counted from 1, so the line in the third slot uses
        // soil 3 even when an earlier slot is empty.
        const int soil = static_cast<int>(i) + 1;
        const bool highlighted = pass_.Target().highlightSoils && l.highlight != 0;
        if (below && p_.soils.InUse(soil)) {
            pass_.UsePen(kNullPen);
            pass_.UseBrush(Solid(p_.soils.Slot(soil).colour));
            Dc().Polygon(region.data(), static_cast<int>(region.size()));
            if (highlighted) {
                pass_.UseBrush(Hatch(HS_BDIAGONAL, kBlack));
                Dc().Polygon(region.data(), static_cast<int>(region.size()));
            }
        }
        if (items_.lines && line.size() >= 2) {
            pass_.UsePen(highlighted ? thick : kThinBlackPen);
            Dc().Polyline(line.data(), static_cast<int>(line.size()));
        }
    }
}

void ModelDrawing::DrawLineNumbers() {
    if (!items_.numbers || !items_.lines) return;
    Dc().SetBkMode(TRANSPARENT);
    if (pass_.Colour()) Dc().SetTextColor(kRed);
    Dc().SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const int height = Dc().State().font.height;
    const auto& lines = p_.lines.Slots();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int first = lines[i].points[0];
        if (lines[i].number == 0 || !IsPoint(first)) continue;
        // Lines after it in the table that start at the same point share its label.
        std::string text = vh::Format("%d", static_cast<int>(i) + 1);
        while (i + 1 < lines.size() && lines[i + 1].number != 0 && lines[i + 1].points[0] == first) {
            // Moving the outer index on keeps the joined lines from being labelled again. It
            // happens before the visibility test, so a label out of view skips its whole group.
            ++i;
            text += vh::Format(",%d", static_cast<int>(i) + 1);
        }
        const vh::Point q = PointAt(first);
        if (!p_.points.Slot(first).inView) continue;
        // The text is right-aligned, so it ends one and a half symbol widths to the left of the
        // point: 10 units when sx is 7.
        Dc().TextOut(q.x - 3 * s_.sx / 2, q.y - height / 2, text);
    }
    Dc().SetTextColor(kBlack);
}

// Works in two passes: node positions and visibility go into each node's display values first,
// then the elements are outlined from them, so a node shared by several elements is converted
// once.
void ModelDrawing::DrawMesh() {
    if (!items_.mesh) return;
    const vh::Rect& clip = pass_.Clip();
    for (SlopeMeshNode& node : p_.meshNodes.Slots()) {
        if (node.number == 0) continue;
        const vh::Point q = pass_.Page(node.x, node.y);
        node.display[0] = q.x;
        node.display[1] = q.y;
        node.display[2] = q.x + s_.sx >= clip.left && q.x - s_.sx <= clip.right && q.y + s_.sy >= clip.top &&
                          q.y - s_.sy <= clip.bottom;
    }
    // A pen of width 0 is one pixel wide at any zoom, which keeps a fine mesh readable.
    pass_.UsePen(vh::Pen{PS_SOLID, 0, kMeshGrey});
    const int nodes = p_.meshNodes.Count();
    std::vector<vh::Point> outline;
    for (const SlopeMeshElement& e : p_.meshElements.Slots()) {
        if (e.number == 0) continue;
        outline.clear();
        bool inView = false, dropped = false;
        // An element has up to four nodes, and a 0 ends the list early, so a triangle has 0 in
        // fourth place.
        for (int k = 0; k < 4 && e.nodes[static_cast<std::size_t>(k)] != 0; ++k) {
            const int n = e.nodes[static_cast<std::size_t>(k)];
            // The range is checked before the slot is looked up. One bad node drops the whole
            // element, because an outline without that corner would show a shape that is not in
            // the mesh.
            if (n < 1 || n > nodes || !p_.meshNodes.InUse(n)) {
                dropped = true;
                break;
            }
            const SlopeMeshNode& node = p_.meshNodes.Slot(n);
            outline.push_back({node.display[0], node.display[1]});
            inView |= node.display[2] != 0;
        }
        if (dropped || outline.size() < 3 || (!inView && !pass_.BoxMeets(outline))) continue;
        // Polyline does not join its last point to its first, so the first is repeated to close
        // the element.
        outline.push_back(outline.front());
        Dc().Polyline(outline.data(), static_cast<int>(outline.size()));
    }
    pass_.UseBrush(Solid(kLightYellow));
}

void ModelDrawing::DrawCrackAndPressureLines() {
    // Hatching painted in transparent mode leaves the soil colours visible between its lines.
    Dc().SetBkMode(TRANSPARENT);
    std::vector<vh::Point> crack, ground, region;
    bool inView = false, groundInView = false;
    const TensionCrackDefinition& t = p_.tensionCrack;
    if ((items_.crackLine || items_.crackShading) && t.option == TensionCrackOption::Line &&
        t.points[0] != 0) {
        // A bad point only shortens the crack line here: the part before it is still drawn. The
        // pressure lines below are stricter and are dropped whole.
        Positions(t.points, crack, inView, false);
        region = crack;
        bool shaded = false;
        if (items_.crackShading) {
            // The ground line: the second when the top soil has no strength (a water or crack-fill layer).
            const int groundLine = p_.soils.InUse(1) && SoilHasNoStrength(p_.soils.Slot(1)) ? 2 : 1;
            if (p_.lines.InUse(groundLine) && p_.lines.Slot(groundLine).points[0] != 0) {
                Positions(p_.lines.Slot(groundLine).points, ground, groundInView, false);
                region.insert(region.end(), ground.rbegin(), ground.rend());
                // Without any ground points there is nothing to close the area against, so only
                // the crack line itself can be drawn.
                shaded = !ground.empty();
            }
        }
        if (inView || groundInView || pass_.BoxMeets(region)) {
            if (shaded && region.size() >= 3) {
                pass_.UsePen(items_.crackLine ? kThinBlackPen : kNullPen);
                pass_.UseBrush(Hatch(HS_VERTICAL, kSlidingMassGrey));
                Dc().Polygon(region.data(), static_cast<int>(region.size()));
            }
            if (items_.crackLine && crack.size() >= 2) {
                pass_.UsePen(kThinBlackPen);
                Dc().Polyline(crack.data(), static_cast<int>(crack.size()));
            }
        }
    }

    if (!(items_.pressureLines || items_.pressureShading) || StressMethod()) return;
    const bool groundLine = p_.lines.InUse(1);
    for (const PressureLineRecord& line : p_.pressureLines.Slots()) {
        if (line.number == 0 || line.points[0] == 0) continue;
        std::vector<vh::Point> pressure;
        bool pressureInView = false;
        if (!Positions(line.points, pressure, pressureInView, true)) continue;
        // Reversed so that the ground can be appended from left to right. The outline closes
        // without crossing itself when the pressure line's own points run left to right.
        std::reverse(pressure.begin(), pressure.end());
        region = pressure;
        bool shaded = false;
        if (items_.pressureShading && groundLine && pressure.size() >= 2) {
            // Close it along the ground surface between the pressure line's ends, in world x.
            const SlopePointRecord& first = p_.points.Slot(line.points[0]);
            // Finds the last point before the closing 0, or the final entry when the list is full.
            // The points looked up here are known to exist, since Positions has already refused a
            // list with a missing one.
            int lastIndex = 0;
            while (lastIndex + 1 < kPointListLength &&
                   line.points[static_cast<std::size_t>(lastIndex + 1)] != 0)
                ++lastIndex;
            const SlopePointRecord& last = p_.points.Slot(line.points[static_cast<std::size_t>(lastIndex)]);
            const float from = std::min(first.x, last.x), to = std::max(first.x, last.x);
            const SlopePointRecord* previous = nullptr;
            bool started = false, bad = false;
            // Cuts the ground line to the span of the pressure line. For a span from 4 to 12 and
            // ground points (0,10), (10,20) and (20,20), the outline gains (4,14), (10,20) and
            // (12,20). Ground that ends short of the span is closed by a straight edge from its
            // last point.
            for (const std::int32_t n : p_.lines.Slot(1).points) {
                if (n == 0) break;
                if (!IsPoint(n)) {
                    bad = true;
                    break;
                }
                const SlopePointRecord& g = p_.points.Slot(n);
                const auto at = [&](float x) {
                    // With no earlier ground point, or on a vertical step, there is no slope to
                    // interpolate along, so the height of the current point is used. This also
                    // avoids dividing by zero.
                    if (!previous || g.x == previous->x) return pass_.Page(x, g.y);
                    const float t = (x - previous->x) / (g.x - previous->x);
                    return pass_.Page(x, previous->y + t * (g.y - previous->y));
                };
                if (!started && g.x >= from) {
                    region.push_back(at(from));
                    started = true;
                }
                // Tested on the same point that may just have started the outline, so one long
                // ground segment covering the whole span gives both of its ends.
                if (started && g.x > to) {
                    region.push_back(at(to));
                    break;
                }
                // A ground point exactly at the start of the span was already added by the
                // interpolation, so the strict comparison keeps it from going in twice.
                if (started && g.x > from) region.push_back(PointAt(n));
                previous = &g;
            }
            // A missing ground point inside the span drops the pressure line too, not just its
            // shading. Ground points beyond the span are not reached and do not matter.
            if (bad) continue;
            shaded = started;
        }
        if (!pressureInView && !pass_.BoxMeets(region)) continue;
        if (shaded && region.size() >= 3) {
            pass_.UsePen(items_.pressureLines ? kThinBlackPen : kNullPen);
            pass_.UseBrush(Hatch(HS_DIAGCROSS, kBlack));
            Dc().Polygon(region.data(), static_cast<int>(region.size()));
        }
        if (items_.pressureLines && pressure.size() >= 2) {
            pass_.UsePen(kThinBlackPen);
            Dc().Polyline(pressure.data(), static_cast<int>(pressure.size()));
        }
    }
}

// Draws a square for a plain point and an upright triangle for one that carries a value of the
// chosen pore pressure grid. The triangle replaces the square, and it is drawn, with its number,
// even when points are switched off.
void ModelDrawing::DrawPoints() {
    const PorePressureOption option = p_.settings.poreOption;
    const bool grid = items_.porePressure && (option == PorePressureOption::GridOfHeads ||
                                              option == PorePressureOption::GridOfPressures ||
                                              option == PorePressureOption::GridOfRu);
    if (!items_.points && !grid) return;
    Dc().SetBkMode(OPAQUE);
    Dc().SetTextAlign(TA_LEFT | TA_BOTTOM);
    for (const SlopePointRecord& r : p_.points.Slots()) {
        if (r.number == 0 || !r.inView) continue;
        const int x = r.deviceX, y = r.deviceY;
        const bool flagged = grid && ((option == PorePressureOption::GridOfHeads && r.headFlag) ||
                                      (option == PorePressureOption::GridOfPressures && r.pressureFlag) ||
                                      (option == PorePressureOption::GridOfRu && r.ruFlag));
        if (flagged) {
            pass_.UseSolid(pass_.Coloured(kBlue));
            const vh::Point triangle[3] = {{x - s_.sx, y - s_.sy}, {x, y + s_.sy}, {x + s_.sx, y - s_.sy}};
            Dc().Polygon(triangle, 3);
        } else if (items_.points) {
            pass_.UseSolid(kBlack);
            Dc().Rectangle(x - s_.dx, y + s_.dy, x + s_.dx, y - s_.dy);
        }
        if (items_.numbers && (items_.points || flagged)) {
            // Transparent only for the number, so its text box does not blank out what lies
            // beneath; the loop then goes back to opaque.
            Dc().SetBkMode(TRANSPARENT);
            Dc().TextOut(x + s_.dx, y + s_.dy, vh::Format("%d", r.number));
            Dc().SetBkMode(OPAQUE);
        }
        if (items_.points && r.highlight) {
            // Inverting the colours keeps the frame visible on any background. The old mode must
            // be put back, or the points after this one would be inverted too.
            const int rop = Dc().SetROP2(R2_NOT);
            pass_.UseBrush(kHollowBrush);
            Dc().Rectangle(x - s_.sx - 2, y + s_.sy + 2, x + s_.sx + 2, y - s_.sy - 2);
            Dc().SetROP2(rop);
        }
    }
}

// Stops at the first number that is not a point in use but keeps the segments already drawn. Each
// segment is tested against the clip by itself, so a long line costs only its visible parts.
void ModelDrawing::DrawSegmentsOf(const PointList& list) {
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
        const int a = list[k], b = list[k + 1];
        if (!IsPoint(a) || !IsPoint(b)) return;
        const std::vector<vh::Point> ends{PointAt(a), PointAt(b)};
        if (!pass_.BoxMeets(ends)) continue;
        Dc().MoveTo(ends[0].x, ends[0].y);
        Dc().LineTo(ends[1].x, ends[1].y);
    }
}

void ModelDrawing::DrawPorePressureLines() {
    if (!items_.porePressure) return;
    // In opaque mode the gaps of the dashed pen are painted in the background colour, which makes
    // the line stand out over filled soils.
    Dc().SetBkMode(OPAQUE);
    pass_.UsePen(pass_.Colour() ? vh::Pen{PS_DASH, 0, kBlue} : vh::Pen{PS_DOT, 0, kBlack});
    switch (p_.settings.poreOption) {
        case PorePressureOption::SeepageHeads:
        case PorePressureOption::StressPressures: {
            // These segments come in world coordinates rather than as point numbers, so they are
            // converted here and do not depend on PlacePoints.
            for (const vh::contourcore::ContourSegment& s : pass_.Problem().zeroPressure) {
                const std::vector<vh::Point> ends{pass_.Page(s.x1, s.y1), pass_.Page(s.x2, s.y2)};
                if (!pass_.BoxMeets(ends)) continue;
                Dc().MoveTo(ends[0].x, ends[0].y);
                Dc().LineTo(ends[1].x, ends[1].y);
            }
            break;
        }
        case PorePressureOption::PiezometricLines:
            for (const PiezometricLineRecord& l : p_.piezometricLines.Slots())
                if (l.number != 0) DrawSegmentsOf(l.points);
            break;
        case PorePressureOption::Contours:
            for (const PressureContourRecord& c : p_.pressureContours.Slots())
                if (c.number != 0) DrawSegmentsOf(c.points);
            break;
        default:
            break;
    }
    Dc().SetBkMode(TRANSPARENT);
}

// Draws each load as an arrow whose tail lies 8 symbol sizes from the point, in the load's
// direction, and whose head is at the point.
void ModelDrawing::DrawLineLoads() {
    if (!items_.lineLoads || StressMethod()) return;
    Dc().SetROP2(R2_COPYPEN);
    pass_.UseSolid(kBlack);
    const vh::Rect& clip = pass_.Clip();
    const int reach = 8 * s_.sx;
    for (const SlopePointRecord& r : p_.points.Slots()) {
        if (r.number == 0 || r.loadFlag != 1) continue;
        const int x = r.deviceX, y = r.deviceY;
        // The stored visibility covers only the symbol and its number, so the arrow's full reach
        // is tested instead; a point just outside the clip can still have its arrow showing.
        if (x + reach < clip.left || x - reach > clip.right || y + reach < clip.top ||
            y - reach > clip.bottom)
            continue;
        const double direction = r.loadDirection;
        const vh::Point tail = vh::framework::PolarOffset(x, y, direction, reach);
        // When points are drawn the tip stops two symbol sizes short, so the arrow does not cover
        // the square.
        const vh::Point tip =
            items_.points ? vh::framework::PolarOffset(x, y, direction, 2 * s_.sx) : vh::Point{x, y};
        double right = direction + 20.0;
        // Brings the angle back within a full turn: a direction of 350 gives 370, which becomes
        // 10.
        if (right > 360.0) right -= 360.0;
        const vh::Point head[3] = {tip, vh::framework::PolarOffset(tip.x, tip.y, direction - 20.0, 4 * s_.sx),
                                   vh::framework::PolarOffset(tip.x, tip.y, right, 4 * s_.sx)};
        Dc().Polygon(head, 3);
        Dc().MoveTo(tail.x, tail.y);
        Dc().LineTo(tip.x, tip.y);
    }
}

// Draws the anchor thin from its outside to its inside point, then thick from the bond end to the
// inside point. The bond end is a world position in the anchor record, not a numbered point, so it
// goes through Page.
void ModelDrawing::DrawAnchors() {
    if (!items_.anchorLoads || StressMethod()) return;
    const vh::Pen thick{PS_SOLID, s_.sx, kBlack};
    for (const AnchorRecord& a : p_.anchors.Slots()) {
        if (a.number <= 0 || !IsPoint(a.outsidePoint) || !IsPoint(a.insidePoint)) continue;
        const vh::Point outside = PointAt(a.outsidePoint), inside = PointAt(a.insidePoint);
        const vh::Point bond = pass_.Page(a.bondEndX, a.bondEndY);
        pass_.UsePen(kThinBlackPen);
        Dc().MoveTo(outside.x, outside.y);
        Dc().LineTo(inside.x, inside.y);
        pass_.UsePen(thick);
        Dc().MoveTo(bond.x, bond.y);
        Dc().LineTo(inside.x, inside.y);
    }
}

void DrawAxes(SlopeResultPass& pass) {
    const vh::Rect& clip = pass.Clip();
    const int pageFlag = pass.Target().pageFlag;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    vh::framework::PageToWorld(clip.left, clip.top, &x0, &y0, pageFlag);
    vh::framework::PageToWorld(clip.right, clip.bottom, &x1, &y1, pageFlag);
    // Minimum and maximum are taken after the conversion, so the box is in order whichever way the
    // page axes run against the world's.
    const vh::framework::GraphBox world{
        static_cast<float>(std::min(x0, x1)), static_cast<float>(std::max(x0, x1)),
        static_cast<float>(std::min(y0, y1)), static_cast<float>(std::max(y0, y1))};
    vh::framework::DrawDrawingAxes(pass.Dc(), world, pass.Colour() ? 2 : 1, pageFlag);
}

// A layer drawn by another part of the program: what it selects is put back, so the pass's memory of
// the selected pen and brush stays true.
template <class Draw>
void Isolated(vh::DeviceContext& dc, Draw draw) {
    // The function passed in must not select through the pass: the restore would bring back the
    // old pen while the pass still remembered the new one, and a later selection could be skipped.
    const int saved = dc.SaveDC();
    draw();
    dc.RestoreDC(saved);
}

}  // namespace

SlopeSymbolSize ComputeResultSymbolSize(float zoom, const vh::DeviceContext& mapping, bool windowsMetafile) {
    using namespace vh::framework;
    // The size follows the zoom between limits: zoom 1 gives 7, zoom 0.5 gives 3 and is raised to
    // 5, and zoom 3 gives 21 and is cut to 15.
    const int s = std::clamp(static_cast<int>(zoom * 7.0f), 5, 15);
    if (windowsMetafile) {
        const int d = std::max(2, 4 * s / 5);
        return {s, s, d, d};
    }
    // Going through whole pixels and back gives symbols an even size on the device, and the floor
    // of 2 pixels keeps them visible when the mapping shrinks them. The smaller size is four
    // fifths: 7 pixels give 5.
    const int px = std::max(2, LogicalToPixelsX(mapping, s)), py = std::max(2, LogicalToPixelsY(mapping, s));
    return {PixelsToLogicalX(mapping, px), PixelsToLogicalY(mapping, py),
            PixelsToLogicalX(mapping, std::max(2, 4 * px / 5)),
            PixelsToLogicalY(mapping, std::max(2, 4 * py / 5))};
}

// The zoom is read once here, so the symbols keep one size for the whole pass.
SlopeResultPass::SlopeResultPass(vh::framework::DrawingPass& pass, vh::DeviceContext& measuring,
                                 SlopeResultProblem& problem, const SlopeDrawItems& items,
                                 const SlopeDrawTarget& target)
    : pass_(pass),
      measuring_(measuring),
      problem_(problem),
      items_(items),
      target_(target),
      size_(ComputeResultSymbolSize(vh::framework::g_zoom, pass.Mapping(), target.windowsMetafile)) {}

vh::Point SlopeResultPass::Page(float x, float y) const {
    const vh::Point p = vh::framework::WorldToPage(x, y, target_.pageFlag);
    if (target_.windowsMetafile) return p;
    // The trip to device units and back snaps the position to a whole pixel, so shapes that share
    // a world point meet without gaps.
    return pass_.Mapping().DPtoLP(pass_.Mapping().LPtoDP(p));
}

// Tests the bounding box, not the shape itself. It can accept a shape that just misses the clip,
// which costs only a needless draw, but it also finds a line that crosses the clip with both ends
// outside. An empty list never meets it.
bool SlopeResultPass::BoxMeets(const std::vector<vh::Point>& points, int margin) const {
    if (points.empty()) return false;
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const vh::Point& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return pass_.BoxMeetsClip(minX - margin, minY - margin, maxX + margin, maxY + margin);
}

void DrawSlopeResults(vh::DeviceContext& dc, const vh::Rect& clip, SlopeResultProblem& problem,
                      const SlopeDrawItems& items, const SlopeDrawTarget& target) {
    // A Windows metafile has no pixels or text metrics of its own: the view's screen measures for it.
    std::unique_ptr<vh::DeviceContext> screen;
    if (target.windowsMetafile) screen = vh::framework::ViewConversionDc(false);
    vh::DeviceContext& measuring = target.windowsMetafile ? *screen : dc;
    // Saved before the clip is narrowed, so the restore at the end gives the caller back its
    // clipping along with its fonts and colours.
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    // Bottom is passed as the upper edge because page y grows upwards and the rectangle was
    // ordered by number.
    if (target.windowsMetafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    vh::framework::DrawingPass drawing(dc, measuring, area, target.pageFlag, target.windowsMetafile);
    SlopeResultPass pass(drawing, measuring, problem, items, target);
    ModelDrawing model(pass);
    const vh::LogFont numbers =
        drawing.NumberFont(vh::framework::g_fontSizes[vh::framework::kNodeNumberFontSize]);
    dc.SelectFont(numbers);
    // Both contexts need the font before PlacePoints runs, since it measures the widest number on
    // the measuring one; another font there would give the visibility test the wrong margin.
    measuring.SelectFont(numbers);
    dc.SetBkColor(0xFFFFFF);
    dc.SetTextColor(kBlack);
    pass.UseSolid(kBlack);
    // The points' places first: every layer above draws from them. Pictures lie behind everything.
    model.PlacePoints();
    if (items.pictures) Isolated(dc, [&] { vh::framework::DrawPicturesBehind(dc, area, target.pageFlag); });
    model.DrawSoils();
    model.DrawLineNumbers();
    model.DrawMesh();
    model.DrawCrackAndPressureLines();
    // The slip results lie over the model and under its points, so a point on a surface stays seen.
    DrawSlipResults(pass);
    // Selected again so that the point numbers do not depend on the font the slip results leave
    // behind.
    dc.SelectFont(numbers);
    model.DrawPoints();
    model.DrawPorePressureLines();
    model.DrawLineLoads();
    model.DrawAnchors();
    // The layers above change the text mode and colour, so both are set back before the sketch and
    // axes.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    if (items.sketch) Isolated(dc, [&] { vh::framework::DrawSketchObjects(dc, area, target.pageFlag); });
    if (items.axes) Isolated(dc, [&] { DrawAxes(pass); });
    if (items.pictures)
        Isolated(dc, [&] {
            vh::framework::DrawPicturesInFront(dc, area, target.pageFlag);
            vh::framework::DrawPictureSelectionFrames(dc, target.pageFlag);
            vh::framework::DrawPictureScalePoints(dc, target.pageFlag);
        });
    // The selection's marks belong to the view, never to a print or a copy.
    if (target.pageFlag != 0) Isolated(dc, [&] { vh::framework::DrawSelectionFeedback(dc); });
    dc.RestoreDC(saved);
}

}  // namespace vh::slope
