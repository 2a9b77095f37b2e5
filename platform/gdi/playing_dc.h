#pragma once
// A context that keeps no recording and plays each call on another context as it is made, in the state it
// was made in: what playing a recording there would draw, without the recording. A print of a large
// drawing to a file goes straight into the file's writer instead of being held call by call first.
// Its text metrics are the recording's unless a subclass measures as the target does.
#include "platform/gdi/recording_dc.h"

namespace vh {

class PlayingDc : public RecordingDc {
  public:
    // The target outlives this context.
    PlayingDc(const DeviceInfo& device, DeviceContext& target) : RecordingDc(device), target_(target) {}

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

  private:
    // The target in this context's state, ready for the call.
    DeviceContext& Target();

    DeviceContext& target_;
};

}  // namespace vh
