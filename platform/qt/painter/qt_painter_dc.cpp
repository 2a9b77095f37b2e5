#include "platform/qt/painter/qt_painter_dc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace vh {

namespace {

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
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
    return std::atan2(centre.y() - p.y, p.x - centre.x()) * 180.0 / M_PI;
}

}  // namespace

QtPainterDc::QtPainterDc(QImage& image, int dpiX, int dpiY)
    : DeviceContext(DeviceInfo{image.width(), image.height(), dpiX, dpiY}), image_(image) {}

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

double QtPainterDc::LogicalPerPixelX() const {
    const Mapping& m = State().mapping;
    return std::abs(static_cast<double>(m.windowExt.cx) / m.viewportExt.cx);
}

double QtPainterDc::LogicalPerPixelY() const {
    const Mapping& m = State().mapping;
    return std::abs(static_cast<double>(m.windowExt.cy) / m.viewportExt.cy);
}

QFont QtPainterDc::DeviceFont(const LogFont& logFont) {
    if (fontCached_ && cachedFor_ == logFont && cachedScaleX_ == LogicalPerPixelX() &&
        cachedScaleY_ == LogicalPerPixelY())
        return cachedFont_;
    QFont font(SubstituteFace(logFont.faceName));
    int logical = logFont.height == 0 ? 16 : std::abs(logFont.height);
    int pixels = std::max(1, static_cast<int>(std::lround(logical / LogicalPerPixelY())));
    font.setPixelSize(pixels);
    if (logFont.height > 0) {
        // a positive height is the whole cell: shrink the character size so the cell fits
        int cell = QFontMetrics(font).height();
        if (cell > pixels) font.setPixelSize(std::max(1, pixels * pixels / cell));
    }
    if (logFont.width > 0) {
        int average = QFontMetrics(font).averageCharWidth();
        int wanted = static_cast<int>(std::lround(logFont.width / LogicalPerPixelX()));
        if (average > 0 && wanted > 0) font.setStretch(std::clamp(wanted * 100 / average, 1, 4000));
    }
    int weight = logFont.weight == 0 ? FW_NORMAL : std::clamp(logFont.weight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    fontCached_ = true;
    cachedFor_ = logFont;
    cachedScaleX_ = LogicalPerPixelX();
    cachedScaleY_ = LogicalPerPixelY();
    cachedFont_ = font;
    return font;
}

// ---- painting ---------------------------------------------------------------------------------------

namespace {

// A painter on the image with the context's clipping, raster operation, pen and brush.
class StatePainter {
  public:
    StatePainter(QImage& image, const DcState& state, double pixelsPerLogical, bool withBrush)
        : painter_(&image) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        if (state.clipped) {
            const Rect& c = state.clipRect;
            painter_.setClipRect(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top));
        }
        skip_ = state.rop2 == R2_NOP;
        QColor penColour = ToQColor(PlainColor(state.pen.color));
        switch (state.rop2) {
            case R2_NOT:
                painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
                break;
            case R2_XORPEN:
                painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                break;
            case R2_NOTXORPEN:
                painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
                break;
            case R2_BLACK:
                penColour = Qt::black;
                break;
            case R2_WHITE:
                penColour = Qt::white;
                break;
            default:
                break;
        }
        QPen pen(ToQtPenStyle(state.pen.style));
        pen.setColor(penColour);
        int width = static_cast<int>(std::lround(state.pen.width * pixelsPerLogical));
        pen.setWidth(state.pen.width == 0 ? 0 : std::max(width, 1));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        if (withBrush) painter_.setBrush(MakeBrush(state.brush, state, state.rop2));
        painter_.setBrushOrigin(state.brushOrg.x, state.brushOrg.y);
        if (state.bkMode == OPAQUE) {
            painter_.setBackgroundMode(Qt::OpaqueMode);
            painter_.setBackground(ToQColor(PlainColor(state.bkColor)));
        }
    }

    static QBrush MakeBrush(const Brush& brush, const DcState& state, int rop) {
        QColor colour = ToQColor(PlainColor(brush.color));
        if (rop == R2_BLACK) colour = Qt::black;
        if (rop == R2_WHITE) colour = Qt::white;
        switch (brush.style) {
            case BS_NULL:
                return QBrush(Qt::NoBrush);
            case BS_HATCHED:
                return QBrush(colour, ToQtHatch(brush.hatch));
            case BS_PATTERN: {
                QImage pattern(8, 8, QImage::Format_RGB32);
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

    bool Skip() const { return skip_; }
    QPainter& operator*() { return painter_; }
    QPainter* operator->() { return &painter_; }

  private:
    QPainter painter_;
    bool skip_ = false;
};

}  // namespace

void QtPainterDc::DrawLine(Point from, Point to) {
    DrawPolyline({from, to});
}

void QtPainterDc::DrawPolyline(const std::vector<Point>& points) {
    StatePainter p(image_, State(), 1 / LogicalPerPixelX(), false);
    if (p.Skip() || State().pen.style == PS_NULL) return;
    QPolygon polygon;
    for (Point pt : points) {
        Point d = LPtoDP(pt);
        polygon << QPoint(d.x, d.y);
    }
    p->drawPolyline(polygon);
}

void QtPainterDc::DrawPolygon(const std::vector<Point>& points) {
    StatePainter p(image_, State(), 1 / LogicalPerPixelX(), true);
    if (p.Skip()) return;
    QPolygon polygon;
    for (Point pt : points) {
        Point d = LPtoDP(pt);
        polygon << QPoint(d.x, d.y);
    }
    p->drawPolygon(polygon, State().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtPainterDc::DrawRectangle(const Rect& rect) {
    StatePainter p(image_, State(), 1 / LogicalPerPixelX(), true);
    if (p.Skip()) return;
    QRect r = Normalised(LPtoDP(rect));
    if (State().pen.style == PS_NULL) {
        p->fillRect(r, p->brush());
        return;
    }
    p->drawRect(r.adjusted(0, 0, -1, -1).normalized());
}

void QtPainterDc::DrawEllipse(const Rect& rect) {
    StatePainter p(image_, State(), 1 / LogicalPerPixelX(), true);
    if (p.Skip()) return;
    p->drawEllipse(Normalised(LPtoDP(rect)));
}

void QtPainterDc::DrawShape(const Rect& box, Point start, Point end, bool pie) {
    StatePainter p(image_, State(), 1 / LogicalPerPixelX(), pie);
    if (p.Skip()) return;
    QRect r = Normalised(LPtoDP(box));
    QPointF centre((r.left() + r.right() + 1) / 2.0, (r.top() + r.bottom() + 1) / 2.0);
    double a = ScreenAngle(centre, LPtoDP(start));
    double b = ScreenAngle(centre, LPtoDP(end));
    double span = std::fmod(b - a + 720.0, 360.0);
    if (span == 0) span = 360;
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

void QtPainterDc::DrawPixel(Point p, ColorRef color) {
    Point d = LPtoDP(p);
    if (!image_.rect().contains(d.x, d.y)) return;
    const DcState& s = State();
    if (s.clipped && !Rect{s.clipRect}.Contains(d)) return;
    image_.setPixel(d.x, d.y, ToQColor(PlainColor(color)).rgb());
}

void QtPainterDc::DrawFilledRect(const Rect& rect, const Brush& brush) {
    DcState state = State();
    state.rop2 = R2_COPYPEN;
    StatePainter p(image_, state, 1, false);
    p->fillRect(Normalised(LPtoDP(rect)), StatePainter::MakeBrush(brush, state, R2_COPYPEN));
}

// Every other pixel of the frame inverted, so a second call puts them back.
void QtPainterDc::DrawFocusFrame(const Rect& rect) {
    QRect r = Normalised(LPtoDP(rect)).intersected(image_.rect());
    if (r.isEmpty()) return;
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) == 0) image_.setPixel(x, y, image_.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        if (r.bottom() != r.top()) invert(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left()) invert(r.right(), y);
    }
}

void QtPainterDc::DrawText(Point at, std::string_view text) {
    const DcState& s = State();
    QFont font = DeviceFont(s.font);
    QFontMetrics metrics(font);
    QString string = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    int width = metrics.horizontalAdvance(string);
    unsigned horizontal = s.textAlign & TA_HORIZONTAL_MASK;
    unsigned vertical = s.textAlign & TA_VERTICAL_MASK;
    int dx = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
    int dy = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -metrics.descent() : metrics.ascent();

    QPainter p(&image_);
    if (s.clipped)
        p.setClipRect(QRect(s.clipRect.left, s.clipRect.top, s.clipRect.Width(), s.clipRect.Height()));
    Point d = LPtoDP(at);
    p.translate(d.x, d.y);
    p.rotate(-s.font.escapement / 10.0);  // tenths of a degree counter-clockwise
    if (s.bkMode == OPAQUE)
        p.fillRect(QRect(dx, dy - metrics.ascent(), width, metrics.height()),
                   ToQColor(PlainColor(s.bkColor)));
    p.setFont(font);
    p.setPen(ToQColor(PlainColor(s.textColor)));
    p.drawText(QPoint(dx, dy), string);
}

void QtPainterDc::DrawImage(const Rect& box, const PixelImage& image) {
    QImage source(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            source.setPixel(x, y, ToQColor(PlainColor(image.At(x, y))).rgb());
    DcState state = State();
    state.rop2 = R2_COPYPEN;
    StatePainter p(image_, state, 1, false);
    p->drawImage(Normalised(LPtoDP(box)), source);
}

Size QtPainterDc::MeasureText(std::string_view text) {
    QFontMetrics metrics(DeviceFont(State().font));
    int width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    return Size{static_cast<int>(std::lround(width * LogicalPerPixelX())),
                static_cast<int>(std::lround(metrics.height() * LogicalPerPixelY()))};
}

TextMetrics QtPainterDc::MeasureFont() {
    QFontMetrics metrics(DeviceFont(State().font));
    double fx = LogicalPerPixelX();
    double fy = LogicalPerPixelY();
    auto ly = [&](int v) { return static_cast<int>(std::lround(v * fy)); };
    auto lx = [&](int v) { return static_cast<int>(std::lround(v * fx)); };
    TextMetrics m;
    m.height = ly(metrics.height());
    m.ascent = ly(metrics.ascent());
    m.descent = ly(metrics.descent());
    m.internalLeading = ly(std::max(metrics.height() - metrics.capHeight() - metrics.descent(), 0));
    m.externalLeading = ly(std::max(metrics.leading(), 0));
    m.aveCharWidth = lx(metrics.averageCharWidth());
    m.maxCharWidth = lx(metrics.maxWidth());
    m.weight = State().font.weight;
    m.italic = State().font.italic != 0;
    return m;
}

}  // namespace vh
