#pragma once
// The device context of the screen: draws into a window's backing image, so that feedback inverted
// outside a paint (rubber bands, marks, handles) lands in the same pixels the paint drew and a second
// inversion removes it.
#include <QFont>
#include <QImage>

#include "platform/gdi/device_context.h"

namespace vh {

class QtPainterDc : public DeviceContext {
  public:
    // image must be RGB32 or ARGB32_Premultiplied (the raster operations need one of them) and outlive
    // the context.
    QtPainterDc(QImage& image, int dpiX = kScreenDotsPerInch, int dpiY = kScreenDotsPerInch);

    // The face the drawing asks for, as this machine has it ("Arial" is drawn with Liberation Sans).
    static QString SubstituteFace(const std::string& face);
    // The font of a LogFont at a pixel size for the cell or character height it asks for.
    QFont DeviceFont(const LogFont& font);

  protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawPolygon(const std::vector<Point>& points) override;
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

  private:
    void DrawShape(const Rect& box, Point start, Point end, bool pie);
    // Logical lengths per device pixel along x and y (absolute).
    double LogicalPerPixelX() const;
    double LogicalPerPixelY() const;

    QImage& image_;
    // The font of the last LogFont asked for at the last scale: drawing repeats the same font.
    bool fontCached_ = false;
    LogFont cachedFor_;
    double cachedScaleX_ = 0;
    double cachedScaleY_ = 0;
    QFont cachedFont_;
};

}  // namespace vh
