#pragma once
// A device context that draws nothing and keeps every drawing call in order with the state it was made
// in: tests assert on it, and the metafile export turns it into records. Its text metrics come from a
// fixed rule on the selected font, so extents and picks are the same on every machine.
// The calls are kept compactly (a drawing of a million elements is copied and exported as a whole): the
// points of every call in one chunked array, each state once for the calls made in it in a row.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/chunked_array.h"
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

    // Every call so far, made whole when asked: for tests and small drawings. A large drawing is read one
    // call at a time (CallCount, CallAt).
    const std::vector<DrawCall>& Calls() const;
    std::size_t CallCount() const { return calls_.Size(); }
    // Call i as Calls() gives it, into `call` (its buffers reused).
    void CallAt(std::size_t i, DrawCall& call) const;
    void ClearCalls();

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
    struct StoredCall {
        DrawOp op = DrawOp::Line;
        std::uint32_t state = 0;  // in states_
        Point position;           // the state's current position, which moves with nearly every call
        std::size_t first = 0;    // in points_: the call's points; a rectangle is two, a box before the
                                  // start and end of an arc or pie
        std::uint32_t count = 0;
        std::uint32_t extra = 0;  // Pixel: the colour; FillRect: in brushes_; Text: in texts_; Image: in
                                  // images_; PolyPolygon: in polygonRuns_
    };
    struct PolygonRun {
        std::size_t first = 0;  // in polygonCounts_
        std::uint32_t count = 0;
    };

    // A call in the current state, its points `points`.
    StoredCall Start(DrawOp op, std::span<const Point> points);

    ChunkedArray<StoredCall> calls_;
    ChunkedArray<Point> points_;
    std::vector<DcState> states_;
    std::vector<Brush> brushes_;
    std::vector<std::string> texts_;
    std::vector<PixelImage> images_;
    std::vector<PolygonRun> polygonRuns_;
    ChunkedArray<int> polygonCounts_;
    mutable std::vector<DrawCall> whole_;  // Calls(), as far as made
};

}  // namespace vh
