/*
 * Draws lines, shapes, text and images given in logical units, either onto a QImage or through a
 * QPainter that belongs to someone else. A polygon, polyline or rectangle is mapped to device
 * pixels, dropped if it cannot show, written straight into the image's pixels where brush, pen and
 * raster operation allow it, and otherwise handed to the painter. The painter's settings are
 * mirrored in applied_, so that only differences are sent to it; whoever changes the painter must
 * update that record or put the old setting back. Text drawing and measuring share one cached
 * font, which DeviceFont must bring up to date first.
 */
#include "platform/qt/painter/qt_painter_dc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vh {

namespace {

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The opaque pixel of a colour, as ToQColor(c).rgb() gives it, without making the colour first.
std::uint32_t PixelOf(ColorRef c) {
    return 0xff000000u | static_cast<std::uint32_t>(RedOf(c)) << 16 |
           static_cast<std::uint32_t>(GreenOf(c)) << 8 | static_cast<std::uint32_t>(BlueOf(c));
}

Qt::PenStyle ToQtPenStyle(int style) {
    switch (style) {
        case PS_DASH:
            return Qt::DashLine;
        case PS_DOT:
            return Qt::DotLine;
        case PS_DASHDOT:
            return Qt::DashDotLine;
        case PS_DASHDOTDOT:
            return Qt::DashDotDotLine;
        case PS_NULL:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle ToQtHatch(int hatch) {
    switch (hatch) {
        case HS_VERTICAL:
            return Qt::VerPattern;
        case HS_FDIAGONAL:
            return Qt::FDiagPattern;
        case HS_BDIAGONAL:
            return Qt::BDiagPattern;
        case HS_CROSS:
            return Qt::CrossPattern;
        case HS_DIAGCROSS:
            return Qt::DiagCrossPattern;
        default:
            return Qt::HorPattern;
    }
}

// Puts the corners in order and turns exclusive edges into QRect's inclusive ones. Rect{10, 5, 4,
// 9} becomes the pixels 4 to 9 across and 5 to 8 down, so 6 by 4; equal left and right edges give
// a width of 0.
QRect Normalised(const Rect& r) {
    int left = std::min(r.left, r.right);
    int right = std::max(r.left, r.right);
    int top = std::min(r.top, r.bottom);
    int bottom = std::max(r.top, r.bottom);
    // right and bottom edges are outside the shape
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Degrees counter-clockwise as seen on the screen from the centre towards the point.
double ScreenAngle(QPointF centre, Point p) {
    // Device y grows downward, hence centre minus point for y: a point straight above the centre
    // gives 90 degrees, one to its right gives 0.
    return std::atan2(centre.y() - p.y, p.x - centre.x()) * 180.0 / M_PI;
}

// The image of a context that draws through the painter of another device: it has no pixels.
QImage& NoImage() {
    static QImage none;
    return none;
}

// A path's points in device units: the few corners of an element, a symbol or a line's two ends without a
// trip to the heap.
class DevicePointBuffer {
  public:
    explicit DevicePointBuffer(std::size_t count) {
        // Up to 16 points stay in the array inside the object; from 17 on the vector holds them
        // and data_ is turned to it.
        if (count > few_.size()) {
            many_.resize(count);
            data_ = many_.data();
        }
    }
    // data_ may point into the object's own array, so a copy would keep pointing into the object
    // it was copied from.
    DevicePointBuffer(const DevicePointBuffer&) = delete;
    DevicePointBuffer& operator=(const DevicePointBuffer&) = delete;
    Point* Data() { return data_; }

  private:
    std::array<Point, 16> few_;
    std::vector<Point> many_;
    Point* data_ = few_.data();
};

}  // namespace

QtPainterDc::QtPainterDc(QImage& image, int dpiX, int dpiY)
    : DeviceContext(DeviceInfo{image.width(), image.height(), dpiX, dpiY}), image_(image) {}

// With directPixels_ off, the direct pixel routines decline and the drawing goes through the given
// painter. That painter must still exist when EndPainting runs, at the latest in the destructor,
// because its saved state is restored there.
QtPainterDc::QtPainterDc(QPainter& painter, const DeviceInfo& page)
    : DeviceContext(page), image_(NoImage()), target_(&painter), directPixels_(false) {}

// Faces are compared without regard to case, so "arial" finds its substitute too. An empty name
// counts as the sans serif face, and a name not listed here goes to Qt unchanged.
QString QtPainterDc::SubstituteFace(const std::string& face) {
    QString name = QString::fromStdString(face);
    if (name.compare("Arial", Qt::CaseInsensitive) == 0 || name.isEmpty() ||
        name.compare("System", Qt::CaseInsensitive) == 0 ||
        name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0)
        return "Liberation Sans";
    if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
    if (name.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
    return name;
}

// Logical units per device pixel, without the sign that a mirrored axis carries: a window extent
// of 1000 over a viewport extent of -500 gives 2. The viewport extent must not be 0.
double QtPainterDc::LogicalPerPixelX() const {
    const Mapping& m = State().mapping;
    return std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx);
}

double QtPainterDc::LogicalPerPixelY() const {
    const Mapping& m = State().mapping;
    return std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy);
}

QFont QtPainterDc::MakeFont(const LogFont& logFont, double scaleX, double scaleY) {
    QFont font(SubstituteFace(logFont.faceName));
    // A height of 0 asks for the default of 16 logical units. A negative height is the character
    // size itself, and a positive one is treated further below.
    int logical = logFont.height == 0 ? 16 : std::abs(logFont.height);
    int pixels = std::max(1, static_cast<int>(std::lround(logical / scaleY)));
    font.setPixelSize(pixels);
    if (logFont.height > 0) {
        // a positive height is the whole cell: shrink the character size so the cell fits
        int cell = QFontMetrics(font).height();
        // With 20 pixels wanted and a cell of 23, the new size is 20 * 20 / 23 = 17 in whole
        // numbers. The lower limit of 1 keeps the size valid for setPixelSize.
        if (cell > pixels) font.setPixelSize(std::max(1, pixels * pixels / cell));
    }
    // The stretch is worked out after the height is settled, since the average width depends on
    // the pixel size. With 9 pixels wanted and an average of 7, the stretch is 900 / 7 = 128
    // percent.
    if (logFont.width > 0) {
        int average = QFontMetrics(font).averageCharWidth();
        int wanted = static_cast<int>(std::lround(logFont.width / scaleX));
        if (average > 0 && wanted > 0) font.setStretch(std::clamp(wanted * 100 / average, 1, 4000));
    }
    int weight = logFont.weight == 0 ? FW_NORMAL : std::clamp(logFont.weight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    return font;
}

bool QtPainterDc::IsScalable(const LogFont& logFont) {
    // The stock system font stands for the platform's one bitmap face.
    return logFont.faceName != SystemFont().faceName;
}

AbcWidth QtPainterDc::CharacterWidths(const QFontMetrics& metrics, char32_t c, double scaleX) {
    const QString text = QString::fromUcs4(&c, 1);
    const int advance = metrics.horizontalAdvance(text);
    const QChar first = text.at(0);
    // A character beyond the basic plane takes two QChars, while the bearing functions accept one,
    // so its bearings count as 0.
    const int before = text.size() == 1 ? metrics.leftBearing(first) : 0;
    const int after = text.size() == 1 ? metrics.rightBearing(first) : 0;
    auto logical = [scaleX](int pixels) { return static_cast<int>(std::lround(pixels * scaleX)); };
    AbcWidth w;
    w.a = logical(before);
    w.c = logical(after);
    // The middle part is the remainder, so that the three parts add up to the rounded advance
    // whatever the rounding did to them. With an advance of 10, bearings of 1 and 1 and a scale of
    // 1.5, a and c are 2 each and b is 15 - 2 - 2 = 11.
    w.b = logical(advance) - w.a - w.c;
    return w;
}

// Returns the font for the current mapping, and as a side effect fills cachedMetrics_, the ascent
// and the descent that the text methods read. These methods call it first, even where they ignore
// the result. Another font or another scale replaces the cached set, so a reference to the font
// changes its meaning then.
const QFont& QtPainterDc::DeviceFont(const LogFont& logFont) {
    if (fontCached_ && cachedFor_ == logFont && cachedScaleX_ == LogicalPerPixelX() &&
        cachedScaleY_ == LogicalPerPixelY())
        return cachedFont_;
    QFont font = MakeFont(logFont, LogicalPerPixelX(), LogicalPerPixelY());
    fontCached_ = true;
    cachedMetrics_.emplace(font);
    // asked for by every text: each question to the metrics takes the font database's lock
    cachedAscent_ = cachedMetrics_->ascent();
    cachedDescent_ = cachedMetrics_->descent();
    // The number glyphs were made from the font being replaced; CachedNumberGlyphs makes new ones
    // when they are next needed.
    numberGlyphs_.reset();
    cachedFor_ = logFont;
    cachedScaleX_ = LogicalPerPixelX();
    cachedScaleY_ = LogicalPerPixelY();
    cachedFont_ = font;
    return cachedFont_;
}

// ---- painting ---------------------------------------------------------------------------------------

namespace {

QBrush MakeBrush(const Brush& brush, const DcState& state, int rop) {
    QColor colour = ToQColor(PlainColor(brush.color));
    // Black and white raster operations are carried out through the colour, because CompositionOf
    // gives them the ordinary copying mode.
    if (rop == R2_BLACK) colour = Qt::black;
    if (rop == R2_WHITE) colour = Qt::white;
    switch (brush.style) {
        case BS_NULL:
            return QBrush(Qt::NoBrush);
        case BS_HATCHED:
            return QBrush(colour, ToQtHatch(brush.hatch));
        case BS_PATTERN: {
            QImage pattern(8, 8, QImage::Format_RGB32);
            // A clear bit takes the text colour and a set bit the background colour. The highest
            // bit is the leftmost pixel: a row of 0x80 has the background colour at x = 0 and the
            // text colour in the other seven.
            QRgb zero = ToQColor(PlainColor(state.textColor)).rgb();
            QRgb one = ToQColor(PlainColor(state.bkColor)).rgb();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    pattern.setPixel(x, y, (brush.pattern[y] >> (7 - x)) & 1 ? one : zero);
            return QBrush(pattern);
        }
        default:
            return QBrush(colour);
    }
}

// The three operations that depend on the pixels below get a raster mode of their own. The rest
// copy; PainterFor has already turned R2_NOP away, and black and white are settled by the colour
// of pen and brush.
QPainter::CompositionMode CompositionOf(int rop2) {
    switch (rop2) {
        case R2_NOT:
            return QPainter::RasterOp_NotDestination;
        case R2_XORPEN:
            return QPainter::RasterOp_SourceXorDestination;
        case R2_NOTXORPEN:
            return QPainter::RasterOp_NotSourceXorDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// The context painting on each image now: one painter per image at a time.
std::unordered_map<const QImage*, QtPainterDc*>& ImagePainters() {
    static std::unordered_map<const QImage*, QtPainterDc*> painters;
    return painters;
}

}  // namespace

QtPainterDc::~QtPainterDc() {
    EndPainting();
}

// Ends this context's hold on its painter and drops the applied_ record, so that the next
// BeginPainting sets the painter up from the start. Calling it with nothing open does nothing.
void QtPainterDc::EndPainting() {
    if (target_) {
        // The device's painter stays with its owner, as it was given.
        if (applied_) target_->restore();
        applied_.reset();
        return;
    }
    // For an image context, painter_ is set exactly while a painter is open on the image, so
    // without one there is nothing to close.
    if (!painter_) return;
    painter_->end();
    painter_.reset();
    applied_.reset();
    auto it = ImagePainters().find(&image_);
    // The entry goes only if it still names this context, so a registration by another context on
    // the same image is left alone.
    if (it != ImagePainters().end() && it->second == this) ImagePainters().erase(it);
}

// Opens the painter if need be and brings its clipping up to date. Pen, brush and raster operation
// are left as they are: PainterFor sets those for shapes, while text, fills and images arrange
// their own.
QPainter& QtPainterDc::BeginPainting() {
    const DcState& s = State();
    // Paired with the restore in EndPainting: both hang on applied_, so the owner's state is saved
    // once per painting session and put back once.
    if (target_ && !applied_) target_->save();
    if (!painter_ && !target_) {
        QtPainterDc*& holder = ImagePainters()[&image_];
        if (holder && holder != this) holder->EndPainting();
        // The entry is looked up anew because the other context's EndPainting has erased it from
        // the map, which leaves holder referring to nothing.
        ImagePainters()[&image_] = this;
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        applied_.reset();
    }
    QPainter& p = target_ ? *target_ : *painter_;
    // A new record and the painter must start from the same known state. Later code compares the
    // wanted settings with the record alone, so a painter that differed from it would keep a wrong
    // setting.
    if (!applied_) {
        applied_.emplace();
        p.setClipping(false);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::NoBrush);
        p.setBrushOrigin(0, 0);
    }
    Applied& a = *applied_;
    // The rectangles are compared only while clipping is wanted; with clipping off, an old
    // rectangle in the record makes no difference.
    if (s.clipped != a.clipped || (s.clipped && !(s.clipRect == a.clipRect))) {
        if (s.clipped) {
            const Rect& c = s.clipRect;
            p.setClipRect(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top));
        } else {
            p.setClipping(false);
        }
        a.clipped = s.clipped;
        a.clipRect = s.clipRect;
    }
    return p;
}

// Gives a painter ready for a shape, or null when the raster operation leaves nothing to draw, so
// callers must test the result. Without withBrush the painter keeps whatever brush it had: that
// suits open lines, and closed shapes must then call ApplyNoBrush.
QPainter* QtPainterDc::PainterFor(bool withBrush) {
    const DcState& s = State();
    if (s.rop2 == R2_NOP) return nullptr;
    // A printer's page keeps no pixels to invert: feedback drawn that way has no place on paper.
    if (target_ && CompositionOf(s.rop2) != QPainter::CompositionMode_SourceOver) return nullptr;
    QPainter& p = BeginPainting();
    Applied& a = *applied_;
    if (s.rop2 != a.rop2) {
        p.setCompositionMode(CompositionOf(s.rop2));
        a.rop2 = s.rop2;
    }
    ApplyPen(p, s);
    if (withBrush) ApplyBrush(p, s);
    if (!(s.brushOrg == a.brushOrg)) {
        p.setBrushOrigin(s.brushOrg.x, s.brushOrg.y);
        a.brushOrg = s.brushOrg;
    }
    // The background colour matters in opaque mode alone, where it fills the gaps of dashed lines
    // and hatches; a change of colour in transparent mode sends nothing.
    if (s.bkMode != a.bkMode || (s.bkMode == OPAQUE && s.bkColor != a.bkColor)) {
        p.setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        if (s.bkMode == OPAQUE) p.setBackground(ToQColor(PlainColor(s.bkColor)));
        a.bkMode = s.bkMode;
        a.bkColor = s.bkColor;
    }
    return &p;
}

// Looks in two places before making a pen: the record of what the painter holds, then a small
// store of pens made earlier. Both are keyed by the raster operation and the scale besides the pen
// itself, because the operation can change the colour and the scale changes the width in pixels.
void QtPainterDc::ApplyPen(QPainter& p, const DcState& s) {
    Applied& a = *applied_;
    // Pixels per logical unit. At 15 units per pixel, a pen 30 units wide becomes 2 pixels, and
    // one 20 units wide becomes 1.33, rounds to 1 and is drawn as the cosmetic pen.
    const double scale = 1 / LogicalPerPixelX();
    if (a.pen == s.pen && a.penRop2 == s.rop2 && a.penScale == scale) return;
    const MadePen* made = nullptr;
    for (const auto& m : madePens_)
        if (m && m->pen == s.pen && m->rop2 == s.rop2 && m->scale == scale) made = &*m;
    if (!made) {
        QColor colour = ToQColor(PlainColor(s.pen.color));
        if (s.rop2 == R2_BLACK) colour = Qt::black;
        if (s.rop2 == R2_WHITE) colour = Qt::white;
        QPen pen(ToQtPenStyle(s.pen.style));
        pen.setColor(colour);
        // A pen no wider than a pixel is drawn as the one-pixel (cosmetic) pen, which the painter draws
        // without outlining it first. Dashed or dotted on a finer device than the screen (a printer's
        // page), it is as wide as a screen pixel there instead: its dashes then keep the length they have
        // on the screen, where the device's own dots would make them too short to see as dashes.
        const int width = static_cast<int>(std::lround(s.pen.width * scale));
        const bool styled = s.pen.style != PS_SOLID && s.pen.style != PS_NULL;
        if (width <= 1 && styled && Device().dpiX > kScreenDotsPerInch)
            pen.setWidthF(static_cast<double>(Device().dpiX) / kScreenDotsPerInch);
        else
            pen.setWidth(width <= 1 ? 0 : width);
        // Flat caps end a wide line at its end points. Mitred corners reach further out than the
        // points, which the margin in FallsOutside allows for.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // The store is a ring: when it is full, the pen made longest ago gives up its place,
        // whether or not it was used since.
        auto& slot = madePens_[static_cast<std::size_t>(nextPen_)];
        nextPen_ = (nextPen_ + 1) % kMadeObjects;
        slot = MadePen{s.pen, s.rop2, scale, pen};
        made = &*slot;
    }
    p.setPen(made->made);
    a.pen = s.pen;
    a.penRop2 = s.rop2;
    a.penScale = scale;
}

// Works like ApplyPen with its record and its ring of made brushes. A pattern brush also takes its
// two colours from the text and background colours, so it is checked against those and stays out
// of the ring, whose key does not hold them.
void QtPainterDc::ApplyBrush(QPainter& p, const DcState& s) {
    Applied& a = *applied_;
    const bool pattern = s.brush.style == BS_PATTERN;
    if (a.brushSet && a.brush == s.brush && a.brushRop2 == s.rop2 &&
        (!pattern || (a.patternText == s.textColor && a.patternBack == s.bkColor)))
        return;
    if (pattern) {
        p.setBrush(MakeBrush(s.brush, s, s.rop2));
    } else {
        const MadeBrush* made = nullptr;
        for (const auto& m : madeBrushes_)
            if (m && m->brush == s.brush && m->rop2 == s.rop2) made = &*m;
        if (!made) {
            auto& slot = madeBrushes_[static_cast<std::size_t>(nextBrush_)];
            nextBrush_ = (nextBrush_ + 1) % kMadeObjects;
            slot = MadeBrush{s.brush, s.rop2, MakeBrush(s.brush, s, s.rop2)};
            made = &*slot;
        }
        p.setBrush(made->made);
    }
    a.brushSet = true;
    a.brush = s.brush;
    a.brushRop2 = s.rop2;
    a.patternText = s.textColor;
    a.patternBack = s.bkColor;
}

// Switches the painter's brush off for a shape whose inside is already filled, while the context's
// own state keeps its brush. The record now names the null brush, so the next ApplyBrush sees the
// difference and sets the real one again.
void QtPainterDc::ApplyNoBrush(QPainter& p) {
    Applied& a = *applied_;
    const Brush none = NullBrush();
    if (a.brushSet && a.brush == none) return;
    p.setBrush(Qt::NoBrush);
    a.brushSet = true;
    a.brush = none;
    // a null brush is the same under every raster operation
    a.brushRop2 = -1;
}

// ---- pixels written directly ------------------------------------------------------------------------

Point QtPainterDc::DevicePoint(Point p) {
    // A context on a foreign painter takes the mapping's own conversion; an image context uses the
    // kept ratio, which must be refreshed before ScaledPoint reads it.
    if (!directPixels_) return LPtoDP(p);
    KeepScale();
    return ScaledPoint(p);
}

// Keeps the pixels per logical unit of the current mapping, so that the divisions are done once
// per mapping and not per point. The sign stays, unlike in LogicalPerPixelX: a window extent of
// 200 over a viewport extent of -100 gives -0.5, which mirrors the axis.
void QtPainterDc::KeepScale() {
    const Mapping& m = State().mapping;
    if (scaled_.known && m == scaled_.mapping) return;
    scaled_.known = true;
    scaled_.mapping = m;
    scaled_.x = static_cast<double>(m.viewportExt.cx) / m.windowExt.cx;
    scaled_.y = static_cast<double>(m.viewportExt.cy) / m.windowExt.cy;
}

void QtPainterDc::DevicePoints(const Point* logical, Point* device, int count) {
    if (!directPixels_) {
        for (int i = 0; i < count; ++i) device[i] = LPtoDP(logical[i]);
        return;
    }
    KeepScale();
    // A filled shape with an outline comes as the same polygon twice, or three times.
    LastPolygon& last = lastPolygon_;
    // The count is compared first: a stored count is no larger than the array, so std::equal does
    // not read past its end. The mapping belongs to the key as well, since the same logical points
    // land elsewhere under another one.
    const bool same = last.count == count && last.mapping == scaled_.mapping &&
                      std::equal(logical, logical + count, last.logical.begin());
    if (same) {
        std::copy(last.device.begin(), last.device.begin() + count, device);
        return;
    }
    for (int i = 0; i < count; ++i) device[i] = ScaledPoint(logical[i]);
    if (count > static_cast<int>(last.logical.size())) {
        // A polygon too long for the store marks it empty: no real count equals -1, so the next
        // call cannot match.
        last.count = -1;
        return;
    }
    last.count = count;
    last.mapping = scaled_.mapping;
    std::copy(logical, logical + count, last.logical.begin());
    std::copy(device, device + count, last.device.begin());
}

Point QtPainterDc::ScaledPoint(Point p) const {
    const Mapping& m = scaled_.mapping;
    // A product by the ratio and the mapping's product-then-quotient differ in the last bits at most,
    // which moves the rounding only for a value next to a half: those take the mapping's own way.
    const double x = (p.x - static_cast<double>(m.windowOrg.x)) * scaled_.x + m.viewportOrg.x;
    const double y = (p.y - static_cast<double>(m.windowOrg.y)) * scaled_.y + m.viewportOrg.y;
    // The limit keeps the conversion to int below within range. Written as a negated test, it also
    // catches a value that is not a number, for which the comparisons are false.
    constexpr double kLargest = 1e9;
    if (!(std::abs(x) < kLargest && std::abs(y) < kLargest)) return LPtoDP(p);
    // floor(v + 0.5) by truncation, which is far cheaper here than a call of floor
    auto nearest = [](double v, bool& nearHalf) {
        const double shifted = v + 0.5;
        int whole = static_cast<int>(shifted);
        // Truncation goes towards zero, so negative values need a step down: -1.7 shifts to -1.2,
        // truncates to -1 and becomes -2.
        if (shifted < whole) --whole;
        constexpr double kNear = 1e-6;
        const double fraction = shifted - whole;
        // A fraction close to 0 or 1 means that the value lies next to a half. For example 13.5
        // shifts to 14.0 with fraction 0 and is flagged, while 14.0 shifts to 14.5 and gives 14 at
        // once.
        nearHalf = nearHalf || fraction < kNear || fraction > 1 - kNear;
        return whole;
    };
    bool nearHalf = false;
    const Point d{nearest(x, nearHalf), nearest(y, nearHalf)};
    return nearHalf ? LPtoDP(p) : d;
}

// Hands out the image's pixels for direct writing, or nothing if this context or the image format
// does not allow it. Direct writing copies colours, so another raster operation than R2_COPYPEN is
// refused unless the caller, as text does, copies in any case.
std::optional<PixelRows> QtPainterDc::DirectRows(bool copiesAnyway) {
    const DcState& s = State();
    if (!directPixels_ || image_.format() != QImage::Format_RGB32) return std::nullopt;
    if (!copiesAnyway && s.rop2 != R2_COPYPEN) return std::nullopt;
    PixelRows rows;
    rows.bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    // The row length comes from the bytes per line, not from the width, because an image may pad
    // its rows. A pixel takes 4 bytes in this format.
    rows.pixelsPerRow = static_cast<int>(image_.bytesPerLine() / 4);
    rows.clip = Rect{0, 0, image_.width(), image_.height()};
    if (s.clipped) {
        rows.clip.left = std::max(rows.clip.left, s.clipRect.left);
        rows.clip.top = std::max(rows.clip.top, s.clipRect.top);
        rows.clip.right = std::min(rows.clip.right, s.clipRect.right);
        rows.clip.bottom = std::min(rows.clip.bottom, s.clipRect.bottom);
    }
    // An empty clip still gives a result: it means that direct writing is possible but nothing is
    // visible, which differs from the refusal above.
    if (rows.clip.right <= rows.clip.left || rows.clip.bottom <= rows.clip.top) rows.clip = Rect{};
    return rows;
}

// Tells whether a shape with this extent in device pixels would leave no trace in the visible
// area, pen included. The test leans towards false, which merely costs the drawing. A context on a
// foreign painter gets false, as it has no image to measure against.
bool QtPainterDc::FallsOutside(const Rect& box) const {
    if (!directPixels_) return false;
    const DcState& s = State();
    Rect visible{0, 0, image_.width(), image_.height()};
    if (s.clipped) {
        visible.left = std::max(visible.left, s.clipRect.left);
        visible.top = std::max(visible.top, s.clipRect.top);
        visible.right = std::min(visible.right, s.clipRect.right);
        visible.bottom = std::min(visible.bottom, s.clipRect.bottom);
    }
    // A wide pen reaches past the shape's points by half its width, a mitred corner by up to its width.
    const int pen =
        s.pen.style == PS_NULL ? 0 : static_cast<int>(std::lround(s.pen.width / LogicalPerPixelX()));
    // A 3-pixel pen gives a margin of 8, so a box whose right edge is at -8 is skipped and one at
    // -7 is drawn. A null pen or a hairline still gets 4.
    const int margin = 2 * std::max(pen, 1) + 2;
    return box.right + margin <= visible.left || box.left - margin >= visible.right ||
           box.bottom + margin <= visible.top || box.top - margin >= visible.bottom;
}

// The width test repeats ApplyPen's arithmetic, a product with the reciprocal, so that a pen
// counted as a hairline here is one that ApplyPen would give width 0. If one changes, the other
// must follow.
bool QtPainterDc::CosmeticSolidPen() const {
    const Pen& pen = State().pen;
    // as ApplyPen makes the pen
    return pen.style == PS_SOLID && std::lround(pen.width * (1 / LogicalPerPixelX())) <= 1;
}

// Fills the inside without the painter and reports whether it did; on false the caller has to fill
// by other means. Hatched, patterned and null brushes are refused, and DirectRows refuses raster
// operations other than copying.
bool QtPainterDc::FillPolygonDirectly(const Point* device, int count) {
    const DcState& s = State();
    if (s.brush.style != BS_SOLID) return false;
    const std::optional<PixelRows> rows = DirectRows();
    if (!rows) return false;
    const std::uint32_t colour = PixelOf(PlainColor(s.brush.color));
    return FillPixelPolygon(*rows, device, count, s.polyFillMode == WINDING, colour);
}

// Draws the closed outline for a solid hairline pen. Wider or dashed pens are refused and left to
// the painter.
bool QtPainterDc::StrokePolygonDirectly(const Point* device, int count) {
    if (!CosmeticSolidPen()) return false;
    const std::optional<PixelRows> rows = DirectRows();
    if (!rows) return false;
    return StrokePixelPolygon(*rows, Size{image_.width(), image_.height()}, device, count,
                              PixelOf(PlainColor(State().pen.color)));
}

bool QtPainterDc::StrokePolylineDirectly(const Point* device, int count) {
    if (!CosmeticSolidPen()) return false;
    const std::optional<PixelRows> rows = DirectRows();
    if (!rows) return false;
    return StrokePixelPolyline(*rows, Size{image_.width(), image_.height()}, device, count,
                               PixelOf(PlainColor(State().pen.color)));
}

// Takes a rectangle in device pixels with exclusive right and bottom edges. True means that
// nothing is left to do, which includes a null pen with a null brush, where nothing is drawn at
// all.
bool QtPainterDc::DrawRectangleDirectly(const Rect& device) {
    const DcState& s = State();
    const bool solid = s.brush.style == BS_SOLID;
    if (!solid && s.brush.style != BS_NULL) return false;
    const std::optional<PixelRows> rows = DirectRows();
    if (!rows) return false;
    const std::uint32_t fill = PixelOf(PlainColor(s.brush.color));
    if (s.pen.style == PS_NULL) {
        if (solid) FillPixelRect(*rows, device, fill);
        return true;
    }
    // A frame that the clipping cuts is left to the painter, which cuts its lines its own way.
    const Rect& clip = rows->clip;
    if (!CosmeticSolidPen() || device.Width() < 2 || device.Height() < 2 || device.left < clip.left ||
        device.top < clip.top || device.right > clip.right || device.bottom > clip.bottom)
        return false;
    FramePixelRect(*rows, device, PixelOf(PlainColor(s.pen.color)));
    // The fill stays inside the frame: Rect{10, 10, 20, 15} is filled from 11 to 18 across and 11
    // to 13 down. At a width or height of 2 nothing is left to fill.
    if (solid)
        FillPixelRect(*rows, Rect{device.left + 1, device.top + 1, device.right - 1, device.bottom - 1},
                      fill);
    return true;
}

// Blending numbers straight into the pixels needs upright text and no background box. The raster
// operation is not asked, since text is copied under each of them.
std::optional<PixelRows> QtPainterDc::NumberRows() {
    const DcState& s = State();
    if (s.font.escapement != 0 || s.bkMode != TRANSPARENT) return std::nullopt;
    return DirectRows(true);
}

void QtPainterDc::DrawLine(Point from, Point to) {
    DrawPolyline({from, to});
}

// Maps the points, then tries the cheaper ways first: skip what cannot show, write a hairline
// directly, and turn to the painter last. A null pen ends it at once, as an open line has no
// inside to fill.
void QtPainterDc::DrawPolyline(const std::vector<Point>& points) {
    if (State().pen.style == PS_NULL) return;
    // A path of many points maps them all at the scale.
    DevicePointBuffer buffer(points.size());
    Point* device = buffer.Data();
    const int count = static_cast<int>(points.size());
    DevicePoints(points.data(), device, count);
    // An empty list has no extent, so the test is left out for it.
    if (count > 0 && FallsOutside(PointsExtent(device, count))) return;
    if (StrokePolylineDirectly(device, count)) return;
    QPainter* p = PainterFor(false);
    if (!p) return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) polygon.setPoint(i, device[i].x, device[i].y);
    p->drawPolyline(polygon);
}

void QtPainterDc::DrawPolygon(const std::vector<Point>& points) {
    PaintPolygon(points);
}

// Polygon by polygon, as such sets have always been drawn here: where two polygons of a set overlap, the
// overlap is filled, not left open as an alternate fill of the whole set would leave it.
void QtPainterDc::DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) {
    // The polygons lie one after another in points: counts of 3 and 4 use the points 0 to 2 and 3
    // to 6. The counts must not be negative or add up to more points than there are, because
    // subspan does not check.
    std::size_t at = 0;
    for (int n : counts) {
        PaintPolygon(points.subspan(at, static_cast<std::size_t>(n)));
        at += static_cast<std::size_t>(n);
    }
}

void QtPainterDc::PaintPolygon(std::span<const Point> points) {
    DevicePointBuffer buffer(points.size());
    Point* device = buffer.Data();
    const int count = static_cast<int>(points.size());
    DevicePoints(points.data(), device, count);
    if (count > 0) {
        if (FallsOutside(PointsExtent(device, count))) return;
    }
    // Fill and outline are decided separately. A solid brush with a wide pen, for example, is
    // filled directly here, and then the painter adds just the outline.
    const bool filled = FillPolygonDirectly(device, count);
    if (filled && State().pen.style == PS_NULL) return;
    // The direct outline has to wait until the inside is done or there is none; otherwise the
    // painter's later fill would cover part of it.
    if ((filled || State().brush.style == BS_NULL) && StrokePolygonDirectly(device, count)) return;
    QPainter* p = PainterFor(!filled);
    if (!p) return;
    // The fill is there already: the painter draws the outline over it.
    if (filled) ApplyNoBrush(*p);
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) polygon.setPoint(i, device[i].x, device[i].y);
    const Qt::FillRule rule = State().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    // On paper the shapes are vectors, and a viewer that smooths their edges leaves a white hairline
    // between two fills that meet: a hairline of the fill's own colour round each closes the seam.
    if (!filled && State().pen.style == PS_NULL && State().brush.style == BS_SOLID && p->paintEngine() &&
        (p->paintEngine()->type() == QPaintEngine::Pdf ||
         p->paintEngine()->type() == QPaintEngine::Picture)) {
        // The seam pen goes to the painter without being noted in applied_, so the former pen must
        // be put back before returning, or ApplyPen would take it to be still set.
        const QPen kept = p->pen();
        QPen seam(p->brush().color(), 0);
        seam.setCosmetic(true);
        p->setPen(seam);
        p->drawPolygon(polygon, rule);
        p->setPen(kept);
        return;
    }
    p->drawPolygon(polygon, rule);
}

void QtPainterDc::DrawRectangle(const Rect& rect) {
    const Point a = DevicePoint(Point{rect.left, rect.top});
    const Point b = DevicePoint(Point{rect.right, rect.bottom});
    const QRect r = Normalised(Rect{a.x, a.y, b.x, b.y});
    // QRect's right and bottom are the last pixels inside, so adding 1 gives back the exclusive
    // edges that both calls expect.
    if (FallsOutside(Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1})) return;
    if (DrawRectangleDirectly(Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1})) return;
    QPainter* p = PainterFor(true);
    if (!p) return;
    // Without an outline the fill covers the whole rectangle; a null brush makes fillRect paint
    // nothing.
    if (State().pen.style == PS_NULL) {
        p->fillRect(r, p->brush());
        return;
    }
    // A one-pixel outline reaches one pixel beyond the size given to drawRect, so the rectangle
    // shrinks by one: the pixels 10 to 19 are passed with width 9. An empty rectangle would get a
    // negative size by this, which normalized turns round.
    p->drawRect(r.adjusted(0, 0, -1, -1).normalized());
}

// An ellipse has no direct way into the pixels: after the visibility test it goes to the painter.
void QtPainterDc::DrawEllipse(const Rect& rect) {
    const QRect r = Normalised(LPtoDP(rect));
    if (FallsOutside(Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1})) return;
    QPainter* p = PainterFor(true);
    if (!p) return;
    p->drawEllipse(r);
}

// Draws the part of the box's ellipse that runs counter-clockwise from start to end. The two
// points give directions from the centre and need not lie on the ellipse. An arc asks for no
// brush, since it has no inside.
void QtPainterDc::DrawShape(const Rect& box, Point start, Point end, bool pie) {
    QPainter* p = PainterFor(pie);
    if (!p) return;
    QRect r = Normalised(LPtoDP(box));
    // The added 1 takes the exclusive edge, so that the centre is that of the area: the pixels 10
    // to 19 have their centre at 15, not at 14.5.
    QPointF centre((r.left() + r.right() + 1) / 2.0, (r.top() + r.bottom() + 1) / 2.0);
    double a = ScreenAngle(centre, LPtoDP(start));
    double b = ScreenAngle(centre, LPtoDP(end));
    // The difference lies between -360 and 360, so adding 720 keeps it positive for fmod. From 90
    // degrees to 0 this gives 630, and so a span of 270.
    double span = std::fmod(b - a + 720.0, 360.0);
    // Start and end in the same direction mean the whole ellipse, not an empty arc.
    if (span == 0) span = 360;
    // Qt counts arc angles in sixteenths of a degree: 90 degrees are 1440.
    int a16 = static_cast<int>(std::lround(a * 16));
    int span16 = static_cast<int>(std::lround(span * 16));
    if (pie)
        p->drawPie(r, a16, span16);
    else
        p->drawArc(r, a16, span16);
}

void QtPainterDc::DrawArc(const Rect& box, Point start, Point end) {
    DrawShape(box, start, end, false);
}
void QtPainterDc::DrawPie(const Rect& box, Point start, Point end) {
    DrawShape(box, start, end, true);
}

// Sets one device pixel in the given colour, whatever the raster operation. The clipping is tested
// here because setPixel on the image knows nothing of it.
void QtPainterDc::DrawPixel(Point p, ColorRef color) {
    Point d = LPtoDP(p);
    if (target_) {
        const DcState& s = State();
        if (s.clipped && !Rect{s.clipRect}.Contains(d)) return;
        BeginPainting().fillRect(QRect(d.x, d.y, 1, 1), ToQColor(PlainColor(color)));
        return;
    }
    if (!image_.rect().contains(d.x, d.y)) return;
    const DcState& s = State();
    if (s.clipped && !Rect{s.clipRect}.Contains(d)) return;
    // The painter is closed before the image is changed by its own setPixel; the next painting
    // call opens a new one and applies its settings afresh.
    EndPainting();
    image_.setPixel(d.x, d.y, ToQColor(PlainColor(color)).rgb());
}

void QtPainterDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    // a fill copies whatever the raster operation
    DcState state = State();
    state.rop2 = R2_COPYPEN;
    QPainter& p = BeginPainting();
    // The mode is put back afterwards because applied_ still names the raster operation that
    // belongs to it. DrawImage does the same.
    const QPainter::CompositionMode mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(Normalised(LPtoDP(rect)), MakeBrush(brush, state, R2_COPYPEN));
    p.setCompositionMode(mode);
}

// Every other pixel of the frame inverted, so a second call puts them back.
void QtPainterDc::DrawFocusFrame(const Rect& rect) {
    // Inverting means reading the pixels back, which a foreign painter does not offer.
    if (target_) return;
    QRect r = Normalised(LPtoDP(rect)).intersected(image_.rect());
    if (r.isEmpty()) return;
    EndPainting();
    auto invert = [&](int x, int y) {
        // Pixels with an even sum of x and y are inverted: (4, 6) is, (5, 6) is not. The mask
        // flips the three colour bytes and leaves the top byte alone.
        if (((x + y) & 1) == 0) image_.setPixel(x, y, image_.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        // In a frame one pixel high, top and bottom are the same row, and inverting it twice would
        // undo it. The test for the right edge below does the same for a frame one pixel wide.
        if (r.bottom() != r.top()) invert(x, r.bottom());
    }
    // The corners belong to the rows done above, so the sides start below the top row and stop
    // before the bottom one.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left()) invert(r.right(), y);
    }
}

// Made at the first use after a change of font. DeviceFont must have run before, since the glyphs
// come from cachedFont_.
NumberGlyphs& QtPainterDc::CachedNumberGlyphs() {
    if (!numberGlyphs_) numberGlyphs_ = NumberGlyphs::For(cachedFont_);
    return *numberGlyphs_;
}

// Tries three ways in turn: number glyphs blended into the pixels, number glyphs drawn by the
// painter as a glyph run, and ordinary text through the font. Position and alignment are worked
// out in device pixels from the width that the chosen way reports.
void QtPainterDc::DrawText(Point at, std::string_view text) {
    const DcState& s = State();
    const QFont& font = DeviceFont(s.font);
    const QFontMetrics& metrics = *cachedMetrics_;
    const unsigned horizontal = s.textAlign & TA_HORIZONTAL_MASK;
    const unsigned vertical = s.textAlign & TA_VERTICAL_MASK;
    // Finds the left end of the baseline. Right-aligned text 30 pixels wide at x = 100 starts at
    // 70; text aligned at the top moves down by the ascent, and text aligned at the bottom moves
    // up by the descent.
    auto originFor = [&](int width) {
        const Point d = DevicePoint(at);
        const int dx = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
        const int dy = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -cachedDescent_ : cachedAscent_;
        return Point{d.x + dx, d.y + dy};
    };
    // A number in a plain font is blended straight into the pixels.
    if (const std::optional<PixelRows> rows = NumberRows()) {
        if (CachedNumberGlyphs().Draw(text, *rows, PixelOf(PlainColor(s.textColor)), originFor)) return;
    }
    qreal glyphWidth = 0;
    // Turned text goes through the font: the number glyphs' raw font cannot be drawn turned.
    const bool number = s.font.escapement == 0 && CachedNumberGlyphs().Width(text, glyphWidth);
    QString string;
    int width = 0;
    if (number) {
        width = static_cast<int>(std::lround(glyphWidth));
    } else {
        string = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        width = metrics.horizontalAdvance(string);
    }
    const int dx = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
    const int dy = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -cachedDescent_ : cachedAscent_;
    const Point d = DevicePoint(at);
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    if (number) numberGlyphs_->Run(text, glyphs, positions, glyphWidth);

    // Text is copied over whatever lies below, with the text colour and the clipping only.
    QPainter& p = BeginPainting();
    Applied& a = *applied_;
    // Changes made for text are noted in the record, so the next shape finds its raster operation
    // different and sets it again.
    if (a.rop2 != R2_COPYPEN) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        a.rop2 = R2_COPYPEN;
    }
    // The opaque background is painted further below as a box of the text's own size, so the
    // painter's own background mode is off meanwhile.
    if (a.bkMode != TRANSPARENT) {
        p.setBackgroundMode(Qt::TransparentMode);
        a.bkMode = TRANSPARENT;
    }
    // The text's pen is remembered as a solid pen of the text colour at no scale.
    const Pen textPen{PS_SOLID, 0, PlainColor(s.textColor)};
    // A real scale is positive, so -1 cannot match one: ApplyPen then does not take this pen for
    // one of its own, even if style, width and colour agree.
    if (!(a.pen == textPen) || a.penScale != -1) {
        p.setPen(ToQColor(textPen.color));
        a.pen = textPen;
        a.penRop2 = R2_COPYPEN;
        a.penScale = -1;
    }
    const bool turned = s.font.escapement != 0;
    QPointF origin(d.x + dx, d.y + dy);
    if (turned) {
        // Tenths of a degree counter-clockwise where y grows downward; a mapping with y upward mirrors it.
        const Mapping& m = s.mapping;
        const bool yUp = (m.windowExt.cy < 0) != (m.viewportExt.cy < 0);
        // The save comes after pen and modes are set, so the restore at the end undoes the turn
        // and leaves those settings as recorded.
        p.save();
        p.translate(d.x, d.y);
        // Qt turns clockwise for a positive angle: an escapement of 900 with y growing downward
        // becomes -90, and the text runs up the screen.
        p.rotate((yUp ? 1 : -1) * s.font.escapement / 10.0);
        // The turned painter has its zero at the text's reference point, so the alignment offsets
        // alone remain and turn along with the text.
        origin = QPointF(dx, dy);
    }
    if (s.bkMode == OPAQUE)
        p.fillRect(QRectF(origin.x(), origin.y() - metrics.ascent(), width, metrics.height()),
                   ToQColor(PlainColor(s.bkColor)));
    if (number) {
        QGlyphRun run;
        run.setRawFont(numberGlyphs_->RawFont());
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(origin, run);
    } else {
        // The font is not part of the applied_ record, so it is set for each text drawn this way.
        p.setFont(font);
        p.drawText(origin, string);
    }
    if (turned) p.restore();
}

// Builds a 32-bit copy of the picture and stretches it to the box. It is copied over what lies
// below, whatever the raster operation.
void QtPainterDc::DrawImage(const Rect& box, const PixelImage& image) {
    QImage source(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            source.setPixel(x, y, ToQColor(PlainColor(image.At(x, y))).rgb());
    QPainter& p = BeginPainting();
    const QPainter::CompositionMode mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(Normalised(LPtoDP(box)), source);
    p.setCompositionMode(mode);
}

// Measures in device pixels with the cached font and scales the result to logical units, choosing
// between number glyphs and the font's metrics by what the text holds.
Size QtPainterDc::MeasureText(std::string_view text) {
    DeviceFont(State().font);
    const QFontMetrics& metrics = *cachedMetrics_;
    qreal glyphWidth = 0;
    // The width is rounded to whole pixels before scaling, as DrawText rounds it for alignment. A
    // width of 23.6 becomes 24 pixels and, at 1.5 units each, 36; scaled directly it would be 35.
    if (CachedNumberGlyphs().Width(text, glyphWidth))
        return Size{static_cast<int>(std::lround(std::lround(glyphWidth) * LogicalPerPixelX())),
                    static_cast<int>(std::lround(metrics.height() * LogicalPerPixelY()))};
    int width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    return Size{static_cast<int>(std::lround(width * LogicalPerPixelX())),
                static_cast<int>(std::lround(metrics.height() * LogicalPerPixelY()))};
}

// For the system face the result is false and width stays untouched.
bool QtPainterDc::MeasureCharacter(char32_t c, AbcWidth& width) {
    if (!IsScalable(State().font)) return false;
    DeviceFont(State().font);
    width = CharacterWidths(*cachedMetrics_, c, LogicalPerPixelX());
    return true;
}

TextMetrics QtPainterDc::MetricsOf(const QFontMetrics& metrics, const LogFont& font, double fx, double fy) {
    auto ly = [&](int v) { return static_cast<int>(std::lround(v * fy)); };
    auto lx = [&](int v) { return static_cast<int>(std::lround(v * fx)); };
    TextMetrics m;
    m.height = ly(metrics.height());
    m.ascent = ly(metrics.ascent());
    m.descent = ly(metrics.descent());
    // The space in the cell above the capitals: a height of 23 with capitals of 14 and a descent
    // of 4 leaves 5. A font whose capitals fill the cell gives 0 and not a negative value.
    m.internalLeading = ly(std::max(metrics.height() - metrics.capHeight() - metrics.descent(), 0));
    m.externalLeading = ly(std::max(metrics.leading(), 0));
    m.aveCharWidth = lx(metrics.averageCharWidth());
    m.maxCharWidth = lx(metrics.maxWidth());
    m.weight = font.weight;
    m.italic = font.italic != 0;
    return m;
}

TextMetrics QtPainterDc::MeasureFont() {
    // Called for its side effect: it makes cachedMetrics_ fit the current font and mapping before
    // it is read.
    DeviceFont(State().font);
    return MetricsOf(*cachedMetrics_, State().font, LogicalPerPixelX(), LogicalPerPixelY());
}

}  // namespace vh
