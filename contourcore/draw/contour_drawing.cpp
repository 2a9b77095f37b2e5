/*
 * Draws the computed contours held in g_contours on a device context: shaded bands, contour lines,
 * freeze-thaw lines and their labels. Bands and line segments pass two tests against the clip
 * rectangle, a cheap one in world coordinates and then an exact one on the page, so a small
 * repaint maps few points. Lines are drawn as whole sets first and labelled afterwards, with
 * DrawContourLabels placing one text on each marked segment through DrawSegmentLabel. The same
 * page flag has to reach the mapping and the world clip, or the two tests would speak of different
 * pages.
 */
#include "contourcore/draw/contour_drawing.h"

#include <algorithm>
#include <cmath>

#include "contourcore/contours/colour_ramps.h"
#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/page/page_state.h"
#include "framework/view/drawing_pass.h"

using vh::framework::kBlack;
using vh::framework::kBlue;

namespace vh::contourcore {

namespace {

// Boxes that only touch the clip rectangle's edge count as meeting it, so a box of no width, such
// as that of a vertical line, can still pass.
bool BoxMeets(const vh::Rect& clip, int minX, int minY, int maxX, int maxY) {
    return maxX >= clip.left && minX <= clip.right && maxY >= clip.top && minY <= clip.bottom;
}

// The world box of the clip rectangle widened by a few page units: what lies wholly outside it lies outside
// the clip rectangle on the page too, found without taking its points to the page (a label's small
// repaint over a mesh of millions of polygons).
struct WorldClip {
    WorldClip(const vh::Rect& clip, int pageFlag) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        vh::framework::PageToWorld(clip.left - 4, clip.top - 4, &x0, &y0, pageFlag);
        vh::framework::PageToWorld(clip.right + 4, clip.bottom + 4, &x1, &y1, pageFlag);
        // The mapped corners may arrive in either order, for instance where page y runs downwards
        // and world y upwards. Misses depends on the minimum not exceeding the maximum.
        minX = std::min(x0, x1);
        maxX = std::max(x0, x1);
        minY = std::min(y0, y1);
        maxY = std::max(y0, y1);
    }
    // True is a firm no, while false only means the shape may be visible; the caller still has to
    // compare its page box with the clip rectangle.
    bool Misses(float lowX, float lowY, float highX, float highY) const {
        return highX < minX || lowX > maxX || highY < minY || lowY > maxY;
    }
    double minX, maxX, minY, maxY;
};

// The segments of one line set whose page box, widened by a unit, meets the clip rectangle.
void DrawSegments(vh::DeviceContext& dc, const vh::framework::WorldToPageMapping& toPage,
                  const vh::Rect& clip, const WorldClip& world, const ContourLineSet& segments) {
    for (const ContourSegment& s : segments) {
        if (world.Misses(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2),
                         std::max(s.y1, s.y2)))
            continue;
        const vh::Point a = toPage(s.x1, s.y1);
        const vh::Point b = toPage(s.x2, s.y2);
        if (!BoxMeets(clip, std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1,
                      std::max(a.y, b.y) + 1))
            continue;
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
}

}  // namespace

void DrawContourShading(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    const ContourSettings& settings = g_contours.settings;
    const std::vector<ShadingPolygonSet>& bands = g_contours.bands;
    // Without a pen the polygons get no outline, so the joins between neighbours in a band do not
    // show as lines.
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_NULL, 0, kBlack});
    // This brush paints nothing; selecting it hands back the caller's brush, to be restored at the
    // end. Each band has a solid brush selected before its polygons are filled.
    const vh::Brush previousBrush = dc.SelectBrush(vh::Brush{BS_NULL, kBlack, HS_HORIZONTAL, {}});
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const WorldClip world(clip, pageFlag);
    const std::size_t count = bands.size();
    bool brushSelected = false;
    std::uint32_t colour = 0;
    // A band's polygons go out together: one record of a metafile in place of millions.
    std::vector<vh::Point> points;
    std::vector<int> counts;
    for (std::size_t b = 0; b < count; ++b) {
        // The ramp runs from 0 for the first band to 1 for the last: five bands get 0, 0.25, 0.5,
        // 0.75 and 1. A single band takes the start of the ramp, which avoids dividing 0 by 0.
        const float t = count > 1 ? static_cast<float>(b) / static_cast<float>(count - 1) : 0.0f;
        const std::uint32_t next =
            ComputeRampColour(settings.colourMethod, settings.startColour, settings.endColour, t);
        // Neighbouring bands of equal colour share one brush. The flag is needed because `colour`
        // starts at 0, which is also black: a first band in black would otherwise look as if its
        // brush were already selected.
        if (!brushSelected || next != colour) {
            colour = next;
            dc.SelectBrush(vh::Brush{BS_SOLID, colour, HS_HORIZONTAL, {}});
            brushSelected = true;
        }
        points.clear();
        counts.clear();
        for (const ShadingPolygon& polygon : bands[b]) {
            // At most five corners are read whatever the count says, and fewer than three enclose
            // no area.
            const int n = std::clamp(polygon.pointCount, 0, 5);
            if (n < 3) continue;
            float lowX = polygon.x[0], highX = polygon.x[0], lowY = polygon.y[0], highY = polygon.y[0];
            for (int i = 1; i < n; ++i) {
                lowX = std::min(lowX, polygon.x[i]);
                highX = std::max(highX, polygon.x[i]);
                lowY = std::min(lowY, polygon.y[i]);
                highY = std::max(highY, polygon.y[i]);
            }
            if (world.Misses(lowX, lowY, highX, highY)) continue;
            // The page box starts inside out, so the first point sets all four sides.
            int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
            const std::size_t first = points.size();
            for (int i = 0; i < n; ++i) {
                const vh::Point p = toPage(polygon.x[i], polygon.y[i]);
                points.push_back(p);
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // A partial repaint refills only what it uncovers.
            if (!BoxMeets(clip, minX, minY, maxX, maxY)) {
                // The corners went into the list before their box was known, so a polygon off the
                // clip takes them out again. PolyPolygon splits the points by the counts alone:
                // one leftover corner would shift every polygon after it.
                points.resize(first);
                continue;
            }
            counts.push_back(n);
        }
        if (!counts.empty()) dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

// Leaves the turned font selected in `dc` and relies on the text alignment already set there;
// DrawContourLabels sets centre and top beforehand and restores both after its last label.
// `extent` may be null when the size is not wanted.
void DrawSegmentLabel(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::LogFont& font,
                      vh::Point a, vh::Point b, vh::Point centre, const std::string& text, vh::Size* extent) {
    const int escapement = SegmentEscapement(a, b);
    if (extent) {
        // The text is measured in the font as passed, before it is turned, so the extent runs
        // along and across the text and is not the upright box around a slanted label.
        const vh::LogFont previous = measuring.SelectFont(font);
        *extent = measuring.GetTextExtent(text);
        measuring.SelectFont(previous);
    }
    dc.SelectFont(TurnedLabelFont(font, escapement));
    const vh::Point origin = LabelTextOrigin(centre, escapement, font.height);
    dc.TextOut(origin.x, origin.y, text);
}

void DrawContourLabels(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::Rect&,
                       const ContourLineSet& segments, const std::string& text, int pageFlag) {
    const vh::LogFont font = LabelFont(measuring, g_resultSettings.contourLabelSize);
    // The font is saved here because DrawSegmentLabel selects a new one for each label and does
    // not put the old one back.
    const vh::LogFont previous = dc.State().font;
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (const ContourSegment& s : segments) {
        if (s.labelled == 0) continue;
        const vh::Point a = vh::framework::WorldToPage(s.x1, s.y1, pageFlag);
        const vh::Point b = vh::framework::WorldToPage(s.x2, s.y2, pageFlag);
        DrawSegmentLabel(dc, measuring, font, a, b, SegmentMidpoint(a, b), text);
    }
    dc.SetTextAlign(align);
    dc.SelectFont(previous);
}

void DrawContourLines(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::Rect& clip, int pageFlag,
                      bool monochrome) {
    const vh::Pen previousPen = dc.SelectPen(vh::Pen{PS_SOLID, 1, kBlack});
    // A label blanks the line beneath it: the background is the drawing's white.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(0xFFFFFF);
    dc.SetTextColor(kBlack);
    const vh::framework::WorldToPageMapping toPage(pageFlag);
    const WorldClip world(clip, pageFlag);

    // Every line before any label: a label blanks whatever line runs under it, so the freeze-thaw line,
    // which follows the zero contour, never crosses that contour's label.
    const ContourSettings& settings = g_contours.settings;
    const bool contours = IsResultViewShown(kResultViewContourLines);
    const bool timeLines = IsResultViewShown(kResultViewFreezeThawLine) && !g_contours.timeLines.empty();
    const vh::ColorRef timeColour = monochrome ? kBlack : kBlue;
    if (contours)
        for (const ContourLineSet& level : g_contours.lines) DrawSegments(dc, toPage, clip, world, level);
    if (timeLines) {
        // The freeze-thaw lines are solid in a time view and dashed otherwise, which tells them
        // from the contours even when monochrome makes both black.
        dc.SelectPen(vh::Pen{IsTimeView() ? PS_SOLID : PS_DASH, 1, timeColour});
        for (const ContourLineSet& line : g_contours.timeLines) DrawSegments(dc, toPage, clip, world, line);
    }

    if (contours) {
        const bool logarithmic = ActiveResultProductTraits().IsLogContourQuantity(settings.quantity);
        float value = settings.firstLevel;
        for (const ContourLineSet& level : g_contours.lines) {
            if (!level.empty()) {
                // Levels of a logarithmic quantity are stored as powers of ten, while the label
                // shows the quantity itself: a level of 2 is labelled as 100.
                const float shown =
                    logarithmic ? static_cast<float>(std::pow(10.0, static_cast<double>(value))) : value;
                DrawContourLabels(dc, measuring, clip, level, ContourValueLabelText(shown), pageFlag);
            }
            // The step is taken for empty levels too, because a line set is tied to its value only
            // by position. With levels 10, 15 and 20 and nothing drawn at 15, the third set must
            // still be labelled 20.
            value = NextShownLevelValue(value, settings.increment);
        }
    }
    if (timeLines) {
        dc.SetTextColor(timeColour);
        const std::vector<StepFileRecord>& steps = g_resultProblem.steps;
        // Line set i belongs to step i, so the loop ends with the shorter of the two lists and
        // never labels a line from a step that is not there.
        for (std::size_t i = 0; i < g_contours.timeLines.size() && i < steps.size(); ++i)
            if (!g_contours.timeLines[i].empty())
                DrawContourLabels(dc, measuring, clip, g_contours.timeLines[i],
                                  StepLabelText(steps[i].stepNumber), pageFlag);
    }

    // The background mode and text colour are set to fixed values here, not to what the caller
    // had; only the pen is given back. Leaving OPAQUE on would make text drawn later blank what
    // lies beneath it.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    dc.SelectPen(previousPen);
}

}  // namespace vh::contourcore
