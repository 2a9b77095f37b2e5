/*
 * Works out the space a flux label takes on its segment, in world units for picking and extents
 * and as a device rectangle for repainting. Both public box functions check the slot with
 * SegmentAt, measure the text and its turn with ShapeOf, and let AddLabelReach spread a page
 * rectangle from the label position. FluxLabelText supplies the measured text, so a change to its
 * format changes the boxes as well.
 */
#include "contourcore/fieldshell/flux_label_toggle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "contourcore/draw/label_geometry.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/labels/label_device_rect.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "framework/page/view_surface.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Null for a slot out of range or a section numbered 0. The pointer leads into the problem's own
// table and must not be kept once that table changes.
const FluxSegment* SegmentAt(int section, int segment) {
    const std::vector<FluxSectionRecord>& sections = FieldOf(g_resultProblem).fluxSections;
    if (section < 0 || section >= static_cast<int>(sections.size())) return nullptr;
    const FluxSectionRecord& record = sections[static_cast<std::size_t>(section)];
    if (record.number == 0 || segment < 0 || segment >= static_cast<int>(record.segments.size()))
        return nullptr;
    return &record.segments[static_cast<std::size_t>(segment)];
}

// What placing the segment's label needs: its text extent unturned, the turn and the font height.
struct FluxLabelShape {
    vh::Size extent;
    // In tenths of a degree, as a logical font has it: 900 is a quarter turn.
    int escapement = 0;
    int fontHeight = 0;
};

// Indexes the section without a check, so call it only with a slot SegmentAt has accepted.
FluxLabelShape ShapeOf(int section, const FluxSegment& s) {
    std::unique_ptr<vh::DeviceContext> measuring = ViewMeasuringDc(true);
    const vh::LogFont font = LabelFont(*measuring, g_resultSettings.fluxLabelSize);
    const vh::LogFont previous = measuring->SelectFont(font);
    FluxLabelShape shape;
    shape.extent = measuring->GetTextExtent(
        FluxLabelText(FieldOf(g_resultProblem).fluxSections[static_cast<std::size_t>(section)].totalFlux));
    // The earlier font is put back before the measuring context is released at the end of the
    // function.
    measuring->SelectFont(previous);
    shape.escapement =
        SegmentEscapement(WorldToPage(s.ends[0], s.ends[1], 1), WorldToPage(s.ends[2], s.ends[3], 1));
    // A logical font's height may be negative, meaning character height; only its size is wanted.
    shape.fontHeight = std::abs(font.height);
    return shape;
}

// The rectangle must already hold a real point. Started from zeros it would always reach to the
// page origin.
void Widen(vh::Rect& r, vh::Point p) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
}

// The four points half the text's width along and half its height across the segment from the label
// position.
void AddLabelReach(vh::Rect& r, vh::Point at, const FluxLabelShape& shape) {
    // The factor -0.1 turns tenths into degrees with the sign reversed. For a turn of 300 and a
    // text of 80 by 20, the points lie 40 away at -30 and -210 degrees and 10 away at 60 and -120
    // degrees.
    const int n = shape.escapement;
    const int halfWidth = shape.extent.cx / 2;
    const int halfHeight = shape.extent.cy / 2;
    Widen(r, PolarOffset(at.x, at.y, n * -0.1, halfWidth));
    Widen(r, PolarOffset(at.x, at.y, (n + 1800) * -0.1, halfWidth));
    Widen(r, PolarOffset(at.x, at.y, (n - 900) * -0.1, halfHeight));
    Widen(r, PolarOffset(at.x, at.y, (n + 900) * -0.1, halfHeight));
}

}  // namespace

std::string FluxLabelText(float totalFlux) {
    // The two blanks on each side are measured with the number and so give the label its margin:
    // 12.5 becomes 1.2500e+01 between them.
    return vh::Format("  %1.4e  ", static_cast<double>(totalFlux));
}

bool GetFluxLabelBox(int section, int segment, float box[4]) {
    const FluxSegment* s = SegmentAt(section, segment);
    if (!s) return false;
    const vh::Point at = WorldToPage(s->labelAt[0], s->labelAt[1], 1);
    // Starts as the label position alone, with no size, so the widened rectangle is sure to
    // contain that point.
    vh::Rect page{at.x, at.y, at.x, at.y};
    AddLabelReach(page, at, ShapeOf(section, *s));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PageToWorld(page.left, page.top, &x1, &y1, 1);
    PageToWorld(page.right, page.bottom, &x2, &y2, 1);
    // Page and world axes may run in opposite directions, so left-top need not be the smaller
    // corner in world. Sorting each pair keeps the order x min, y min, x max, y max that callers
    // compare against.
    box[0] = static_cast<float>(std::min(x1, x2));
    box[1] = static_cast<float>(std::min(y1, y2));
    box[2] = static_cast<float>(std::max(x1, x2));
    box[3] = static_cast<float>(std::max(y1, y2));
    return true;
}

bool GetFluxLabelRect(int section, int segment, float oldX, float oldY, vh::Rect* rect) {
    const FluxSegment* s = SegmentAt(section, segment);
    if (!s) return false;
    // One shape serves both positions, as the text and the turn belong to the section and the
    // segment, not to where the label stands.
    const FluxLabelShape shape = ShapeOf(section, *s);
    const vh::Point now = WorldToPage(s->labelAt[0], s->labelAt[1], 1);
    const vh::Point old = WorldToPage(oldX, oldY, 1);
    vh::Rect box{now.x, now.y, now.x, now.y};
    // Both reaches go into one rectangle, so a single repaint clears the old label and draws the
    // new one, at the price of the area between them.
    AddLabelReach(box, now, shape);
    AddLabelReach(box, old, shape);
    *rect = LabelDeviceRect(box, shape.fontHeight / 2);
    return true;
}

}  // namespace vh::contourcore
