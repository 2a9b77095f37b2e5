/*
 * Paints a slope problem onto a screen or metafile device context, layer by layer, so that
 * whatever comes later covers what came before. PaintSlopeModel prepares the context and hands
 * over to SlopePass::Run, which first has PlacePoints store each point's page position and
 * visibility in the problem itself; the painting steps then read those cached values instead of
 * converting again. The steps also share the symbol sizes worked out at the start, the caller's
 * edit marks, and the pen, brush and text modes selected at the time, so a step has to select what
 * it needs. Anything that names points checks the number before using it, since the lists may end
 * early or refer to points that are gone.
 */
#include "slope/define/drawing/slope_model_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/graph_objects.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/sketch/sketch_drawing.h"
#include "framework/view/drawing_pass.h"
#include "platform/base/format.h"
#include "slope/define/drawing/slope_pens.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"
#include "slope/files/soil_strength.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr vh::ColorRef kMeshGrey = vh::Rgb(128, 128, 128);
constexpr vh::ColorRef kAxisGreen = 0x0200C800;
// Brush numbers go to FixedBrush and pen numbers to DrawingPen. The two numberings are separate: 4
// is the green brush but the red pen, so a constant of one kind must not be passed to the other.
constexpr int kBlackBrush = 2;
constexpr int kBlueBrush = 6;
constexpr int kGreenBrush = 4;
constexpr int kRedBrush = 9;
constexpr int kRedPen = 4;
constexpr int kBlackPen = 0;
constexpr int kGreenPen = 1;
constexpr int kBluePen = 3;
constexpr int kBlackDottedPen = 5;
constexpr int kGreenDottedPen = 6;
constexpr int kBlueDashedPen = 8;
constexpr int kBlackSolidPen = 10;

// The clip tests compare against left as the smaller x and top as the smaller y, so the edges are
// put in that order first. Page y grows upwards here, which makes top the lower edge on the page.
vh::Rect Normalised(vh::Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// In GDI the gaps of a hatch are left alone only while the background mode is TRANSPARENT; in
// OPAQUE mode they are filled with the background colour. The caller's mode therefore decides
// whether the colours below stay visible.
vh::Brush Hatch(int hatch) {
    vh::Brush b;
    b.style = BS_HATCHED;
    b.color = kBlack;
    b.hatch = hatch;
    return b;
}

// The modes whose drawing the painter marks: drawing soil lines, the specified slip surfaces, the
// pore-pressure lists and the pressure lines; the soil information and sketch text tools.
constexpr int kModeSketchText = 6;
constexpr int kModeSoilInformation = 21;
constexpr int kModeDrawingLines = 101;
// This mode and the three after it are compared with the mode in the edit marks, whereas the
// sketch text, soil information and line drawing modes are compared with g_currentMode.
constexpr int kModeDrawingSlipSurfaces = 104;
constexpr int kModeDrawingPiezometricLines = 105;
constexpr int kModeDrawingContours = 106;
constexpr int kModeDrawingPressureLines = 111;

vh::Brush Solid(vh::ColorRef colour) {
    vh::Brush b;
    b.color = colour;
    return b;
}

// One pass over the problem: its sizes and the cached positions the steps share.
class SlopePass {
  public:
    // The sizes come from the pass's mapping context, not from the one drawn on, because for a
    // metafile the two differ. They replace the defaults given to the size fields below.
    SlopePass(DrawingPass& pass, SlopeProblem& problem, SlopeEditMarks marks)
        : pass_(pass), p_(problem), marks_(marks) {
        const SlopeSymbolSizes sizes = ComputeSlopeSymbolSizes(g_zoom, pass.Mapping(), pass.Metafile());
        s_ = sizes.sx;
        sy_ = sizes.sy;
        px_ = sizes.px;
        py_ = sizes.py;
    }

    void Run();

  private:
    bool Colour() const { return !pass_.TwoColour(); }
    vh::DeviceContext& Dc() { return pass_.Dc(); }
    vh::Point Page(float x, float y) const { return WorldToPage(x, y, pass_.ViewForm()); }
    // Point numbers count from 1, and 0 stands for no point. PointAt and PointInView index the
    // table without a check of their own, so this test has to come first for any number read from
    // a record.
    bool ValidPoint(int n) const { return n >= 1 && n <= p_.points.Count() && p_.points.InUse(n); }
    // Gives the position cached by PlacePoints, so it is only meaningful after that step has run
    // in this pass.
    vh::Point PointAt(int n) const {
        const SlopePointRecord& r = p_.points.Slot(n);
        return {r.deviceX, r.deviceY};
    }
    bool PointInView(int n) const { return p_.points.Slot(n).inView != 0; }
    // The page positions of a list up to its first 0 or first point that is not there; false when a
    // point is not there and the whole list is to be dropped.
    bool Positions(const PointList& list, std::vector<vh::Point>& out, bool& anyInView, bool dropOnBad) const;
    // True when the rectangle around the points meets the clip area. It is the second chance for a
    // shape whose corners all lie outside the view while an edge or its inside crosses it.
    bool BoxMeets(const std::vector<vh::Point>& points) const;

    void PlacePoints();
    void PaintSoils();
    void PaintLineNumbers();
    void PaintMesh();
    void PaintCrackAndPressureLines();
    void PaintPoints();
    void PaintPoreLists();
    // Draws with whatever pen is selected; the caller chooses it.
    void PaintSegments(const PointList& list);
    void PaintSlipDefinitions();
    // isBlock adds the two angle arrows, which the grid of centres does without.
    void PaintBlock(const SlipBlockDefinition& block, bool isBlock);
    void PaintRadius();
    void PaintAxisPoint();
    void PaintLineLoads();
    void PaintAnchors();
    // The half-widths are given per axis because the symbol sizes are rounded to pixels separately
    // in x and y. The larger y is passed as the top, as page y grows upwards.
    void Circle(vh::Point c, int hx, int hy) { Dc().Ellipse(c.x - hx, c.y + hy, c.x + hx, c.y - hy); }
    void Segment(vh::Point a, vh::Point b) {
        Dc().MoveTo(a.x, a.y);
        Dc().LineTo(b.x, b.y);
    }
    // The red of a highlighted slip definition: the thick pen of an edge, or the red pen and brush of an
    // arrow; then back to the slip definitions' own pen and brush.
    void UseHighlight(bool edge) {
        pass_.UsePen(edge ? vh::Pen{PS_SOLID, 5, kRed} : DrawingPen(kRedPen));
        if (!edge) pass_.UseBrush(FixedBrush(kRedBrush));
    }
    // Has to follow each UseHighlight, or the rest of the slip definition would be drawn in red.
    void UseSlipPens() {
        pass_.UsePen(DrawingPen(Colour() ? kGreenPen : kBlackPen));
        pass_.UseBrush(FixedBrush(Colour() ? kGreenBrush : kBlackBrush));
    }

    // The list of the edit overlay when its kind is drawn in this pass, else nullptr.
    const PointList* EditedList() const;
    void PaintEditedList(const PointList* list, int pen);

    DrawingPass& pass_;
    SlopeProblem& p_;
    // The number in it is a 1-based slot in the table that its mode selects; EditedList checks it
    // against that table before use.
    SlopeEditMarks marks_;
    int s_ = 5;  // x, and the lengths of arrows and rays
    int sy_ = 5;
    // Half-sizes of the smaller symbols, the point squares and division dots: about four fifths of
    // the full symbol.
    int px_ = 4, py_ = 4;
};

// For a list 3, 99, 5 where point 99 is not in use, dropOnBad gives false, and without it the
// result is true with point 3 alone. After false, out still holds the points before the bad one,
// so callers must not draw it. A list without a closing 0 is read to its full length.
bool SlopePass::Positions(const PointList& list, std::vector<vh::Point>& out, bool& anyInView,
                          bool dropOnBad) const {
    out.clear();
    anyInView = false;
    for (std::int32_t n : list) {
        if (n == 0) break;
        if (!ValidPoint(n)) {
            if (dropOnBad) return false;
            break;
        }
        out.push_back(PointAt(n));
        anyInView |= PointInView(n);
    }
    return true;
}

// The test is generous: the box of a slanting line may meet the clip where the line itself does
// not, which costs a needless draw but loses nothing.
bool SlopePass::BoxMeets(const std::vector<vh::Point>& points) const {
    if (points.empty()) return false;
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const vh::Point& q : points) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Grown by one unit on each side so that a level or upright line, whose box has no height or
    // width, still has an area to test.
    return pass_.BoxMeetsClip(minX - 1, minY - 1, maxX + 1, maxY + 1);
}

// Has to run before every other step and again for each pass, since the positions depend on the
// view form and the clip. It writes into the point records, which is why the problem is not const
// here.
void SlopePass::PlacePoints() {
    // A number label stands to the upper right of its point, as wide as the last slot's number.
    vh::Size label{};
    if (SlopeFlagShown(kViewNumbers) && p_.points.Count() > 0)
        label = Dc().GetTextExtent(vh::Format("%d", p_.points.Count()));
    const vh::Rect& clip = pass_.Clip();
    for (SlopePointRecord& r : p_.points.Slots()) {
        if (r.number == 0) continue;
        const vh::Point q = Page(r.x, r.y);
        r.deviceX = q.x;
        r.deviceY = q.y;
        // The reach of the symbol and its label counts as part of the point. With a half-size of
        // 7, a label 20 wide and the clip starting at x 100, a point at x 75 is in view because 75
        // + 7 + 20 = 102, while one at 72 reaches only 99 and is not.
        r.inView = q.x + s_ + label.cx >= clip.left && q.x - s_ <= clip.right &&
                           q.y + sy_ + label.cy >= clip.top && q.y - sy_ <= clip.bottom
                       ? 1
                       : 0;
    }
}

// Takes the lines in table order, which runs from the top down. For each it fills the soil
// underneath, then draws the line over its own fill. A line's slot is also the slot of its soil,
// so the two tables must stay in step.
void SlopePass::PaintSoils() {
    const auto& lines = p_.lines.Slots();
    std::vector<vh::Point> line, lower;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineRecord& l = lines[i];
        if (l.number == 0 || l.points[0] == 0) continue;
        bool inView = false;
        // A line that names a missing point is left out altogether, rather than drawn with a gap
        // or a short cut.
        if (!Positions(l.points, line, inView, true)) continue;
        bool fill = l.display != 0 && SlopeFlagShown(kViewSoilColours);
        std::vector<vh::Point> polygon = line;
        bool closed = false;
        if (fill) {
            // The soil lies between its line and the next line below it in the table.
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                // Unused or empty slots are stepped over, so the soil reaches down to the next
                // real line.
                if (lines[j].number == 0 || lines[j].points[0] == 0) continue;
                bool lowerInView = false;
                // A next line that is hidden or has a missing point ends the search without a
                // fill; looking further down would spread this soil's colour over the one below.
                // The last line of the table has nothing under it and gets no fill either.
                if (lines[j].display == 0 || !Positions(lines[j].points, lower, lowerInView, true)) break;
                // The lower line is added backwards so that the outline runs along the top and
                // returns along the bottom: A, B, C over D, E, F becomes A, B, C, F, E, D. Added
                // forwards, the sides would cross.
                polygon.insert(polygon.end(), lower.rbegin(), lower.rend());
                closed = true;
                break;
            }
        }
        // The box is taken over the whole polygon, so a soil is still painted when the view lies
        // inside it and none of its points are visible.
        if (!inView && !BoxMeets(polygon)) continue;
        // The soil the information or sketch-text tool points at.
        const bool inspected =
            l.highlight != 0 && (g_currentMode == kModeSoilInformation || g_currentMode == kModeSketchText);
        if (closed) {
            // The index counts from 0 and the soil slots from 1, hence the + 1. A line without a
            // soil record is filled white.
            const SlopeSoilRecord* soil =
                p_.soils.InUse(static_cast<int>(i) + 1) ? &p_.soils.Slot(static_cast<int>(i) + 1) : nullptr;
            pass_.UsePen(g_drawingObjects.nullPen);
            pass_.UseBrush(Solid(soil ? soil->colour : kWhite));
            Dc().Polygon(polygon.data(), static_cast<int>(polygon.size()));
            if (inspected) {
                pass_.UseBrush(Hatch(HS_BDIAGONAL));
                Dc().Polygon(polygon.data(), static_cast<int>(polygon.size()));
            }
        }
        if (SlopeFlagShown(kViewSoilLines)) {
            // The inspected soil's line is drawn thicker, at two thirds of the symbol half-size: 2
            // * 7 / 3 gives 4 units.
            if (inspected)
                pass_.UsePen(vh::Pen{PS_SOLID, 2 * s_ / 3, kBlack});
            else
                pass_.UsePen(SlopeDrawingPen(
                    l.highlight != 0 && g_currentMode == kModeDrawingLines ? kPenEdited : kBlackPen));
            Dc().Polyline(line.data(), static_cast<int>(line.size()));
        }
    }
}

// Writes each line's number to the left of its first point. It leaves the text right-aligned and
// the background transparent, so later steps that write text have to set these for themselves.
void SlopePass::PaintLineNumbers() {
    Dc().SetBkMode(TRANSPARENT);
    if (Colour()) Dc().SetTextColor(kRed);
    Dc().SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const auto& lines = p_.lines.Slots();
    std::vector<bool> labelled(lines.size(), false);
    const int fontHeight = Dc().GetTextExtent("0").cy;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int first = lines[i].points[0];
        if (lines[i].number == 0 || labelled[i] || !ValidPoint(first)) continue;
        // Lines that start at one point share one label there.
        std::string text = vh::Format("%d", static_cast<int>(i) + 1);
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].number == 0 || lines[j].points[0] != first) continue;
            text += vh::Format(",%d", static_cast<int>(j) + 1);
            labelled[j] = true;
        }
        const vh::Point q = PointAt(first);
        // The text is aligned by its bottom, so placing that half a font height below the point
        // centres the label on it vertically.
        Dc().TextOut(q.x - 3 * s_ / 2, q.y - fontHeight / 2, text);
    }
    // PaintPoints writes its numbers without choosing a colour, so the red must not be left
    // behind.
    Dc().SetTextColor(kBlack);
}

// Works in two rounds: all node positions are converted and cached in the nodes first, then the
// elements are outlined from them. A node shared by several elements is thus converted once.
void SlopePass::PaintMesh() {
    const vh::Rect& clip = pass_.Clip();
    for (SlopeMeshNode& node : p_.meshNodes.Slots()) {
        if (node.number == 0) continue;
        const vh::Point q = Page(node.x, node.y);
        node.display[0] = q.x;
        node.display[1] = q.y;
        node.display[2] = q.x + s_ >= clip.left && q.x - s_ <= clip.right && q.y + sy_ >= clip.top &&
                          q.y - sy_ <= clip.bottom;
    }
    // A solid GDI pen of width 0 is one pixel wide at any mapping, which keeps a dense mesh
    // readable at every zoom.
    pass_.UsePen(vh::Pen{PS_SOLID, 0, kMeshGrey});
    const int nodeCount = p_.meshNodes.Count();
    std::vector<vh::Point> outline;
    for (const SlopeMeshElement& e : p_.meshElements.Slots()) {
        if (e.number == 0) continue;
        outline.clear();
        bool inView = false, skip = false;
        // An element has up to four nodes, and a 0 in the fourth place makes it a triangle. A node
        // number that is out of range or unused drops the whole element.
        for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
            const int n = e.nodes[k];
            if (n < 1 || n > nodeCount || !p_.meshNodes.InUse(n)) {
                skip = true;
                break;
            }
            const SlopeMeshNode& node = p_.meshNodes.Slot(n);
            outline.push_back({node.display[0], node.display[1]});
            inView |= node.display[2] != 0;
        }
        if (skip || outline.size() < 3 || (!inView && !BoxMeets(outline))) continue;
        // Polyline does not close a shape, so the first corner is repeated at the end.
        outline.push_back(outline.front());
        Dc().Polyline(outline.data(), static_cast<int>(outline.size()));
    }
}

void SlopePass::PaintCrackAndPressureLines() {
    std::vector<vh::Point> crack, boundary, all;
    const TensionCrackDefinition& tc = p_.tensionCrack;
    const bool line = SlopeFlagShown(kViewCrackLines), shading = SlopeFlagShown(kViewCrackShading);
    if ((line || shading) && tc.option == TensionCrackOption::Line && tc.points[0] != 0) {
        bool inView = false;
        // A missing point only cuts the crack line short here; the part before it is still drawn.
        // The soil and pressure lines are dropped instead.
        Positions(tc.points, crack, inView, false);
        all = crack;
        if (shading) {
            int slot = 1;
            if (p_.soils.InUse(1) && SoilHasNoStrength(p_.soils.Slot(1))) slot = 2;
            if (p_.lines.InUse(slot) && p_.lines.Slot(slot).display != 0) {
                bool b = false;
                if (Positions(p_.lines.Slot(slot).points, boundary, b, true))
                    all.insert(all.end(), boundary.rbegin(), boundary.rend());
            }
        }
        // A crack of a single point has no line to cross the view, so it passes only when the
        // point itself is visible.
        if ((inView || (crack.size() >= 2 && BoxMeets(all))) && !crack.empty()) {
            // The outline is longer than the crack only when the boundary was added; without it
            // there is no area to shade, though the line can still be drawn.
            if (shading && all.size() > crack.size()) {
                pass_.UseBrush(Hatch(HS_VERTICAL));
                pass_.UsePen(line ? DrawingPen(kBlackPen) : g_drawingObjects.nullPen);
                Dc().Polygon(all.data(), static_cast<int>(all.size()));
            }
            if (line && crack.size() >= 2) {
                pass_.UsePen(SlopeDrawingPen(tc.editing ? kPenEdited : kBlackPen));
                Dc().Polyline(crack.data(), static_cast<int>(crack.size()));
            }
        }
    }
    const bool pline = SlopeFlagShown(kViewPressureLines), pshade = SlopeFlagShown(kViewPressureShading);
    if (!(pline || pshade) || p_.pressureLines.Count() == 0 ||
        p_.settings.method == AnalysisMethod::FiniteElementStress)
        return;
    std::vector<vh::Point> pl, ground;
    for (const PressureLineRecord& r : p_.pressureLines.Slots()) {
        if (r.number == 0 || r.points[0] == 0) continue;
        bool inView = false;
        if (!Positions(r.points, pl, inView, true) || pl.empty()) continue;
        // Right to left, whichever way the line was drawn.
        if (pl.front().x < pl.back().x) std::reverse(pl.begin(), pl.end());
        ground.clear();
        bool dropped = false;
        if (pshade && p_.lines.InUse(1)) {
            // Only the ground between the two ends of the pressure line is needed, and after the
            // reversal the left end is the last point.
            const int left = pl.back().x, right = pl.front().x;
            std::vector<vh::Point> l1;
            bool b = false;
            if (!Positions(p_.lines.Slot(1).points, l1, b, true)) {
                dropped = true;
            } else {
                const auto yAt = [&](std::size_t k, int x) {
                    if (k == 0 || l1[k].x == l1[k - 1].x) return l1[k].y;
                    const double t = double(x - l1[k - 1].x) / double(l1[k].x - l1[k - 1].x);
                    return static_cast<int>(l1[k - 1].y + t * (l1[k].y - l1[k - 1].y));
                };
                for (std::size_t k = 0; k < l1.size(); ++k) {
                    if (l1[k].x < left) continue;
                    if (ground.empty()) ground.push_back({left, yAt(k, left)});
                    if (l1[k].x > right) {
                        ground.push_back({right, yAt(k, right)});
                        break;
                    }
                    ground.push_back(l1[k]);
                }
            }
        }
        if (dropped) continue;
        all = pl;
        all.insert(all.end(), ground.begin(), ground.end());
        if (!inView && !BoxMeets(all)) continue;
        if (pshade && !ground.empty()) {
            pass_.UseBrush(Hatch(HS_DIAGCROSS));
            // With the lines switched off, the null pen keeps the shading from showing an outline
            // of its own.
            pass_.UsePen(pline ? DrawingPen(kBlackPen) : g_drawingObjects.nullPen);
            Dc().Polygon(all.data(), static_cast<int>(all.size()));
        }
        if (pline && pl.size() > 1) {
            pass_.UsePen(DrawingPen(kBlackPen));
            Dc().Polyline(pl.data(), static_cast<int>(pl.size()));
        }
    }
}

// Points that carry a value for the chosen pore-pressure grid get a triangle in place of the
// square, and they get it even when ordinary points are switched off.
void SlopePass::PaintPoints() {
    const PorePressureOption option = p_.settings.poreOption;
    const bool grid = SlopeFlagShown(kViewPorePressures) && (option == PorePressureOption::GridOfHeads ||
                                                             option == PorePressureOption::GridOfPressures ||
                                                             option == PorePressureOption::GridOfRu);
    const bool points = SlopeFlagShown(kViewPoints);
    if (!points && !grid) return;
    const bool numbers = SlopeFlagShown(kViewNumbers);
    Dc().SetTextAlign(TA_LEFT | TA_BOTTOM);
    for (const SlopePointRecord& r : p_.points.Slots()) {
        // Visibility includes the label's reach, so a point just outside the clip is still handled
        // and its number does not vanish at the edge.
        if (r.number == 0 || !r.inView) continue;
        const int x = r.deviceX, y = r.deviceY;
        const bool valued = grid && ((option == PorePressureOption::GridOfHeads && r.headFlag == 1) ||
                                     (option == PorePressureOption::GridOfPressures && r.pressureFlag == 1) ||
                                     (option == PorePressureOption::GridOfRu && r.ruFlag == 1));
        if (valued) {
            pass_.UseBrush(FixedBrush(Colour() ? kBlueBrush : kBlackBrush));
            pass_.UsePen(DrawingPen(Colour() ? kBluePen : kBlackPen));
            const vh::Point triangle[3] = {{x - s_, y - sy_}, {x, y + sy_}, {x + s_, y - sy_}};
            Dc().Polygon(triangle, 3);
        } else if (points) {
            pass_.UseBrush(FixedBrush(kBlackBrush));
            pass_.UsePen(DrawingPen(kBlackPen));
            Dc().Rectangle(x - px_, y - py_, x + px_, y + py_);
        }
        if (numbers) {
            Dc().SetBkMode(TRANSPARENT);
            // The number starts at the upper right corner of the square, matching the room
            // PlacePoints allowed for it.
            Dc().TextOut(x + px_, y + py_, vh::Format("%d", r.number));
            Dc().SetBkMode(OPAQUE);
        }
    }
}

void SlopePass::PaintSegments(const PointList& list) {
    // The length limit matters for a full list, which has no closing 0.
    for (int k = 1; k < kPointListLength && list[k] != 0; ++k) {
        // A missing point ends the list but keeps the segments already drawn. A segment outside
        // the clip is merely skipped, as a later one may come back into view.
        if (!ValidPoint(list[k - 1]) || !ValidPoint(list[k])) break;
        const vh::Point a = PointAt(list[k - 1]), b = PointAt(list[k]);
        if (!pass_.BoxMeetsClip(std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1,
                                std::max(a.y, b.y) + 1))
            continue;
        Dc().MoveTo(a.x, a.y);
        Dc().LineTo(b.x, b.y);
    }
}

// Only the kind of list that the problem's pore-pressure option uses is drawn; lists of the other
// kind may remain in the tables but stay hidden.
void SlopePass::PaintPoreLists() {
    pass_.UsePen(DrawingPen(Colour() ? kBlueDashedPen : kBlackSolidPen));
    if (p_.settings.poreOption == PorePressureOption::PiezometricLines) {
        for (const PiezometricLineRecord& r : p_.piezometricLines.Slots())
            if (r.number != 0) PaintSegments(r.points);
    } else if (p_.settings.poreOption == PorePressureOption::Contours) {
        for (const PressureContourRecord& r : p_.pressureContours.Slots())
            if (r.number != 0) PaintSegments(r.points);
    }
}

// Draws a parallelogram given by three points, with its division lines, corner circles and edit
// highlights. Expects the slip definitions' pen and brush to be selected, and puts them back after
// each highlight.
void SlopePass::PaintBlock(const SlipBlockDefinition& b, bool isBlock) {
    if (!ValidPoint(b.upperLeft) || !ValidPoint(b.lowerLeft) || !ValidPoint(b.lowerRight)) return;
    const SlopePointRecord &ul = p_.points.Slot(b.upperLeft), &ll = p_.points.Slot(b.lowerLeft),
                           &lr = p_.points.Slot(b.lowerRight);
    const vh::Point UL = PointAt(b.upperLeft), LL = PointAt(b.lowerLeft), LR = PointAt(b.lowerRight);
    // The fourth corner is not a stored point but follows from the other three: upper left (0,
    // 10), lower left (0, 0) and lower right (20, 0) give (20, 10). It is worked out in world
    // units and only then converted.
    const vh::Point UR = Page(ul.x + lr.x - ll.x, ul.y + lr.y - ll.y);
    if (!PointInView(b.upperLeft) && !PointInView(b.lowerLeft) && !PointInView(b.lowerRight) &&
        !BoxMeets({UL, LL, LR, UR}))
        return;
    const vh::Point outline[5] = {LL, LR, UR, UL, LL};
    Dc().Polyline(outline, 5);
    if (isBlock) {
        const vh::Point corners[4] = {UL, LL, LR, UR};
        // The stored corner number follows the order of the array above: 0 upper left, 1 lower
        // left, 2 lower right, 3 upper right. Clamping keeps a number outside that range from
        // reading past the array.
        const vh::Point top = corners[std::clamp(b.topCorner, 0, 3)];
        if (b.angleShown) UseHighlight(false);
        for (float angle : {b.startAngle, b.endAngle}) {
            const vh::Point tip = PolarOffset(top.x, top.y, angle, 8 * s_);
            Dc().MoveTo(top.x, top.y);
            Dc().LineTo(tip.x, tip.y);
            DrawArrowHead(Dc(), top.x, top.y, tip.x, tip.y);
        }
        if (b.angleShown) UseSlipPens();
    }
    // With points shown, PaintPoints has already marked these corners with its own symbols.
    if (!SlopeFlagShown(kViewPoints))
        for (const vh::Point& c : {LL, LR, UL}) Circle(c, s_, sy_);
    // Draws the k-th of n division lines, moving both ends the same share along the edge from
    // along0 to along1. Multiplying before dividing keeps the integer steps even: on an edge of
    // 100 with n 4 the offsets are 25, 50 and 75.
    const auto division = [&](vh::Point from, vh::Point to, vh::Point along0, vh::Point along1, int k,
                              int n) {
        const vh::Point a{from.x + k * (along1.x - along0.x) / n, from.y + k * (along1.y - along0.y) / n};
        const vh::Point c{to.x + k * (along1.x - along0.x) / n, to.y + k * (along1.y - along0.y) / n};
        Dc().MoveTo(a.x, a.y);
        Dc().LineTo(c.x, c.y);
        Circle(a, px_, py_);
        Circle(c, px_, py_);
    };
    // An edge whose ends fall on the same spot has nothing to divide; its division lines would all
    // lie on top of each other.
    const bool llIsLr = LL.x == LR.x && LL.y == LR.y, ulIsLl = UL.x == LL.x && UL.y == LL.y;
    if (b.xIncrements > 1 && !llIsLr)
        for (int k = 1; k < b.xIncrements; ++k) division(LL, UL, LL, LR, k, b.xIncrements);
    if (b.yIncrements > 1 && !ulIsLl) {
        for (int k = 1; k < b.yIncrements; ++k) division(LL, LR, LL, UL, k, b.yIncrements);
        Circle(UR, px_, py_);
    }
    // With both edges collapsed the block is a single position, and this dot stands for it.
    if (llIsLr && ulIsLl) Circle(LL, px_, py_);
    // The edge whose count the increments dialog's field with the focus sets.
    if (b.xEdgeShown || b.yEdgeShown) {
        UseHighlight(true);
        if (b.xEdgeShown) Segment(LL, LR);
        if (b.yEdgeShown) Segment(UL, LL);
        UseSlipPens();
    }
}

// Draws the upper and lower edges of the radius area, the angle arrows at its top corners, the
// arrow for a tension crack given by an angle, and the dotted radius lines in between. All four
// corners must be valid points.
void SlopePass::PaintRadius() {
    const SlipRadiusDefinition& r = p_.radius;
    if (!ValidPoint(r.upperLeft) || !ValidPoint(r.upperRight) || !ValidPoint(r.lowerLeft) ||
        !ValidPoint(r.lowerRight))
        return;
    const vh::Point UL = PointAt(r.upperLeft), UR = PointAt(r.upperRight), LL = PointAt(r.lowerLeft),
                    LR = PointAt(r.lowerRight);
    if (!PointInView(r.upperLeft) && !PointInView(r.upperRight) && !PointInView(r.lowerLeft) &&
        !PointInView(r.lowerRight) && !BoxMeets({UL, UR, LL, LR}))
        return;
    Dc().MoveTo(UL.x, UL.y);
    Dc().LineTo(UR.x, UR.y);
    Dc().MoveTo(LL.x, LL.y);
    Dc().LineTo(LR.x, LR.y);
    const SlipGridDefinition& g = p_.grid;
    const auto arrow = [&](vh::Point from, float angle) {
        const vh::Point tip = PolarOffset(from.x, from.y, angle, 8 * s_);
        Dc().MoveTo(from.x, from.y);
        Dc().LineTo(tip.x, tip.y);
        DrawArrowHead(Dc(), from.x, from.y, tip.x, tip.y);
        return tip;
    };
    // The highlight is switched on and off around each arrow, so only the angle being edited turns
    // red.
    const auto angleArrow = [&](bool shown, vh::Point from, float angle) {
        if (shown) UseHighlight(false);
        arrow(from, angle);
        if (shown) UseSlipPens();
    };
    if (g.useActiveAngle)
        angleArrow(marks_.leftAngle, ValidPoint(r.topLeft) ? PointAt(r.topLeft) : UL, g.activeAngle);
    if (g.usePassiveAngle)
        angleArrow(marks_.rightAngle, ValidPoint(r.topRight) ? PointAt(r.topRight) : UR, g.passiveAngle);
    if (!SlopeFlagShown(kViewPoints))
        for (const vh::Point& c : {UL, UR, LL, LR}) Circle(c, s_, sy_);
    if (p_.tensionCrack.option == TensionCrackOption::Angle) {
        const float angle = p_.tensionCrack.angle;
        // An angle of 90 or more starts from the upper left corner and a smaller one from the
        // upper right; the crack is then shown as a short upright line from the arrow's tip.
        const vh::Point tip = arrow(angle >= 90 ? UL : UR, angle);
        Dc().MoveTo(tip.x, tip.y);
        Dc().LineTo(tip.x, tip.y + 4 * sy_);
    }
    pass_.UsePen(DrawingPen(Colour() ? kGreenDottedPen : kBlackDottedPen));
    const bool sameLeft = LL.x == UL.x && LL.y == UL.y, sameRight = LR.x == UR.x && LR.y == UR.y;
    const bool sameTop = UL.x == UR.x && UL.y == UR.y;
    // n increments need n - 1 lines between the edges. With the upper left at y 100, the lower
    // left at y 20 and n 4, they start at y 80, 60 and 40. If both sides have no length there is
    // nothing to divide.
    if ((!sameLeft || !sameRight) && r.increments > 1) {
        const int n = r.increments;
        for (int k = 1; k < n; ++k) {
            const vh::Point a{UL.x + k * (LL.x - UL.x) / n, UL.y + k * (LL.y - UL.y) / n};
            const vh::Point c{UR.x + k * (LR.x - UR.x) / n, UR.y + k * (LR.y - UR.y) / n};
            Dc().MoveTo(a.x, a.y);
            Dc().LineTo(c.x, c.y);
            Circle(a, px_, py_);
            Circle(c, px_, py_);
        }
    }
    // When the upper and the lower edge have both shrunk to a point, the area is one column, and a
    // single line joins the two.
    if (sameTop && LL.x == LR.x && LL.y == LR.y) {
        Dc().MoveTo(UL.x, UL.y);
        Dc().LineTo(LL.x, LL.y);
    }
    if (sameLeft && sameRight && sameTop) Circle(UL, px_, py_);
    // The radius dialog's count field has the focus: the sides the radius lines divide.
    if (marks_.radiusLines) {
        UseHighlight(true);
        Segment(UL, LL);
        Segment(UR, LR);
        UseSlipPens();
    }
}

// The point of the slip circle axis is drawn as a disc twice the normal symbol size with a black
// cross over it. A number of 0 means no axis point and fails the check.
void SlopePass::PaintAxisPoint() {
    if (!ValidPoint(p_.axisPoint) || !PointInView(p_.axisPoint)) return;
    const vh::Point c = PointAt(p_.axisPoint);
    pass_.UseBrush(Colour() ? Solid(kAxisGreen) : FixedBrush(kBlackBrush));
    pass_.UsePen(DrawingPen(Colour() ? kGreenPen : kBlackPen));
    Circle(c, 2 * s_, 2 * sy_);
    pass_.UsePen(DrawingPen(kBlackPen));
    Dc().MoveTo(c.x, c.y + 2 * sy_);
    Dc().LineTo(c.x, c.y - 2 * sy_);
    Dc().MoveTo(c.x + 2 * s_, c.y);
    Dc().LineTo(c.x - 2 * s_, c.y);
}

void SlopePass::PaintSlipDefinitions() {
    pass_.UsePen(DrawingPen(Colour() ? kGreenPen : kBlackPen));
    pass_.UseBrush(FixedBrush(Colour() ? kGreenBrush : kBlackBrush));
    float markers[4] = {};
    // The limits are drawn only when they were found; markers holds an x and y pair for each of
    // the two sides.
    if (GetSlipSurfaceLimits(p_, markers, false) == 1)
        DrawSlipLimitMarkers(Dc(), pass_.Mapping(), markers, pass_.ViewForm(), pass_.Metafile());
    pass_.UsePen(DrawingPen(Colour() ? kGreenPen : kBlackPen));
    // Only the definition that the problem's option uses is drawn, so data kept for another option
    // stays out of sight.
    switch (p_.settings.slipOption) {
        case SlipSurfaceOption::GridAndRadius:
            PaintBlock(p_.grid.corners, false);
            PaintRadius();
            break;
        case SlipSurfaceOption::BlockSpecified:
            PaintBlock(p_.leftBlock, true);
            PaintBlock(p_.rightBlock, true);
            break;
        case SlipSurfaceOption::FullySpecified:
            for (const SpecifiedSlipSurface& surface : p_.slipSurfaces.Slots())
                if (surface.number != 0) PaintSegments(surface.points);
            break;
    }
    PaintAxisPoint();
}

// Applies the same flags and options as the ordinary drawing of each list, so an edit overlay
// cannot appear for a kind that is hidden. The result points into the problem's table and is meant
// for use at once.
const PointList* SlopePass::EditedList() const {
    // Generic because the four tables hold different record types that have number and points in
    // common. A slot number outside the table or an unused slot gives nullptr.
    const auto list = [this](const auto& table, bool drawn) -> const PointList* {
        if (!drawn || marks_.number < 1 || marks_.number > table.Count()) return nullptr;
        const auto& record = table.Slot(marks_.number);
        return record.number != 0 ? &record.points : nullptr;
    };
    const PorePressureOption pore = p_.settings.poreOption;
    const bool poreShown = SlopeFlagShown(kViewPorePressures);
    switch (marks_.mode) {
        case kModeDrawingSlipSurfaces:
            return list(p_.slipSurfaces, SlopeFlagShown(kViewSlipDefinition) &&
                                             p_.settings.slipOption == SlipSurfaceOption::FullySpecified);
        case kModeDrawingPiezometricLines:
            return list(p_.piezometricLines, poreShown && pore == PorePressureOption::PiezometricLines);
        case kModeDrawingContours:
            return list(p_.pressureContours, poreShown && pore == PorePressureOption::Contours);
        case kModeDrawingPressureLines:
            return list(p_.pressureLines, SlopeFlagShown(kViewPressureLines) &&
                                              p_.settings.method != AnalysisMethod::FiniteElementStress);
        default:
            return nullptr;
    }
}

void SlopePass::PaintEditedList(const PointList* list, int pen) {
    if (!list || (*list)[0] == 0) return;
    // Some callers run after the mode was made transparent. In opaque mode GDI fills the gaps of a
    // broken pen with the background colour, so the ordinary drawing of the same list does not
    // show through them.
    Dc().SetBkMode(OPAQUE);
    pass_.UsePen(SlopeDrawingPen(pen));
    PaintSegments(*list);
}

void SlopePass::PaintLineLoads() {
    const bool points = SlopeFlagShown(kViewPoints);
    for (const SlopePointRecord& r : p_.points.Slots()) {
        if (r.number == 0 || r.loadFlag != 1) continue;
        const int x = r.deviceX, y = r.deviceY, reach = 8 * s_;
        // The arrow extends well past the point's symbol, so it is tested by its own reach; the
        // point's visibility flag would drop arrows that start just outside the view.
        if (!pass_.BoxMeetsClip(x - reach, y - reach, x + reach, y + reach)) continue;
        const double d = r.loadDirection;
        const vh::Point tail = PolarOffset(x, y, d, 8 * s_);
        // With points shown the tip stops two half-sizes short, so the arrow does not cover the
        // symbol; otherwise it touches the point.
        const vh::Point tip = points ? PolarOffset(x, y, d, 2 * s_) : vh::Point{x, y};
        // The barbs spread 20 degrees to each side of the shaft, wrapped to stay within 0 to 360:
        // a direction of 10 gives 350 and 30, and 350 gives 330 and 10.
        const double left = d - 20 < 0 ? d - 20 + 360 : d - 20, right = d + 20 > 360 ? d + 20 - 360 : d + 20;
        const vh::Point head[3] = {tip, PolarOffset(tip.x, tip.y, left, 4 * s_),
                                   PolarOffset(tip.x, tip.y, right, 4 * s_)};
        if (r.loadSelected) {
            pass_.UseBrush(FixedBrush(kRedBrush));
            pass_.UsePen(vh::Pen{PS_SOLID, s_, kRed});
        } else {
            pass_.UseBrush(FixedBrush(kBlackBrush));
            pass_.UsePen(DrawingPen(kBlackPen));
        }
        Dc().Polygon(head, 3);
        Dc().MoveTo(tail.x, tail.y);
        Dc().LineTo(tip.x, tip.y);
    }
}

void SlopePass::PaintAnchors() {
    for (AnchorRecord& a : p_.anchors.Slots()) {
        if (a.number <= 0 || !ValidPoint(a.outsidePoint) || !ValidPoint(a.insidePoint)) continue;
        const vh::Point out = PointAt(a.outsidePoint), in = PointAt(a.insidePoint);
        // The anchor the Draw Anchor Loads dialog shows is drawn in red.
        const bool shown = marks_.anchor == a.number;
        pass_.UsePen(DrawingPen(shown ? kRedPen : kBlackPen));
        pass_.UseBrush(FixedBrush(shown ? kRedBrush : kBlackBrush));
        Dc().MoveTo(out.x, out.y);
        Dc().LineTo(in.x, in.y);
        // The angle runs from the inside point towards the outside one. The arrow lies between 10
        // and 2 half-sizes from the outside point, 70 and 14 units at a half-size of 7, which
        // leaves the point's symbol free.
        const double angle = VectorAngleDegrees(out.x, out.y, in.x, in.y);
        const vh::Point from = PolarOffset(out.x, out.y, angle, 10 * s_);
        const vh::Point to = PolarOffset(out.x, out.y, angle, 2 * s_);
        if (shown) pass_.UsePen(vh::Pen{PS_SOLID, s_, kRed});
        Dc().MoveTo(from.x, from.y);
        Dc().LineTo(to.x, to.y);
        DrawArrowHead(Dc(), from.x, from.y, to.x, to.y);
        // Must stay ahead of the next line, which reads the bond end from the same record.
        LocateAnchorPoint(p_.points, a);
        const vh::Point bond = Page(a.bondEndX, a.bondEndY);
        pass_.UsePen(vh::Pen{PS_SOLID, s_, shown ? kRed : kBlack});
        Dc().MoveTo(bond.x, bond.y);
        Dc().LineTo(in.x, in.y);
    }
}

// The order of the calls is the stacking order on the page, so moving one changes what covers
// what. The font is selected before PlacePoints because that step measures the label with it.
void SlopePass::Run() {
    vh::DeviceContext& dc = Dc();
    pass_.UseFont(pass_.NumberFont(g_fontSizes[kNodeNumberFontSize]));
    pass_.UseBrush(FixedBrush(kBlackBrush));
    pass_.UsePen(DrawingPen(kBlackPen));
    PlacePoints();
    const int viewForm = pass_.ViewForm();
    if (SlopeFlagShown(kViewPictures)) DrawPicturesBehind(dc, pass_.Clip(), viewForm);
    if (SlopeFlagShown(kViewSoilLines) || SlopeFlagShown(kViewSoilColours)) PaintSoils();
    if (SlopeFlagShown(kViewNumbers) && SlopeFlagShown(kViewSoilLines)) PaintLineNumbers();
    if (SlopeFlagShown(kViewMesh)) PaintMesh();
    // Lets the soil colours show between the hatch lines of the crack and pressure shading.
    dc.SetBkMode(TRANSPARENT);
    PaintCrackAndPressureLines();
    dc.SetBkMode(OPAQUE);
    PaintPoints();
    if (SlopeFlagShown(kViewPorePressures)) PaintPoreLists();
    if (SlopeFlagShown(kViewSlipDefinition)) PaintSlipDefinitions();
    // Line loads and anchors are left out for the finite element stress method, as the pressure
    // lines are.
    const bool loads = p_.settings.method != AnalysisMethod::FiniteElementStress;
    if (loads && SlopeFlagShown(kViewLineLoads)) PaintLineLoads();
    if (loads && SlopeFlagShown(kViewAnchors)) PaintAnchors();
    // The slip surface being drawn closes the slip definitions and loads.
    if (marks_.mode == kModeDrawingSlipSurfaces) PaintEditedList(EditedList(), kPenEdited);
    dc.SetBkMode(TRANSPARENT);
    if (SlopeFlagShown(kViewSketchObjects)) DrawSketchObjects(dc, pass_.Clip(), viewForm);
    if (SlopeFlagShown(kViewAxes)) {
        const vh::Rect& clip = pass_.Clip();
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        PageToWorld(clip.left, clip.top, &x0, &y0, viewForm);
        PageToWorld(clip.right, clip.bottom, &x1, &y1, viewForm);
        // The corners are sorted after conversion because the clip's top is its smaller y and a
        // view may turn an axis round; the box wants minimum before maximum, x before y.
        const GraphBox world{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::max(x0, x1)),
                             static_cast<float>(std::min(y0, y1)), static_cast<float>(std::max(y0, y1))};
        DrawDrawingAxes(dc, world, pass_.TwoColour() ? 1 : 2, viewForm);
    }
    if (SlopeFlagShown(kViewPictures)) {
        DrawPicturesInFront(dc, pass_.Clip(), viewForm);
        DrawPictureSelectionFrames(dc, viewForm);
        DrawPictureScalePoints(dc, viewForm);
    }
    // These lists are drawn again after the pictures and axes so that the one being edited stays
    // visible on top. The slip surface had its turn earlier.
    if (marks_.mode == kModeDrawingPiezometricLines || marks_.mode == kModeDrawingContours)
        PaintEditedList(EditedList(), kPenBeingDrawn);
    else if (marks_.mode == kModeDrawingPressureLines)
        PaintEditedList(EditedList(), kPenEdited);
    if (viewForm != 0) DrawSelectionFeedback(dc);
}

}  // namespace

// Grows with the zoom but stays between 5 and 15 logical units: zoom 1 gives 7, zoom 0.5 gives 3
// and is raised to 5, zoom 3 gives 21 and is cut to 15.
int SlopeSymbolHalfSize(float zoom) {
    return std::clamp(static_cast<int>(7.0f * zoom), 5, 15);
}

// Returns the full half-sizes and the smaller ones of four fifths, each for x and y. For a
// metafile at zoom 1 that is 7, 7, 5 and 5, without any rounding to pixels.
SlopeSymbolSizes ComputeSlopeSymbolSizes(float zoom, const vh::DeviceContext& mapping, bool metafile) {
    const int s = SlopeSymbolHalfSize(zoom);
    if (metafile) {
        const int p = std::max(2, s * 4 / 5);
        return {s, s, p, p};
    }
    // On the device the symbol is at least two pixels, whatever the zoom and resolution.
    const int sxPixels = std::max(2, LogicalToPixelsX(mapping, s));
    const int syPixels = std::max(2, LogicalToPixelsY(mapping, s));
    // Going to whole pixels and back makes each size match the device grid, so equal symbols come
    // out equal wherever they stand.
    return {PixelsToLogicalX(mapping, sxPixels), PixelsToLogicalY(mapping, syPixels),
            PixelsToLogicalX(mapping, std::max(2, sxPixels * 4 / 5)),
            PixelsToLogicalY(mapping, std::max(2, syPixels * 4 / 5))};
}

// Direction in degrees from the second point towards the first, from 0 up to 360, with y growing
// upwards. From (0, 0) to (10, 0) as first and second point it is 180. Two points at the same
// place give 270.
double VectorAngleDegrees(int x1, int y1, int x2, int y2) {
    if (x1 == x2) return y2 < y1 ? 90.0 : 270.0;
    double a = std::atan2(static_cast<double>(y1 - y2), static_cast<double>(x1 - x2)) * 57.29577951307855;
    if (a < 0) a += 360.0;
    return a;
}

// Draws a small flag above each of the two limits: an upright line with a triangle touching it,
// the first side's to the left and the second's to the right. It uses the pen and brush already
// selected.
void DrawSlipLimitMarkers(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const float markers[4],
                          int viewForm, bool noRounding) {
    int f = std::clamp(static_cast<int>(g_zoom * 60.0f), 30, 100);
    // Rounds the size to whole device pixels, with a floor of 1 so the flag never loses its size.
    if (!noRounding) f = std::max(1, PixelsToLogicalY(mapping, LogicalToPixelsY(mapping, f)));
    for (int side = 0; side < 2; ++side) {
        const vh::Point q = WorldToPage(markers[2 * side], markers[2 * side + 1], viewForm);
        // At zoom 1 f is 60: the line runs from 20 to 80 above the limit, and the triangle touches
        // it at 50 with its base 15 to the side.
        const int x = q.x, y = q.y, ym = y + f / 3 + f / 2, dx = side == 0 ? -f / 4 : f / 4;
        const vh::Point triangle[3] = {{x, ym}, {x + dx, ym - f / 4}, {x + dx, ym + f / 4}};
        dc.Polygon(triangle, 3);
        dc.MoveTo(x, y + f / 3);
        dc.LineTo(x, y + f / 3 + f);
    }
}

// The problem is not const because the pass stores page positions in its points and mesh nodes.
// Those belong to the latest paint, with its view form and clip.
void PaintSlopeModel(vh::DeviceContext& dc, const vh::Rect& clip, SlopeProblem& problem, int viewForm,
                     SlopeEditMarks marks) {
    const bool metafile = g_recordingMetafile != 0;
    // A metafile has no pixels of its own: device lengths are those of the view's screen.
    std::unique_ptr<vh::DeviceContext> screen;
    if (metafile) screen = ViewConversionDc(false);
    // Saving and restoring the context keeps the clip and the text and background modes set during
    // the pass from reaching the caller's later drawing.
    const int saved = dc.SaveDC();
    const vh::Rect area = Normalised(clip);
    // The edges are passed with the larger y as the top, as page y grows upwards.
    if (metafile) dc.IntersectClipRect(area.left, area.bottom, area.right, area.top);
    // screen is declared before the pass and so outlives it, which matters because the pass
    // measures with it when a metafile is recorded.
    DrawingPass pass(dc, metafile ? *screen : dc, area, viewForm, metafile);
    SlopePass(pass, problem, marks).Run();
    dc.RestoreDC(saved);
}

}  // namespace vh::slope
