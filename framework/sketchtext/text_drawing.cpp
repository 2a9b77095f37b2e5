/*
 * Draws text labels and answers questions about their boxes. Two contexts work together: dc
 * receives the output, while the view's measuring context supplies the extents and line height
 * that fix every position. A label's font height is derived from its size before it is measured,
 * and the text comes from TextLabelText each time. The lookups by number or point pass
 * MeasureTextLabel on to the page code as its measuring function.
 */
#include "framework/sketchtext/text_drawing.h"

#include <algorithm>

#include "framework/page/page_state.h"
#include "framework/page/text_label_bounds.h"
#include "framework/page/view_surface.h"
#include "framework/sketchtext/split_lines.h"
#include "framework/sketchtext/text_measure.h"

using namespace vh::framework;

namespace vh::framework {

std::int32_t g_textAngleSign = 1;

namespace {

bool IsVertical(const TextLabel& label) {
    return label.font.orientation != 0;
}

// The font a label is drawn with: a scalable font turned by the text-angle sign.
vh::LogFont DrawingFont(const TextLabel& label) {
    vh::LogFont font = label.font;
    // Only scalable fonts are turned by the sign; the copy keeps the label's stored angles
    // unchanged.
    if (FontHasAbcWidths(font)) {
        font.escapement *= g_textAngleSign;
        font.orientation *= g_textAngleSign;
    }
    return font;
}

int MeasureOn(vh::DeviceContext& measure, TextLabel& label, vh::Size* extent) {
    // The font stays selected in the measuring context after the return, and DrawTextLabel relies
    // on that for the line height.
    measure.SelectFont(label.font);
    return MeasureTextBlock(&measure, TextLabelText(label), extent, label.font.orientation);
}

vh::Rect BoxAt(const TextLabel& label, vh::Point a, vh::Size extent, int reach) {
    return TextBlockBox(a, extent, reach, IsVertical(label));
}

// Page boxes have top above bottom in value, so the edges are sorted before the comparison.
// Touching edges count as meeting.
bool Meets(const vh::Rect& box, const vh::Rect& clip) {
    const int left = std::min(box.left, box.right);
    const int right = std::max(box.left, box.right);
    const int low = std::min(box.top, box.bottom);
    const int high = std::max(box.top, box.bottom);
    return right >= clip.left && left <= clip.right && high >= clip.top && low <= clip.bottom;
}

void DrawLines(vh::DeviceContext& dc, const TextLabel& label, vh::Point a, const vh::Rect& box,
               int lineHeight, const std::string& text) {
    const std::vector<std::string> lines = SplitTextLines(text);
    const int n = static_cast<int>(lines.size());
    // With three lines, a line height of 40 and the anchor at x = 500, the lines go to x = 420,
    // 460 and 500.
    if (IsVertical(label)) {
        // The last line lies at the anchor, the ones before it to its left.
        for (int k = 1; k <= n; ++k) dc.TextOut(a.x - (n - k) * lineHeight, a.y, lines[k - 1]);
        return;
    }
    // Each line starts at the anchor, the first at the top of the block.
    int y = box.top;
    for (const std::string& line : lines) {
        // Text is aligned by its bottom, so y drops before the output: a box top of 300 and a line
        // height of 40 put the first line at 260, the second at 220.
        y -= lineHeight;
        dc.TextOut(a.x, y, line);
    }
}

void DrawTextLabel(vh::DeviceContext& dc, vh::DeviceContext& measure, TextLabel& label, const vh::Rect& clip,
                   int placement) {
    const vh::Point a = WorldToPage(label.x, label.y, placement);
    // Must precede DrawingFont and MeasureOn, which both use this height.
    label.font.height = TextLabelFontHeight(label.size);
    if (label.font.height == 0) return;
    dc.SelectFont(DrawingFont(label));
    vh::Size extent;
    const int reach = MeasureOn(measure, label, &extent);
    const vh::Rect box = BoxAt(label, a, extent, reach);
    // A block without width or height gives no usable box to test, so it is drawn regardless of
    // clip.
    if (!Meets(box, clip) && extent.cx != 0 && extent.cy != 0) return;
    // The height is read from the measuring context, not dc, so the line spacing matches the box.
    DrawLines(dc, label, a, box, measure.GetTextMetrics().height, TextLabelText(label));
}

}  // namespace

const std::string& TextLabelText(TextLabel& label) {
    // An object's text is a reference that lasts only until its next GetText call. A label whose
    // object is missing falls back to its own text.
    if (label.kind != kPlainTextKind && label.labelObject) return label.labelObject->GetText();
    return label.text;
}

int MeasureTextLabel(TextLabel& label, vh::Size* extent) {
    auto measure = ViewMeasuringDc(true);
    return MeasureOn(*measure, label, extent);
}

vh::Rect TextLabelPageBox(TextLabel& label, vh::Point anchor) {
    label.font.height = TextLabelFontHeight(label.size);
    // Returns before measuring, so no font of height 0 is selected.
    if (label.font.height == 0) return vh::Rect{anchor.x, anchor.y, anchor.x, anchor.y};
    vh::Size extent;
    const int reach = MeasureTextLabel(label, &extent);
    return BoxAt(label, anchor, extent, reach);
}

void DrawTextLabels(vh::DeviceContext& dc, const vh::Rect& clip, int placement) {
    if (g_textLabels.Count() == 0) return;
    const int saved = dc.SaveDC();
    // DrawLines computes its positions for this alignment; RestoreDC gives the caller back its own
    // alignment and font.
    dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
    auto measure = ViewMeasuringDc(true);
    for (TextLabel& label : g_textLabels.Slots()) {
        if (label.number != 0) DrawTextLabel(dc, *measure, label, clip, placement);
    }
    dc.RestoreDC(saved);
}

void GetTextLabelRect(int number, int kind, float world[4], vh::Rect* rect) {
    TextLabel* label = g_textLabels.Find(number);
    if (!label) return;
    vh::framework::GetTextLabelRect(*label, kind, world, rect, MeasureTextLabel);
}

vh::Rect GetTextLabelDeviceRect(int number) {
    TextLabel* label = g_textLabels.Find(number);
    if (!label) return vh::Rect{};
    return vh::framework::GetTextLabelDeviceRect(*label, MeasureTextLabel);
}

int FindTextLabelAt(double x, double y) {
    return vh::framework::FindTextLabelAt(g_textLabels.Slots(), x, y, MeasureTextLabel);
}

}  // namespace vh::framework
