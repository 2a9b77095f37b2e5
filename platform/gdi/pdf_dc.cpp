#include "platform/gdi/pdf_dc.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <numbers>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/base/codepage.h"
#include "platform/gdi/arc_sweep.h"

namespace vh {

namespace {

// Hatch tiles are as large on paper as the screen's eight pixels, with lines of one screen pixel, in
// points (the page's default units, in which patterns are laid).
constexpr double kHatchTile = 6;
constexpr double kHatchLine = 0.75;
constexpr double kPointsPerInch = 72;

std::string PdfNumber(double v, int decimals = 2) {
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    std::string s(text, result.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string PdfColour(ColorRef c) {
    return PdfNumber(RedOf(c) / 255.0, 3) + " " + PdfNumber(GreenOf(c) / 255.0, 3) + " " +
           PdfNumber(BlueOf(c) / 255.0, 3);
}

std::string PdfXY(double x, double y) {
    return PdfNumber(x) + " " + PdfNumber(y);
}

// A PDF string of code-page bytes: the delimiters escaped, anything outside printable ASCII in octal.
std::string PdfString(std::string_view bytes) {
    std::string out = "(";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (b < 0x20 || b >= 0x7F) {
            const char octal[] = {'\\', static_cast<char>('0' + (b >> 6)),
                                  static_cast<char>('0' + ((b >> 3) & 7)), static_cast<char>('0' + (b & 7))};
            out.append(octal, sizeof octal);
        } else {
            out.push_back(c);
        }
    }
    return out + ")";
}

// Dash patterns in units of the line's width (at least a screen pixel), those the screen draws.
std::vector<int> PdfDashes(int style) {
    switch (style) {
        case PS_DASH:
            return {4, 2};
        case PS_DOT:
            return {1, 2};
        case PS_DASHDOT:
            return {4, 2, 1, 2};
        case PS_DASHDOTDOT:
            return {4, 2, 1, 2, 1, 2};
        default:
            return {};
    }
}

Rect Ordered(const Rect& r) {
    return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// Device points are whole pixels: written as integers straight into the path, as PdfXY would write them,
// without a string for each number (a drawing of a large mesh has millions).
void AppendInteger(std::string& out, int v) {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, v);
    out.append(text, result.ptr);
}

void AppendPolygonPath(std::string& path, std::span<const Point> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        AppendInteger(path, points[i].x);
        path += ' ';
        AppendInteger(path, points[i].y);
        path += i == 0 ? " m\n" : " l\n";
    }
}

std::string RectanglePath(const Rect& device) {
    const Rect r = Ordered(device);
    return PdfXY(r.left, r.top) + " " + PdfXY(r.Width(), r.Height()) + " re\n";
}

// A quarter (at most) of an ellipse as one Bezier curve, from angle a0 to a1 as seen (y down).
std::string QuarterCurve(double cx, double cy, double rx, double ry, double a0, double a1) {
    const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
    const double x0 = cx + rx * std::cos(a0), y0 = cy - ry * std::sin(a0);
    const double x3 = cx + rx * std::cos(a1), y3 = cy - ry * std::sin(a1);
    const double x1 = x0 - k * rx * std::sin(a0), y1 = y0 - k * ry * std::cos(a0);
    const double x2 = x3 + k * rx * std::sin(a1), y2 = y3 + k * ry * std::cos(a1);
    return PdfXY(x1, y1) + " " + PdfXY(x2, y2) + " " + PdfXY(x3, y3) + " c\n";
}

std::string EllipsePath(double cx, double cy, double rx, double ry, double a0, double span) {
    std::string path = PdfXY(cx + rx * std::cos(a0), cy - ry * std::sin(a0)) + " m\n";
    const int pieces = std::max(1, static_cast<int>(std::ceil(span / (std::numbers::pi / 2) - 1e-9)));
    for (int i = 0; i < pieces; ++i)
        path += QuarterCurve(cx, cy, rx, ry, a0 + span * i / pieces, a0 + span * (i + 1) / pieces);
    return path;
}

std::string PdfStream(const std::string& dictionary, const std::string& data) {
    return "<< " + dictionary + "/Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// A page's drawing of this size or more is written compressed: a mesh of a million elements draws
// hundreds of megabytes of path text, a fifth of that or less once deflated. A smaller page stays plain
// text, which is read back as it is written.
constexpr std::size_t kCompressedContentSize = 1 << 20;
// Quick compression: on the largest pages most of the gain at a fraction of the time of the default level.
constexpr int kCompressionLevel = 2;

// Deflates `in` into `out` (appended) in the zlib format PDF's FlateDecode filter reads; Z_FINISH ends the
// stream. The bytes do not depend on how the input was cut into calls. False when zlib fails.
bool Feed(z_stream& stream, std::string_view in, int flush, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        // zlib counts a call's bytes in 32 bits.
        const std::size_t piece = std::min<std::size_t>(in.size(), 1u << 30);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(piece);
        const int pieceFlush = piece == in.size() ? flush : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, pieceFlush);
            if (result == Z_STREAM_ERROR) return false;
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || (pieceFlush == Z_FINISH && result != Z_STREAM_END));
        if (stream.avail_in != 0) return false;
        in.remove_prefix(piece);
        if (in.empty()) return true;
    }
}

}  // namespace

// The page's stream, deflated on a thread of its own while the drawing goes on: on a large mesh deflating
// takes as long as drawing. The pieces are deflated in the order drawn, so the bytes are those of one call.
struct PdfDc::PageDeflater {
    z_stream stream{};
    bool started = false;
    std::string deflated;  // the stream so far; the worker's until Drain returns

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> pieces;  // drawn, not yet deflated
    std::vector<std::string> spare;  // deflated pieces' buffers, for the drawing to fill again
    bool busy = false;
    bool stopping = false;
    bool failed = false;
    std::thread worker;

    void Run() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            changed.wait(held, [this] { return !pieces.empty() || stopping; });
            if (pieces.empty()) return;
            std::string piece = std::move(pieces.front());
            pieces.pop_front();
            busy = true;
            held.unlock();
            const bool fed = Feed(stream, piece, Z_NO_FLUSH, deflated);
            piece.clear();
            held.lock();
            failed = failed || !fed;
            busy = false;
            spare.push_back(std::move(piece));
            changed.notify_all();
        }
    }

    // Hands the text over and gives it an emptied buffer back. A few pieces wait at most, so that a
    // drawing quicker than zlib does not pile its text up in memory.
    void Push(std::string& text) {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return pieces.size() < 4; });
        pieces.push_back(std::move(text));
        text.clear();
        if (!spare.empty()) {
            text.swap(spare.back());
            spare.pop_back();
        }
        changed.notify_all();
    }

    // Waits until every piece handed over is deflated; false when zlib failed on one.
    bool Drain() {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return pieces.empty() && !busy; });
        return !failed;
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> held(lock);
            stopping = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }
};

void PdfDc::DeflaterDeleter::operator()(PageDeflater* deflater) const {
    deflater->Stop();
    if (deflater->started) deflateEnd(&deflater->stream);
    delete deflater;
}

void PdfDc::DeflateDrawnText(Page& page) {
    if (!page.deflater) {
        page.deflater.reset(new PageDeflater);
        PageDeflater& d = *page.deflater;
        d.started = deflateInit(&d.stream, kCompressionLevel) == Z_OK;
        if (d.started && !Feed(d.stream, PageHead(), Z_NO_FLUSH, d.deflated)) {
            deflateEnd(&d.stream);
            d.started = false;
        }
        try {
            if (d.started) d.worker = std::thread([&d] { d.Run(); });
        } catch (const std::system_error&) {
            deflateEnd(&d.stream);
            d.started = false;
        }
    }
    // Where zlib or the thread cannot start the page keeps its text, and is written as the document is made.
    PageDeflater& d = *page.deflater;
    if (d.started) d.Push(page.text);
}

std::string PdfDc::PageHead() const {
    const double heightPt = page_.heightPixels * kPointsPerInch / page_.dpiY;
    // Device pixels, y down, from the page's top-left corner.
    return "q " + PdfNumber(kPointsPerInch / page_.dpiX, 6) + " 0 0 " +
           PdfNumber(-kPointsPerInch / page_.dpiY, 6) + " 0 " + PdfNumber(heightPt) + " cm\n";
}

std::string PdfDc::PageStream(const Page& page, std::string_view tail) const {
    std::string deflated;
    bool ok = false;
    z_stream stream{};
    if (page.deflater && page.deflater->started) {
        // A copy finishes the stream, so that the page can still be drawn on after a document is made.
        if (page.deflater->Drain() && deflateCopy(&stream, &page.deflater->stream) == Z_OK) {
            deflated = page.deflater->deflated;
            ok = Feed(stream, page.text, Z_NO_FLUSH, deflated) && Feed(stream, tail, Z_FINISH, deflated);
            deflateEnd(&stream);
        }
    } else if (page.text.size() >= kCompressedContentSize &&
               deflateInit(&stream, kCompressionLevel) == Z_OK) {
        ok = Feed(stream, PageHead(), Z_NO_FLUSH, deflated) &&
             Feed(stream, page.text, Z_NO_FLUSH, deflated) && Feed(stream, tail, Z_FINISH, deflated);
        deflateEnd(&stream);
    }
    if (ok) return PdfStream("/Filter /FlateDecode ", deflated);
    return PdfStream("", PageHead() + page.text + std::string(tail));
}

PdfDc::PdfDc(const DeviceInfo& page) : DeviceContext(page), page_(page) {
    pages_.emplace_back();
}

void PdfDc::NewPage() {
    if (clipOpen_) Content() += "Q\n";
    // The page is done: its thread ends once it has deflated what it was given.
    if (pages_.back().deflater) pages_.back().deflater->Stop();
    pages_.emplace_back();
    clipOpen_ = false;
    strokeColour_.clear();
    fillColour_.clear();
    lineStyle_.clear();
}

void PdfDc::UseClip() {
    const DcState& s = State();
    if (clipOpen_ && s.clipped && s.clipRect == openClip_) return;
    if (!clipOpen_ && !s.clipped) return;
    if (clipOpen_) Content() += "Q\n";
    clipOpen_ = s.clipped;
    openClip_ = s.clipRect;
    // What was set inside the block went with it.
    strokeColour_.clear();
    fillColour_.clear();
    lineStyle_.clear();
    if (clipOpen_) Content() += "q\n" + RectanglePath(openClip_) + "W n\n";
}

bool PdfDc::UseStroke() {
    const DcState& s = State();
    if (s.pen.style == PS_NULL || s.rop2 == R2_NOP) return false;
    ColorRef colour = PlainColor(s.pen.color);
    if (s.rop2 == R2_BLACK) colour = 0;
    if (s.rop2 == R2_WHITE) colour = Rgb(255, 255, 255);
    // A pen of no width is a pixel of the page wide, as a printer of its resolution draws it, not the
    // thinnest line a device can make (next to invisible on a fine printer).
    const Mapping& m = s.mapping;
    const double width = std::abs(s.pen.width * static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double drawn = std::max(width, 1.0);
    const double unit = std::max(drawn, page_.dpiX / static_cast<double>(kScreenDotsPerInch));
    // The same pen as the last shape's, still in force: nothing to write (the common case of a mesh).
    const StrokeKey key{colour, s.pen.style, drawn, unit};
    if (!strokeColour_.empty() && !lineStyle_.empty() && key == stroke_) return true;
    stroke_ = key;
    const std::string rgb = PdfColour(colour) + " RG\n";
    if (rgb != strokeColour_) Content() += strokeColour_ = rgb;
    std::string style = PdfNumber(drawn) + " w [";
    const std::vector<int> dashes = PdfDashes(s.pen.style);
    for (std::size_t i = 0; i < dashes.size(); ++i) style += (i > 0 ? " " : "") + PdfNumber(dashes[i] * unit);
    style += "] 0 d\n";
    if (style != lineStyle_) Content() += lineStyle_ = style;
    return true;
}

void PdfDc::SetFillColour(ColorRef colour) {
    const ColorRef plain = PlainColor(colour);
    if (fillIsColour_ && !fillColour_.empty() && plain == fillRgb_) return;
    const std::string rgb = PdfColour(plain) + " rg\n";
    if (rgb != fillColour_) Content() += fillColour_ = rgb;
    fillIsColour_ = true;
    fillRgb_ = plain;
}

bool PdfDc::UseFill(const Brush& brush) {
    if (brush.style == BS_NULL || State().rop2 == R2_NOP) return false;
    if (brush.style == BS_HATCHED || brush.style == BS_PATTERN) {
        const std::string use = "/Pattern cs /P" + std::to_string(PatternFor(brush)) + " scn\n";
        Content() += use;
        fillColour_ = use;
        fillIsColour_ = false;
        return true;
    }
    ColorRef colour = brush.color;
    if (State().rop2 == R2_BLACK) colour = 0;
    if (State().rop2 == R2_WHITE) colour = Rgb(255, 255, 255);
    SetFillColour(colour);
    return true;
}

// A tile of the hatch in the page's own units (points, y up): the background first where the mode is
// opaque, then the lines, drawn past the tile's corners so that diagonals join their neighbours.
// A pattern brush's tile is its eight rows of eight screen pixels: a 0 bit in the text colour, a 1 bit in
// the background colour.
int PdfDc::PatternFor(const Brush& brush) {
    const bool opaque = State().bkMode == OPAQUE;
    std::string key = std::to_string(brush.hatch) + ":" + PdfColour(PlainColor(brush.color)) +
                      (opaque ? ":" + PdfColour(PlainColor(State().bkColor)) : "");
    if (brush.style == BS_PATTERN) {
        key = "pattern:" + PdfColour(PlainColor(State().textColor)) + ":" +
              PdfColour(PlainColor(State().bkColor));
        for (std::uint8_t row : brush.pattern) key += ":" + std::to_string(row);
    }
    if (const auto found = patternIds_.find(key); found != patternIds_.end()) return found->second;
    if (brush.style == BS_PATTERN) {
        const double cell = kHatchTile / 8;
        std::string ones;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((brush.pattern[static_cast<std::size_t>(y)] >> (7 - x)) & 1)
                    ones += PdfXY(x * cell, (7 - y) * cell) + " " + PdfXY(cell, cell) + " re\n";
        std::string tile = PdfColour(PlainColor(State().textColor)) + " rg 0 0 " + PdfNumber(kHatchTile) +
                           " " + PdfNumber(kHatchTile) + " re f\n";
        if (!ones.empty()) tile += PdfColour(PlainColor(State().bkColor)) + " rg\n" + ones + "f\n";
        patterns_.push_back(tile);
        const int id = static_cast<int>(patterns_.size());
        patternIds_.emplace(key, id);
        return id;
    }
    const std::string t = PdfNumber(kHatchTile);
    const std::string half = PdfNumber(kHatchTile / 2);
    const std::string over = PdfNumber(kHatchTile + 1);
    std::string tile;
    if (opaque) tile += PdfColour(PlainColor(State().bkColor)) + " rg 0 0 " + t + " " + t + " re f\n";
    tile += PdfColour(PlainColor(brush.color)) + " RG " + PdfNumber(kHatchLine) + " w\n";
    const int h = brush.hatch;
    if (h == HS_HORIZONTAL || h == HS_CROSS) tile += "0 " + half + " m " + t + " " + half + " l S\n";
    if (h == HS_VERTICAL || h == HS_CROSS) tile += half + " 0 m " + half + " " + t + " l S\n";
    if (h == HS_FDIAGONAL || h == HS_DIAGCROSS) tile += "-1 " + over + " m " + over + " -1 l S\n";
    if (h == HS_BDIAGONAL || h == HS_DIAGCROSS) tile += "-1 -1 m " + over + " " + over + " l S\n";
    patterns_.push_back(tile);
    const int id = static_cast<int>(patterns_.size());
    patternIds_.emplace(key, id);
    return id;
}

void PdfDc::Paint(const std::string& path, bool filled, bool evenOdd) {
    UseClip();
    const bool stroke = UseStroke();
    const bool fill = filled && UseFill(State().brush);
    if (!stroke && !fill) return;
    Content() += path;
    if (stroke && fill)
        Content() += evenOdd ? "B*\n" : "B\n";
    else if (fill)
        Content() += evenOdd ? "f*\n" : "f\n";
    else
        Content() += "S\n";
}

void PdfDc::DrawLine(Point from, Point to) {
    const Point a = LPtoDP(from);
    const Point b = LPtoDP(to);
    Paint(PdfXY(a.x, a.y) + " m\n" + PdfXY(b.x, b.y) + " l\n", false, false);
}

void PdfDc::DrawPolyline(const std::vector<Point>& points) {
    device_.assign(points.begin(), points.end());
    LPtoDP(device_.data(), static_cast<int>(device_.size()));
    path_.clear();
    AppendPolygonPath(path_, device_);
    Paint(path_, false, false);
}

void PdfDc::DrawPolygon(const std::vector<Point>& points) {
    device_.assign(points.begin(), points.end());
    LPtoDP(device_.data(), static_cast<int>(device_.size()));
    path_.clear();
    AppendPolygonPath(path_, device_);
    path_ += "h\n";
    Paint(path_, true, State().polyFillMode == ALTERNATE);
}

// One path of all the polygons, so that the fill mode decides where one lies inside another (a hole).
void PdfDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    device_.assign(points.begin(), points.end());
    LPtoDP(device_.data(), static_cast<int>(device_.size()));
    const std::span<const Point> device(device_);
    path_.clear();
    std::size_t at = 0;
    for (int n : counts) {
        AppendPolygonPath(path_, device.subspan(at, static_cast<std::size_t>(n)));
        path_ += "h\n";
        at += static_cast<std::size_t>(n);
    }
    Paint(path_, true, State().polyFillMode == ALTERNATE);
}

void PdfDc::DrawRectangle(const Rect& rect) {
    Paint(RectanglePath(LPtoDP(rect)), true, false);
}

void PdfDc::DrawEllipse(const Rect& rect) {
    const Rect r = Ordered(LPtoDP(rect));
    Paint(EllipsePath((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, r.Width() / 2.0, r.Height() / 2.0,
                      0, 2 * std::numbers::pi) +
              "h\n",
          true, false);
}

// Counter-clockwise as seen, from the ray towards start to the ray towards end; equal rays go round.
void PdfDc::ArcPath(std::string& path, const Rect& box, Point start, Point end, bool pie) const {
    const ArcSweep arc = ArcSweepOf(LPtoDP(box), LPtoDP(start), LPtoDP(end));
    path = EllipsePath(arc.cx, arc.cy, arc.rx, arc.ry, arc.start, arc.span);
    if (pie) path += PdfXY(arc.cx, arc.cy) + " l\nh\n";
}

void PdfDc::DrawArc(const Rect& box, Point start, Point end) {
    std::string path;
    ArcPath(path, box, start, end, false);
    Paint(path, false, false);
}

void PdfDc::DrawPie(const Rect& box, Point start, Point end) {
    std::string path;
    ArcPath(path, box, start, end, true);
    Paint(path, true, false);
}

void PdfDc::DrawPixel(Point p, ColorRef color) {
    UseClip();
    const Point d = LPtoDP(p);
    SetFillColour(color);
    Content() += RectanglePath(Rect{d.x, d.y, d.x + 1, d.y + 1}) + "f\n";
}

void PdfDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    UseClip();
    if (!UseFill(brush)) return;
    Content() += RectanglePath(LPtoDP(rect)) + "f\n";
}

void PdfDc::DrawFocusFrame(const Rect&) {
    // The screen's focus feedback is no part of a print.
}

// The reference point's alignment moves the start of the baseline along the text and across it; the
// turn is seen mirrored where the mapping's y axis runs upward, as on the screen.
void PdfDc::DrawText(Point at, std::string_view text) {
    const DcState& s = State();
    const std::string bytes = Utf8ToAnsi(text);
    if (bytes.empty()) return;
    UseClip();
    const PdfFace face = PdfFaceOf(s.font);
    const PdfFontSize size = PdfFontSizeOf(s.font);
    const Mapping& m = s.mapping;
    const double scaleX = std::abs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double scaleY = std::abs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    const double em = size.em * scaleY;
    const double stretch = size.widthScale * scaleX / scaleY;
    const double ascent = size.ascent * scaleY;
    const double descent = size.descent * scaleY;
    const double width = PdfTextWidth(face, bytes) / 1000.0 * em * stretch;

    const bool yUp = (m.windowExt.cy < 0) != (m.viewportExt.cy < 0);
    const double angle = (yUp ? -1 : 1) * s.font.escapement / 10.0 * std::numbers::pi / 180;
    const double ux = std::cos(angle), uy = -std::sin(angle);  // along the text
    const double vx = std::sin(angle), vy = std::cos(angle);   // down across it
    const unsigned horizontal = s.textAlign & TA_HORIZONTAL_MASK;
    const unsigned vertical = s.textAlign & TA_VERTICAL_MASK;
    const double along = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
    const double down = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -descent : ascent;
    const Point p = LPtoDP(at);
    const double ox = p.x + along * ux + down * vx;
    const double oy = p.y + along * uy + down * vy;

    // A band across the text, from `from` to `to` below the baseline (negative: above it).
    auto band = [&](double from, double to) {
        return PdfXY(ox + from * vx, oy + from * vy) + " m\n" +
               PdfXY(ox + width * ux + from * vx, oy + width * uy + from * vy) + " l\n" +
               PdfXY(ox + width * ux + to * vx, oy + width * uy + to * vy) + " l\n" +
               PdfXY(ox + to * vx, oy + to * vy) + " l\nh\n";
    };
    if (s.bkMode == OPAQUE) {
        SetFillColour(s.bkColor);
        Content() += band(-ascent, descent) + "f\n";
    }
    SetFillColour(s.textColor);
    facesUsed_[static_cast<std::size_t>(face)] = true;
    Content() += "BT /F" + std::to_string(static_cast<int>(face)) + " 1 Tf " +
                 PdfNumber(em * stretch * ux, 4) + " " + PdfNumber(em * stretch * uy, 4) + " " +
                 PdfNumber(-em * vx, 4) + " " + PdfNumber(-em * vy, 4) + " " + PdfXY(ox, oy) + " Tm " +
                 PdfString(bytes) + " Tj ET\n";
    const double thickness = std::max(em / 20, 1.0);
    if (s.font.underline) Content() += band(em * 0.1, em * 0.1 + thickness) + "f\n";
    if (s.font.strikeOut) Content() += band(-em * 0.3, -em * 0.3 + thickness) + "f\n";
}

// The image's rows fill the box from its top edge, mirrored where the box runs left or up.
void PdfDc::DrawImage(const Rect& box, const PixelImage& image) {
    const Rect r = LPtoDP(box);
    if (r.Width() == 0 || r.Height() == 0) return;
    UseClip();
    images_.push_back(image);
    Content() += "q " + PdfNumber(r.right - r.left) + " 0 0 " + PdfNumber(r.top - r.bottom) + " " +
                 PdfXY(r.left, r.bottom) + " cm /I" + std::to_string(images_.size()) + " Do Q\n";
}

Size PdfDc::MeasureText(std::string_view text) {
    const TextMetrics m = PdfTextMetrics(State().font);
    return Size{static_cast<int>(std::lround(PdfTextAdvance(State().font, text))), m.height};
}

TextMetrics PdfDc::MeasureFont() {
    return PdfTextMetrics(State().font);
}

bool PdfDc::MeasureCharacter(char32_t c, AbcWidth& width) {
    width = PdfCharacterAbc(State().font, c);
    return true;
}

// Objects: 1 the catalogue, 2 the page tree, 3 the resources all pages share, then the fonts, hatch
// tiles and images, then each page and its drawing.
std::string PdfDc::Document() const {
    std::vector<std::string> objects;
    std::string fonts, patterns, images;
    const int firstResource = 4;
    int next = firstResource;
    std::vector<std::string> resourceObjects;
    for (int f = 0; f < kPdfFaceCount; ++f) {
        if (!facesUsed_[static_cast<std::size_t>(f)]) continue;
        fonts += "/F" + std::to_string(f) + " " + std::to_string(next++) + " 0 R ";
        resourceObjects.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") +
                                  PdfFaceName(static_cast<PdfFace>(f)) + " /Encoding /WinAnsiEncoding >>");
    }
    const std::string t = PdfNumber(kHatchTile);
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        patterns += "/P" + std::to_string(i + 1) + " " + std::to_string(next++) + " 0 R ";
        resourceObjects.push_back(
            PdfStream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " + t + " " + t +
                          "] /XStep " + t + " /YStep " + t + " /Resources << >> ",
                      patterns_[i]));
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const PixelImage& image = images_[i];
        images += "/I" + std::to_string(i + 1) + " " + std::to_string(next++) + " 0 R ";
        std::string samples;
        samples.reserve(image.pixels.size() * 3);
        for (ColorRef c : image.pixels) {
            samples.push_back(static_cast<char>(RedOf(c)));
            samples.push_back(static_cast<char>(GreenOf(c)));
            samples.push_back(static_cast<char>(BlueOf(c)));
        }
        resourceObjects.push_back(
            PdfStream("/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                          std::to_string(image.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 ",
                      samples));
    }
    const double widthPt = page_.widthPixels * kPointsPerInch / page_.dpiX;
    const double heightPt = page_.heightPixels * kPointsPerInch / page_.dpiY;
    std::string kids;
    std::vector<std::string> pageObjects;
    for (const Page& content : pages_) {
        const int pageObject = next++;
        const int contentObject = next++;
        kids += std::to_string(pageObject) + " 0 R ";
        pageObjects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PdfXY(widthPt, heightPt) +
                              "] /Resources 3 0 R /Contents " + std::to_string(contentObject) + " 0 R >>");
        const std::string_view tail = &content == &pages_.back() && clipOpen_ ? "Q\nQ\n" : "Q\n";
        pageObjects.push_back(PageStream(content, tail));
    }
    if (!kids.empty()) kids.pop_back();

    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>");
    std::string resources = "<< /ProcSet [/PDF /Text /ImageC]";
    if (!fonts.empty()) resources += " /Font << " + fonts + ">>";
    if (!patterns.empty()) resources += " /Pattern << " + patterns + ">>";
    if (!images.empty()) resources += " /XObject << " + images + ">>";
    objects.push_back(resources + " >>");
    objects.insert(objects.end(), std::make_move_iterator(resourceObjects.begin()),
                   std::make_move_iterator(resourceObjects.end()));
    objects.insert(objects.end(), std::make_move_iterator(pageObjects.begin()),
                   std::make_move_iterator(pageObjects.end()));

    // The second line's bytes above 127 tell file transfers that the file is binary.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::size_t total = pdf.size() + 64 * (objects.size() + 2);
    for (const std::string& object : objects) total += object.size() + 32;
    pdf.reserve(total);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1);
        pdf += " 0 obj\n";
        pdf += objects[i];
        pdf += "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace vh
