/*
 * Stores each drawing call as a small fixed-size entry whose points, state, brush, text, image or
 * polygon counts lie in side arrays, and builds whole DrawCall objects from these on request. A
 * drawing hook passes its points to Start, which files them with the current state; the hook then
 * adds whatever else the call needs and appends the entry. CallAt reverses this, so both sides
 * must agree on the order of the points and the meaning of the extra field. The measuring half
 * works in integers from the font alone.
 */
#include "platform/gdi/recording_dc.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace vh {

namespace {

// Used when a font asks for height 0.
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
        // A positive height is already the cell, so the leading is part of it: 20 gives a cell of
        // 20 with a leading of 3.
        m.height = h;
        m.internalLeading = h / 6;
    } else {
        // A negative height leaves the leading out, so it is added: -20 gives a leading of 4 and a
        // cell of 24.
        m.internalLeading = h / 5;
        m.height = h + m.internalLeading;
    }
    // Integer division rounds the ascent down and the descent takes the rest: a cell of 24 splits
    // into 19 and 5.
    m.ascent = m.height * 4 / 5;
    m.descent = m.height - m.ascent;
    // Without a requested width the average is half the cell, rounded up: 12 for a cell of 24, 8
    // for one of 15.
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
    // The tenth is of the average width, whatever the character, and is cut to a whole number.
    // With an average of 12 a bold 'W' is 18 + 1 = 19; below an average of 10 bold adds nothing.
    if (font.weight >= FW_BOLD) w += m.aveCharWidth / 10;
    // Half of an average of 1 is 0, so the floor keeps each character advancing.
    return w < 1 ? 1 : w;
}

Size RecordingDc::MeasureText(std::string_view text) {
    const LogFont& font = State().font;
    int cx = 0;
    // Adds up characters, not bytes, so a character of several UTF-8 bytes counts once. The height
    // is one cell whatever the text holds.
    for (char32_t c : CodePointsOf(text)) cx += CharacterWidth(font, c);
    return Size{cx, MetricsOf(font).height};
}

TextMetrics RecordingDc::MeasureFont() {
    return MetricsOf(State().font);
}

bool RecordingDc::IsScalable(const LogFont& font) {
    // Only the face name counts; size, weight and slant make no difference.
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
    // The parts always add up to the advance, so both ways of measuring agree. An italic 'j' at
    // height -20 has an advance of 12 and a reach of 3, giving -3, 18 and -3.
    w.b = advance - w.a - w.c;
    return w;
}

bool RecordingDc::MeasureCharacter(char32_t c, AbcWidth& width) {
    // On false the caller's width is left untouched.
    if (!IsScalable(State().font)) return false;
    width = AbcOf(State().font, c);
    return true;
}

namespace {

// Whether a call made in state `now` may share `kept`: the same state but for the current position, which
// each call keeps for itself.
bool SameApartFromPosition(const DcState& kept, const DcState& now) {
    // Compared field by field: a field added to DcState must be added here too, or calls that
    // differ only in it would share the earlier state.
    return kept.mapping == now.mapping && kept.pen == now.pen && kept.brush == now.brush &&
           kept.font == now.font && kept.textColor == now.textColor && kept.bkColor == now.bkColor &&
           kept.bkMode == now.bkMode && kept.rop2 == now.rop2 && kept.polyFillMode == now.polyFillMode &&
           kept.textAlign == now.textAlign && kept.brushOrg == now.brushOrg && kept.clipped == now.clipped &&
           kept.clipRect == now.clipRect;
}

}  // namespace

// Files the points and the state but does not append the call, so that the caller can still fill
// in the extra field.
RecordingDc::StoredCall RecordingDc::Start(DrawOp op, std::span<const Point> points) {
    StoredCall call;
    call.op = op;
    const DcState& now = State();
    call.position = now.position;
    // Only the latest state is compared, which keeps the test cheap: calls in states A, A, B, A
    // store three states. The position inside a stored state is that of its first call and is
    // replaced when a call is read back.
    if (states_.empty() || !SameApartFromPosition(states_.back(), now)) states_.push_back(now);
    call.state = static_cast<std::uint32_t>(states_.size() - 1);
    // Read before the points are appended, as it must index the first of them.
    call.first = points_.Size();
    call.count = static_cast<std::uint32_t>(points.size());
    for (const Point& p : points) points_.Append(p);
    return call;
}

// Everything goes together, because the calls hold indices into the other arrays. The built calls
// must go too: Calls() compares only lengths and would otherwise return old calls for new ones.
void RecordingDc::ClearCalls() {
    calls_.Clear();
    points_.Clear();
    states_.clear();
    brushes_.clear();
    texts_.clear();
    images_.clear();
    polygonRuns_.clear();
    polygonCounts_.Clear();
    whole_.clear();
}

const std::vector<DrawCall>& RecordingDc::Calls() const {
    // More built calls than stored ones cannot belong to this recording, so they are built afresh.
    if (whole_.size() > calls_.Size()) whole_.clear();
    whole_.reserve(calls_.Size());
    // Builds only what is missing: after three built calls and two new ones, just calls 3 and 4
    // are made. The growth may move the elements, so references into an earlier result do not
    // outlive it.
    while (whole_.size() < calls_.Size()) {
        const std::size_t i = whole_.size();
        CallAt(i, whole_.emplace_back());
    }
    return whole_;
}

// The index must be below CallCount(); it is not checked here.
void RecordingDc::CallAt(std::size_t i, DrawCall& call) const {
    const StoredCall& stored = calls_[i];
    call.op = stored.op;
    call.state = states_[stored.state];
    // The state is shared by a row of calls, so the call's own position goes over the one stored
    // in it.
    call.state.position = stored.position;
    // The caller may pass the same object for call after call, so every field is reset, including
    // those this operation does not use. Clearing keeps the buffers for the next call.
    call.points.clear();
    call.rect = Rect{};
    call.color = 0;
    call.brush = Brush{};
    call.text.clear();
    if (!call.image.pixels.empty() || call.image.width != 0 || call.image.height != 0)
        call.image = PixelImage{};
    call.counts.clear();
    std::size_t next = stored.first;
    const std::size_t end = stored.first + stored.count;
    auto take = [&] { return points_[next++]; };
    switch (stored.op) {
        // These operations store their box as the first two points. What remains goes to the
        // points: for a pie stored from index 10, the box is 10 and 11, the start and end are 12
        // and 13.
        case DrawOp::Rectangle:
        case DrawOp::Ellipse:
        case DrawOp::Arc:
        case DrawOp::Pie:
        case DrawOp::FillRect:
        case DrawOp::FocusRect:
        case DrawOp::Image: {
            const Point topLeft = take();
            const Point bottomRight = take();
            call.rect = Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
            break;
        }
        default:
            break;
    }
    call.points.reserve(end - next);
    while (next < end) call.points.push_back(take());
    // The extra field is a colour or an index depending on the operation, so it is read only for
    // the operations that set it.
    switch (stored.op) {
        case DrawOp::Pixel:
            call.color = stored.extra;
            break;
        case DrawOp::FillRect:
            call.brush = brushes_[stored.extra];
            break;
        case DrawOp::Text:
            call.text = texts_[stored.extra];
            break;
        case DrawOp::Image:
            call.image = images_[stored.extra];
            break;
        case DrawOp::PolyPolygon: {
            // The run marks this call's slice of the shared counts: with first 5 and count 2 it
            // takes entries 5 and 6, say 4 and 3 for a call of seven points.
            const PolygonRun& run = polygonRuns_[stored.extra];
            call.counts.reserve(run.count);
            for (std::size_t k = 0; k < run.count; ++k) call.counts.push_back(polygonCounts_[run.first + k]);
            break;
        }
        default:
            break;
    }
}

void RecordingDc::DrawLine(Point from, Point to) {
    const Point points[] = {from, to};
    calls_.Append(Start(DrawOp::Line, points));
}
void RecordingDc::DrawPolyline(const std::vector<Point>& points) {
    calls_.Append(Start(DrawOp::Polyline, points));
}
void RecordingDc::DrawPolygon(const std::vector<Point>& points) {
    calls_.Append(Start(DrawOp::Polygon, points));
}

void RecordingDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    StoredCall call = Start(DrawOp::PolyPolygon, points);
    // The index is taken before the push, so it names the run added next. The run likewise notes
    // where its counts will start before they are appended.
    call.extra = static_cast<std::uint32_t>(polygonRuns_.size());
    polygonRuns_.push_back(PolygonRun{polygonCounts_.Size(), static_cast<std::uint32_t>(counts.size())});
    for (int n : counts) polygonCounts_.Append(n);
    calls_.Append(call);
}

void RecordingDc::DrawRectangle(const Rect& r) {
    const Point points[] = {{r.left, r.top}, {r.right, r.bottom}};
    calls_.Append(Start(DrawOp::Rectangle, points));
}
void RecordingDc::DrawEllipse(const Rect& r) {
    const Point points[] = {{r.left, r.top}, {r.right, r.bottom}};
    calls_.Append(Start(DrawOp::Ellipse, points));
}

void RecordingDc::DrawArc(const Rect& box, Point start, Point end) {
    // The box must come before the start and end, as CallAt takes the first two points for it.
    const Point points[] = {{box.left, box.top}, {box.right, box.bottom}, start, end};
    calls_.Append(Start(DrawOp::Arc, points));
}

void RecordingDc::DrawPie(const Rect& box, Point start, Point end) {
    const Point points[] = {{box.left, box.top}, {box.right, box.bottom}, start, end};
    calls_.Append(Start(DrawOp::Pie, points));
}

void RecordingDc::DrawPixel(Point p, ColorRef color) {
    const Point points[] = {p};
    StoredCall call = Start(DrawOp::Pixel, points);
    // The colour fits in the field itself and needs no side array.
    call.extra = color;
    calls_.Append(call);
}

void RecordingDc::DrawFilledRect(const Rect& r, const Brush& brush) {
    const Point points[] = {{r.left, r.top}, {r.right, r.bottom}};
    StoredCall call = Start(DrawOp::FillRect, points);
    call.extra = static_cast<std::uint32_t>(brushes_.size());
    // This brush comes with the call and may differ from the selected one in the state, so it is
    // kept separately, one entry for each call.
    brushes_.push_back(brush);
    calls_.Append(call);
}

void RecordingDc::DrawFocusFrame(const Rect& r) {
    const Point points[] = {{r.left, r.top}, {r.right, r.bottom}};
    calls_.Append(Start(DrawOp::FocusRect, points));
}

void RecordingDc::DrawText(Point at, std::string_view text) {
    const Point points[] = {at};
    StoredCall call = Start(DrawOp::Text, points);
    call.extra = static_cast<std::uint32_t>(texts_.size());
    // Copied into a string of its own, since the view's characters belong to the caller.
    texts_.emplace_back(text);
    calls_.Append(call);
}

void RecordingDc::DrawImage(const Rect& r, const PixelImage& image) {
    const Point points[] = {{r.left, r.top}, {r.right, r.bottom}};
    StoredCall call = Start(DrawOp::Image, points);
    call.extra = static_cast<std::uint32_t>(images_.size());
    // Keeps a full copy of the pixels for each call, so a picture drawn twice is stored twice.
    images_.push_back(image);
    calls_.Append(call);
}

}  // namespace vh
