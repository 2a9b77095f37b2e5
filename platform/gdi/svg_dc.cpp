/*
 * Turns drawing calls into SVG text. A drawing method converts its logical coordinates to device
 * pixels with LPtoDP, formats its markup and appends it to body_, so the order of calls is the
 * painting order. Hatches and clip rectangles, which elements refer to by id, are gathered in
 * defs_ at their first use, and Document joins the two strings. Single outlines go through Shape,
 * which adds the selected pen, brush and clipping; pixels, filled rectangles, text and images
 * write their own attributes. Text is measured with the RecordingDc metrics that DrawText also
 * takes its font size from.
 */
#include "platform/gdi/svg_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/gdi/arc_sweep.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_writers.h"
#include "platform/gdi/recording_dc.h"

namespace vh {

namespace {

// Two decimals at most, without needless zeros: 12.50 gives "12.5" and 100.00 gives "100". The
// zeros can be stripped blindly because "%.2f" puts a point before them. A tiny negative such as
// -0.001 ends as "-0" and is written as "0".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Colour(ColorRef c) {
    // Room for exactly '#', six hex digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// Serves both attribute values and element content, hence the quote among the replaced characters.
// It works byte by byte; the cast to unsigned char lets the bytes of UTF-8 sequences, which are
// 0x80 and above, pass unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters have no place in XML.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
        }
    }
    return out;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four digits. Missing bytes at the end count as zero and their digits are
    // replaced by '=': the two bytes 0x42 0x4D give "Qk0=".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out.push_back(kDigits[(n >> 18) & 63]);
        out.push_back(kDigits[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kDigits[n & 63] : '=');
    }
    return out;
}

// A .bmp file of the image: the 14-byte file header in front of its bitmap.
std::vector<std::uint8_t> BmpFileOf(const PixelImage& image) {
    const std::vector<std::uint8_t> dib = Dib24Of(image);
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(14 + dib.size()));
    out.U32(0);
    // Where the pixels start: behind the 14-byte file header and a 40-byte bitmap header. This
    // relies on Dib24Of putting its pixels directly after a header of that size.
    out.U32(14 + 40);
    out.Append(dib);
    return std::move(out.Bytes());
}

// Pairs as "x,y" with one space between them; the space after the last pair is taken off again. No
// points give an empty string.
std::string PointList(const std::vector<Point>& points) {
    std::string s;
    for (Point p : points) s += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    if (!s.empty()) s.pop_back();
    return s;
}

}  // namespace

// Pixels over dots per inch are inches, and an inch is 25.4 mm: 960 pixels at 96 dpi state a width
// of 254 mm.
SvgDc::SvgDc(const DeviceInfo& device)
    : DeviceContext(device),
      widthMm_(device.widthPixels * 25.4 / device.dpiX),
      heightMm_(device.heightPixels * 25.4 / device.dpiY) {}

// Changes the stated size alone. The viewBox in Document stays in device pixels, so a viewer
// scales the same coordinates to the new size, and nothing already drawn has to be rewritten.
void SvgDc::SetSizeOnPaper(double widthMm, double heightMm) {
    widthMm_ = widthMm;
    heightMm_ = heightMm;
}

// Builds the text anew from defs_ and body_ without changing them, so it can be called between
// drawing calls. The closing tags exist in the result alone, never in the two members.
std::string SvgDc::Document() const {
    const DeviceInfo& d = Device();
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(widthMm_) + "mm\" height=\"" +
         Number(heightMm_) + "mm\" viewBox=\"0 0 " + std::to_string(d.widthPixels) + " " +
         std::to_string(d.heightPixels) + "\">\n";
    if (!defs_.empty()) s += "<defs>\n" + defs_ + "</defs>\n";
    s += body_;
    s += "</svg>\n";
    return s;
}

// Scales by the horizontal mapping only, and drops the sign so that a mirrored axis still gives a
// positive width. With a viewport of 200 over a window of 100, a width of 3 becomes 6.
double SvgDc::Pixels(int logicalWidth) const {
    const Mapping& m = State().mapping;
    return std::abs(logicalWidth * static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
}

std::string SvgDc::Stroke() const {
    const Pen& pen = State().pen;
    if (pen.style == PS_NULL) return " stroke=\"none\"";
    // Width 0 means a pen of one pixel whatever the mapping. Other widths are scaled but kept at
    // one pixel or more, so that a strongly reduced drawing does not lose its lines.
    const double width = pen.width == 0 ? 1.0 : std::max(1.0, Pixels(pen.width));
    std::string s = " stroke=\"" + Colour(pen.color) + "\" stroke-width=\"" + Number(width) + "\"";
    const char* dashes = nullptr;
    // The dash lengths are in device pixels and do not grow with the pen's width. Styles without
    // an entry here are drawn solid.
    switch (pen.style) {
        case PS_DASH:
            dashes = "18,6";
            break;
        case PS_DOT:
            dashes = "3,3";
            break;
        case PS_DASHDOT:
            dashes = "9,6,3,6";
            break;
        case PS_DASHDOTDOT:
            dashes = "9,3,3,3,3,3";
            break;
        default:
            break;
    }
    if (dashes != nullptr) s += std::string(" stroke-dasharray=\"") + dashes + "\"";
    return s;
}

// Not const, because the first use of a hatch adds its pattern to defs_. A pattern is shared by
// later fills with the same key.
std::string SvgDc::Fill(const Brush& brush) {
    if (brush.style == BS_NULL) return " fill=\"none\"";
    if (brush.style != BS_HATCHED) return " fill=\"" + Colour(brush.color) + "\"";
    // The background colour belongs to the key only in opaque mode. The same hatch therefore gets
    // one pattern with a ground and another without, and a change of background colour makes no
    // new pattern in transparent mode.
    const bool opaque = State().bkMode == OPAQUE;
    const std::string key =
        std::to_string(brush.hatch) + Colour(brush.color) + (opaque ? Colour(State().bkColor) : "");
    auto found = patterns_.find(key);
    if (found == patterns_.end()) {
        // Entries are never taken out of the map, so its size gives an unused number. The "h"
        // keeps these ids apart from the "c" ids of Clip.
        const std::string id = "h" + std::to_string(patterns_.size() + 1);
        std::string lines;
        const int h = brush.hatch;
        // The lines of one 8 by 8 tile, which repeats over the area. The two cross styles pass two
        // of these tests and so get both of their directions.
        if (h == HS_HORIZONTAL || h == HS_CROSS) lines += "M0 4H8";
        if (h == HS_VERTICAL || h == HS_CROSS) lines += "M4 0V8";
        if (h == HS_FDIAGONAL || h == HS_DIAGCROSS) lines += "M0 0L8 8";
        if (h == HS_BDIAGONAL || h == HS_DIAGCROSS) lines += "M0 8L8 0";
        defs_ += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\">";
        // The ground has to come before the lines, since SVG paints later elements over earlier
        // ones.
        if (opaque) defs_ += "<rect width=\"8\" height=\"8\" fill=\"" + Colour(State().bkColor) + "\"/>";
        defs_ += "<path d=\"" + lines + "\" stroke=\"" + Colour(brush.color) +
                 "\" stroke-width=\"1\"/></pattern>\n";
        found = patterns_.emplace(key, id).first;
    }
    return " fill=\"url(#" + found->second + ")\"";
}

// Like Fill, defines each distinct rectangle once and refers to it by id afterwards. The rectangle
// is written without LPtoDP: it is taken to be in device pixels already.
std::string SvgDc::Clip() {
    if (!State().clipped) return {};
    const Rect& r = State().clipRect;
    const std::string key = std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                            std::to_string(r.right) + "," + std::to_string(r.bottom);
    auto found = clips_.find(key);
    if (found == clips_.end()) {
        const std::string id = "c" + std::to_string(clips_.size() + 1);
        defs_ += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(r.left) + "\" y=\"" +
                 std::to_string(r.top) + "\" width=\"" + std::to_string(r.Width()) + "\" height=\"" +
                 std::to_string(r.Height()) + "\"/></clipPath>\n";
        found = clips_.emplace(key, id).first;
    }
    return " clip-path=\"url(#" + found->second + ")\"";
}

// element: the start of the element with its geometry, e.g. "<line x1=...".
void SvgDc::Shape(const std::string& element, bool filled) {
    // R2_NOP leaves the surface as it is, so no element is written. The other raster operations
    // are not told apart here; they come out as ordinary painting.
    if (State().rop2 == R2_NOP) return;
    // The fill is named even when there is none, because SVG fills a shape black by default, open
    // polylines and arcs included.
    body_ +=
        element + Stroke() + (filled ? Fill(State().brush) : std::string(" fill=\"none\"")) + Clip() + "/>\n";
}

void SvgDc::DrawLine(Point from, Point to) {
    const Point a = LPtoDP(from);
    const Point b = LPtoDP(to);
    Shape("<line x1=\"" + std::to_string(a.x) + "\" y1=\"" + std::to_string(a.y) + "\" x2=\"" +
              std::to_string(b.x) + "\" y2=\"" + std::to_string(b.y) + "\"",
          false);
}

void SvgDc::DrawPolyline(const std::vector<Point>& points) {
    // LPtoDP converts the array in place, so it needs a copy of the caller's points.
    std::vector<Point> device = points;
    LPtoDP(device.data(), static_cast<int>(device.size()));
    Shape("<polyline points=\"" + PointList(device) + "\"", false);
}

void SvgDc::DrawPolygon(const std::vector<Point>& points) {
    std::vector<Point> device = points;
    LPtoDP(device.data(), static_cast<int>(device.size()));
    // WINDING fills by the nonzero rule, any other mode by even-odd; the two differ only where the
    // outline crosses or overlaps itself.
    const char* rule = State().polyFillMode == WINDING ? "nonzero" : "evenodd";
    Shape("<polygon points=\"" + PointList(device) + "\" fill-rule=\"" + rule + "\"", true);
}

void SvgDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    // This method does not go through Shape, so it has to make the same test itself.
    if (State().rop2 == R2_NOP) return;
    const char* rule = State().polyFillMode == WINDING ? "nonzero" : "evenodd";
    body_ += "<g" + Stroke() + Fill(State().brush) + " fill-rule=\"" + rule + "\"" + Clip() + ">\n";
    std::vector<Point> device;
    std::size_t at = 0;
    for (int n : counts) {
        // The polygons lie one after the other in points: counts of 3 and 4 take points 0 to 2 and
        // 3 to 6. The counts must not be negative or add up to more than there are points.
        const std::span<const Point> polygon = points.subspan(at, static_cast<std::size_t>(n));
        device.assign(polygon.begin(), polygon.end());
        LPtoDP(device.data(), n);
        body_ += "<polygon points=\"" + PointList(device) + "\"/>\n";
        at += static_cast<std::size_t>(n);
    }
    body_ += "</g>\n";
}

void SvgDc::DrawRectangle(const Rect& rect) {
    const Rect r = LPtoDP(rect);
    // A mapping that flips an axis can leave right below left, and SVG allows no negative size.
    // Edges 50 and 10 give x 10 and width 40.
    Shape("<rect x=\"" + std::to_string(std::min(r.left, r.right)) + "\" y=\"" +
              std::to_string(std::min(r.top, r.bottom)) + "\" width=\"" +
              std::to_string(std::abs(r.Width())) + "\" height=\"" + std::to_string(std::abs(r.Height())) +
              "\"",
          true);
}

void SvgDc::DrawEllipse(const Rect& rect) {
    const Rect r = LPtoDP(rect);
    // The centre is the same whichever way the box runs, so only the radii need their sign
    // removed. Halving as double keeps the half pixel of a box with an odd size.
    Shape("<ellipse cx=\"" + Number((r.left + r.right) / 2.0) + "\" cy=\"" +
              Number((r.top + r.bottom) / 2.0) + "\" rx=\"" + Number(std::abs(r.Width()) / 2.0) + "\" ry=\"" +
              Number(std::abs(r.Height()) / 2.0) + "\"",
          true);
}

// Counter-clockwise as seen, from the ray towards start to the ray towards end.
std::string SvgDc::ArcPath(const Rect& box, Point start, Point end, bool pie) const {
    const ArcSweep arc = ArcSweepOf(LPtoDP(box), LPtoDP(start), LPtoDP(end));
    const double cx = arc.cx, cy = arc.cy, rx = arc.rx, ry = arc.ry;
    const double a0 = arc.start, a1 = arc.end, span = arc.span;
    // Angles grow counter-clockwise while device y grows downward, which is why the sine is
    // subtracted.
    const double x0 = cx + rx * std::cos(a0), y0 = cy - ry * std::sin(a0);
    const double x1 = cx + rx * std::cos(a1), y1 = cy - ry * std::sin(a1);
    const double xm = cx + rx * std::cos(a0 + span / 2), ym = cy - ry * std::sin(a0 + span / 2);
    // Two halves, so that a whole ellipse (equal rays) is drawn too.
    std::string d = "M" + Number(x0) + " " + Number(y0);
    // The zeros stand for no rotation, the smaller arc and the counter-clockwise direction. The
    // smaller arc is right because each half spans at most half a turn. An arc whose two ends
    // coincide would not be drawn at all, so a full turn needs the middle point.
    d += " A" + Number(rx) + " " + Number(ry) + " 0 0 0 " + Number(xm) + " " + Number(ym);
    d += " A" + Number(rx) + " " + Number(ry) + " 0 0 0 " + Number(x1) + " " + Number(y1);
    if (pie) d += " L" + Number(cx) + " " + Number(cy) + " Z";
    return d;
}

void SvgDc::DrawArc(const Rect& box, Point start, Point end) {
    Shape("<path d=\"" + ArcPath(box, start, end, false) + "\"", false);
}

void SvgDc::DrawPie(const Rect& box, Point start, Point end) {
    Shape("<path d=\"" + ArcPath(box, start, end, true) + "\"", true);
}

void SvgDc::DrawPixel(Point p, ColorRef color) {
    const Point d = LPtoDP(p);
    // Takes the given colour and the current clipping; pen, brush and raster operation play no
    // part.
    body_ += "<rect x=\"" + std::to_string(d.x) + "\" y=\"" + std::to_string(d.y) +
             "\" width=\"1\" height=\"1\" fill=\"" + Colour(color) + "\"" + Clip() + "/>\n";
}

void SvgDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    const Rect r = LPtoDP(rect);
    // Filled with the brush passed in, not the selected one, and without a stroke attribute, so no
    // outline is drawn.
    body_ += "<rect x=\"" + std::to_string(std::min(r.left, r.right)) + "\" y=\"" +
             std::to_string(std::min(r.top, r.bottom)) + "\" width=\"" + std::to_string(std::abs(r.Width())) +
             "\" height=\"" + std::to_string(std::abs(r.Height())) + "\"" + Fill(brush) + Clip() + "/>\n";
}

void SvgDc::DrawFocusFrame(const Rect&) {
    // The screen's focus feedback is no part of a picture.
}

void SvgDc::DrawText(Point at, std::string_view text) {
    const DcState& s = State();
    const Point p = LPtoDP(at);
    const TextMetrics m = RecordingDc::MetricsOf(s.font);
    // The font size is the character height without the internal leading, scaled by the vertical
    // mapping: height 20 with leading 4 at twofold scale gives 32. It never falls below 1.
    const double size =
        std::max(1.0, std::abs((m.height - m.internalLeading) *
                               static_cast<double>(s.mapping.viewportExt.cy) / s.mapping.windowExt.cy));
    const unsigned horizontal = s.textAlign & TA_HORIZONTAL_MASK;
    const unsigned vertical = s.textAlign & TA_VERTICAL_MASK;
    const char* anchor = horizontal == TA_CENTER ? "middle" : (horizontal == TA_RIGHT ? "end" : "start");
    const char* baseline = vertical == TA_BASELINE
                               ? "alphabetic"
                               : (vertical == TA_BOTTOM ? "text-after-edge" : "text-before-edge");
    // The turn is seen mirrored where the mapping's y axis runs upward.
    const bool upward = static_cast<double>(s.mapping.viewportExt.cy) / s.mapping.windowExt.cy < 0;
    // Escapement counts tenths of a degree counter-clockwise, SVG's rotate turns clockwise, hence
    // the minus sign further down: 900 becomes rotate(-90), or rotate(90) where y runs upward.
    const double seen = s.font.escapement / 10.0 * (upward ? -1 : 1);
    std::string e = "<text x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) +
                    "\" font-family=\"" + Escaped(s.font.faceName.empty() ? "sans-serif" : s.font.faceName) +
                    "\" font-size=\"" + Number(size) + "\" fill=\"" + Colour(s.textColor) +
                    "\" text-anchor=\"" + anchor + "\" dominant-baseline=\"" + baseline + "\"";
    if (s.font.weight >= 600) e += " font-weight=\"bold\"";
    if (s.font.italic) e += " font-style=\"italic\"";
    if (s.font.underline) e += " text-decoration=\"underline\"";
    // The turn is about the text's reference point, so the anchor stays where it was placed.
    if (seen != 0)
        e += " transform=\"rotate(" + Number(-seen) + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
             ")\"";
    body_ += e + Clip() + ">" + Escaped(text) + "</text>\n";
}

void SvgDc::DrawImage(const Rect& box, const PixelImage& image) {
    const Rect r = LPtoDP(box);
    const int w = std::abs(r.Width());
    const int h = std::abs(r.Height());
    if (w == 0 || h == 0) return;
    // A box that runs left or up on the device shows the picture mirrored.
    std::string flip;
    if (r.Width() < 0 || r.Height() < 0) {
        const double fx = r.Width() < 0 ? -1 : 1;
        const double fy = r.Height() < 0 ? -1 : 1;
        // Mirroring an axis maps x to 2 * min + w - x, which puts the box back onto itself. For
        // edges 50 and 10 the sum is 60, so 10 and 50 change places.
        flip = " transform=\"translate(" + std::to_string(fx < 0 ? 2 * std::min(r.left, r.right) + w : 0) +
               " " + std::to_string(fy < 0 ? 2 * std::min(r.top, r.bottom) + h : 0) + ") scale(" +
               Number(fx) + " " + Number(fy) + ")\"";
    }
    // Without preserveAspectRatio="none" a viewer would keep the picture's proportions and leave
    // part of a differently shaped box empty.
    body_ += "<image x=\"" + std::to_string(std::min(r.left, r.right)) + "\" y=\"" +
             std::to_string(std::min(r.top, r.bottom)) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(h) + "\" preserveAspectRatio=\"none\"" + flip + Clip() +
             " href=\"data:image/bmp;base64," + Base64(BmpFileOf(image)) + "\"/>\n";
}

Size SvgDc::MeasureText(std::string_view text) {
    int cx = 0;
    // Widths are added per code point, not per byte, and without the mapping. Empty text has width
    // 0 but the full height of the font.
    for (char32_t c : CodePointsOf(text)) cx += RecordingDc::CharacterWidth(State().font, c);
    return Size{cx, RecordingDc::MetricsOf(State().font).height};
}

TextMetrics SvgDc::MeasureFont() {
    return RecordingDc::MetricsOf(State().font);
}

bool SvgDc::MeasureCharacter(char32_t c, AbcWidth& width) {
    // For a font that is not scalable the caller gets false and its width argument is left
    // untouched.
    if (!RecordingDc::IsScalable(State().font)) return false;
    width = RecordingDc::AbcOf(State().font, c);
    return true;
}

}  // namespace vh
