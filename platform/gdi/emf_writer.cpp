/*
 * Turns a recorded drawing into the bytes of an enhanced metafile. WriteEnhancedMetafile builds an
 * encoder, whose constructor reserves the header and sets up the mapping; WalkDrawing then calls
 * the encoder's overrides, which append records to one shared byte buffer. Each record is opened
 * by Begin and closed by End, which fills in its length and counts it. Finish has to come last,
 * since the header holds the file size, record count and handle count, known only once the end
 * record is written.
 */
#include <algorithm>
#include <cmath>

#include "platform/gdi/emf_records.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_text.h"
#include "platform/gdi/metafile_writers.h"

namespace vh {

namespace {

using namespace emf;

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr int kGmCompatible = 1;

// The reference device: a screen of 96 dots per inch, 20 x 15 inches.
constexpr int kDeviceWidth = 1920;
constexpr int kDeviceHeight = 1440;
constexpr int kDeviceWidthMm = 508;
constexpr int kDeviceHeightMm = 381;
// 254 units of 0.1 mm make one inch, or 96 pixels. The device sizes above agree: 5080 units are
// 508 mm, and 1920 pixels.
constexpr double kPixelsPerUnit = 96.0 / 254.0;  // device pixels per 0.1 mm

class EmfEncoder : public MetafileEncoder {
  public:
    // The header has to be the first record, so its room is taken before anything else: 8 bytes of
    // type and length from Begin plus 100 zero bytes make 108.
    explicit EmfEncoder(const MetafileArea& area) : area_(area) {
        header_ = Begin(kHeader);
        for (int i = 0; i < 100; ++i) out_.U8(0);  // filled in by Finish
        End(header_);
        Record(kSetMapMode, {MM_LOMETRIC});
        // Logical units are 0.1 mm with y growing upwards, so placing the window origin at the
        // area's left and top brings that corner to the device origin. PutBounds relies on the
        // same origin.
        const std::size_t at = Begin(kSetWindowOrgEx);
        out_.I32(area.left);
        out_.I32(area.top);
        End(at);
    }

    // Closes the file and fills in the header. The buffer is moved out at the end, so the encoder
    // can't be used again afterwards.
    std::vector<std::uint8_t> Finish(int slots) {
        const std::size_t eof = Begin(kEof);
        out_.U32(0);   // palette entries
        out_.U32(16);  // their offset
        out_.U32(20);  // this record's size, again
        End(eof);
        std::vector<std::uint8_t>& b = out_.Bytes();
        ByteWriter h;
        const int w = std::abs(area_.Width());
        const int ht = std::abs(area_.Height());
        // Bounds are inclusive, hence the minus one: a width of 1000 units is 377.95 pixels,
        // rounded to 378, and gives a right edge of 377.
        for (int v : {0, 0, DevicePixels(w) - 1, DevicePixels(ht) - 1}) h.I32(v);  // bounds, device pixels
        for (int v : {0, 0, w * 10, ht * 10}) h.I32(v);                            // frame, 0.01 mm
        h.U32(kSignature);
        h.U32(0x10000);  // version
        h.U32(static_cast<std::uint32_t>(b.size()));
        h.U32(records_);
        // The handle count must cover the highest index Handle gives: with 3 slots the indices are
        // 1 to 3 and the count is 4.
        h.U16(static_cast<unsigned>(slots + 1));  // handles, with the reserved index 0
        h.U16(0);
        h.U32(0);  // no description
        h.U32(0);
        h.U32(0);  // no palette
        for (int v : {kDeviceWidth, kDeviceHeight, kDeviceWidthMm, kDeviceHeightMm}) h.I32(v);
        h.U32(0);  // no pixel format
        h.U32(0);
        h.U32(0);  // no OpenGL
        h.I32(kDeviceWidthMm * 1000);
        h.I32(kDeviceHeightMm * 1000);
        // Skips the type and length that Begin and End already wrote. The fields gathered in h
        // must come to exactly the 100 bytes reserved by the constructor, or they would run into
        // the next record.
        std::copy(h.Bytes().begin(), h.Bytes().end(), b.begin() + static_cast<std::ptrdiff_t>(header_ + 8));
        return std::move(b);
    }

    void CreatePen(int slot, const Pen& pen) override {
        const std::size_t at = Begin(kCreatePen);
        out_.U32(Handle(slot));
        out_.U32(static_cast<std::uint32_t>(pen.style));
        out_.I32(pen.width);
        // The pen width is stored as a point, of which only x counts.
        out_.I32(0);
        out_.U32(pen.color);
        End(at);
    }
    void CreateBrush(int slot, const Brush& brush) override {
        const std::size_t at = Begin(kCreateBrushIndirect);
        out_.U32(Handle(slot));
        out_.U32(static_cast<std::uint32_t>(brush.style));
        out_.U32(brush.color);
        out_.U32(static_cast<std::uint32_t>(brush.hatch));
        End(at);
    }
    void CreateFont(int slot, const LogFont& font) override {
        const std::size_t at = Begin(kExtCreateFontIndirectW);
        out_.U32(Handle(slot));
        for (int v : {font.height, font.width, font.escapement, font.orientation, font.weight}) out_.I32(v);
        for (std::uint8_t v : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                               font.clipPrecision, font.quality, font.pitchAndFamily})
            out_.U8(v);
        std::u16string face = Utf16Of(font.faceName);
        // The face name field is always 32 code units with a closing zero, so a shorter name is
        // filled up with zeros and a longer one keeps its first 31 units.
        face.resize(32, u'\0');
        face[31] = u'\0';
        for (char16_t c : face) out_.U16(c);
        End(at);
    }
    void SelectObject(int slot) override { Record(kSelectObject, {Handle(slot)}); }
    void DeleteObject(int slot) override { Record(kDeleteObject, {Handle(slot)}); }
    void SetTextColor(ColorRef color) override { Record(kSetTextColor, {color}); }
    void SetBkColor(ColorRef color) override { Record(kSetBkColor, {color}); }
    void SetBkMode(int mode) override { Record(kSetBkMode, {static_cast<std::uint32_t>(mode)}); }
    void SetRop2(int rop) override { Record(kSetRop2, {static_cast<std::uint32_t>(rop)}); }
    void SetPolyFillMode(int mode) override { Record(kSetPolyFillMode, {static_cast<std::uint32_t>(mode)}); }
    void SetTextAlign(unsigned align) override { Record(kSetTextAlign, {align}); }
    void SaveDc() override { Record(kSaveDc, {}); }
    // A negative number counts back from the current state, so -1 restores the one saved last.
    void RestoreDc() override { Record(kRestoreDc, {static_cast<std::uint32_t>(-1)}); }
    void IntersectClipRect(const Rect& r) override {
        const std::size_t at = Begin(kIntersectClipRect);
        PutRect(r);
        End(at);
    }
    // The line record holds only its end point and draws from the current position, so the move
    // has to come first.
    void Line(Point from, Point to) override {
        PointRecord(kMoveToEx, from);
        PointRecord(kLineTo, to);
    }
    void Polyline(const std::vector<Point>& points) override { Poly(kPolyline, points); }
    void Polygon(const std::vector<Point>& points) override { Poly(kPolygon, points); }
    void PolyPolygon(const std::vector<Point>& points, const std::vector<int>& counts) override;
    void Rectangle(const Rect& rect) override { BoxRecord(kRectangle, rect, nullptr); }
    void Ellipse(const Rect& rect) override { BoxRecord(kEllipse, rect, nullptr); }
    void Arc(const Rect& box, Point start, Point end) override {
        const Point radials[2] = {start, end};
        BoxRecord(kArc, box, radials);
    }
    void Pie(const Rect& box, Point start, Point end) override {
        const Point radials[2] = {start, end};
        BoxRecord(kPie, box, radials);
    }
    void Pixel(Point p, ColorRef color) override {
        const std::size_t at = Begin(kSetPixelV);
        out_.I32(p.x);
        out_.I32(p.y);
        out_.U32(color);
        End(at);
    }
    void Text(Point p, std::string_view utf8, const std::vector<int>& advances) override;
    void Image(const Rect& box, const PixelImage& image) override;

  private:
    // Index 0 is reserved for the metafile itself, so slot 0 becomes handle 1. Creating, selecting
    // and deleting all go through here and so agree on the index.
    static std::uint32_t Handle(int slot) { return static_cast<std::uint32_t>(slot + 1); }
    static int DevicePixels(int units) {
        return std::max(1, static_cast<int>(std::lround(units * kPixelsPerUnit)));
    }

    // Returns the record's offset rather than a pointer, as the buffer may move while it grows.
    // The zero length stays until End patches it.
    std::size_t Begin(std::uint32_t type) {
        const std::size_t at = out_.Size();
        out_.U32(type);
        out_.U32(0);
        return at;
    }
    // Padding comes before the length is taken, so the length includes it and the next record
    // starts on a multiple of 4. The length runs to the end of the buffer, so a record must be
    // closed before another is begun.
    void End(std::size_t at) {
        out_.PadTo(4);
        out_.PatchU32(at + 4, static_cast<std::uint32_t>(out_.Size() - at));
        ++records_;
    }
    void Record(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
        const std::size_t at = Begin(type);
        for (std::uint32_t v : values) out_.U32(v);
        End(at);
    }
    void PointRecord(std::uint32_t type, Point p) {
        const std::size_t at = Begin(type);
        out_.I32(p.x);
        out_.I32(p.y);
        End(at);
    }
    void PutRect(const Rect& r) {
        out_.I32(r.left);
        out_.I32(r.top);
        out_.I32(r.right);
        out_.I32(r.bottom);
    }
    // A record's bounds in the reference device's pixels, inclusive.
    void PutBounds(const std::vector<Point>& points) {
        // With inclusive edges, a right edge below the left means an empty rectangle.
        if (points.empty()) {
            PutRect(Rect{0, 0, -1, -1});
            return;
        }
        // Starts inside out so that the first point replaces all four edges.
        Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (Point p : points) {
            // The subtraction is done in double so that far apart coordinates can't overflow an
            // int. The y axis is flipped: with the top at 1000, a point at y 900 lies 37.8 pixels
            // down and gives 37.
            const int x =
                static_cast<int>(std::floor((p.x - static_cast<double>(area_.left)) * kPixelsPerUnit));
            const int y =
                static_cast<int>(std::floor((area_.top - static_cast<double>(p.y)) * kPixelsPerUnit));
            r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
        }
        PutRect(r);
    }
    void Poly(std::uint32_t type, const std::vector<Point>& points) {
        const std::size_t at = Begin(type);
        PutBounds(points);
        out_.U32(static_cast<std::uint32_t>(points.size()));
        for (Point p : points) {
            out_.I32(p.x);
            out_.I32(p.y);
        }
        End(at);
    }
    // Writes one record from a run of whole polygons; the counts must add up to total. A single
    // coordinate outside the 16-bit range puts the whole record into 32-bit points, while the
    // counts take 32 bits either way.
    void PolyPolygonRecord(const Point* points, const int* counts, std::size_t polygons, std::size_t total) {
        const bool shorts = std::all_of(points, points + total, [](Point p) {
            return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
        });
        const std::size_t at = Begin(shorts ? kPolyPolygon16 : kPolyPolygon);
        PutBounds(std::vector<Point>(points, points + total));
        out_.U32(static_cast<std::uint32_t>(polygons));
        out_.U32(static_cast<std::uint32_t>(total));
        for (std::size_t i = 0; i < polygons; ++i) out_.U32(static_cast<std::uint32_t>(counts[i]));
        for (std::size_t i = 0; i < total; ++i) {
            if (shorts) {
                out_.I16(points[i].x);
                out_.I16(points[i].y);
            } else {
                out_.I32(points[i].x);
                out_.I32(points[i].y);
            }
        }
        End(at);
    }
    // Radials is either null, for shapes that end with their box, or points to exactly two points,
    // the start and the end.
    void BoxRecord(std::uint32_t type, const Rect& box, const Point* radials) {
        const std::size_t at = Begin(type);
        PutRect(box);
        if (radials != nullptr) {
            for (int i = 0; i < 2; ++i) {
                out_.I32(radials[i].x);
                out_.I32(radials[i].y);
            }
        }
        End(at);
    }

    MetafileArea area_;
    ByteWriter out_;
    std::size_t header_ = 0;
    std::uint32_t records_ = 0;
};

// A band of a shaded drawing can hold millions of polygons: it goes out in records of a bounded size, each
// in 16-bit points when they all fit.
void EmfEncoder::PolyPolygon(const std::vector<Point>& points, const std::vector<int>& counts) {
    constexpr std::size_t kMostRecordPoints = 1 << 16;
    // The pending batch starts at polygon first and point from, and holds total points.
    std::size_t first = 0, from = 0, total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto n = static_cast<std::size_t>(counts[i]);
        // Polygons are never split, so one above the limit gets a record of its own. Counts of
        // 40000, 20000 and 10000 send out the first two together, as 70000 would pass 65536; the
        // third starts again at point 60000.
        if (total > 0 && total + n > kMostRecordPoints) {
            PolyPolygonRecord(points.data() + from, counts.data() + first, i - first, total);
            first = i;
            from += total;
            total = 0;
        }
        total += n;
    }
    if (total > 0)
        PolyPolygonRecord(points.data() + from, counts.data() + first, counts.size() - first, total);
}

void EmfEncoder::Text(Point p, std::string_view utf8, const std::vector<int>& advances) {
    const std::u16string text = Utf16Of(utf8);
    // One spacing value per code unit: a character written as two takes its advance on the first.
    std::vector<int> dx;
    // Counts characters, while i counts code units. For a letter, a surrogate pair and a letter
    // with advances 5, 9 and 6, dx becomes 5, 9, 0, 6. Characters beyond the given advances get 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool second =
            i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
        dx.push_back(second || next >= advances.size() ? 0 : advances[next]);
        if (!second) ++next;
    }
    const std::size_t at = Begin(kExtTextOutW);
    PutBounds({});
    out_.U32(kGmCompatible);
    out_.F32(0);
    out_.F32(0);
    out_.I32(p.x);
    out_.I32(p.y);
    out_.U32(static_cast<std::uint32_t>(text.size()));
    // The fixed fields before the string take 76 bytes, counted from the record's start. The
    // spacing array must be 4-byte aligned: 3 code units take 6 bytes, rounded up to 8, so it
    // starts at 84, which the PadTo below has to match.
    const std::size_t stringAt = 76;
    const std::size_t dxAt = stringAt + (text.size() * 2 + 3) / 4 * 4;
    out_.U32(static_cast<std::uint32_t>(stringAt));
    out_.U32(0);                  // no options
    PutRect(Rect{0, 0, -1, -1});  // no rectangle
    out_.U32(static_cast<std::uint32_t>(dxAt));
    for (char16_t c : text) out_.U16(c);
    out_.PadTo(4);
    for (int d : dx) out_.I32(d);
    End(at);
}

// The bitmap from Dib24Of is appended in one piece, its 40-byte header first, so the bits begin at
// offset 120 of the record. Its size must be at least 40, or the size of the bits would wrap
// around.
void EmfEncoder::Image(const Rect& box, const PixelImage& image) {
    const std::vector<std::uint8_t> dib = Dib24Of(image);
    constexpr std::size_t kInfoBytes = 40;
    const std::size_t at = Begin(kStretchDiBits);
    PutBounds({Point{box.left, box.top}, Point{box.right, box.bottom}});
    out_.I32(box.left);
    out_.I32(box.top);
    out_.I32(0);
    out_.I32(0);
    out_.I32(image.width);
    out_.I32(image.height);
    out_.U32(80);  // the bitmap header's offset
    out_.U32(kInfoBytes);
    out_.U32(80 + kInfoBytes);  // the bits' offset
    out_.U32(static_cast<std::uint32_t>(dib.size() - kInfoBytes));
    out_.U32(0);  // colours as RGB values
    out_.U32(kSrcCopy);
    out_.I32(box.right - box.left);
    // The height keeps its sign: with y upwards, a box from top 500 to bottom 300 gives -200,
    // which extends down from the top.
    out_.I32(box.bottom - box.top);
    out_.Append(dib);
    End(at);
}

}  // namespace

std::vector<std::uint8_t> WriteEnhancedMetafile(const RecordedDrawing& drawing, const MetafileArea& area) {
    EmfEncoder encoder(area);
    const int slots = WalkDrawing(drawing, PictureFit{}, encoder);
    return encoder.Finish(slots);
}

}  // namespace vh
