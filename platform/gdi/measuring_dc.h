#pragma once
// A device context that keeps its state and measures text as the recording does, and keeps no drawing: the
// surface of a window nobody sees, where a paint still has to leave its layout (where the nodes stand on
// the page, say) but a kept copy of every call would cost memory and time in proportion to the drawing.
#include "platform/gdi/recording_dc.h"

namespace vh {

class MeasuringDc : public RecordingDc {
  public:
    explicit MeasuringDc(const DeviceInfo& device) : RecordingDc(device) {}

  protected:
    void DrawLine(Point, Point) override {}
    void DrawPolyline(const std::vector<Point>&) override {}
    void DrawPolygon(const std::vector<Point>&) override {}
    void DrawPolyPolygon(std::span<const Point>, std::span<const int>) override {}
    void DrawRectangle(const Rect&) override {}
    void DrawEllipse(const Rect&) override {}
    void DrawArc(const Rect&, Point, Point) override {}
    void DrawPie(const Rect&, Point, Point) override {}
    void DrawPixel(Point, ColorRef) override {}
    void DrawFilledRect(const Rect&, const Brush&) override {}
    void DrawFocusFrame(const Rect&) override {}
    void DrawText(Point, std::string_view) override {}
    void DrawImage(const Rect&, const PixelImage&) override {}
};

}  // namespace vh
