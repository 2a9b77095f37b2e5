/*
 * Checks a placeable Windows metafile and replays its records on a device context, scaled into a
 * target rectangle. ReadLayout validates the two headers and cuts out the record bytes; Walk steps
 * through them and hands each to a Player, which keeps the object table and the window that
 * coordinates are mapped from. The same Player code serves both passes: with a null context it
 * only checks, with a real one it also draws. Drawing starts only after a full checking pass, and
 * a refusal carries its reason back in the fault string.
 */
#include "platform/gdi/metafile_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_text.h"

namespace vh {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableBytes = 22;
// Counted in 16-bit words, as the header states its own size; in bytes it is twice this.
constexpr std::size_t kHeaderWords = 9;

// Record functions.
enum : std::uint16_t {
    kEof = 0x0000,
    kRealizePalette = 0x0035,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetTextJustification = 0x020A,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
};

struct Palette {};  // takes a slot in the object table; nothing of it is drawn
using GdiObject = std::variant<std::monostate, Pen, Brush, LogFont, Palette>;

// A record's parameters: 16-bit words, read with their bounds checked.
class Params {
  public:
    explicit Params(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Words() const { return bytes_.size() / 2; }
    // The readers below do no checking of their own, so a caller asks this first: Has(2) must hold
    // before Short(1) or Color(0). An odd last byte does not count as a word.
    bool Has(std::size_t words) const { return words <= Words(); }
    int Short(std::size_t i) const { return ReadI16(bytes_, 2 * i); }
    unsigned UShort(std::size_t i) const { return ReadU16(bytes_, 2 * i); }
    // The low word comes first: words 0x0201 and 0x0003 give 0x00030201, which is red 1, green 2,
    // blue 3. The top byte, with any palette flag, is dropped.
    ColorRef Color(std::size_t i) const { return PlainColor(UShort(i) | (UShort(i + 1) << 16)); }
    std::uint8_t Byte(std::size_t at) const { return bytes_[at]; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Converting a double outside the range of int is undefined, so such values stop at the limits.
// The negated comparison also catches NaN, which becomes the minimum. Values in range are cut
// toward zero.
int ClampToInt(double v) {
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Walks the records once to check them (no context) and once more to draw them.
class Player {
  public:
    // The file's box serves as the window until the records set their own, and the object table
    // gets its full size here, with every slot empty.
    Player(DeviceContext* dc, const Rect& target, const PlaceableMetafileInfo& info, std::size_t objects)
        : dc_(dc), target_(target), objects_(objects) {
        origin_ = Point{info.box.left, info.box.top};
        extent_ = Size{info.box.Width(), info.box.Height()};
        Scale();
    }

    // False with the reason when the record is malformed.
    bool Play(unsigned function, const Params& p, std::string& fault);

  private:
    // Must run again whenever the extent changes. A zero extent gives a factor of 1 instead of a
    // division by zero, and a negative one mirrors the picture along that axis.
    void Scale() {
        sx_ = extent_.cx != 0 ? static_cast<double>(target_.Width()) / extent_.cx : 1.0;
        sy_ = extent_.cy != 0 ? static_cast<double>(target_.Height()) / extent_.cy : 1.0;
    }
    // With a target from 100 to 300 and a window from 0 to 1000 the factor is 0.2, so x = 500
    // lands on 100 + 500 * 0.2 = 200.
    Point Map(int x, int y) const {
        return Point{ClampToInt(target_.left + (static_cast<double>(x) - origin_.x) * sx_),
                     ClampToInt(target_.top + (static_cast<double>(y) - origin_.y) * sy_)};
    }
    // Points stored as x, y pairs from word `at`.
    std::vector<Point> Points(const Params& p, std::size_t at, std::size_t count) const {
        std::vector<Point> points;
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            points.push_back(Map(p.Short(at + 2 * i), p.Short(at + 2 * i + 1)));
        return points;
    }
    bool Create(GdiObject object, std::string& fault);
    bool Select(unsigned index, std::string& fault);
    bool Shape(unsigned function, const Params& p);

    DeviceContext* dc_;
    Rect target_;
    // The index is the number by which records name an object; monostate marks a free slot. The
    // table never grows.
    std::vector<GdiObject> objects_;
    // Window origin and extent in the metafile's units. They change in the checking pass too.
    Point origin_;
    Size extent_;
    double sx_ = 1.0;
    double sy_ = 1.0;
};

bool Refuse(std::string& fault, const char* why) {
    fault = why;
    return false;
}

bool Player::Create(GdiObject object, std::string& fault) {
    // The lowest free slot is taken, since records refer to objects by that number. With slots 0
    // to 2 filled and 1 deleted, the next object becomes number 1 again.
    for (GdiObject& slot : objects_) {
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = std::move(object);
            return true;
        }
    }
    return Refuse(fault, "the metafile creates more objects than its header allows");
}

bool Player::Select(unsigned index, std::string& fault) {
    // Tested before the context is looked at, so the checking pass already refuses a bad number. A
    // palette passes the test but matches none of the types below, and selecting it changes
    // nothing.
    if (index >= objects_.size() || std::holds_alternative<std::monostate>(objects_[index]))
        return Refuse(fault, "the metafile selects an object it has not created");
    if (dc_ == nullptr) return true;
    const GdiObject& object = objects_[index];
    if (const Pen* pen = std::get_if<Pen>(&object)) dc_->SelectPen(*pen);
    if (const Brush* brush = std::get_if<Brush>(&object)) dc_->SelectBrush(*brush);
    if (const LogFont* font = std::get_if<LogFont>(&object)) dc_->SelectFont(*font);
    return true;
}

// Shapes given by a box and, for arcs, two radial points; parameters stored last to first.
bool Player::Shape(unsigned function, const Params& p) {
    // Word counts by shape: a box alone takes 4, a rounded rectangle adds 2 for its corner size,
    // and the arc family adds 4 for its two radial points. False means only that the record is too
    // short; Play supplies the reason.
    const std::size_t words =
        function == kRoundRect ? 6 : (function == kRectangle || function == kEllipse ? 4 : 8);
    if (!p.Has(words)) return false;
    if (dc_ == nullptr) return true;
    // The box is stored last, so it begins after the extra words: at word 4 for arcs, 2 for
    // rounded rectangles, 0 otherwise. Within it the order is bottom, right, top, left.
    const std::size_t box = words == 8 ? 4 : (words == 6 ? 2 : 0);
    const Point a = Map(p.Short(box + 3), p.Short(box + 2));
    const Point b = Map(p.Short(box + 1), p.Short(box));
    // The corner size is not read: a rounded rectangle is drawn with square corners.
    if (function == kRectangle || function == kRoundRect) {
        dc_->Rectangle(a.x, a.y, b.x, b.y);
    } else if (function == kEllipse) {
        dc_->Ellipse(a.x, a.y, b.x, b.y);
    } else {
        const Point start = Map(p.Short(3), p.Short(2));
        const Point end = Map(p.Short(1), p.Short(0));
        if (function == kPie) {
            dc_->Pie(a.x, a.y, b.x, b.y, start.x, start.y, end.x, end.y);
        } else {
            dc_->Arc(a.x, a.y, b.x, b.y, start.x, start.y, end.x, end.y);
            if (function == kChord) {
                dc_->MoveTo(start.x, start.y);
                dc_->LineTo(end.x, end.y);
            }
        }
    }
    return true;
}

// Cases that read parameters test the record's length before they look at the context, so the
// checking pass refuses whatever the drawing pass could not read. Window and object records take
// effect in both passes, because later records depend on them.
bool Player::Play(unsigned function, const Params& p, std::string& fault) {
    const char* shortRecord = "a metafile record is shorter than its contents";
    switch (function) {
        case kSetWindowOrg:
            if (!p.Has(2)) return Refuse(fault, shortRecord);
            // Parameters are stored last to first, so y is word 0 and x is word 1. Moving the
            // origin leaves the scale as it is.
            origin_ = Point{p.Short(1), p.Short(0)};
            return true;
        case kSetWindowExt:
            if (!p.Has(2)) return Refuse(fault, shortRecord);
            extent_ = Size{p.Short(1), p.Short(0)};
            Scale();
            return true;
        case kSetBkMode:
        case kSetRop2:
        case kSetPolyFillMode:
        case kSetTextAlign:
            if (!p.Has(1)) return Refuse(fault, shortRecord);
            if (dc_ == nullptr) return true;
            if (function == kSetBkMode) dc_->SetBkMode(p.Short(0));
            if (function == kSetRop2) dc_->SetROP2(p.Short(0));
            if (function == kSetPolyFillMode) dc_->SetPolyFillMode(p.Short(0));
            if (function == kSetTextAlign) dc_->SetTextAlign(p.UShort(0));
            return true;
        case kSetBkColor:
        case kSetTextColor:
            if (!p.Has(2)) return Refuse(fault, shortRecord);
            if (dc_ == nullptr) return true;
            if (function == kSetBkColor) dc_->SetBkColor(p.Color(0));
            if (function == kSetTextColor) dc_->SetTextColor(p.Color(0));
            return true;
        case kMoveTo:
        case kLineTo: {
            if (!p.Has(2)) return Refuse(fault, shortRecord);
            if (dc_ == nullptr) return true;
            const Point at = Map(p.Short(1), p.Short(0));
            if (function == kMoveTo) dc_->MoveTo(at.x, at.y);
            if (function == kLineTo) dc_->LineTo(at.x, at.y);
            return true;
        }
        case kSetPixel: {
            if (!p.Has(4)) return Refuse(fault, shortRecord);
            if (dc_ == nullptr) return true;
            const Point at = Map(p.Short(3), p.Short(2));
            dc_->SetPixel(at.x, at.y, p.Color(0));
            return true;
        }
        case kRectangle:
        case kEllipse:
        case kRoundRect:
        case kArc:
        case kPie:
        case kChord:
            return Shape(function, p) || Refuse(fault, shortRecord);
        case kPolygon:
        case kPolyline: {
            // Has(1) comes first because the count itself must be there to be read. Three points
            // need 1 + 2 * 3 = 7 words.
            if (!p.Has(1) || !p.Has(1 + 2 * std::size_t{p.UShort(0)}))
                return Refuse(fault, "a metafile polygon counts more points than it holds");
            if (dc_ == nullptr) return true;
            const std::vector<Point> points = Points(p, 1, p.UShort(0));
            const int count = static_cast<int>(points.size());
            if (function == kPolygon) dc_->Polygon(points.data(), count);
            if (function == kPolyline) dc_->Polyline(points.data(), count);
            return true;
        }
        case kPolyPolygon: {
            // The record holds the number of polygons, then a point count for each, then the
            // points of all of them in one run. This first test covers the counts, which the loop
            // below reads.
            if (!p.Has(1) || !p.Has(1 + std::size_t{p.UShort(0)}))
                return Refuse(fault, "a metafile polygon counts more points than it holds");
            const std::size_t polygons = p.UShort(0);
            std::size_t total = 0;
            std::vector<int> counts;
            for (std::size_t i = 0; i < polygons; ++i) {
                counts.push_back(static_cast<int>(p.UShort(1 + i)));
                total += p.UShort(1 + i);
            }
            // Two polygons of 3 and 4 points need 1 + 2 + 2 * 7 = 17 words.
            if (!p.Has(1 + polygons + 2 * total))
                return Refuse(fault, "a metafile polygon counts more points than it holds");
            if (dc_ == nullptr) return true;
            const std::vector<Point> points = Points(p, 1 + polygons, total);
            dc_->PolyPolygon(points.data(), counts.data(), static_cast<int>(polygons));
            return true;
        }
        case kTextOut: {
            if (!p.Has(1)) return Refuse(fault, shortRecord);
            const std::size_t length = p.UShort(0);
            // The text is padded to whole words, and y and x follow it. A length of 5 takes 3
            // words, so y is word 4, x is word 5 and the record needs 6 words.
            const std::size_t textWords = (length + 1) / 2;
            if (!p.Has(1 + textWords + 2)) return Refuse(fault, "a metafile text is longer than its record");
            if (dc_ == nullptr) return true;
            const Point at = Map(p.Short(1 + textWords + 1), p.Short(1 + textWords));
            // The text starts at byte 2, after the length, and runs for the unpadded length, so a
            // padding byte is not drawn.
            dc_->TextOut(at.x, at.y, Utf8OfAnsi(p.Bytes().subspan(2, length)));
            return true;
        }
        case kCreatePenIndirect: {
            if (!p.Has(5)) return Refuse(fault, shortRecord);
            // Only the low byte of the first word is the line style. The width is stored as a
            // point whose y, word 2, is skipped, so the colour begins at word 3.
            return Create(Pen{p.Short(0) & 0xFF, p.Short(1), p.Color(3)}, fault);
        }
        case kCreateBrushIndirect: {
            if (!p.Has(4)) return Refuse(fault, shortRecord);
            Brush brush;
            brush.style = p.Short(0);
            brush.color = p.Color(1);
            brush.hatch = p.Short(3);
            return Create(brush, fault);
        }
        case kCreateFontIndirect: {
            if (!p.Has(9)) return Refuse(fault, shortRecord);
            LogFont font;
            // The size is converted here with the scale in force at this record, and the sign
            // survives a positive scale: -200 at 0.5 becomes -100.
            font.height = ClampToInt(p.Short(0) * sy_);
            font.width = ClampToInt(p.Short(1) * sx_);
            font.escapement = p.Short(2);
            font.orientation = p.Short(3);
            font.weight = p.Short(4);
            // After five words the fields are single bytes, so these are byte offsets: 10 to 17,
            // with the face name from byte 18.
            font.italic = p.Byte(10);
            font.underline = p.Byte(11);
            font.strikeOut = p.Byte(12);
            font.charSet = p.Byte(13);
            font.outPrecision = p.Byte(14);
            font.clipPrecision = p.Byte(15);
            font.quality = p.Byte(16);
            font.pitchAndFamily = p.Byte(17);
            const std::span<const std::uint8_t> face = p.Bytes().subspan(18);
            // The name may be shorter than its field, or missing when the record ends at byte 18.
            // At most 31 bytes of it are used.
            font.faceName = Utf8OfAnsi(face.first(std::min<std::size_t>(face.size(), 31)));
            return Create(font, fault);
        }
        case kCreatePalette:
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
        case kCreateRegion:
            // Not drawn, but each takes its slot so that the objects after it keep their numbers.
            return Create(Palette{}, fault);
        case kSelectObject:
            if (!p.Has(1)) return Refuse(fault, shortRecord);
            return Select(p.UShort(0), fault);
        case kDeleteObject:
            if (!p.Has(1)) return Refuse(fault, shortRecord);
            // Only a number outside the table is refused; deleting a slot that is already empty is
            // accepted. The freed slot is open to the next object created.
            if (p.UShort(0) >= objects_.size())
                return Refuse(fault, "the metafile deletes an object it has not created");
            objects_[p.UShort(0)] = std::monostate{};
            return true;
        default:
            // Palette realisation, justification, mapping, clipping, saved states and bitmaps: not played.
            return true;
    }
}

// The records are a view into the caller's file bytes, which must outlive the layout.
struct Layout {
    PlaceableMetafileInfo info;
    std::size_t objects = 0;
    std::span<const std::uint8_t> records;
};

bool ReadLayout(std::span<const std::uint8_t> file, Layout& l, std::string& fault) {
    if (file.size() < kPlaceableBytes || ReadU32(file, 0) != kPlaceableKey)
        return Refuse(fault, "the file is not a placeable metafile");
    // The corners are signed and may be reversed: a negative width or height is accepted below,
    // and only zero is refused.
    l.info.box = Rect{ReadI16(file, 6), ReadI16(file, 8), ReadI16(file, 10), ReadI16(file, 12)};
    l.info.unitsPerInch = static_cast<int>(ReadU16(file, 14));
    if (l.info.unitsPerInch == 0) return Refuse(fault, "the metafile gives no units per inch");
    if (l.info.box.Width() == 0 || l.info.box.Height() == 0)
        return Refuse(fault, "the metafile's box is empty");
    const std::span<const std::uint8_t> meta = file.subspan(kPlaceableBytes);
    if (meta.size() < kHeaderWords * 2) return Refuse(fault, "the metafile header is cut short");
    const unsigned type = ReadU16(meta, 0);
    if ((type != 1 && type != 2) || ReadU16(meta, 2) != kHeaderWords)
        return Refuse(fault, "the metafile header is not one of a Windows metafile");
    // The size is given in words. Doubling in 64 bits keeps a huge value from wrapping: 0x80000000
    // words would become 0 bytes in 32 bits and slip past the upper bound.
    const std::uint64_t bytes = std::uint64_t{ReadU32(meta, 6)} * 2;
    if (bytes < kHeaderWords * 2 || bytes > meta.size())
        return Refuse(fault, "the metafile's size exceeds the file");
    l.objects = ReadU16(meta, 10);
    // The lower bound tested above keeps this length from going negative.
    l.records = meta.subspan(kHeaderWords * 2, static_cast<std::size_t>(bytes) - kHeaderWords * 2);
    return true;
}

// Plays every record through the player; false at the first malformed one.
bool Walk(const Layout& l, Player& player, std::string& fault) {
    std::span<const std::uint8_t> rest = l.records;
    while (!rest.empty()) {
        // A record starts with its size in words, 4 bytes, and its function, 2 bytes. A size of 5
        // is 10 bytes in all, which leaves 4 bytes, or two words, of parameters.
        if (rest.size() < 6) return Refuse(fault, "a metafile record is cut short");
        const std::uint64_t size = std::uint64_t{ReadU32(rest, 0)} * 2;
        // The lower bound also guarantees progress: a size of 0 would leave the loop on the same
        // record forever.
        if (size < 6 || size > rest.size())
            return Refuse(fault, "a metafile record's size exceeds the metafile");
        const unsigned function = ReadU16(rest, 4);
        // Whatever follows the end record is ignored. Running out of bytes without meeting one is
        // a fault.
        if (function == kEof) return true;
        if (!player.Play(function, Params(rest.subspan(6, static_cast<std::size_t>(size) - 6)), fault))
            return false;
        rest = rest.subspan(static_cast<std::size_t>(size));
    }
    return Refuse(fault, "the metafile has no end record");
}

}  // namespace

bool ReadPlaceableMetafile(std::span<const std::uint8_t> file, PlaceableMetafileInfo& info,
                           std::string& fault) {
    Layout l;
    if (!ReadLayout(file, l, fault)) return false;
    // Without a context nothing is drawn, so the target is only a placeholder. The caller's info
    // is written after the whole walk succeeds and stays untouched on failure.
    Player check(nullptr, Rect{0, 0, 1, 1}, l.info, l.objects);
    if (!Walk(l, check, fault)) return false;
    info = l.info;
    return true;
}

bool PlayPlaceableMetafile(DeviceContext& dc, std::span<const std::uint8_t> file, const Rect& target,
                           std::string& fault) {
    Layout l;
    if (!ReadLayout(file, l, fault)) return false;
    // Checking everything first means a malformed file is refused before the context is touched,
    // rather than left half drawn.
    Player check(nullptr, target, l.info, l.objects);
    if (!Walk(l, check, fault)) return false;
    // The records change pens, colours, modes and the current position. Saving here and restoring
    // below, whatever the walk returned, gives the caller its own state back.
    const int saved = dc.SaveDC();
    // A fresh player is needed, since the checking one has already filled its object table and
    // moved its window.
    Player player(&dc, target, l.info, l.objects);
    const bool played = Walk(l, player, fault);
    dc.RestoreDC(saved);
    return played;
}

}  // namespace vh
