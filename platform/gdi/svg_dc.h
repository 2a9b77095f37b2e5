#pragma once
// A device context that writes what is drawn on it as an SVG picture, for programs that take vector
// pictures in that form (the clipboard offers one beside the metafiles). The surface is measured in its
// device pixels; the picture states its size in millimetres from the resolution.
#include <map>
#include <span>
#include <string>

#include "platform/gdi/device_context.h"

namespace vh {

class SvgDc : public DeviceContext {
  public:
    explicit SvgDc(const DeviceInfo& device);

    // The size the picture states, in millimetres, in place of the one its pixels and resolution give.
    void SetSizeOnPaper(double widthMm, double heightMm);
    // The whole SVG document of what was drawn so far.
    std::string Document() const;

  protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawPolygon(const std::vector<Point>& points) override;
    // One group that carries the set's pen, brush, fill rule and clipping, its polygons inside it each
    // filled on its own, as one by one.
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
    // The stroke and fill attributes of the selected pen and brush (either may be left out).
    std::string Stroke() const;
    std::string Fill(const Brush& brush);
    // The clip-path attribute of the current clipping, if any.
    std::string Clip();
    void Shape(const std::string& element, bool filled);
    double Pixels(int logicalWidth) const;
    std::string ArcPath(const Rect& box, Point start, Point end, bool pie) const;

    double widthMm_ = 0;
    double heightMm_ = 0;
    std::string defs_;
    std::string body_;
    std::map<std::string, std::string> patterns_;  // key -> id
    std::map<std::string, std::string> clips_;     // key -> id
};

}  // namespace vh
