/*
 * Writes a recorded drawing as a placeable Windows metafile. WritePlaceableMetafile first chooses
 * a shift and scale that bring the coordinates into 16 bits, then lets WalkDrawing call a
 * WmfEncoder, which appends one or more records per call to a single buffer. Finish must come
 * last: it adds the end record and fills in the header that the constructor left blank, with
 * totals known only then. The placeable header, with its own checksum, goes in front of the
 * result.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_text.h"
#include "platform/gdi/metafile_writers.h"

namespace vh {

namespace {

// Function numbers of the records. They go into the file as they stand, so a changed value makes a
// reader take the record for another one.
enum : unsigned {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kArc = 0x0817,
    kPie = 0x081A,
    kStretchDib = 0x0F43,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderWords = 9;
constexpr double kShortLow = -32768;
constexpr double kShortHigh = 32767;
// A record's point count is 16-bit.
constexpr std::size_t kMostPoints = 0xFFFF;

// Stops at the end of the range instead of wrapping: 40000 becomes 32767, where plain truncation
// to 16 bits would give -25536 and throw the point to the other side.
int ClampShort(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -32768, 32767));
}

// Holds the metafile while it grows. A record is written as Begin, its fields, then End.
// Parameters stand in the file last to first, so y comes before x and bottom, right before top,
// left; the point lists of polygons and polylines are the exception, with x first.
class WmfEncoder : public MetafileEncoder {
  public:
    WmfEncoder(Point windowOrg, Size windowExt) {
        for (std::size_t i = 0; i < kHeaderWords * 2; ++i) out_.U8(0);  // filled in by Finish
        // The window is set before anything is drawn, as the coordinates of all later records are
        // read against it.
        Record(kSetWindowOrg, {windowOrg.y, windowOrg.x});
        Record(kSetWindowExt, {windowExt.cy, windowExt.cx});
    }

    // The metafile: its header, the records and the end record.
    std::vector<std::uint8_t> Finish(int slots) {
        // The end record goes in before the header is filled, because it counts towards both the
        // file's size and the longest record.
        Record(kEof, {});
        out_.PatchU16(0, 1);  // in memory, as such files are stored
        out_.PatchU16(2, kHeaderWords);
        out_.PatchU16(4, 0x0300);
        // Sizes are counted in 16-bit words, and this one includes the 9-word header itself. End
        // pads each record to a whole word, so the division leaves no remainder.
        out_.PatchU32(6, static_cast<std::uint32_t>(out_.Size() / 2));
        out_.PatchU16(10, static_cast<unsigned>(slots));
        out_.PatchU32(12, static_cast<std::uint32_t>(longest_));
        out_.PatchU16(16, 0);
        // Hands the buffer over by moving it, so the encoder must not be used afterwards.
        return std::move(out_.Bytes());
    }

    // The slot is not written. A reader puts a new object into the lowest free slot by itself, so
    // the slots given to SelectObject and DeleteObject have to be counted in the same way. This
    // holds for brushes and fonts too.
    void CreatePen(int, const Pen& pen) override {
        const std::size_t at = Begin(kCreatePenIndirect);
        out_.U16(static_cast<unsigned>(pen.style));
        out_.I16(ClampShort(pen.width));
        // The width is stored as a point, of which only x counts.
        out_.I16(0);
        out_.U32(pen.color);
        End(at);
    }
    void CreateBrush(int, const Brush& brush) override {
        const std::size_t at = Begin(kCreateBrushIndirect);
        out_.U16(static_cast<unsigned>(brush.style));
        out_.U32(brush.color);
        out_.U16(static_cast<unsigned>(brush.hatch));
        End(at);
    }
    void CreateFont(int, const LogFont& font) override {
        const std::size_t at = Begin(kCreateFontIndirect);
        for (int v : {font.height, font.width, font.escapement, font.orientation, font.weight})
            out_.I16(ClampShort(v));
        for (std::uint8_t v : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                               font.clipPrecision, font.quality, font.pitchAndFamily})
            out_.U8(v);
        std::string face = Utf8ToAnsi(font.faceName);
        // The face name fills a fixed field of 32 bytes, padded with zeros. The last byte is
        // forced to zero, so a name of 40 bytes keeps its first 31.
        face.resize(32, '\0');
        face[31] = '\0';
        for (char c : face) out_.U8(static_cast<std::uint8_t>(c));
        End(at);
    }
    void SelectObject(int slot) override { Record(kSelectObject, {slot}); }
    void DeleteObject(int slot) override { Record(kDeleteObject, {slot}); }
    void SetTextColor(ColorRef color) override { ColorRecord(kSetTextColor, color); }
    void SetBkColor(ColorRef color) override { ColorRecord(kSetBkColor, color); }
    void SetBkMode(int mode) override { Record(kSetBkMode, {mode}); }
    void SetRop2(int rop) override { Record(kSetRop2, {rop}); }
    void SetPolyFillMode(int mode) override { Record(kSetPolyFillMode, {mode}); }
    void SetTextAlign(unsigned align) override { Record(kSetTextAlign, {static_cast<int>(align)}); }
    void SaveDc() override { Record(kSaveDc, {}); }
    // The value -1 stands for the state saved last, so saves and restores must be paired like
    // brackets.
    void RestoreDc() override { Record(kRestoreDc, {-1}); }
    void IntersectClipRect(const Rect& r) override {
        Record(kIntersectClipRect, {r.bottom, r.right, r.top, r.left});
    }
    void Line(Point from, Point to) override {
        // A line record holds only its end; the start has to be set as the current position just
        // before.
        Record(kMoveTo, {from.y, from.x});
        Record(kLineTo, {to.y, to.x});
    }
    void Polyline(const std::vector<Point>& points) override {
        // Longer than a record can count: in pieces that share their end points.
        for (std::size_t from = 0; from + 1 < points.size(); from += kMostPoints - 1) {
            // With 65536 points the first piece takes points 0 to 65534 and the second starts
            // again at 65534 with two points. The loop's condition rules out a piece of a single
            // point, so a list of one point or none writes nothing.
            const std::size_t count = std::min(kMostPoints, points.size() - from);
            Poly(kPolyline, std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(from),
                                               points.begin() + static_cast<std::ptrdiff_t>(from + count)));
        }
    }
    void Polygon(const std::vector<Point>& points) override {
        if (points.size() <= kMostPoints) {
            Poly(kPolygon, points);
            return;
        }
        // Longer than a record can count: every n-th point keeps the outline's shape.
        std::vector<Point> fewer;
        // Rounded up, so that the thinned outline fits the count: 100000 points give a step of 2
        // and leave 50000.
        const std::size_t step = (points.size() + kMostPoints - 1) / kMostPoints;
        for (std::size_t i = 0; i < points.size(); i += step) fewer.push_back(points[i]);
        Poly(kPolygon, fewer);
    }
    // A band of a shaded drawing can hold millions of polygons: they go out in sets of at most
    // kMostPoints points (and as many polygons, each of at least two points), so that a reader's record
    // stays small; a polygon longer than a record can count goes alone, as Polygon writes it.
    void PolyPolygon(const std::vector<Point>& points, const std::vector<int>& counts) override {
        // The polygons not yet written start at count number first and at point number from, and
        // hold total points; at is the first point of the polygon being looked at.
        std::size_t first = 0, from = 0, total = 0, at = 0;
        // Writes the waiting polygons up to but not including end, then starts a new set at the
        // current polygon. It must run before at is moved past that polygon, because from is taken
        // from it.
        const auto flush = [&](std::size_t end) {
            if (end > first)
                PolyPolygonRecord(points.data() + from, counts.data() + first, end - first, total);
            first = end;
            from = at;
            total = 0;
        };
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto n = static_cast<std::size_t>(counts[i]);
            if (n > kMostPoints) {
                // What is waiting goes out first, which keeps the painting order. Afterwards first
                // and from are set past the long polygon, so that it is not written a second time.
                flush(i);
                Polygon(std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(at),
                                           points.begin() + static_cast<std::ptrdiff_t>(at + n)));
                at += n;
                first = i + 1;
                from = at;
                continue;
            }
            // With counts of 40000 and 30000 the sum of 70000 is too large: the first polygon is
            // written alone and the second opens the next set.
            if (total + n > kMostPoints) flush(i);
            total += n;
            at += n;
        }
        // Writes the last set; flush does nothing when no polygon is waiting.
        flush(counts.size());
    }
    void Rectangle(const Rect& r) override { Record(kRectangle, {r.bottom, r.right, r.top, r.left}); }
    void Ellipse(const Rect& r) override { Record(kEllipse, {r.bottom, r.right, r.top, r.left}); }
    void Arc(const Rect& r, Point s, Point e) override {
        // The end point comes before the start point, since the whole parameter list runs
        // backwards.
        Record(kArc, {e.y, e.x, s.y, s.x, r.bottom, r.right, r.top, r.left});
    }
    void Pie(const Rect& r, Point s, Point e) override {
        Record(kPie, {e.y, e.x, s.y, s.x, r.bottom, r.right, r.top, r.left});
    }
    void Pixel(Point p, ColorRef color) override {
        const std::size_t at = Begin(kSetPixel);
        out_.U32(color);
        out_.I16(p.y);
        out_.I16(p.x);
        End(at);
    }
    // The character distances are left out, as this kind of record has no place for them; a reader
    // spaces the text by its own font.
    void Text(Point p, std::string_view utf8, const std::vector<int>&) override {
        std::string text = Utf8ToAnsi(utf8);
        // Cut so that the length stays positive when read as a signed 16-bit number. The length
        // counts bytes after conversion to the ANSI code page.
        if (text.size() > 0x7FFF) text.resize(0x7FFF);
        const std::size_t at = Begin(kTextOut);
        out_.U16(static_cast<unsigned>(text.size()));
        for (char c : text) out_.U8(static_cast<std::uint8_t>(c));
        // The position follows the text and has to start on a whole word, so an odd number of
        // bytes gets one more. The length written above does not include it.
        out_.PadTo(2);
        out_.I16(p.y);
        out_.I16(p.x);
        End(at);
    }
    void Image(const Rect& box, const PixelImage& image) override {
        const std::size_t at = Begin(kStretchDib);
        out_.U32(kSrcCopy);
        out_.U16(0);  // colours as RGB values
        // Source height and width, source origin, then the height, width, top and left of the
        // target. The target's sizes keep their sign, so a box that runs backwards still says so
        // in the file.
        for (int v :
             {image.height, image.width, 0, 0, box.bottom - box.top, box.right - box.left, box.top, box.left})
            out_.I16(ClampShort(v));
        out_.Append(Dib24Of(image));
        End(at);
    }

  private:
    // Leaves room for the record's size, which End fills in. It returns an offset and not a
    // pointer, as the buffer may move while it grows.
    std::size_t Begin(unsigned function) {
        const std::size_t at = out_.Size();
        out_.U32(0);
        out_.U16(function);
        return at;
    }
    void End(std::size_t at) {
        out_.PadTo(2);
        // The size includes the size field and the function number, three words together: a record
        // with two parameters has 5 words.
        const std::size_t words = (out_.Size() - at) / 2;
        out_.PatchU32(at, static_cast<std::uint32_t>(words));
        longest_ = std::max(longest_, words);
    }
    void Record(unsigned function, std::initializer_list<int> params) {
        const std::size_t at = Begin(function);
        // Written in the order given and without clamping here, so the caller lists the parameters
        // last to first and passes values that fit 16 bits.
        for (int p : params) out_.I16(p);
        End(at);
    }
    void ColorRecord(unsigned function, ColorRef color) {
        const std::size_t at = Begin(function);
        out_.U32(color);
        End(at);
    }
    void PolyPolygonRecord(const Point* points, const int* counts, std::size_t polygons, std::size_t total) {
        const std::size_t at = Begin(kPolyPolygon);
        out_.U16(static_cast<unsigned>(polygons));
        // All the counts come first, then the points of all polygons in one run. The counts must
        // add up to total, or a reader would divide the points wrongly.
        for (std::size_t i = 0; i < polygons; ++i) out_.U16(static_cast<unsigned>(counts[i]));
        for (std::size_t i = 0; i < total; ++i) {
            out_.I16(points[i].x);
            out_.I16(points[i].y);
        }
        End(at);
    }
    void Poly(unsigned function, const std::vector<Point>& points) {
        const std::size_t at = Begin(function);
        // The count has 16 bits. Polyline and Polygon make sure that no more than kMostPoints
        // points arrive here.
        out_.U16(static_cast<unsigned>(points.size()));
        for (Point p : points) {
            out_.I16(p.x);
            out_.I16(p.y);
        }
        End(at);
    }

    ByteWriter out_;
    // Length of the longest record so far in words, kept up to date by End and stored in the
    // header by Finish.
    std::size_t longest_ = 0;
};

// Whether every coordinate of the drawing and the area, and the area's size, is already 16-bit.
bool FitsAsItIs(const Reach& reach, const MetafileArea& area) {
    auto fits = [](double v) { return v >= kShortLow && v <= kShortHigh; };
    // A smallest x above the largest is taken to mean that the drawing has no coordinates; then
    // the area alone decides. The extent is tested separately, since edges at -20000 and 20000
    // both fit while their distance of 40000 does not.
    const bool drawingFits = reach.minX > reach.maxX ||
                             (fits(reach.minX) && fits(reach.maxX) && fits(reach.minY) && fits(reach.maxY));
    // The window's extent is 16-bit as well.
    const bool extentFits = std::abs(static_cast<double>(area.Width())) <= kShortHigh &&
                            std::abs(static_cast<double>(area.Height())) <= kShortHigh;
    return drawingFits && extentFits && fits(area.left) && fits(area.right) && fits(area.bottom) &&
           fits(area.top);
}

// As it is when everything fits; else the area's centre becomes 0 and the area is scaled down, if need
// be, to half the 16-bit range, leaving as much again around it for what the drawing puts beside it.
PictureFit FitOf(const RecordedDrawing& drawing, const MetafileArea& area) {
    PictureFit fit;
    fit.low = kShortLow;
    fit.high = kShortHigh;
    if (FitsAsItIs(ReachOf(drawing), area)) return fit;
    // Converted to double before adding, because the sum of two large edges could overflow an int.
    // Rounding down keeps the offset whole, so at scale 1 the coordinates stay whole as well.
    fit.offsetX = std::floor((static_cast<double>(area.left) + area.right) / 2);
    fit.offsetY = std::floor((static_cast<double>(area.bottom) + area.top) / 2);
    // The larger half extent sets one scale for both axes, which keeps the proportions. The 1.0
    // prevents a division by zero for an area without size.
    const double half = std::max({std::abs(static_cast<double>(area.Width())) / 2,
                                  std::abs(static_cast<double>(area.Height())) / 2, 1.0});
    // Never enlarges. An area from 0 to 65532 has a half extent of 32766, so the scale is 0.5 and
    // its edges land at -16383 and 16383.
    fit.scale = std::min(1.0, 16383.0 / half);
    return fit;
}

// Ten words and a checksum, 22 bytes in all. Words that are not set here stay zero.
void PutPlaceableHeader(ByteWriter& out, int left, int bottom, int right, int top) {
    std::uint16_t words[10] = {};
    words[0] = kPlaceableKey & 0xFFFF;
    words[1] = kPlaceableKey >> 16;
    words[2] = 0;
    const int box[4] = {left, bottom, right, top};
    for (int i = 0; i < 4; ++i)
        words[3 + i] = static_cast<std::uint16_t>(static_cast<std::int16_t>(ClampShort(box[i])));
    words[7] = kPlaceableUnitsPerInch;
    // The checksum is the exclusive or of the ten words before it, so it has to be computed after
    // they are all filled in.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : words) checksum ^= w;
    for (std::uint16_t w : words) out.U16(w);
    out.U16(checksum);
}

}  // namespace

std::vector<std::uint8_t> WritePlaceableMetafile(const RecordedDrawing& drawing, const MetafileArea& area) {
    const PictureFit fit = FitOf(drawing, area);
    // The area's corners get the chosen shift and scale, rounded to whole units, so that the
    // window and the placeable box match the drawing that WalkDrawing puts out with the same fit.
    auto x = [&](int v) { return static_cast<int>(std::llround((v - fit.offsetX) * fit.scale)); };
    auto y = [&](int v) { return static_cast<int>(std::llround((v - fit.offsetY) * fit.scale)); };
    const int left = x(area.left);
    const int right = x(area.right);
    const int bottom = y(area.bottom);
    const int top = y(area.top);
    // The window starts at the top left corner. Its height is bottom minus top, hence negative
    // when y runs upward: top 300 and bottom 0 give -300.
    WmfEncoder encoder(Point{ClampShort(left), ClampShort(top)},
                       Size{ClampShort(right - left), ClampShort(-(top - bottom))});
    // Has to run before Finish, which needs the number of object slots it returns for the header.
    const int slots = WalkDrawing(drawing, fit, encoder);
    ByteWriter file;
    PutPlaceableHeader(file, left, bottom, right, top);
    file.Append(encoder.Finish(slots));
    return std::move(file.Bytes());
}

}  // namespace vh
