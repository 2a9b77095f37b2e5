#pragma once
// A line graph of one or more series: titles, axes on a linear or logarithmic scale, series with
// colours, symbols and line styles, a legend and fonts. A caller defines the graph between
// BeginDataDefinition and EndDataDefinition and asks for it with DrawGraph; Paint then draws it on any
// device context (the window, a printer page, a recording for the clipboard).
#include <string>
#include <vector>

#include "platform/chart/chart_axis.h"
#include "platform/gdi/device_context.h"

namespace vh {

// Scales of DrawGraph.
constexpr int kChartLinear = 6;
constexpr int kChartLogarithmic = 7;  // vertical axis; needs every value above 0, else drawn linear
// Bars, a row a bar side by side over the classes the horizontal labels name; the second draws the first
// series as bars and the others as lines over them, through the middle of each bar.
constexpr int kChartBars = 3;
constexpr int kChartBarsUnderLines = 259;

// Option bits of DrawGraph.
constexpr unsigned kChartBaseOption = 0x4000;  // always passed
constexpr unsigned kChartSymbols = 0x10;
constexpr unsigned kChartGrid = 0x0C;
constexpr unsigned kChartStyledLines = 0x1000;  // line style values are pen patterns
constexpr unsigned kChartThickLines = 0x2000;   // line style values are widths
constexpr unsigned kChartMonochrome = 0x20;

// Axis options: automatic, or a fixed scale with a given number of marks.
constexpr int kChartAxisAutomatic = 1;
constexpr int kChartAxisFixed = 60;

// Text elements of SetTextFont.
constexpr int kChartTitleFont = 0;
constexpr int kChartAxisTitleFont = 1;
constexpr int kChartLegendFont = 2;
constexpr int kChartLabelFont = 3;
// Font style bits.
constexpr int kChartFontItalic = 0x10;
constexpr int kChartFontBold = 0x20;

// Symbols of SetSymbols: 0 none, then these shapes; other numbers repeat them.
enum ChartSymbol {
    kSymbolNone = 0,
    kSymbolCross,
    kSymbolX,
    kSymbolSquare,
    kSymbolCircle,
    kSymbolDiamond,
    kSymbolTriangle,
    kSymbolFilledSquare,
    kSymbolFilledCircle,
    kSymbolFilledTriangle
};

// The 16 colours the palette indexes of SetColors name (0 black, 1 blue, 2 green, ... 15 white).
ColorRef ChartPaletteColor(int index);

// The height in device pixels of a text of size 100 on the screen; a font dialog's height in pixels
// becomes a size in percent through it.
constexpr int kChartStandardTextHeight = 16;

struct ChartFont {
    std::string face;
    int style = 0;
    int size = 100;  // percent of the standard text height
};

// Where the last Paint put things, for the window code and for tests.
struct ChartLayout {
    Rect plot;   // device pixels of the values' area: the axes' ends map to its edges
    Rect frame;  // the frame drawn round it, a symbol's room outside it when symbols are shown
    ChartAxis x;
    ChartAxis y;
    int symbolRadius = 0;  // of every symbol, on the series and in the legend
    bool drawn = false;
};

class LineChart {
  public:
    LineChart();

    // Forgets the data and the definition (the fonts and the family stay).
    void ClearData();
    void BeginDataDefinition();
    void EndDataDefinition();

    void SetGraphStyle(int style, int variant);
    void SetGraphTitle(std::string text);
    void SetBottomTitle(std::string text);
    void SetLeftTitle(std::string text);
    // One a series; a text beyond the series names the overlay lines, shown with the first one's pen.
    void SetLegendTexts(std::vector<std::string> texts);
    // mode kChartAxisAutomatic, or kChartAxisFixed with the number of marks and the range.
    void SetXAxisOptions(int mode, int markCount = 0, double minimum = 0, double maximum = 0);
    void SetYAxisOptions(int mode, int markCount = 0, double minimum = 0, double maximum = 0);
    void SetColors(std::vector<int> paletteIndexes);
    void SetLineStyles(std::vector<int> values);
    void SetSymbols(std::vector<int> symbols);
    // Size of the symbols, in points on a graph of the standard size; they grow and shrink with the graph
    // and never so large that neighbouring points' symbols run together.
    void SetTextSize(double symbolPoints);
    void SetFontFamily(int family, std::string face);
    // element 0 title, 1 axis titles, 2 legend, 3 mark labels; size in percent, 0 for the standard.
    void SetTextFont(int element, int family, int style, int size);

    // rows values of columns series, row by row (a column per series): the vertical values. False and
    // nothing kept for a negative count or a missing array.
    bool SetYData(int rows, int columns, const double* values);
    // The horizontal values in the same layout (one column serves every series).
    bool SetXData(int count, const double* values);

    // The texts under the bars, one a row, of which every step-th is shown (bar graphs).
    void SetXLabels(std::vector<std::string> labels, int step = 1);
    // A line over the drawn graph between two points of its values (x along the horizontal axis, y the
    // vertical), clipped to the plot: pen style (PS_SOLID, PS_DASH, ...) and palette index. Drawn only
    // where both ends lie inside the plot's ranges.
    void AddOverlayLine(double x1, double y1, double x2, double y2, int style, int paletteIndex);

    // Asks for the graph to be drawn on the given scale with the option bits; Paint draws it.
    void DrawGraph(int scale, unsigned options, int reserved = 0);
    bool IsDrawn() const { return drawn_; }

    // Draws the graph filling area (device pixels) of the context; nothing when no graph was asked for.
    ChartLayout Paint(DeviceContext& dc, const Rect& area) const;

    const std::vector<std::string>& XLabels() const { return xLabels_; }
    int XLabelStep() const { return xLabelStep_; }
    struct OverlayLine {
        double x1, y1, x2, y2;
        int style, paletteIndex;
    };
    const std::vector<OverlayLine>& OverlayLines() const { return overlays_; }

    int SeriesCount() const { return columns_; }
    int PointCount() const { return rows_; }

    // The definition as it was given.
    const std::string& GraphTitle() const { return title_; }
    const std::string& BottomTitle() const { return bottomTitle_; }
    const std::string& LeftTitle() const { return leftTitle_; }
    const std::vector<std::string>& LegendTexts() const { return legend_; }
    const std::vector<int>& Colors() const { return colors_; }
    const std::vector<int>& LineStyles() const { return lineStyles_; }
    const std::vector<int>& Symbols() const { return symbols_; }
    const ChartFont& TextFont(int element) const { return fonts_[element < 0 || element > 3 ? 0 : element]; }
    const std::vector<double>& YData() const { return y_; }
    const std::vector<double>& XData() const { return x_; }
    int Scale() const { return scale_; }
    unsigned Options() const { return options_; }
    bool IsDefining() const { return defining_; }

  private:
    struct AxisRequest {
        int mode = kChartAxisAutomatic;
        int markCount = 0;
        double minimum = 0;
        double maximum = 0;
    };
    ChartAxis HorizontalAxis() const;
    ChartAxis VerticalAxis(bool logarithmic) const;
    double XValue(int row, int column) const;
    LogFont FontOf(int element, int angleTenths = 0) const;
    // The series' line (clipped to the plot by the caller), or its symbols: those of the points inside
    // the plot, whole even at its edges.
    void DrawSeries(DeviceContext& dc, const ChartLayout& layout, int column, bool symbols) const;
    bool IsBarGraph() const { return scale_ == kChartBars || scale_ == kChartBarsUnderLines; }
    bool IsBarSeries(int column) const {
        return scale_ == kChartBars || (scale_ == kChartBarsUnderLines && column == 0);
    }
    void DrawBars(DeviceContext& dc, const ChartLayout& layout, int column) const;
    void DrawSymbol(DeviceContext& dc, Point at, int symbol, int radius) const;
    int DrawLegend(DeviceContext& dc, const Rect& area, int symbolRadius, bool measureOnly) const;
    Pen SeriesPen(int column) const;
    ColorRef SeriesColor(int column) const;
    int SymbolRadius(const Rect& area, const ChartLayout& layout) const;

    std::string title_, bottomTitle_, leftTitle_;
    std::vector<std::string> legend_;
    AxisRequest xAxis_, yAxis_;
    std::vector<int> colors_, lineStyles_, symbols_;
    double symbolPoints_ = 8.0;
    std::string family_ = "Arial";
    ChartFont fonts_[4];
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> y_;
    std::vector<double> x_;
    std::vector<std::string> xLabels_;
    int xLabelStep_ = 1;
    std::vector<OverlayLine> overlays_;
    int scale_ = kChartLinear;
    unsigned options_ = kChartBaseOption;
    bool defining_ = false;
    bool drawn_ = false;
};

}  // namespace vh
