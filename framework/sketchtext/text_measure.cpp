#include "framework/sketchtext/text_measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/page/view_surface.h"
#include "framework/sketchtext/split_lines.h"

namespace vh::framework {

namespace {

constexpr double kTenthsToRadians = 3.14159265358979323846 / 1800.0;

// A scalable font's line: its ink from the start reached back by `lead` to the advance reached past by
// `trail`.
struct InkLine {
    int lead = 0;
    int right = 0;  // advance plus trail
};

bool MeasureInkLine(vh::DeviceContext& dc, const std::string& line, int advance, InkLine& ink) {
    std::vector<vh::AbcWidth> widths;
    if (!dc.GetCharAbcWidths(line, widths)) return false;
    ink.lead = !widths.empty() && widths.front().a < 0 ? -widths.front().a : 0;
    const int trail = !widths.empty() && widths.back().c < 0 ? -widths.back().c : 0;
    ink.right = advance + trail;
    return true;
}

}  // namespace

int MeasureTextBlock(vh::DeviceContext* dc, std::string_view text, vh::Size* size, int angle) {
    if (size) *size = vh::Size{};
    if (!dc) return 0;
    const vh::TextMetrics metrics = dc->GetTextMetrics();
    int width = 0;
    int height = 0;
    int lead = 0;
    int right = 0;
    bool scalable = false;
    for (const std::string& line : SplitTextLines(text)) {
        vh::Size extent = dc->GetTextExtent(line);
        InkLine ink;
        if (MeasureInkLine(*dc, line, extent.cx, ink)) {
            // Every line starts at the anchor: the block spans from the farthest reach back of a first
            // character to the farthest right end of any line's ink.
            scalable = true;
            if (line.empty()) extent.cy = metrics.height;
            lead = std::max(lead, ink.lead);
            right = std::max(right, ink.right);
            height += extent.cy;
        } else if (angle != 0) {
            if (line.empty()) extent.cx = metrics.height;
            height = std::max(height, extent.cy);
            width += extent.cx;
        } else {
            if (line.empty()) extent.cy = metrics.height;
            width = std::max(width, extent.cx);
            height += extent.cy;
        }
    }
    if (scalable) {
        width = lead + right;
        const double theta = angle * kTenthsToRadians;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const int turnedWidth = static_cast<int>(std::fabs(c * width) + std::fabs(s * height));
        const int turnedHeight = static_cast<int>(std::fabs(c * height) + std::fabs(s * width));
        width = turnedWidth;
        height = turnedHeight;
    }
    if (size) *size = vh::Size{width, height};
    return lead;
}

bool FontHasAbcWidths(const vh::LogFont& font) {
    auto dc = vh::framework::ViewMeasuringDc(false);
    dc->SelectFont(font);
    std::vector<vh::AbcWidth> widths;
    return dc->GetCharAbcWidths("", widths);
}

}  // namespace vh::framework
