#pragma once
// A device context that writes what is drawn on it as a PDF document of one or more pages, for prints
// to a file where no printer driver exists. Each page is the device's surface, its size on paper given
// by its pixels and resolution. Lines, fills and text stay shapes and text (the standard faces every
// reader carries, see pdf_fonts.h); pictures become images. The document holds no date and no
// identifier, so the same drawing always gives the same bytes.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/pdf_fonts.h"

namespace vh {

class PdfDc : public DeviceContext {
  public:
    explicit PdfDc(const DeviceInfo& page);

    // Ends the page drawn so far and starts an empty one.
    void NewPage();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The whole PDF file of the pages drawn so far.
    std::string Document() const;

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
    // A large page's drawing is deflated as it is drawn, a megabyte at a time, so that the hundreds of
    // megabytes of path text of a large mesh never stand in memory at once nor are copied as they grow.
    struct PageDeflater;
    struct DeflaterDeleter {
        void operator()(PageDeflater* deflater) const;
    };
    struct Page {
        std::string text;  // the drawing not yet deflated
        std::unique_ptr<PageDeflater, DeflaterDeleter> deflater;
    };

    // The page's drawing so far: device pixels, y down, under the page's own transformation.
    std::string& Content() {
        Page& page = pages_.back();
        if (page.text.size() >= kDeflatedPieceSize) DeflateDrawnText(page);
        return page.text;
    }
    static constexpr std::size_t kDeflatedPieceSize = 1 << 20;
    void DeflateDrawnText(Page& page);
    // The page's transformation, first in its content stream.
    std::string PageHead() const;
    std::string PageStream(const Page& page, std::string_view tail) const;
    // Puts the drawing inside the clipping the state asks for.
    void UseClip();
    // Sets the stroke for the selected pen; false when the pen draws nothing.
    bool UseStroke();
    // Sets the fill for the brush; false when it fills nothing.
    bool UseFill(const Brush& brush);
    void SetFillColour(ColorRef colour);
    // Paints the path just written with the selected pen and, when filled, the selected brush.
    void Paint(const std::string& path, bool filled, bool evenOdd);
    void ArcPath(std::string& path, const Rect& box, Point start, Point end, bool pie) const;
    int PatternFor(const Brush& brush);

    DeviceInfo page_;
    std::vector<Page> pages_;
    // The clipping block open on the page, and what was set inside it (empty: not yet).
    bool clipOpen_ = false;
    Rect openClip_;
    std::string strokeColour_;
    std::string fillColour_;
    std::string lineStyle_;
    // What the stroke and fill strings above were made from, to pass over a pen or colour set again.
    struct StrokeKey {
        ColorRef colour = 0;
        int style = 0;
        double width = 0;
        double unit = 0;
        friend bool operator==(const StrokeKey&, const StrokeKey&) = default;
    };
    StrokeKey stroke_;
    bool fillIsColour_ = false;
    ColorRef fillRgb_ = 0;
    std::array<bool, kPdfFaceCount> facesUsed_{};
    std::map<std::string, int> patternIds_;  // key -> index in patterns_
    std::vector<std::string> patterns_;      // each tile's drawing
    std::vector<PixelImage> images_;
    // Kept between calls so that a drawing of many small shapes does not allocate for each.
    std::vector<Point> device_;
    std::string path_;
};

}  // namespace vh
