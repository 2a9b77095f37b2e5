#pragma once
// The device context of the screen: draws into a window's backing image, so that feedback inverted
// outside a paint (rubber bands, marks, handles) lands in the same pixels the paint drew and a second
// inversion removes it.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <memory>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/qt/painter/aliased_fill.h"
#include "platform/qt/painter/aliased_line.h"
#include "platform/qt/painter/number_glyphs.h"

namespace vh {

class QtPainterDc : public DeviceContext {
  public:
    // image must be RGB32 or ARGB32_Premultiplied (the raster operations need one of them) and outlive
    // the context.
    QtPainterDc(QImage& image, int dpiX = kScreenDotsPerInch, int dpiY = kScreenDotsPerInch);
    // A context drawing through a painter on another device (a printer's page): lines, fills and text
    // stay shapes and text there. The device is `page` as the drawing sees it; the painter's own
    // transformation maps it onto the device. No pixels are read back, so inverting raster operations
    // and focus frames draw nothing.
    QtPainterDc(QPainter& painter, const DeviceInfo& page);
    ~QtPainterDc() override;

    // The face the drawing asks for, as this machine has it ("Arial" is drawn with Liberation Sans).
    static QString SubstituteFace(const std::string& face);
    // The font of a LogFont at a pixel size for the cell or character height it asks for.
    const QFont& DeviceFont(const LogFont& font);
    // The same for logical units of scaleX and scaleY per pixel.
    static QFont MakeFont(const LogFont& font, double scaleX, double scaleY);
    static bool IsScalable(const LogFont& font);
    // Metrics and character widths in logical units.
    static TextMetrics MetricsOf(const QFontMetrics& metrics, const LogFont& font, double scaleX,
                                 double scaleY);
    static AbcWidth CharacterWidths(const QFontMetrics& metrics, char32_t c, double scaleX);

    // Solid fills, plain frames and numbers are written straight into the pixels, as the painter would
    // draw them, and points mapped by a product; off, everything goes through the painter and the
    // mapping's own conversion (to compare the two).
    void SetDirectPixels(bool on) { directPixels_ = on; }

  protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawPolygon(const std::vector<Point>& points) override;
    void DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawEllipse(const Rect& rect) override;
    void DrawArc(const Rect& box, Point start, Point end) override;
    void DrawPie(const Rect& box, Point start, Point end) override;
    void DrawPixel(Point p, ColorRef color) override;
    void DrawFilledRect(const Rect& rect, const Brush& brush) override;
    void DrawFocusFrame(const Rect& rect) override;
    void DrawText(Point at, std::string_view text) override;
    void DrawImage(const Rect& box, const PixelImage& image) override;
    Size MeasureText(std::string_view text) override;
    TextMetrics MeasureFont() override;
    bool MeasureCharacter(char32_t c, AbcWidth& width) override;

  private:
    // One polygon, each filled on its own by the fill mode.
    void PaintPolygon(std::span<const Point> points);
    // The painter on the image, kept from call to call (starting one costs more than most shapes); a
    // second context drawing on the same image makes the first give its painter up. Null when the
    // call draws nothing (raster operation R2_NOP).
    QPainter* PainterFor(bool withBrush);
    // The painter with the clipping applied and nothing else: fills, images and text copy whatever the
    // raster operation.
    QPainter& BeginPainting();
    // Gives the painter up: before the image's pixels are touched directly, and at the end.
    void EndPainting();
    void ApplyPen(QPainter& painter, const DcState& state);
    void ApplyBrush(QPainter& painter, const DcState& state);
    void ApplyNoBrush(QPainter& painter);
    void DrawShape(const Rect& box, Point start, Point end, bool pie);
    // The image's pixels and the clipping, when this call may write them directly: the image is RGB32
    // and the raster operation copies (text copies whatever the operation).
    std::optional<PixelRows> DirectRows(bool copiesAnyway = false);
    // The fill of a polygon or a rectangle written directly; false when the painter must draw it.
    bool FillPolygonDirectly(const Point* device, int count);
    // The outline of a polygon with the one-pixel solid pen written directly; false when the painter must
    // draw it.
    bool StrokePolygonDirectly(const Point* device, int count);
    bool StrokePolylineDirectly(const Point* device, int count);
    bool DrawRectangleDirectly(const Rect& device);
    // The pixels a number may be blended into directly, when the font and the background allow it.
    std::optional<PixelRows> NumberRows();
    // LPtoDP of one point, the same pixel found with a product instead of a quotient.
    Point DevicePoint(Point p);
    // The same for the points of a shape.
    void DevicePoints(const Point* logical, Point* device, int count);
    // The scale of the mapping now in force, and a point converted with it.
    void KeepScale();
    Point ScaledPoint(Point p) const;
    // Whether a shape within the device box (its points' extent) leaves every pixel the call may touch
    // untouched, whatever its pen and brush: it lies wholly outside the image or the clipping (asked only
    // while pixels are written directly, so that the painter alone draws everything it is given).
    bool FallsOutside(const Rect& box) const;
    // Whether the selected pen draws the one-pixel solid line.
    bool CosmeticSolidPen() const;
    // Logical lengths per device pixel along x and y (absolute).
    double LogicalPerPixelX() const;
    double LogicalPerPixelY() const;

    QImage& image_;
    QPainter* target_ = nullptr;  // the painter of another device, when the context draws through one
    bool directPixels_ = true;
    // The mapping's scale, kept while the mapping stays.
    struct Scaled {
        bool known = false;
        Mapping mapping;
        double x = 1;
        double y = 1;
    };
    Scaled scaled_;
    // The shape converted last.
    struct LastPolygon {
        int count = -1;
        Mapping mapping;
        std::array<Point, 16> logical;
        std::array<Point, 16> device;
    };
    LastPolygon lastPolygon_;
    std::unique_ptr<QPainter> painter_;
    // What the painter was last given, so that a call repeating it sets nothing.
    struct Applied {
        bool clipped = false;
        Rect clipRect;
        int rop2 = R2_COPYPEN;
        Pen pen;
        int penRop2 = R2_COPYPEN;
        double penScale = 0;
        bool brushSet = false;
        Brush brush;
        int brushRop2 = R2_COPYPEN;
        ColorRef patternText = 0;
        ColorRef patternBack = 0;
        Point brushOrg;
        int bkMode = TRANSPARENT;
        ColorRef bkColor = 0;
    };
    std::optional<Applied> applied_;
    // Pens and brushes made lately: a drawing goes back and forth between a few of them.
    struct MadePen {
        Pen pen;
        int rop2 = 0;
        double scale = 0;
        QPen made;
    };
    struct MadeBrush {
        Brush brush;
        int rop2 = 0;
        QBrush made;
    };
    static constexpr int kMadeObjects = 8;
    std::array<std::optional<MadePen>, kMadeObjects> madePens_;
    std::array<std::optional<MadeBrush>, kMadeObjects> madeBrushes_;
    int nextPen_ = 0;
    int nextBrush_ = 0;
    std::optional<QFontMetrics> cachedMetrics_;
    int cachedAscent_ = 0;
    int cachedDescent_ = 0;
    // The number glyphs of the cached font, taken when a number is first drawn or measured in it.
    std::shared_ptr<NumberGlyphs> numberGlyphs_;
    NumberGlyphs& CachedNumberGlyphs();
    // The font of the last LogFont asked for at the last scale: drawing repeats the same font.
    bool fontCached_ = false;
    LogFont cachedFor_;
    double cachedScaleX_ = 0;
    double cachedScaleY_ = 0;
    QFont cachedFont_;
};

}  // namespace vh
