#pragma once
// A device context that draws nothing and keeps every drawing call in order with the state it was made
// in: tests assert on it, and the metafile export turns it into records. Its text metrics come from a
// fixed rule on the selected font, so extents and picks are the same on every machine.
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"

namespace vh {

enum class DrawOp {
    Line,
    Polyline,
    Polygon,
    PolyPolygon,
    Rectangle,
    Ellipse,
    Arc,
    Pie,
    Pixel,
    FillRect,
    FocusRect,
    Text,
    Image
};

struct DrawCall {
    DrawOp op = DrawOp::Line;
    std::vector<Point> points;  // Line: from, to; Polyline, Polygon, PolyPolygon: the points; Arc, Pie:
                                // start, end; Pixel, Text: the point
    Rect rect;                  // Rectangle, Ellipse, Arc and Pie box, FillRect, FocusRect, Image box
    ColorRef color = 0;         // Pixel
    Brush brush;                // FillRect
    std::string text;           // Text, UTF-8
    PixelImage image;           // Image
    DcState state;              // the context's state when the call was made
    // PolyPolygon: the number of points of each polygon, in order.
    std::vector<int> counts;
};

class RecordingDc : public DeviceContext {
  public:
    // A 1024 x 768 surface at 96 dots per inch unless told otherwise.
    RecordingDc();
    explicit RecordingDc(const DeviceInfo& device);

    const std::vector<DrawCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // The deterministic metrics, for tests that compute expected positions.
    static TextMetrics MetricsOf(const LogFont& font);
    static int CharacterWidth(const LogFont& font, char32_t c);
    // Every face but the stock system font is scalable and has widths per character.
    static bool IsScalable(const LogFont& font);
    static AbcWidth AbcOf(const LogFont& font, char32_t c);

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
    DrawCall& Add(DrawOp op);

    std::vector<DrawCall> calls_;
};

}  // namespace vh
