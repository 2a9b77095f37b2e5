#include "platform/gdi/recording_dc.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace vh {

namespace {

constexpr int kDefaultCellHeight = 16;

}  // namespace

RecordingDc::RecordingDc() : RecordingDc(DeviceInfo{1024, 768, kScreenDotsPerInch, kScreenDotsPerInch}) {}
RecordingDc::RecordingDc(const DeviceInfo& device) : DeviceContext(device) {}

// The cell height is the font height, or for a negative height the character height plus a fifth of it
// as internal leading; four fifths of the cell lie above the baseline.
TextMetrics RecordingDc::MetricsOf(const LogFont& font) {
    TextMetrics m;
    int h = std::abs(font.height);
    if (h == 0) {
        m.height = kDefaultCellHeight;
        m.internalLeading = 0;
    } else if (font.height > 0) {
        m.height = h;
        m.internalLeading = h / 6;
    } else {
        m.internalLeading = h / 5;
        m.height = h + m.internalLeading;
    }
    m.ascent = m.height * 4 / 5;
    m.descent = m.height - m.ascent;
    m.aveCharWidth = font.width > 0 ? font.width : (m.height + 1) / 2;
    if (m.aveCharWidth < 1) m.aveCharWidth = 1;
    m.maxCharWidth = m.aveCharWidth * 3 / 2;
    m.weight = font.weight;
    m.italic = font.italic != 0;
    return m;
}

// Narrow characters take half the average width, wide ones one and a half, bold adds a tenth.
int RecordingDc::CharacterWidth(const LogFont& font, char32_t c) {
    TextMetrics m = MetricsOf(font);
    static constexpr std::u32string_view kNarrow = U"il.,:;'|!I ()[]";
    static constexpr std::u32string_view kWide = U"MWmw@%";
    int w = m.aveCharWidth;
    if (kNarrow.find(c) != std::u32string_view::npos) w = m.aveCharWidth / 2;
    if (kWide.find(c) != std::u32string_view::npos) w = m.maxCharWidth;
    if (font.weight >= FW_BOLD) w += m.aveCharWidth / 10;
    return w < 1 ? 1 : w;
}

Size RecordingDc::MeasureText(std::string_view text) {
    const LogFont& font = State().font;
    int cx = 0;
    for (char32_t c : CodePointsOf(text)) cx += CharacterWidth(font, c);
    return Size{cx, MetricsOf(font).height};
}

TextMetrics RecordingDc::MeasureFont() {
    return MetricsOf(State().font);
}

bool RecordingDc::IsScalable(const LogFont& font) {
    return font.faceName != SystemFont().faceName;
}

// The ink fills the advance, except that a 'j' reaches a quarter of the average width back over its
// start and an italic character as far past its advance.
AbcWidth RecordingDc::AbcOf(const LogFont& font, char32_t c) {
    const int advance = CharacterWidth(font, c);
    const int reach = std::max(1, MetricsOf(font).aveCharWidth / 4);
    AbcWidth w;
    w.a = c == U'j' ? -reach : 0;
    w.c = font.italic != 0 ? -reach : 0;
    w.b = advance - w.a - w.c;
    return w;
}

bool RecordingDc::MeasureCharacter(char32_t c, AbcWidth& width) {
    if (!IsScalable(State().font)) return false;
    width = AbcOf(State().font, c);
    return true;
}

DrawCall& RecordingDc::Add(DrawOp op) {
    DrawCall& call = calls_.emplace_back();
    call.op = op;
    call.state = State();
    return call;
}

void RecordingDc::DrawLine(Point from, Point to) {
    Add(DrawOp::Line).points = {from, to};
}
void RecordingDc::DrawPolyline(const std::vector<Point>& points) {
    Add(DrawOp::Polyline).points = points;
}
void RecordingDc::DrawPolygon(const std::vector<Point>& points) {
    Add(DrawOp::Polygon).points = points;
}

void RecordingDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    DrawCall& call = Add(DrawOp::PolyPolygon);
    call.points.assign(points.begin(), points.end());
    call.counts.assign(counts.begin(), counts.end());
}
void RecordingDc::DrawRectangle(const Rect& rect) {
    Add(DrawOp::Rectangle).rect = rect;
}
void RecordingDc::DrawEllipse(const Rect& rect) {
    Add(DrawOp::Ellipse).rect = rect;
}

void RecordingDc::DrawArc(const Rect& box, Point start, Point end) {
    DrawCall& call = Add(DrawOp::Arc);
    call.rect = box;
    call.points = {start, end};
}

void RecordingDc::DrawPie(const Rect& box, Point start, Point end) {
    DrawCall& call = Add(DrawOp::Pie);
    call.rect = box;
    call.points = {start, end};
}

void RecordingDc::DrawPixel(Point p, ColorRef color) {
    DrawCall& call = Add(DrawOp::Pixel);
    call.points = {p};
    call.color = color;
}

void RecordingDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    DrawCall& call = Add(DrawOp::FillRect);
    call.rect = rect;
    call.brush = brush;
}

void RecordingDc::DrawFocusFrame(const Rect& rect) {
    Add(DrawOp::FocusRect).rect = rect;
}

void RecordingDc::DrawText(Point at, std::string_view text) {
    DrawCall& call = Add(DrawOp::Text);
    call.points = {at};
    call.text = std::string(text);
}

void RecordingDc::DrawImage(const Rect& box, const PixelImage& image) {
    DrawCall& call = Add(DrawOp::Image);
    call.rect = box;
    call.image = image;
}

}  // namespace vh
