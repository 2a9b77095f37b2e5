/*
 * Keeps the state of a GDI-style drawing context and turns its public calls into calls of the Draw
 * and Measure methods. Setters change the mapping, objects and attributes held in state_, and
 * mostly return the previous value. The primitives check their arguments, move the current
 * position where needed and pass logical coordinates on, while the clip is kept in device units.
 * LPtoDP and DPtoLP convert between the two by the mapping in force at that moment. SaveDC and
 * RestoreDC copy state_ as a whole, so whatever is kept there is saved and restored with it.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace vh {

namespace {

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so mirrored coordinates round alike. The
// result is clamped because converting a double outside the range of int is undefined.
int RoundHalfAway(double v) {
    double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

Rect Normalised(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// Logical units per inch of the fixed mapping modes; 0 for the others.
int UnitsPerInch(int mode) {
    switch (mode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

// Zero counts as positive, so a size multiplied by the sign does not vanish.
int Sign(int v) {
    return v < 0 ? -1 : 1;
}

}  // namespace

Pen BlackPen() {
    return Pen{PS_SOLID, 0, Rgb(0, 0, 0)};
}
Pen WhitePen() {
    return Pen{PS_SOLID, 0, Rgb(255, 255, 255)};
}
Pen NullPen() {
    return Pen{PS_NULL, 0, Rgb(0, 0, 0)};
}
Brush WhiteBrush() {
    return Brush{BS_SOLID, Rgb(255, 255, 255), HS_HORIZONTAL, {}};
}
Brush BlackBrush() {
    return Brush{BS_SOLID, Rgb(0, 0, 0), HS_HORIZONTAL, {}};
}
Brush NullBrush() {
    return Brush{BS_NULL, Rgb(0, 0, 0), HS_HORIZONTAL, {}};
}
LogFont SystemFont() {
    LogFont f;
    f.height = 16;
    f.weight = FW_BOLD;
    f.faceName = "System";
    return f;
}

DeviceContext::DeviceContext(const DeviceInfo& device) : device_(device) {}
DeviceContext::~DeviceContext() = default;

int DeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
        case HORZRES:
            return device_.widthPixels;
        case VERTRES:
            return device_.heightPixels;
        case LOGPIXELSX:
            return device_.dpiX;
        case LOGPIXELSY:
            return device_.dpiY;
        case NUMCOLORS:
            return device_.numColors;
        case HORZSIZE:
            // Millimetres follow from pixels and resolution: 2400 pixels at 300 dpi give 203.2,
            // rounded to 203. Without a resolution the answer is 0 instead of a division by zero.
            return device_.dpiX > 0 ? RoundHalfAway(device_.widthPixels * 25.4 / device_.dpiX) : 0;
        case VERTSIZE:
            return device_.dpiY > 0 ? RoundHalfAway(device_.heightPixels * 25.4 / device_.dpiY) : 0;
        default:
            return 0;
    }
}

// ---- mapping --------------------------------------------------------------------------------------

void DeviceContext::ApplyFixedMapping() {
    Mapping& m = state_.mapping;
    int perInch = UnitsPerInch(m.mode);
    if (m.mode == MM_TEXT) {
        m.windowExt = {1, 1};
        m.viewportExt = {1, 1};
    } else if (perInch > 0) {
        // y grows upwards in every metric and English mode
        m.windowExt = {perInch, perInch};
        // At 300 dpi MM_LOMETRIC maps 254 units onto 300 pixels; the negative extent is what turns
        // the y axis round. The origins are left as they are.
        m.viewportExt = {device_.dpiX, -device_.dpiY};
    }
}

// An unknown mode returns 0 and changes nothing. MM_ANISOTROPIC keeps the extents in force, so a
// caller can start from those of the mode before.
int DeviceContext::SetMapMode(int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int previous = state_.mapping.mode;
    state_.mapping.mode = mode;
    if (mode == MM_ISOTROPIC) {
        // an isotropic space starts as the 0.1 mm space until the caller sets its extents
        state_.mapping.mode = MM_LOMETRIC;
        ApplyFixedMapping();
        // ApplyFixedMapping goes by the stored mode, so MM_LOMETRIC was put there just for that
        // call.
        state_.mapping.mode = MM_ISOTROPIC;
    } else if (mode != MM_ANISOTROPIC) {
        ApplyFixedMapping();
    }
    return previous;
}

// Origins can be set in every mode, unlike the extents.
Point DeviceContext::SetWindowOrg(int x, int y) {
    Point previous = state_.mapping.windowOrg;
    state_.mapping.windowOrg = {x, y};
    return previous;
}

Point DeviceContext::OffsetWindowOrg(int dx, int dy) {
    const Point origin = state_.mapping.windowOrg;
    return SetWindowOrg(origin.x + dx, origin.y + dy);
}

Point DeviceContext::SetViewportOrg(int x, int y) {
    Point previous = state_.mapping.viewportOrg;
    state_.mapping.viewportOrg = {x, y};
    return previous;
}

Point DeviceContext::OffsetViewportOrg(int dx, int dy) {
    const Point origin = state_.mapping.viewportOrg;
    return SetViewportOrg(origin.x + dx, origin.y + dy);
}

Size DeviceContext::SetWindowExt(int cx, int cy) {
    Size previous = state_.mapping.windowExt;
    int mode = state_.mapping.mode;
    // The fixed modes own their extents, so the call is ignored there. A zero is refused because
    // LPtoDP divides by the window extent and DPtoLP by the viewport extent. The return value is
    // the same whether or not the call took effect.
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
    state_.mapping.windowExt = {cx, cy};
    // The adjustment overwrites the viewport extent, so a later window extent starts from the
    // shrunk one. Setting the window extent first and the viewport extent second avoids that.
    if (mode == MM_ISOTROPIC) AdjustIsotropicViewport();
    return previous;
}

Size DeviceContext::SetViewportExt(int cx, int cy) {
    Size previous = state_.mapping.viewportExt;
    int mode = state_.mapping.mode;
    if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || cx == 0 || cy == 0) return previous;
    state_.mapping.viewportExt = {cx, cy};
    if (mode == MM_ISOTROPIC) AdjustIsotropicViewport();
    return previous;
}

// Shrinks the viewport extent of the larger scale so that one logical unit is equally long on both
// axes (in physical length, so pixels that are not square are allowed for); signs are kept.
void DeviceContext::AdjustIsotropicViewport() {
    Mapping& m = state_.mapping;
    double wx = std::abs(static_cast<double>(m.windowExt.cx));
    double wy = std::abs(static_cast<double>(m.windowExt.cy));
    double vx = std::abs(static_cast<double>(m.viewportExt.cx)) / device_.dpiX;
    double vy = std::abs(static_cast<double>(m.viewportExt.cy)) / device_.dpiY;
    // Inches per logical unit. At 100 dpi a window of 100 by 100 in a viewport of 200 by 100 gives
    // 0.02 and 0.01, so the viewport width is cut to 0.01 * 100 * 100 = 100.
    double scaleX = vx / wx;
    double scaleY = vy / wy;
    if (scaleX < scaleY) {
        int cy = RoundHalfAway(scaleX * wy * device_.dpiY);
        // At least 1, since an extent rounded down to 0 would make DPtoLP divide by zero.
        m.viewportExt.cy = Sign(m.viewportExt.cy) * std::max(cy, 1);
    } else if (scaleY < scaleX) {
        int cx = RoundHalfAway(scaleY * wx * device_.dpiX);
        m.viewportExt.cx = Sign(m.viewportExt.cx) * std::max(cx, 1);
    }
}

// Works in double because the product of two ints can overflow, and rounds once, after the origin
// is added. In MM_LOMETRIC at 300 dpi with both origins at 0, the point (127, 127) becomes (150,
// -150).
Point DeviceContext::LPtoDP(Point p) const {
    const Mapping& m = state_.mapping;
    double x =
        static_cast<double>(p.x - static_cast<double>(m.windowOrg.x)) * m.viewportExt.cx / m.windowExt.cx;
    double y =
        static_cast<double>(p.y - static_cast<double>(m.windowOrg.y)) * m.viewportExt.cy / m.windowExt.cy;
    return {RoundHalfAway(x + m.viewportOrg.x), RoundHalfAway(y + m.viewportOrg.y)};
}

// The inverse of LPtoDP apart from rounding: in MM_LOENGLISH at 300 dpi with origins at 0, device
// x = 1 gives logical 0, which maps back to 0.
Point DeviceContext::DPtoLP(Point p) const {
    const Mapping& m = state_.mapping;
    double x =
        static_cast<double>(p.x - static_cast<double>(m.viewportOrg.x)) * m.windowExt.cx / m.viewportExt.cx;
    double y =
        static_cast<double>(p.y - static_cast<double>(m.viewportOrg.y)) * m.windowExt.cy / m.viewportExt.cy;
    return {RoundHalfAway(x + m.windowOrg.x), RoundHalfAway(y + m.windowOrg.y)};
}

void DeviceContext::LPtoDP(Point* points, int count) const {
    for (int i = 0; i < count; ++i) points[i] = LPtoDP(points[i]);
}

void DeviceContext::DPtoLP(Point* points, int count) const {
    for (int i = 0; i < count; ++i) points[i] = DPtoLP(points[i]);
}

// Maps the two corners and does not reorder them, so in a y-up mapping top can come out below
// bottom. Callers that need an ordered box use Normalised.
Rect DeviceContext::LPtoDP(const Rect& r) const {
    Point a = LPtoDP(Point{r.left, r.top});
    Point b = LPtoDP(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

Rect DeviceContext::DPtoLP(const Rect& r) const {
    Point a = DPtoLP(Point{r.left, r.top});
    Point b = DPtoLP(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

// ---- objects and attributes -----------------------------------------------------------------------

Pen DeviceContext::SelectPen(const Pen& pen) {
    // Handing back the pen that was replaced lets a caller select it again when done; the other
    // setters built on std::exchange work the same way.
    return std::exchange(state_.pen, pen);
}
Brush DeviceContext::SelectBrush(const Brush& brush) {
    return std::exchange(state_.brush, brush);
}
LogFont DeviceContext::SelectFont(const LogFont& font) {
    return std::exchange(state_.font, font);
}
ColorRef DeviceContext::SetTextColor(ColorRef color) {
    return std::exchange(state_.textColor, color);
}
ColorRef DeviceContext::SetBkColor(ColorRef color) {
    return std::exchange(state_.bkColor, color);
}

int DeviceContext::SetBkMode(int mode) {
    // A refused mode returns 0 and leaves the state alone, as in SetROP2 and SetPolyFillMode.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(state_.bkMode, mode);
}

int DeviceContext::SetROP2(int rop) {
    if (rop < R2_BLACK || rop > R2_WHITE) return 0;
    return std::exchange(state_.rop2, rop);
}

int DeviceContext::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(state_.polyFillMode, mode);
}

unsigned DeviceContext::SetTextAlign(unsigned align) {
    return std::exchange(state_.textAlign, align);
}

Point DeviceContext::SetBrushOrg(int x, int y) {
    return std::exchange(state_.brushOrg, Point{x, y});
}

// ---- clipping and saved states --------------------------------------------------------------------

void DeviceContext::IntersectClipRect(int left, int top, int right, int bottom) {
    // The box is stored in device units, so changing the mapping later does not move the clip.
    Rect r = Normalised(LPtoDP(Rect{left, top, right, bottom}));
    // nothing outside the surface is ever visible
    Rect c = state_.clipped ? state_.clipRect : Rect{0, 0, device_.widthPixels, device_.heightPixels};
    // With no clip yet and a device without a size there is nothing to intersect with, and the box
    // is taken whole.
    bool bounded = state_.clipped || (device_.widthPixels > 0 && device_.heightPixels > 0);
    if (bounded) {
        r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
             std::min(r.bottom, c.bottom)};
        // Boxes that do not meet would leave right below left; collapsing the clip to zero width
        // keeps it ordered and empty.
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
    }
    state_.clipped = true;
    state_.clipRect = r;
}

// Takes device units and replaces the clip, where IntersectClipRect takes logical units and can
// only narrow an existing one. The box is not cut to the surface here.
void DeviceContext::SelectClipRect(const Rect* deviceRect) {
    state_.clipped = deviceRect != nullptr;
    state_.clipRect = deviceRect ? Normalised(*deviceRect) : Rect{};
}

Rect DeviceContext::GetClipBox() const {
    Rect device = state_.clipped ? state_.clipRect : Rect{0, 0, device_.widthPixels, device_.heightPixels};
    // Ordered again after mapping, as a y-up mode swaps top and bottom.
    return Normalised(DPtoLP(device));
}

bool DeviceContext::PtVisible(int x, int y) const {
    // Without a clip every point counts as visible, even one beyond the surface.
    if (!state_.clipped) return true;
    Point d = LPtoDP(Point{x, y});
    const Rect& c = state_.clipRect;
    // The right and bottom edges are outside, so an empty clip contains no point.
    return d.x >= c.left && d.x < c.right && d.y >= c.top && d.y < c.bottom;
}

// The number returned is the level to give RestoreDC, starting at 1.
int DeviceContext::SaveDC() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::RestoreDC(int level) {
    int count = static_cast<int>(saved_.size());
    // Negative levels count back from the latest save: with three saved, -1 means 3 and -3 means
    // 1. Level 0 is refused by the test below.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return false;
    state_ = saved_[target - 1];
    // Drops the restored state along with all those saved after it, so a level can be restored
    // only once.
    saved_.resize(target - 1);
    return true;
}

// ---- primitives -----------------------------------------------------------------------------------

Point DeviceContext::MoveTo(int x, int y) {
    return std::exchange(state_.position, Point{x, y});
}

void DeviceContext::LineTo(int x, int y) {
    // Kept before the position moves on, so that DrawLine gets both ends while state_ already
    // holds the new position.
    Point from = state_.position;
    state_.position = {x, y};
    DrawLine(from, state_.position);
}

void DeviceContext::Polyline(const Point* points, int count) {
    // Fewer than two points draw nothing; the current position is neither used nor changed.
    if (points == nullptr || count < 2) return;
    DrawPolyline(std::vector<Point>(points, points + count));
}

void DeviceContext::Polygon(const Point* points, int count) {
    if (points == nullptr || count < 2) return;
    DrawPolygon(std::vector<Point>(points, points + count));
}

void DeviceContext::PolyPolygon(const Point* points, const int* counts, int polygons) {
    if (points == nullptr || counts == nullptr || polygons <= 0) return;
    const std::span<const int> given(counts, static_cast<std::size_t>(polygons));
    // When no polygon has to be dropped, the caller's arrays are passed on without a copy.
    if (std::all_of(given.begin(), given.end(), [](int n) { return n >= 2; })) {
        std::size_t total = 0;
        for (int n : given) total += static_cast<std::size_t>(n);
        DrawPolyPolygon(std::span<const Point>(points, total), given);
        return;
    }
    // Repacks the points without the polygons of fewer than two: counts of 3, 1 and 4 become 3 and
    // 4, and the fourth point is left out.
    std::vector<Point> kept;
    std::vector<int> keptCounts;
    std::size_t at = 0;
    for (int i = 0; i < polygons; ++i) {
        // A negative count is taken as 0, so that the read position never moves backwards.
        const int n = std::max(counts[i], 0);
        if (n >= 2) {
            kept.insert(kept.end(), points + at, points + at + static_cast<std::size_t>(n));
            keptCounts.push_back(n);
        }
        // Dropped polygons still use up their points; otherwise the next one would start too
        // early.
        at += static_cast<std::size_t>(n);
    }
    if (!keptCounts.empty()) DrawPolyPolygon(kept, keptCounts);
}

// Hands each polygon to DrawPolygon on its own, so the fill mode applies within a polygon and not
// to overlaps between them. The counts must not add up to more than the points given.
void DeviceContext::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    std::size_t at = 0;
    for (int n : counts) {
        const std::span<const Point> polygon = points.subspan(at, static_cast<std::size_t>(n));
        DrawPolygon(std::vector<Point>(polygon.begin(), polygon.end()));
        at += static_cast<std::size_t>(n);
    }
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    DrawRectangle(Rect{left, top, right, bottom});
}

void DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(Rect{left, top, right, bottom});
}

void DeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
    DrawArc(Rect{left, top, right, bottom}, Point{xStart, yStart}, Point{xEnd, yEnd});
}

void DeviceContext::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                        int yEnd) {
    DrawPie(Rect{left, top, right, bottom}, Point{xStart, yStart}, Point{xEnd, yEnd});
}

void DeviceContext::SetPixel(int x, int y, ColorRef color) {
    DrawPixel(Point{x, y}, color);
}

// The brush is passed along directly, and the selected one stays as it was.
void DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    DrawFilledRect(rect, brush);
}

void DeviceContext::DrawFocusRect(const Rect& rect) {
    DrawFocusFrame(rect);
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    if ((state_.textAlign & TA_UPDATECP) == 0) {
        DrawText(Point{x, y}, text);
        return;
    }
    // With TA_UPDATECP set, x and y are ignored and the text starts at the current position.
    Point at = state_.position;
    DrawText(at, text);
    int cx = MeasureText(text).cx;
    unsigned horizontal = state_.textAlign & TA_HORIZONTAL_MASK;
    // Left-aligned text moves the position right by its width and right-aligned text moves it
    // left; with any other alignment it stays.
    if (horizontal == TA_LEFT) state_.position.x = at.x + cx;
    if (horizontal == TA_RIGHT) state_.position.x = at.x - cx;
}

Size DeviceContext::TabbedTextOut(int x, int y, std::string_view text, const std::vector<int>& tabStops,
                                  int tabOrigin) {
    return TabbedLine(Point{x, y}, text, tabStops, tabOrigin, true);
}

// Runs the same layout as TabbedTextOut without drawing, so that the measured and the drawn size
// agree for the same stops when text starts at the tab origin.
Size DeviceContext::GetTabbedTextExtent(std::string_view text, const std::vector<int>& tabStops) {
    return TabbedLine(Point{0, 0}, text, tabStops, 0, false);
}

// Lays out the tab-separated pieces left to right from the start point; the start is the left edge
// whatever the alignment's horizontal part, as tab stops only make sense from the left.
Size DeviceContext::TabbedLine(Point at, std::string_view text, const std::vector<int>& tabStops,
                               int tabOrigin, bool draw) {
    TextMetrics metrics = MeasureFont();
    // A single stop is a repeating distance, and an empty list means every eight average character
    // widths; with several stops the step is not used.
    int step = tabStops.size() == 1 ? tabStops[0] : 8 * metrics.aveCharWidth;
    int offset = at.x - tabOrigin;  // pen position relative to the tab origin
    int startOffset = offset;
    unsigned savedAlign = state_.textAlign;
    // Only the vertical part is kept, which also drops TA_UPDATECP, so DrawText sees plain left
    // alignment for each piece. The caller's value is put back after the loop.
    state_.textAlign = (savedAlign & TA_VERTICAL_MASK) | TA_LEFT;
    std::size_t begin = 0;
    while (true) {
        std::size_t tab = text.find('\t', begin);
        std::string_view piece =
            text.substr(begin, tab == std::string_view::npos ? text.size() - begin : tab - begin);
        if (!piece.empty()) {
            if (draw) DrawText(Point{tabOrigin + offset, at.y}, piece);
            offset += MeasureText(piece).cx;
        }
        if (tab == std::string_view::npos) break;
        if (tabStops.size() > 1) {
            // Takes the first stop beyond the pen, so the list should be ascending. Past the last
            // stop a tab does not move the pen.
            auto next = std::find_if(tabStops.begin(), tabStops.end(), [&](int s) { return s > offset; });
            if (next != tabStops.end()) offset = *next;
        } else if (step > 0) {
            // Moves on to the next multiple of the step, even from exactly on one: with a step of
            // 40, both 50 and 40 go to 80.
            offset = (offset / step + 1) * step;
        }
        begin = tab + 1;
    }
    state_.textAlign = savedAlign;
    // The width includes the space that tabs skipped, trailing ones too.
    return Size{offset - startOffset, metrics.height};
}

void DeviceContext::StretchImage(int x, int y, int width, int height, const PixelImage& image) {
    // An image whose pixel count does not match its size is ignored, so DrawImage can index by
    // width and height.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    DrawImage(Rect{x, y, x + width, y + height}, image);
}

Size DeviceContext::GetTextExtent(std::string_view text) {
    return MeasureText(text);
}

TextMetrics DeviceContext::GetTextMetrics() {
    return MeasureFont();
}

// Gives one entry per code point, not per byte. If one character cannot be measured the list is
// emptied and the result is false, so a caller never sees part of it.
bool DeviceContext::GetCharAbcWidths(std::string_view text, std::vector<AbcWidth>& widths) {
    widths.clear();
    for (char32_t c : CodePointsOf(text)) {
        AbcWidth w;
        if (!MeasureCharacter(c, w)) {
            widths.clear();
            return false;
        }
        widths.push_back(w);
    }
    // An empty text still tells whether the font has widths per character.
    AbcWidth probe;
    return !text.empty() || MeasureCharacter(U' ', probe);
}

std::vector<char32_t> CodePointsOf(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 110 means two bytes, 1110 three and
        // 11110 four. Any other byte from 0x80 up becomes a code point by itself.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte instead of being read
        // past the end.
        if (i + length > text.size()) length = 1;
        // The shift leaves the payload bits of the first byte, 0x1F for two bytes. C3 A9 thus
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace vh
