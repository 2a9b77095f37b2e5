/*
 * Checks enhanced metafiles and plays them into a rectangle of a DeviceContext. Both entry points
 * parse the header into a Layout and then walk its records through a Player that has no context,
 * which checks them; playing walks them a second time with a fresh Player that draws. The Player
 * keeps the file's mapping, world transform, object table and save stack itself and hands the
 * context coordinates already converted to the target. Both passes therefore have to run the same
 * state changes, since later records are checked against the state that earlier ones left. A fault
 * makes each step return false with a message, which ends the walk.
 */
#include "platform/gdi/emf_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "platform/gdi/bitmap_reader.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_text.h"

namespace vh {

namespace {

using namespace emf;

// The header fields read by ReadLayout end at byte 88: the last is four bytes at offset 84.
constexpr std::size_t kSmallestHeader = 88;
// This bit in an object index marks a stock object; the remaining bits choose which one, and the
// object table is not consulted.
constexpr std::uint32_t kStockObject = 0x80000000u;
// Caps the save stack, which a file made of save records could otherwise grow without limit.
constexpr std::size_t kDeepestSave = 4096;
// Straight segments drawn for each cubic Bezier piece.
constexpr int kBezierSteps = 12;

// Returns false so that a caller can set the message and fail in one statement.
bool Refuse(std::string& fault, const char* why) {
    fault = why;
    return false;
}

// Coordinates and sizes are kept within half the range of int, so that a box's width or a corner plus a
// size never overflows.
constexpr double kMostCoordinate = (1 << 30) - 1;
// Font sizes far beyond any page are cut back, so that measuring them stays within range.
constexpr int kMostFontSize = 1 << 20;

// Rounds half away from zero, so 2.5 gives 3, and limits the result to kMostCoordinate either way.
// The negated comparison is deliberate: NaN fails it and yields the lower limit instead of
// reaching lround, whose result would be unspecified for it.
int ClampToInt(double v) {
    if (!(v > -kMostCoordinate)) return static_cast<int>(-kMostCoordinate);
    if (v >= kMostCoordinate) return static_cast<int>(kMostCoordinate);
    return static_cast<int>(std::lround(v));
}

struct Palette {};  // takes a slot in the object table; nothing of it is drawn
using GdiObject = std::variant<std::monostate, Pen, Brush, LogFont, Palette>;

// A record: its type and its bytes from the start of the record, read with their bounds checked.
class Rec {
  public:
    // Keeps a view of the bytes, not a copy, so the file's bytes must outlive the record.
    Rec(std::uint32_t type, std::span<const std::uint8_t> bytes) : type_(type), b_(bytes) {}
    std::uint32_t Type() const { return type_; }
    std::size_t Size() const { return b_.size(); }
    bool Has(std::size_t bytes) const { return bytes <= b_.size(); }
    // Whether count items of itemBytes each fit from offset on.
    bool Holds(std::uint64_t offset, std::uint64_t count, std::uint64_t itemBytes) const {
        // Testing the offset first keeps the subtraction from wrapping, and dividing avoids a
        // product that could overflow. In a record of 100 bytes, points of 8 bytes from offset 28
        // leave room for 72 / 8 = 9. itemBytes must not be zero.
        return offset <= b_.size() && count <= (b_.size() - offset) / itemBytes;
    }
    std::int32_t I32(std::size_t at) const { return ReadI32(b_, at); }
    std::uint32_t U32(std::size_t at) const { return ReadU32(b_, at); }
    int I16(std::size_t at) const { return ReadI16(b_, at); }
    unsigned U16(std::size_t at) const { return ReadU16(b_, at); }
    float F32(std::size_t at) const { return ReadF32(b_, at); }
    // U8 and Bytes test nothing themselves; Has or Holds must have covered the range before they
    // are called.
    std::uint8_t U8(std::size_t at) const { return b_[at]; }
    std::span<const std::uint8_t> Bytes(std::size_t at, std::size_t n) const { return b_.subspan(at, n); }

  private:
    std::uint32_t type_;
    std::span<const std::uint8_t> b_;
};

struct Xform {
    // Starts as the identity. A point maps to x * m11 + y * m21 + dx and x * m12 + y * m22 + dy.
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    // This transform applied after the other.
    Xform After(const Xform& o) const {
        // Multiplies the other's matrix by this one and carries its shift through this one too.
        // With a shift of 10 as the other and a doubling as this, dx becomes 20, so 1 maps to 22:
        // first 11, then doubled.
        return Xform{o.m11 * m11 + o.m12 * m21, o.m11 * m12 + o.m12 * m22,    o.m21 * m11 + o.m22 * m21,
                     o.m21 * m12 + o.m22 * m22, o.dx * m11 + o.dy * m21 + dx, o.dx * m12 + o.dy * m22 + dy};
    }
};

// How the metafile's logical units reach its reference device.
struct PageMapping {
    int mode = MM_TEXT;
    // Window origin and extent, in logical units. The extents start at 1 and Mapping ignores a
    // zero, because the page scales divide by them.
    double wox = 0, woy = 0, wex = 1, wey = 1;
    // Viewport origin and extent, in pixels of the reference device.
    double vox = 0, voy = 0, vex = 1, vey = 1;
    // Applied to a point before the window and viewport are.
    Xform world;
};

struct Layout {
    EnhancedMetafileInfo info;
    // Size of the object table, counting slot 0, which Create refuses: a value of 3 leaves slots 1
    // and 2 usable.
    std::size_t handles = 0;
    std::span<const std::uint8_t> records;  // from the header record on, nBytes long
};

// Walks the records once to check them (no context) and once more to draw them.
class Player {
  public:
    // A null dc makes this a checking player: state is followed, nothing is drawn. The object
    // table starts with every slot empty.
    Player(DeviceContext* dc, const Layout& l, const Rect& target)
        : dc_(dc), info_(l.info), objects_(l.handles) {
        // The frame, in the reference device's pixels, fills the target.
        const double pxPerMmX = static_cast<double>(info_.device.cx) / info_.millimeters.cx;
        const double pxPerMmY = static_cast<double>(info_.device.cy) / info_.millimeters.cy;
        pxPerMmX_ = pxPerMmX;
        pxPerMmY_ = pxPerMmY;
        // The frame is given in hundredths of a millimetre. With 1024 pixels over 320 mm there are
        // 3.2 pixels per mm, so a frame edge at 10000 lies at pixel 320.
        const double fl = info_.frame.left * pxPerMmX / 100;
        const double fr = info_.frame.right * pxPerMmX / 100;
        const double ft = info_.frame.top * pxPerMmY / 100;
        const double fb = info_.frame.bottom * pxPerMmY / 100;
        // ReadLayout has refused a frame with equal edges, so the divisors are not zero. A frame
        // 320 pixels wide on a target 640 wide gives a scale of 2; reversed edges give a negative
        // scale, which mirrors the picture.
        tx_ = (target.right - target.left) / (fr - fl);
        ty_ = (target.bottom - target.top) / (fb - ft);
        // Chosen so that the frame's left edge, scaled and offset, lands on target.left; oy_ does
        // the same for the top.
        ox_ = target.left - fl * tx_;
        oy_ = target.top - ft * ty_;
    }

    bool Play(const Rec& r, std::string& fault);

  private:
    // Logical units to the reference device's pixels, along each axis.
    double PageScaleX() const;
    double PageScaleY() const;
    // Takes a point through the world transform, the page mapping and the fit to the target, in
    // that order. Everything stays in double until the last step, so rounding happens once. With
    // an identity page, tx_ = 2 and ox_ = 5, x = 3 lands on 11.
    Point Map(double x, double y) const {
        const PageMapping& m = page_;
        const double wx = x * m.world.m11 + y * m.world.m21 + m.world.dx;
        const double wy = x * m.world.m12 + y * m.world.m22 + m.world.dy;
        const double devX = (wx - m.wox) * PageScaleX() + m.vox;
        const double devY = (wy - m.woy) * PageScaleY() + m.voy;
        return Point{ClampToInt(ox_ + devX * tx_), ClampToInt(oy_ + devY * ty_)};
    }
    // Lengths along x and y, logical to target.
    double LengthX() const { return std::abs(PageScaleX() * page_.world.m11 * tx_); }
    double LengthY() const { return std::abs(PageScaleY() * page_.world.m22 * ty_); }
    // True when target y falls as logical y grows, as in MM_LOMETRIC with an unflipped world
    // transform and frame.
    bool Mirrored() const { return PageScaleY() * page_.world.m22 * ty_ < 0; }

    bool Points(const Rec& r, std::size_t at, std::size_t count, bool shorts, std::vector<Point>& out) const;
    bool Poly(const Rec& r, bool shorts, std::string& fault);
    bool PolyPoly(const Rec& r, bool shorts, std::string& fault);
    bool Box(const Rec& r, std::string& fault);
    bool Text(const Rec& r, std::string& fault);
    bool Image(const Rec& r, std::string& fault);
    bool Create(std::uint32_t index, GdiObject object, std::string& fault);
    bool Select(std::uint32_t index, std::string& fault);
    bool Mapping(const Rec& r, std::string& fault);
    bool Transform(const Rec& r, std::string& fault);
    void Restore(std::int32_t level);

    // Null while checking; each use has to be guarded, after the record's bounds have been tested.
    DeviceContext* dc_;
    EnhancedMetafileInfo info_;
    // Indexed by the numbers in the file; std::monostate marks a slot with no object in it.
    std::vector<GdiObject> objects_;
    PageMapping page_;
    // Grows and shrinks in step with the saves made on the context, one page for each SaveDC;
    // Restore depends on that pairing.
    std::vector<PageMapping> saved_;
    double pxPerMmX_ = 1, pxPerMmY_ = 1;
    // Target coordinate = ox_ + reference pixel * tx_, and likewise for y.
    double tx_ = 1, ty_ = 1, ox_ = 0, oy_ = 0;
};

const char* const kShortRecord = "an enhanced metafile record is shorter than its contents";

// Reference pixels per logical unit. The metric and English modes have a fixed physical unit, so
// their scale comes from the device's resolution: a twip is 1/1440 inch, which at 3.2 pixels per
// mm makes 3.2 * 25.4 / 1440, about 0.056 pixels.
double Player::PageScaleX() const {
    const PageMapping& m = page_;
    switch (m.mode) {
        case MM_LOMETRIC:
            return pxPerMmX_ / 10;
        case MM_HIMETRIC:
            return pxPerMmX_ / 100;
        case MM_LOENGLISH:
            return pxPerMmX_ * 0.254;
        case MM_HIENGLISH:
            return pxPerMmX_ * 0.0254;
        case MM_TWIPS:
            return pxPerMmX_ * 25.4 / 1440;
        case MM_ISOTROPIC: {
            // Both axes take the smaller of the two magnitudes, so shapes keep their proportions,
            // while each keeps its own sign. Ratios of -2 along x and 3 along y give scales of -2
            // and 2.
            const double s = std::min(std::abs(m.vex / m.wex), std::abs(m.vey / m.wey));
            return m.vex / m.wex < 0 ? -s : s;
        }
        case MM_ANISOTROPIC:
            return m.vex / m.wex;
        default:
            return 1;
    }
}

// The fixed physical modes are negated here because their y axis points up while pixels count
// downwards.
double Player::PageScaleY() const {
    const PageMapping& m = page_;
    switch (m.mode) {
        case MM_LOMETRIC:
            return -pxPerMmY_ / 10;
        case MM_HIMETRIC:
            return -pxPerMmY_ / 100;
        case MM_LOENGLISH:
            return -pxPerMmY_ * 0.254;
        case MM_HIENGLISH:
            return -pxPerMmY_ * 0.0254;
        case MM_TWIPS:
            return -pxPerMmY_ * 25.4 / 1440;
        case MM_ISOTROPIC: {
            const double s = std::min(std::abs(m.vex / m.wex), std::abs(m.vey / m.wey));
            return m.vey / m.wey < 0 ? -s : s;
        }
        case MM_ANISOTROPIC:
            return m.vey / m.wey;
        default:
            return 1;
    }
}

bool Player::Points(const Rec& r, std::size_t at, std::size_t count, bool shorts,
                    std::vector<Point>& out) const {
    // A point takes 4 bytes as two 16-bit values or 8 bytes as two 32-bit ones. The test comes
    // before the check for a context, so the checking pass refuses a short record too.
    if (!r.Holds(at, count, shorts ? 4 : 8)) return false;
    // out is left as it was in the checking pass, which callers must allow for.
    if (dc_ == nullptr) return true;
    // Lets PolyPoly pass the same vector for one polyline after another.
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (shorts)
            out.push_back(Map(r.I16(at + 4 * i), r.I16(at + 4 * i + 2)));
        else
            out.push_back(Map(r.I32(at + 8 * i), r.I32(at + 8 * i + 4)));
    }
    return true;
}

// Cubic pieces from a start point: each takes three points.
std::vector<Point> Flattened(Point start, const std::vector<Point>& controls) {
    // The result begins with the start point itself. Each piece starts at the last point added,
    // and one or two controls left over at the end are dropped: 7 controls make two pieces, giving
    // 1 + 2 * 12 = 25 points.
    std::vector<Point> out{start};
    for (std::size_t i = 0; i + 2 < controls.size(); i += 3) {
        const Point p0 = out.back();
        const Point p1 = controls[i], p2 = controls[i + 1], p3 = controls[i + 2];
        for (int s = 1; s <= kBezierSteps; ++s) {
            const double t = static_cast<double>(s) / kBezierSteps;
            const double u = 1 - t;
            // The Bernstein weights, which add up to 1: halfway along they are 1/8, 3/8, 3/8 and
            // 1/8, so the coordinates 0, 0, 100, 100 give 50. At the last step only d is left, so
            // a piece ends exactly on p3.
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            out.push_back(Point{ClampToInt(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                                ClampToInt(a * p0.y + b * p1.y + c * p2.y + d * p3.y)});
        }
    }
    return out;
}

// Polygon, polyline, Bezier and their "to" forms: bounds, count, points.
bool Player::Poly(const Rec& r, bool shorts, std::string& fault) {
    if (!r.Has(28)) return Refuse(fault, kShortRecord);
    const std::uint32_t count = r.U32(24);
    std::vector<Point> points;
    if (!Points(r, 28, count, shorts, points))
        return Refuse(fault, "an enhanced metafile polygon counts more points than it holds");
    // The checking pass stops here. A count of zero is no fault and draws nothing; leaving early
    // also lets the Bezier case below rely on points[0].
    if (dc_ == nullptr || points.empty()) return true;
    const int n = static_cast<int>(points.size());
    switch (r.Type()) {
        case kPolygon:
        case kPolygon16:
            dc_->Polygon(points.data(), n);
            break;
        case kPolyline:
        case kPolyline16:
            dc_->Polyline(points.data(), n);
            break;
        case kPolyBezier:
        case kPolyBezier16: {
            // The first point in the record is the curve's start; the others are the controls.
            const std::vector<Point> flat =
                Flattened(points[0], std::vector<Point>(points.begin() + 1, points.end()));
            dc_->Polyline(flat.data(), static_cast<int>(flat.size()));
            break;
        }
        case kPolyBezierTo:
        case kPolyBezierTo16:
            // These records hold controls alone, so the curve starts at the context's current
            // position, which is already in target coordinates like the mapped points. That
            // position also comes back as the first point, so the first LineTo has no length.
            points = Flattened(dc_->GetCurrentPosition(), points);
            [[fallthrough]];
        default:  // the "to" forms draw on from the current position
            for (Point p : points) dc_->LineTo(p.x, p.y);
    }
    return true;
}

// The record holds the number of polygons, the total of points, one count per polygon, then the
// points of all of them in a row. All bounds are settled before the check for a context, so the
// results of Points further down can be ignored.
bool Player::PolyPoly(const Rec& r, bool shorts, std::string& fault) {
    const char* tooMany = "an enhanced metafile polygon counts more points than it holds";
    if (!r.Has(32)) return Refuse(fault, kShortRecord);
    const std::uint32_t polys = r.U32(24);
    const std::uint32_t total = r.U32(28);
    if (!r.Holds(32, polys, 4)) return Refuse(fault, tooMany);
    // The points follow the last count: with three polygons they start at 32 + 12 = 44.
    const std::size_t pointsAt = 32 + std::size_t{polys} * 4;
    if (!r.Holds(pointsAt, total, shorts ? 4 : 8)) return Refuse(fault, tooMany);
    // Added up in 64 bits, because 32-bit counts such as 0xFFFFFFFF and 2 would wrap to 1 and pass
    // the test against the total.
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < polys; ++i) sum += r.U32(32 + 4 * i);
    if (sum > total) return Refuse(fault, tooMany);
    // The context takes these numbers as int.
    if (polys > INT32_MAX || total > INT32_MAX) return Refuse(fault, tooMany);
    if (dc_ == nullptr) return true;
    std::size_t at = pointsAt;
    std::vector<Point> points;
    if (r.Type() == kPolyPolygon || r.Type() == kPolyPolygon16) {
        // Every count is at most the total, so each fits an int.
        std::vector<int> counts;
        counts.reserve(polys);
        for (std::uint32_t i = 0; i < polys; ++i) counts.push_back(static_cast<int>(r.U32(32 + 4 * i)));
        // Reads as many points as the counts ask for; a larger total in the record is allowed and
        // the surplus is left out.
        Points(r, at, sum, shorts, points);
        dc_->PolyPolygon(points.data(), counts.data(), static_cast<int>(polys));
        return true;
    }
    // Polylines are drawn one by one, with at moving past the points of each. Their counts add up
    // to no more than the total, so the range tested above covers them all.
    for (std::uint32_t i = 0; i < polys; ++i) {
        const std::uint32_t count = r.U32(32 + 4 * i);
        Points(r, at, count, shorts, points);
        at += std::size_t{count} * (shorts ? 4 : 8);
        dc_->Polyline(points.data(), static_cast<int>(points.size()));
    }
    return true;
}

// Rectangle, ellipse, rounded rectangle, arc, chord and pie: a box and, for arcs, two radial points.
bool Player::Box(const Rec& r, std::string& fault) {
    const bool radial = r.Type() == kArc || r.Type() == kChord || r.Type() == kPie;
    // Arcs, chords and pies need 40 bytes for two radial points after the box, a rounded rectangle
    // 32 for its corner size, and the others 24.
    if (!r.Has(radial || r.Type() == kRoundRect ? (radial ? 40 : 32) : 24))
        return Refuse(fault, kShortRecord);
    if (dc_ == nullptr) return true;
    const Point a = Map(r.I32(8), r.I32(12));
    const Point b = Map(r.I32(16), r.I32(20));
    switch (r.Type()) {
        case kRectangle:
        // Drawn with square corners; the corner size is required to be present but is not read.
        case kRoundRect:
            dc_->Rectangle(a.x, a.y, b.x, b.y);
            break;
        case kEllipse:
            dc_->Ellipse(a.x, a.y, b.x, b.y);
            break;
        default: {
            const Point s = Map(r.I32(24), r.I32(28));
            const Point e = Map(r.I32(32), r.I32(36));
            if (r.Type() == kPie) {
                dc_->Pie(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
            } else {
                dc_->Arc(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
                if (r.Type() == kChord) {
                    // MoveTo and LineTo change the current position, which later line records draw
                    // on from, so it is put back afterwards.
                    const Point at = dc_->GetCurrentPosition();
                    dc_->MoveTo(s.x, s.y);
                    dc_->LineTo(e.x, e.y);
                    dc_->MoveTo(at.x, at.y);
                }
            }
        }
    }
    return true;
}

bool Player::Text(const Rec& r, std::string& fault) {
    if (!r.Has(76)) return Refuse(fault, kShortRecord);
    const std::uint32_t chars = r.U32(44);
    // Offsets of the string and of the spacing count from the start of the record, which is also
    // where the bytes of Rec start.
    const std::uint32_t stringAt = r.U32(48);
    const std::uint32_t dxAt = r.U32(72);
    const bool wide = r.Type() == kExtTextOutW;
    if (!r.Holds(stringAt, chars, wide ? 2 : 1))
        return Refuse(fault, "an enhanced metafile text is longer than its record");
    // An offset of zero means there is no spacing array. One that is given must fit, but it is not
    // used for drawing: the characters are spaced by the context's own font.
    if (dxAt != 0 && !r.Holds(dxAt, chars, 4))
        return Refuse(fault, "an enhanced metafile text's spacing is longer than its record");
    if (dc_ == nullptr) return true;
    const Point at = Map(r.I32(36), r.I32(40));
    // For wide text the count is in UTF-16 units of two bytes each; the context expects UTF-8.
    const std::string text = wide ? Utf8OfUtf16(r.Bytes(stringAt, std::size_t{chars} * 2), chars)
                                  : Utf8OfAnsi(r.Bytes(stringAt, chars));
    dc_->TextOut(at.x, at.y, text);
    return true;
}

bool Player::Image(const Rec& r, std::string& fault) {
    if (!r.Has(80)) return Refuse(fault, kShortRecord);
    const std::uint32_t bmiAt = r.U32(48), bmiBytes = r.U32(52), bitsAt = r.U32(56), bitsBytes = r.U32(60);
    if (!r.Holds(bmiAt, bmiBytes, 1) || !r.Holds(bitsAt, bitsBytes, 1))
        return Refuse(fault, "an enhanced metafile bitmap reaches past its record");
    if (bmiBytes == 0) return true;  // a fill without a bitmap: not played
    // The bitmap's header and its pixels may lie apart in the record, so they are joined into one
    // block, with the pixels starting at bmiBytes.
    std::vector<std::uint8_t> dib(r.Bytes(bmiAt, bmiBytes).begin(), r.Bytes(bmiAt, bmiBytes).end());
    const std::span<const std::uint8_t> bits = r.Bytes(bitsAt, bitsBytes);
    dib.insert(dib.end(), bits.begin(), bits.end());
    BitmapPicture picture;
    std::string why;
    // Decoded in the checking pass as well, so that a malformed bitmap is refused before anything
    // has been drawn.
    if (!DecodeDib(dib, bmiBytes, picture, why)) {
        fault = "an enhanced metafile bitmap is malformed: " + why;
        return false;
    }
    if (dc_ == nullptr) return true;
    // The source rectangle counts its rows from the bottom.
    const PixelImage& whole = picture.image;
    // The source rectangle is cut to the picture, in 64 bits because the sum of two 32-bit fields
    // may overflow. A start of -5 with a width of 20 on a picture 10 wide gives columns 0 to 10,
    // the end excluded.
    const long long x0 = std::clamp<long long>(r.I32(32), 0, whole.width);
    const long long x1 =
        std::clamp<long long>(static_cast<long long>(r.I32(32)) + r.I32(40), x0, whole.width);
    const long long bottomRow = std::clamp<long long>(r.I32(36), 0, whole.height);
    const long long topRow =
        std::clamp<long long>(static_cast<long long>(r.I32(36)) + r.I32(44), bottomRow, whole.height);
    // Nothing of the picture is left, or the source size is zero or negative: the record is passed
    // over.
    if (x1 <= x0 || topRow <= bottomRow) return true;
    PixelImage part;
    part.width = static_cast<int>(x1 - x0);
    part.height = static_cast<int>(topRow - bottomRow);
    part.pixels.reserve(static_cast<std::size_t>(part.width) * part.height);
    // Turns rows counted from the bottom into rows counted from the top. In a picture 100 high, a
    // source starting at 10 and 20 high has bottomRow 10 and topRow 30, so rows 70 to 89 are
    // copied.
    for (long long y = whole.height - topRow; y < whole.height - bottomRow; ++y)
        for (long long x = x0; x < x1; ++x)
            part.pixels.push_back(whole.At(static_cast<int>(x), static_cast<int>(y)));
    // Both corners of the destination are mapped and the size is taken from their difference, so
    // it may be negative under a mirrored mapping. The far corner is added up in double to avoid
    // int overflow, and kMostCoordinate keeps the difference within int.
    const Point a = Map(r.I32(24), r.I32(28));
    const Point b =
        Map(static_cast<double>(r.I32(24)) + r.I32(72), static_cast<double>(r.I32(28)) + r.I32(76));
    dc_->StretchImage(a.x, a.y, b.x - a.x, b.y - a.y, part);
    return true;
}

// Stores the object in its slot, replacing whatever was there. Runs in the checking pass too, so
// that Select can tell there which slots are filled.
bool Player::Create(std::uint32_t index, GdiObject object, std::string& fault) {
    if (index == 0 || index >= objects_.size())
        return Refuse(fault, "an enhanced metafile object lies outside its object table");
    objects_[index] = std::move(object);
    return true;
}

Brush StockBrush(int gray, int style = BS_SOLID) {
    return Brush{style, Rgb(gray, gray, gray), HS_HORIZONTAL, {}};
}

bool Player::Select(std::uint32_t index, std::string& fault) {
    // Stock objects need no creation, so an unknown stock number is ignored rather than refused.
    // Index 0x80000007, for example, selects the black pen.
    if ((index & kStockObject) != 0) {
        if (dc_ == nullptr) return true;
        switch (index & ~kStockObject) {
            case 0:
                dc_->SelectBrush(StockBrush(255));
                break;
            case 1:
                dc_->SelectBrush(StockBrush(192));
                break;
            case 2:
                dc_->SelectBrush(StockBrush(128));
                break;
            case 3:
                dc_->SelectBrush(StockBrush(64));
                break;
            case 4:
                dc_->SelectBrush(BlackBrush());
                break;
            case 5:
                dc_->SelectBrush(NullBrush());
                break;
            case 6:
                dc_->SelectPen(WhitePen());
                break;
            case 7:
                dc_->SelectPen(BlackPen());
                break;
            case 8:
                dc_->SelectPen(NullPen());
                break;
            case 10:
            case 11:
            case 12:
            case 13:
            case 14:
            case 16:
            case 17:
                // The stock fonts are all played with the one system font.
                dc_->SelectFont(SystemFont());
                break;
            case 18:
                dc_->SelectBrush(WhiteBrush());
                break;
            case 19:
                dc_->SelectPen(BlackPen());
                break;
            default:
                break;  // the default palette, or no stock object: nothing to select
        }
        return true;
    }
    // The bounds test has to come first, as the slot is read right after it. Slot 0 is refused
    // here as well, because Create leaves it empty.
    if (index >= objects_.size() || std::holds_alternative<std::monostate>(objects_[index]))
        return Refuse(fault, "the enhanced metafile selects an object it has not created");
    if (dc_ == nullptr) return true;
    const GdiObject& object = objects_[index];
    // A slot holds one kind of object, so at most one of these applies; a Palette matches none and
    // the selection stays as it is.
    if (const Pen* pen = std::get_if<Pen>(&object)) dc_->SelectPen(*pen);
    if (const Brush* brush = std::get_if<Brush>(&object)) dc_->SelectBrush(*brush);
    if (const LogFont* font = std::get_if<LogFont>(&object)) dc_->SelectFont(*font);
    return true;
}

// Changes the player's own page and leaves the context's mapping alone, because Map already
// delivers target coordinates. The conversion would otherwise be applied twice.
bool Player::Mapping(const Rec& r, std::string& fault) {
    const std::size_t needs = r.Type() == kSetMapMode ? 12 : 16;
    if (!r.Has(needs)) return Refuse(fault, kShortRecord);
    PageMapping& m = page_;
    const double x = r.I32(8);
    switch (r.Type()) {
        case kSetMapMode:
            // An unknown mode leaves the current one in force.
            if (r.U32(8) >= MM_TEXT && r.U32(8) <= MM_ANISOTROPIC) m.mode = static_cast<int>(r.U32(8));
            return true;
        case kSetWindowOrgEx:
            m.wox = x, m.woy = r.I32(12);
            return true;
        case kSetViewportOrgEx:
            m.vox = x, m.voy = r.I32(12);
            return true;
        case kSetWindowExtEx:
            // Extents change as a pair: if either is zero, both old values stay, which keeps the
            // divisors in the page scales from becoming zero.
            if (x != 0 && r.I32(12) != 0) m.wex = x, m.wey = r.I32(12);
            return true;
        default:
            if (x != 0 && r.I32(12) != 0) m.vex = x, m.vey = r.I32(12);
            return true;
    }
}

bool Player::Transform(const Rec& r, std::string& fault) {
    // Six floats from byte 8 to 32; the modifying record adds its mode in four more.
    if (!r.Has(r.Type() == kSetWorldTransform ? 32 : 36)) return Refuse(fault, kShortRecord);
    Xform x{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
    // An infinity or NaN would spread into every later product of transforms, so it is refused
    // here.
    for (double v : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy})
        if (!std::isfinite(v)) return Refuse(fault, "an enhanced metafile transform is not a number");
    Xform& world = page_.world;
    if (r.Type() == kSetWorldTransform) {
        world = x;
        return true;
    }
    switch (r.U32(32)) {
        case 1:
            world = Xform{};
            break;  // identity
        case 2:
            // The order matters: with a shift of 10 in force and a doubling as the new transform,
            // 1 maps to 12 here but to 22 in the next case.
            world = world.After(x);
            break;  // the new transform first
        case 3:
            world = x.After(world);
            break;  // the new transform last
        case 4:
            world = x;
            break;  // set
        default:
            break;
    }
    return true;
}

void Player::Restore(std::int32_t level) {
    const std::size_t depth = saved_.size();
    // A negative level counts back from the newest save, a positive one counts from 1 at the
    // oldest. With three saves, -1 gives index 2 and 1 gives index 0; level 0 and level 4 match no
    // save.
    const long long target = level < 0 ? static_cast<long long>(depth) + level : level - 1;
    if (target < 0 || target >= static_cast<long long>(depth)) return;  // no such state: ignored
    page_ = saved_[static_cast<std::size_t>(target)];
    // Drops the restored save together with all newer ones.
    saved_.resize(static_cast<std::size_t>(target));
    if (dc_ != nullptr) {
        // Undone one save at a time, since the file's level does not fit the context: its stack
        // also holds the save made by PlayEnhancedMetafile and perhaps earlier ones. Going from
        // three saves to index 0 takes three calls.
        for (std::size_t i = static_cast<std::size_t>(target); i < depth; ++i) dc_->RestoreDC(-1);
    }
}

// Carries out one record, or just checks it when there is no context. Mapping, transform, object
// and save records change the player in both cases; attribute and drawing records return once
// their size is tested. Record types not handled here are accepted and skipped.
bool Player::Play(const Rec& r, std::string& fault) {
    // Reads the first field after the record's type and size unless another offset is given.
    auto value = [&](std::size_t at = 8) { return r.U32(at); };
    switch (r.Type()) {
        case kSetMapMode:
        case kSetWindowOrgEx:
        case kSetWindowExtEx:
        case kSetViewportOrgEx:
        case kSetViewportExtEx:
            return Mapping(r, fault);
        case kSetWorldTransform:
        case kModifyWorldTransform:
            return Transform(r, fault);
        case kSetBkMode:
        case kSetPolyFillMode:
        case kSetRop2:
        case kSetTextAlign:
        case kSetTextColor:
        case kSetBkColor:
            if (!r.Has(12)) return Refuse(fault, kShortRecord);
            if (dc_ == nullptr) return true;
            if (r.Type() == kSetBkMode) dc_->SetBkMode(static_cast<int>(value()));
            if (r.Type() == kSetPolyFillMode) dc_->SetPolyFillMode(static_cast<int>(value()));
            if (r.Type() == kSetRop2) dc_->SetROP2(static_cast<int>(value()));
            // TA_UPDATECP is masked out so that text goes to the reference point that Text maps,
            // not to the current position.
            if (r.Type() == kSetTextAlign) dc_->SetTextAlign(value() & ~TA_UPDATECP);
            if (r.Type() == kSetTextColor) dc_->SetTextColor(PlainColor(value()));
            if (r.Type() == kSetBkColor) dc_->SetBkColor(PlainColor(value()));
            return true;
        case kMoveToEx:
        case kLineTo:
        case kSetPixelV: {
            // A pixel record carries its colour after the point, hence the four extra bytes.
            if (!r.Has(r.Type() == kSetPixelV ? 20 : 16)) return Refuse(fault, kShortRecord);
            if (dc_ == nullptr) return true;
            const Point p = Map(r.I32(8), r.I32(12));
            if (r.Type() == kMoveToEx) dc_->MoveTo(p.x, p.y);
            if (r.Type() == kLineTo) dc_->LineTo(p.x, p.y);
            if (r.Type() == kSetPixelV) dc_->SetPixel(p.x, p.y, PlainColor(value(16)));
            return true;
        }
        case kPolygon:
        case kPolyline:
        case kPolyBezier:
        case kPolyBezierTo:
        case kPolylineTo:
            return Poly(r, false, fault);
        case kPolygon16:
        case kPolyline16:
        case kPolyBezier16:
        case kPolyBezierTo16:
        case kPolylineTo16:
            return Poly(r, true, fault);
        case kPolyPolygon:
        case kPolyPolyline:
            return PolyPoly(r, false, fault);
        case kPolyPolygon16:
        case kPolyPolyline16:
            return PolyPoly(r, true, fault);
        case kRectangle:
        case kEllipse:
        case kRoundRect:
        case kArc:
        case kChord:
        case kPie:
            return Box(r, fault);
        case kExtTextOutA:
        case kExtTextOutW:
            return Text(r, fault);
        case kStretchDiBits:
            return Image(r, fault);
        case kCreatePen: {
            if (!r.Has(28)) return Refuse(fault, kShortRecord);
            // The width is converted to target units with the mapping in force at this record;
            // Select later passes the stored pen on unchanged.
            const int width = ClampToInt(r.I32(16) * LengthX());
            return Create(value(), Pen{static_cast<int>(value(12) & 0x0F), width, PlainColor(value(24))},
                          fault);
        }
        case kExtCreatePen: {
            if (!r.Has(52)) return Refuse(fault, kShortRecord);
            // Width is scaled for a pen with this bit set; one without it gets width 0.
            const bool geometric = (value(28) & 0x10000u) != 0;
            const int width = geometric ? ClampToInt(r.I32(32) * LengthX()) : 0;
            return Create(value(), Pen{static_cast<int>(value(28) & 0x0F), width, PlainColor(value(40))},
                          fault);
        }
        case kCreateBrushIndirect: {
            if (!r.Has(24)) return Refuse(fault, kShortRecord);
            return Create(
                value(),
                Brush{static_cast<int>(value(12)), PlainColor(value(16)), static_cast<int>(value(20)), {}},
                fault);
        }
        case kExtCreateFontIndirectW: {
            // The object index ends at byte 12, followed by 28 bytes of font attributes and 64 of
            // face name, which add up to the 92.
            if (!r.Has(12 + 92)) return Refuse(fault, kShortRecord);
            LogFont font;
            // LengthY is an absolute value, so the sign of the height survives: -12 at a scale of
            // 2 gives -24. A negative width, on the next line, becomes 0.
            font.height = std::clamp(ClampToInt(r.I32(12) * LengthY()), -kMostFontSize, kMostFontSize);
            font.width = std::clamp(ClampToInt(r.I32(16) * LengthX()), 0, kMostFontSize);
            // A turn shows mirrored where the target's y axis runs the other way.
            const double turn = Mirrored() ? -1.0 : 1.0;
            font.escapement = ClampToInt(r.I32(20) * turn);
            font.orientation = ClampToInt(r.I32(24) * turn);
            font.weight = r.I32(28);
            font.italic = r.U8(32);
            font.underline = r.U8(33);
            font.strikeOut = r.U8(34);
            font.charSet = r.U8(35);
            font.outPrecision = r.U8(36);
            font.clipPrecision = r.U8(37);
            font.quality = r.U8(38);
            font.pitchAndFamily = r.U8(39);
            // The field has room for 32 UTF-16 units; the last is left for the terminator.
            font.faceName = Utf8OfUtf16(r.Bytes(40, 64), 31);
            return Create(value(), font, fault);
        }
        case kCreatePalette:
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
            // Not drawn, but each takes its slot so that selecting it is no fault.
            if (!r.Has(12)) return Refuse(fault, kShortRecord);
            return Create(value(), Palette{}, fault);
        case kSelectObject:
            if (!r.Has(12)) return Refuse(fault, kShortRecord);
            return Select(value(), fault);
        case kDeleteObject:
            if (!r.Has(12)) return Refuse(fault, kShortRecord);
            // Stock objects have no slot in the table, so deleting one does nothing.
            if ((value() & kStockObject) != 0) return true;
            if (value() >= objects_.size())
                return Refuse(fault, "an enhanced metafile object lies outside its object table");
            // Selecting this index is a fault from here on, until a record creates an object in it
            // again.
            objects_[value()] = std::monostate{};
            return true;
        case kSaveDc:
            if (saved_.size() >= kDeepestSave)
                return Refuse(fault, "the enhanced metafile saves its state too often");
            // The page and the context are saved together, keeping the two stacks in step for
            // Restore.
            saved_.push_back(page_);
            if (dc_ != nullptr) dc_->SaveDC();
            return true;
        case kRestoreDc:
            if (!r.Has(12)) return Refuse(fault, kShortRecord);
            Restore(r.I32(8));
            return true;
        case kIntersectClipRect: {
            if (!r.Has(24)) return Refuse(fault, kShortRecord);
            if (dc_ == nullptr) return true;
            const Point a = Map(r.I32(8), r.I32(12));
            const Point b = Map(r.I32(16), r.I32(20));
            // A mirrored mapping can swap the corners, so they are put in order before clipping.
            dc_->IntersectClipRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                   std::max(a.y, b.y));
            return true;
        }
        case kExtSelectClipRgn:
            // Only the reset to no clipping (no region, copy) is played.
            if (!r.Has(16)) return Refuse(fault, kShortRecord);
            if (dc_ != nullptr && value() == 0 && value(12) == 5) dc_->SelectClipRect(nullptr);
            return true;
        default:
            // Paths, regions, palettes, other bitmaps and the rest: not played.
            return true;
    }
}

bool ReadLayout(std::span<const std::uint8_t> file, Layout& l, std::string& fault) {
    // The size is tested first, which lets all the fixed header offsets below be read.
    if (file.size() < kSmallestHeader || ReadU32(file, 0) != kHeader)
        return Refuse(fault, "the file is not an enhanced metafile");
    if (ReadU32(file, 40) != kSignature) return Refuse(fault, "the file is not an enhanced metafile");
    const std::uint32_t headerBytes = ReadU32(file, 4);
    const std::uint32_t bytes = ReadU32(file, 48);
    if (headerBytes < kSmallestHeader || headerBytes % 4 != 0 || headerBytes > file.size())
        return Refuse(fault, "the enhanced metafile header has a bad size");
    // The stated size may be smaller than the file; what follows it is ignored.
    if (bytes < headerBytes || bytes > file.size())
        return Refuse(fault, "the enhanced metafile's size exceeds the file");
    auto rect = [&](std::size_t at) {
        return Rect{ReadI32(file, at), ReadI32(file, at + 4), ReadI32(file, at + 8), ReadI32(file, at + 12)};
    };
    l.info.bounds = rect(8);
    l.info.frame = rect(24);
    l.info.device = Size{ReadI32(file, 72), ReadI32(file, 76)};
    l.info.millimeters = Size{ReadI32(file, 80), ReadI32(file, 84)};
    // The Player divides by the millimetres and, through the width and height of the frame in
    // pixels, by the device size, so each must be positive.
    if (l.info.device.cx <= 0 || l.info.device.cy <= 0 || l.info.millimeters.cx <= 0 ||
        l.info.millimeters.cy <= 0)
        return Refuse(fault, "the enhanced metafile's reference device has no size");
    if (l.info.frame.right == l.info.frame.left || l.info.frame.bottom == l.info.frame.top)
        return Refuse(fault, "the enhanced metafile's frame is empty");
    l.handles = ReadU16(file, 56);
    if (l.handles == 0) return Refuse(fault, "the enhanced metafile's object table has no size");
    // A view into the file, starting at the header so that Walk meets it as the first record.
    l.records = file.first(bytes);
    return true;
}

// Plays every record through the player; false at the first malformed one.
bool Walk(const Layout& l, Player& player, std::string& fault) {
    // Returns true on reaching the end record; whatever comes after that record is not looked at.
    std::span<const std::uint8_t> rest = l.records;
    bool first = true;
    while (!rest.empty()) {
        if (rest.size() < 8) return Refuse(fault, "an enhanced metafile record is cut short");
        const std::uint32_t type = ReadU32(rest, 0);
        const std::uint32_t size = ReadU32(rest, 4);
        // A size of at least 8 also guarantees that the loop moves on; a size of zero would repeat
        // the same record forever.
        if (size < 8 || size % 4 != 0 || size > rest.size())
            return Refuse(fault, "an enhanced metafile record's size exceeds the metafile");
        if (type == kEof) return true;
        if (type == kHeader) {
            // The header was already read by ReadLayout, so the first one is stepped over without
            // being played.
            if (!first) return Refuse(fault, "the enhanced metafile has a second header");
        } else if (!player.Play(Rec(type, rest.first(size)), fault)) {
            return false;
        }
        first = false;
        rest = rest.subspan(size);
    }
    // Running out of bytes exactly at a record boundary is still a fault when no end record has
    // been seen.
    return Refuse(fault, "the enhanced metafile has no end record");
}

}  // namespace

bool ReadEnhancedMetafile(std::span<const std::uint8_t> file, EnhancedMetafileInfo& info,
                          std::string& fault) {
    Layout l;
    if (!ReadLayout(file, l, fault)) return false;
    // Nothing is drawn, so the target merely has to give the player some scale.
    Player check(nullptr, l, Rect{0, 0, 1, 1});
    if (!Walk(l, check, fault)) return false;
    // Filled in after both checks have passed; on failure the caller's info is untouched.
    info = l.info;
    return true;
}

bool PlayEnhancedMetafile(DeviceContext& dc, std::span<const std::uint8_t> file, const Rect& target,
                          std::string& fault) {
    Layout l;
    if (!ReadLayout(file, l, fault)) return false;
    // The whole file is checked before the context is touched, so a bad record halfway through
    // leaves no partial picture behind.
    Player check(nullptr, l, target);
    if (!Walk(l, check, fault)) return false;
    // Marks the state to return to. The context's mapping and clipping are not reset below, so the
    // target is in its logical units and existing clipping still applies.
    const int saved = dc.SaveDC();
    // Every picture starts from the same attributes, whatever the context held.
    dc.SelectPen(BlackPen());
    dc.SelectBrush(WhiteBrush());
    dc.SelectFont(SystemFont());
    dc.SetTextColor(0);
    dc.SetBkColor(Rgb(255, 255, 255));
    dc.SetBkMode(OPAQUE);
    dc.SetROP2(R2_COPYPEN);
    dc.SetPolyFillMode(ALTERNATE);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // A new player is needed, as the checking one ends with its page, objects and saves changed by
    // the file.
    Player player(&dc, l, target);
    const bool played = Walk(l, player, fault);
    // Runs whether or not playing succeeded, and going back to this level also discards any saves
    // the file left open.
    dc.RestoreDC(saved);
    return played;
}

}  // namespace vh
