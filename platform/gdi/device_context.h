#pragma once
// The device context every drawing function paints through: the screen (Qt painter), a recording
// (tests, metafile export) and the printer share this interface. Coordinates of the drawing calls are
// logical; the mapping mode, window and viewport turn them into device pixels (y down).
//
// State (mapping, pen, brush, font, colours, modes, clipping, current position) is kept here, so
// every context behaves alike; a context only implements the protected drawing hooks, which receive
// logical coordinates and read the state they need through State().
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel_image.h"

namespace vh {

struct Mapping {
    int mode = MM_TEXT;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};
    friend bool operator==(const Mapping&, const Mapping&) = default;
};

// What a drawing call depends on besides its own arguments.
struct DcState {
    Mapping mapping;
    Pen pen = BlackPen();
    Brush brush = WhiteBrush();
    LogFont font = SystemFont();
    ColorRef textColor = 0;
    ColorRef bkColor = Rgb(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    unsigned textAlign = TA_LEFT | TA_TOP;
    Point brushOrg;  // device pixels
    Point position;  // current position, logical
    bool clipped = false;
    Rect clipRect;  // device pixels, meaningful when clipped
};

// Size and resolution of the device surface.
struct DeviceInfo {
    int widthPixels = 0;
    int heightPixels = 0;
    int dpiX = 96;
    int dpiY = 96;
    // Entries of the device's colour table: 2 for a black-and-white printer, -1 for more than 256.
    int numColors = -1;
};

class DeviceContext {
  public:
    explicit DeviceContext(const DeviceInfo& device);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const DcState& State() const { return state_; }
    const DeviceInfo& Device() const { return device_; }
    int GetDeviceCaps(int index) const;

    // Mapping. Each setter returns the previous value.
    int SetMapMode(int mode);
    int GetMapMode() const { return state_.mapping.mode; }
    Point SetWindowOrg(int x, int y);
    Point OffsetWindowOrg(int dx, int dy);
    Point GetWindowOrg() const { return state_.mapping.windowOrg; }
    Size SetWindowExt(int cx, int cy);  // isotropic and anisotropic modes only
    Size GetWindowExt() const { return state_.mapping.windowExt; }
    Point SetViewportOrg(int x, int y);
    Point OffsetViewportOrg(int dx, int dy);
    Point GetViewportOrg() const { return state_.mapping.viewportOrg; }
    Size SetViewportExt(int cx, int cy);  // isotropic and anisotropic modes only
    Size GetViewportExt() const { return state_.mapping.viewportExt; }

    // Conversions, rounded half away from zero.
    void LPtoDP(Point* points, int count) const;
    void DPtoLP(Point* points, int count) const;
    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    Rect LPtoDP(const Rect& r) const;
    Rect DPtoLP(const Rect& r) const;

    // Objects and attributes. Each setter returns the previous value.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    LogFont SelectFont(const LogFont& font);
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    int SetBkMode(int mode);
    int SetROP2(int rop);
    int GetROP2() const { return state_.rop2; }
    int SetPolyFillMode(int mode);
    unsigned SetTextAlign(unsigned align);
    Point SetBrushOrg(int x, int y);  // device pixels

    // Clipping: one rectangle, kept in device pixels.
    void IntersectClipRect(int left, int top, int right, int bottom);  // logical
    void SelectClipRect(const Rect* deviceRect);                       // null removes the clipping
    Rect GetClipBox() const;                                           // logical, normalised
    bool PtVisible(int x, int y) const;

    // Saves the whole state; RestoreDC(-1) restores the last one saved. False for a bad level.
    int SaveDC();
    bool RestoreDC(int level);

    // Primitives. Rectangles and ellipses exclude their right and bottom edges in device space.
    Point MoveTo(int x, int y);
    Point GetCurrentPosition() const { return state_.position; }
    void LineTo(int x, int y);
    void Polyline(const Point* points, int count);
    void Polygon(const Point* points, int count);
    // Several polygons with one pen and brush: counts[i] points each, one after another in points. Each
    // is filled by the fill mode on its own where a context draws them one by one; a polygon of fewer than
    // two points is passed over, as Polygon does.
    void PolyPolygon(const Point* points, const int* counts, int polygons);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise as seen on the output, from the ray towards the start point to the ray towards
    // the end point; equal rays draw the whole ellipse.
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void SetPixel(int x, int y, ColorRef color);
    void FillRect(const Rect& rect, const Brush& brush);
    void DrawFocusRect(const Rect& rect);               // inverted dotted frame: drawing it twice removes it
    void TextOut(int x, int y, std::string_view text);  // UTF-8
    // Tab stops in logical units from tabOrigin; none: every 8 average character widths; one: its
    // multiples. Returns the extent of the whole line.
    Size TabbedTextOut(int x, int y, std::string_view text, const std::vector<int>& tabStops, int tabOrigin);
    void StretchImage(int x, int y, int width, int height, const PixelImage& image);  // logical box

    // Text measurement in logical units with the selected font.
    Size GetTextExtent(std::string_view text);
    Size GetTabbedTextExtent(std::string_view text, const std::vector<int>& tabStops);
    TextMetrics GetTextMetrics();
    // The widths of each character of the text in the selected font. False (widths empty) when the font
    // has no widths per character: it is not scalable.
    bool GetCharAbcWidths(std::string_view text, std::vector<AbcWidth>& widths);

  protected:
    virtual void DrawLine(Point from, Point to) = 0;
    virtual void DrawPolyline(const std::vector<Point>& points) = 0;
    virtual void DrawPolygon(const std::vector<Point>& points) = 0;
    // counts: two or more points each, summing to the points given. Draws each polygon by DrawPolygon.
    virtual void DrawPolyPolygon(std::span<const Point> points, std::span<const int> counts);
    virtual void DrawRectangle(const Rect& rect) = 0;
    virtual void DrawEllipse(const Rect& rect) = 0;
    virtual void DrawArc(const Rect& box, Point start, Point end) = 0;
    virtual void DrawPie(const Rect& box, Point start, Point end) = 0;
    virtual void DrawPixel(Point p, ColorRef color) = 0;
    virtual void DrawFilledRect(const Rect& rect, const Brush& brush) = 0;
    virtual void DrawFocusFrame(const Rect& rect) = 0;
    // The reference point as given; alignment, escapement and colours are in State().
    virtual void DrawText(Point at, std::string_view text) = 0;
    virtual void DrawImage(const Rect& box, const PixelImage& image) = 0;
    virtual Size MeasureText(std::string_view text) = 0;
    virtual TextMetrics MeasureFont() = 0;
    // One character's widths in the selected font; false for a font that is not scalable.
    virtual bool MeasureCharacter(char32_t, AbcWidth&) { return false; }

  private:
    void ApplyFixedMapping();
    void AdjustIsotropicViewport();
    Size TabbedLine(Point at, std::string_view text, const std::vector<int>& tabStops, int tabOrigin,
                    bool draw);

    DeviceInfo device_;
    DcState state_;
    std::vector<DcState> saved_;
};

// The characters of a UTF-8 text; a malformed byte counts as one character.
std::vector<char32_t> CodePointsOf(std::string_view utf8);

}  // namespace vh
