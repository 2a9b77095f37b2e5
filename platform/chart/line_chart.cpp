/*
 * Stores the definition of a graph and, on request, lays it out and draws it on a device context.
 * The setters just record values; DrawGraph records the scale and options and marks the graph as
 * wanted, and Paint does nothing until that has happened and the definition has been closed. Paint
 * works from the outside in: it builds both axes, measures the texts to find the room left for the
 * plot, then draws grid, frame, labels, series, overlay lines, symbols and legend. The drawing
 * helpers share the resulting ChartLayout and turn values into pixels through AxisFraction.
 * Painting leaves the stored definition unchanged, so one graph can be drawn repeatedly at
 * different sizes.
 */
#include "platform/chart/line_chart.h"

#include <algorithm>
#include <cmath>

namespace vh {
namespace {

// Pixel distances here are in the units of the area given to Paint, so a mapping set on the
// context scales them together with the texts.
constexpr int kMargin = 8;
constexpr int kMarkLength = 4;
constexpr int kLabelGap = 4;  // the least room between two axis labels
constexpr int kLegendSample = 28;
constexpr ColorRef kGridColor = Rgb(192, 192, 192);
// Symbols have their set size on a graph of this size and scale with the graph within these limits.
constexpr Size kStandardGraph{640, 480};
constexpr double kSmallestSymbolScale = 0.5;
constexpr double kLargestSymbolScale = 3.0;
constexpr int kSmallestSymbolRadius = 1;

// The order is the meaning of the palette indexes that callers pass, so entries must keep their
// places.
constexpr ColorRef kPalette[16] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

// Rounds to the nearest pixel, halves away from zero. The callers filter or clamp non-finite and
// huge values first, because the result must fit an int.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// Wraps any index into 0 to 15, negative ones included: 20 gives 4, and -1 gives (-1 + 16) % 16 =
// 15. The second remainder is needed because % keeps the sign of a negative index.
ColorRef ChartPaletteColor(int index) {
    return kPalette[((index % 16) + 16) % 16];
}

// The fonts start without a face name, so the default family is copied into them here.
LineChart::LineChart() {
    for (ChartFont& f : fonts_) f.face = family_;
}

// Besides the fonts, the symbol size of SetTextSize and an open definition (defining_) survive
// this call.
void LineChart::ClearData() {
    title_.clear();
    bottomTitle_.clear();
    leftTitle_.clear();
    legend_.clear();
    xAxis_ = {};
    yAxis_ = {};
    colors_.clear();
    lineStyles_.clear();
    symbols_.clear();
    rows_ = columns_ = 0;
    y_.clear();
    x_.clear();
    xLabels_.clear();
    xLabelStep_ = 1;
    overlays_.clear();
    scale_ = kChartLinear;
    options_ = kChartBaseOption;
    drawn_ = false;
}

// Withdraws an earlier DrawGraph, so the graph stays unpainted until DrawGraph is called again.
// Data and overlay lines are kept; ClearData is what empties them.
void LineChart::BeginDataDefinition() {
    defining_ = true;
    drawn_ = false;
}

// DrawGraph may come before or after this call, since Paint looks at both flags.
void LineChart::EndDataDefinition() {
    defining_ = false;
}

void LineChart::SetGraphStyle(int, int) {
    // One style: lines between the points of each series.
}

void LineChart::SetGraphTitle(std::string text) {
    title_ = std::move(text);
}
void LineChart::SetBottomTitle(std::string text) {
    bottomTitle_ = std::move(text);
}
void LineChart::SetLeftTitle(std::string text) {
    leftTitle_ = std::move(text);
}
void LineChart::SetLegendTexts(std::vector<std::string> texts) {
    legend_ = std::move(texts);
}

void LineChart::SetXAxisOptions(int mode, int markCount, double minimum, double maximum) {
    xAxis_ = AxisRequest{mode, markCount, minimum, maximum};
}
void LineChart::SetYAxisOptions(int mode, int markCount, double minimum, double maximum) {
    yAxis_ = AxisRequest{mode, markCount, minimum, maximum};
}

void LineChart::SetColors(std::vector<int> paletteIndexes) {
    colors_ = std::move(paletteIndexes);
}
void LineChart::SetLineStyles(std::vector<int> values) {
    lineStyles_ = std::move(values);
}
void LineChart::SetSymbols(std::vector<int> symbols) {
    symbols_ = std::move(symbols);
}
// A size outside the open range 0 to 200 is ignored and the earlier one stays; NaN fails both
// comparisons and is ignored too.
void LineChart::SetTextSize(double symbolPoints) {
    if (symbolPoints > 0 && symbolPoints < 200) symbolPoints_ = symbolPoints;
}

// Cuts the name to 31 characters, the longest a Windows LOGFONT holds beside its terminating zero.
// The new face replaces that of the four text elements, while their styles and sizes stay.
void LineChart::SetFontFamily(int, std::string face) {
    family_ = face.substr(0, 31);
    for (ChartFont& f : fonts_) f.face = family_;
}

// The element takes the family current at this moment. A size outside 1 to 1000 percent becomes
// 100, and an unknown element is ignored.
void LineChart::SetTextFont(int element, int, int style, int size) {
    if (element < 0 || element > 3) return;
    fonts_[element] = ChartFont{family_, style, size > 0 && size <= 1000 ? size : 100};
}

bool LineChart::SetYData(int rows, int columns, const double* values) {
    // The product is formed in 64 bits so that large counts cannot overflow an int. A null array
    // is accepted when there are no values to copy. On failure the earlier data stays whole.
    if (rows < 0 || columns < 0 || (rows * static_cast<long long>(columns) > 0 && !values)) return false;
    rows_ = rows;
    columns_ = columns;
    y_.assign(values, values + static_cast<size_t>(rows) * columns);
    return true;
}

// The count is not compared with the rows here; XValue decides at drawing time how the values are
// used, so SetXData and SetYData can be called in either order.
bool LineChart::SetXData(int count, const double* values) {
    if (count < 0 || (count > 0 && !values)) return false;
    x_.assign(values, values + count);
    return true;
}

void LineChart::SetXLabels(std::vector<std::string> labels, int step) {
    xLabels_ = std::move(labels);
    // A step below 1 would keep the mark loop in HorizontalAxis from ending.
    xLabelStep_ = std::max(step, 1);
}

void LineChart::AddOverlayLine(double x1, double y1, double x2, double y2, int style, int paletteIndex) {
    overlays_.push_back({x1, y1, x2, y2, style, paletteIndex});
}

// Draws nothing itself; the caller still has to get Paint called.
void LineChart::DrawGraph(int scale, unsigned options, int) {
    scale_ = scale;
    options_ = options;
    drawn_ = true;
}

// Picks the horizontal value by how many were given: enough for every row and series, one a row
// shared by the series, or too few, when the points are numbered from 1. With 10 rows and 3
// series, 30 values are read per series, 10 to 29 are read by row, and fewer than 10 give 1 to 10.
double LineChart::XValue(int row, int column) const {
    // Bars stand at their row's place, whatever the horizontal values.
    if (IsBarGraph()) return row;
    const size_t all = static_cast<size_t>(rows_) * columns_;
    if (x_.size() >= all && all > 0) return x_[static_cast<size_t>(row) * columns_ + column];
    if (x_.size() >= static_cast<size_t>(rows_) && rows_ > 0) return x_[row];
    return row + 1;
}

ChartAxis LineChart::HorizontalAxis() const {
    if (IsBarGraph()) {
        // Half a bar's width beyond the first and last bar; the marks are the labelled bars'.
        ChartAxis axis;
        // Bar r covers r - 0.5 to r + 0.5. With 5 rows and a label step of 2 the axis runs from
        // -0.5 to 4.5 with marks at 0, 2 and 4. No rows count as one, so the range is never empty.
        axis.minimum = -0.5;
        axis.maximum = std::max(rows_, 1) - 0.5;
        for (int r = 0; r < rows_; r += xLabelStep_) axis.marks.push_back(r);
        return axis;
    }
    if (xAxis_.mode == kChartAxisFixed)
        return FixedLinearAxis(xAxis_.minimum, xAxis_.maximum, xAxis_.markCount);
    double low = 0, high = 1;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const double v = XValue(r, c);
            // The first value replaces the preset range, so that 0 and 1 do not stretch the axis
            // of data lying elsewhere. Without data the range stays 0 to 1.
            if (r == 0 && c == 0) low = high = v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    return AutomaticLinearAxis(low, high);
}

// A fixed range applies to the linear scale alone; a logarithmic axis takes its decades from the
// data. The caller must pass true only when the values are all above 0.
ChartAxis LineChart::VerticalAxis(bool logarithmic) const {
    if (!logarithmic && yAxis_.mode == kChartAxisFixed)
        return FixedLinearAxis(yAxis_.minimum, yAxis_.maximum, yAxis_.markCount);
    double low = 0, high = 1;
    if (!y_.empty()) {
        auto [lo, hi] = std::minmax_element(y_.begin(), y_.end());
        low = *lo;
        high = *hi;
    }
    // Bars rise from 0.
    if (IsBarGraph()) low = std::min(low, 0.0);
    return logarithmic ? DecadeLogAxis(low, high) : AutomaticLinearAxis(low, high);
}

void LineChart::DrawBars(DeviceContext& dc, const ChartLayout& layout, int column) const {
    const Rect& plot = layout.plot;
    // Bars start at 0, or at the nearest edge of the plot when 0 is outside the axis. For an axis
    // from -5 to 5 the base is 0.5; for one from 10 to 20 it is 10, at fraction 0.
    const double base = std::clamp(AxisFraction(layout.y, std::max(layout.y.minimum, 0.0)), 0.0, 1.0);
    dc.SelectPen(BlackPen());
    Brush fill;
    fill.color = (options_ & kChartMonochrome) ? kGridColor : SeriesColor(column);
    dc.SelectBrush(fill);
    for (int r = 0; r < rows_; ++r) {
        const double value = y_[static_cast<size_t>(r) * columns_ + column];
        const double top = AxisFraction(layout.y, value);
        // A value without a finite place on the axis gets no bar.
        if (!std::isfinite(top)) continue;
        // Neighbouring bars compute their common edge from the same number (r + 0.5 equals the
        // next row's r - 0.5), so rounding cannot open a gap or an overlap between them.
        const int left = plot.left + Round(AxisFraction(layout.x, r - 0.5) * plot.Width());
        const int right = plot.left + Round(AxisFraction(layout.x, r + 0.5) * plot.Width());
        const int y0 = plot.bottom - Round(base * plot.Height());
        const int y1 = plot.bottom - Round(std::clamp(top, 0.0, 1.0) * plot.Height());
        // A bar of no height, such as that of value 0 on the base line, would otherwise show as a
        // flat outline.
        if (y0 == y1) continue;
        // Rectangle leaves out its right and bottom edges, hence the added 1; adjoining bars thus
        // share one outline column.
        dc.Rectangle(left, std::min(y0, y1), right + 1, std::max(y0, y1) + 1);
    }
}

LogFont LineChart::FontOf(int element, int angleTenths) const {
    const ChartFont& f = fonts_[element];
    LogFont font;
    font.faceName = f.face;
    // A negative height asks GDI for the character height without internal leading. Size 150 gives
    // 16 * 1.5 = 24, passed as -24. At least 1 is kept, since height 0 means a default size to
    // GDI.
    font.height = -std::max(1, Round(kChartStandardTextHeight * f.size / 100.0));
    font.weight = (f.style & kChartFontBold) ? FW_BOLD : FW_NORMAL;
    font.italic = (f.style & kChartFontItalic) ? 1 : 0;
    // Angles are in tenths of a degree, counterclockwise: 900 is a quarter turn.
    font.escapement = font.orientation = angleTenths;
    return font;
}

ColorRef LineChart::SeriesColor(int column) const {
    if (options_ & kChartMonochrome) return kPalette[0];
    // A series without a colour of its own takes the index after its number, so the first is 1 and
    // black (0) is passed over.
    const int index = column < static_cast<int>(colors_.size()) ? colors_[column] : column + 1;
    return ChartPaletteColor(index);
}

// The one line style value of a series serves as width, pattern or both, depending on the option
// bits. With thick lines, value 2 gives a width of 3; with styled lines it is pen pattern 2.
// Without either bit, or with a value out of range, the pen's defaults stay.
Pen LineChart::SeriesPen(int column) const {
    Pen pen;
    pen.color = SeriesColor(column);
    const int value = column < static_cast<int>(lineStyles_.size()) ? lineStyles_[column] : 0;
    if ((options_ & kChartThickLines) && value >= 0 && value < 0x1000) pen.width = value + 1;
    if ((options_ & kChartStyledLines) && value >= PS_SOLID && value <= PS_DASHDOTDOT) pen.style = value;
    return pen;
}

// Needs layout.x and layout.plot to be set, since it measures the gaps between points in the
// plot's pixels.
int LineChart::SymbolRadius(const Rect& area, const ChartLayout& layout) const {
    const double scale = std::clamp(std::min(area.Width() / static_cast<double>(kStandardGraph.cx),
                                             area.Height() / static_cast<double>(kStandardGraph.cy)),
                                    kSmallestSymbolScale, kLargestSymbolScale);
    // Points become pixels at 96 to the inch, then a radius. The preset 8 points give 8 * 96 / 72
    // / 2 = 5.33, so radius 5 on a 640 by 480 graph; at 320 by 240 the scale 0.5 gives 2.67, so 3.
    double radius = symbolPoints_ * 96.0 / 72.0 / 2.0 * scale;
    // The closest neighbours along the plot: a symbol takes at most 40 % of that gap on each side.
    double gap = 0;
    for (int c = 0; c < columns_; ++c) {
        std::vector<double> xs;
        for (int r = 0; r < rows_; ++r)
            xs.push_back(AxisFraction(layout.x, XValue(r, c)) * layout.plot.Width());
        // Horizontal values may come in any order, and only sorted ones have their closest
        // neighbour next to them.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const double d = xs[i] - xs[i - 1];
            // Points at the same place are passed over, or one repeated value would shrink the
            // symbols of the whole graph to the minimum.
            if (d > 0 && (gap == 0 || d < gap)) gap = d;
        }
    }
    if (gap > 0) radius = std::min(radius, gap * 0.4);
    return std::max(kSmallestSymbolRadius, Round(radius));
}

// Draws with the pen already selected and fills with its colour, so the caller must select the
// series' pen first.
void LineChart::DrawSymbol(DeviceContext& dc, Point at, int symbol, int r) const {
    if (symbol <= 0) return;
    // Numbers above 9 start over: 10 is the cross again, 12 the hollow square.
    const int shape = (symbol - 1) % 9 + 1;
    const bool filled = shape >= kSymbolFilledSquare;
    dc.SelectBrush(filled ? Brush{BS_SOLID, dc.State().pen.color} : NullBrush());
    switch (shape) {
        case kSymbolCross:
            dc.MoveTo(at.x - r, at.y);
            // LineTo does not draw its end pixel, so the end lies one further to make both arms
            // equally long.
            dc.LineTo(at.x + r + 1, at.y);
            dc.MoveTo(at.x, at.y - r);
            dc.LineTo(at.x, at.y + r + 1);
            break;
        case kSymbolX:
            dc.MoveTo(at.x - r, at.y - r);
            dc.LineTo(at.x + r + 1, at.y + r + 1);
            dc.MoveTo(at.x + r, at.y - r);
            dc.LineTo(at.x - r - 1, at.y + r + 1);
            break;
        case kSymbolSquare:
        case kSymbolFilledSquare:
            dc.Rectangle(at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
            break;
        case kSymbolCircle:
        case kSymbolFilledCircle:
            dc.Ellipse(at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
            break;
        case kSymbolDiamond: {
            const Point p[4] = {{at.x, at.y - r}, {at.x + r, at.y}, {at.x, at.y + r}, {at.x - r, at.y}};
            dc.Polygon(p, 4);
            break;
        }
        // The hollow and the filled triangle; the brush chosen above makes the difference.
        default: {
            const Point p[3] = {{at.x, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}};
            dc.Polygon(p, 3);
            break;
        }
    }
}

// Paint calls this in two passes, first for lines and bars, then for symbols. Bars belong to the
// first pass and have no symbols.
void LineChart::DrawSeries(DeviceContext& dc, const ChartLayout& layout, int column, bool symbols) const {
    if (IsBarSeries(column)) {
        if (!symbols) DrawBars(dc, layout, column);
        return;
    }
    std::vector<Point> points;
    points.reserve(rows_);
    const Rect& plot = layout.plot;
    for (int r = 0; r < rows_; ++r) {
        const double fx = AxisFraction(layout.x, XValue(r, column));
        const double fy = AxisFraction(layout.y, y_[static_cast<size_t>(r) * columns_ + column]);
        // A point without a finite place is dropped, and the line joins its neighbours directly.
        if (!std::isfinite(fx) || !std::isfinite(fy)) continue;
        // Far outside values are held near the plot so the clipped line keeps its direction.
        const double cx = std::clamp(fx, -10.0, 11.0), cy = std::clamp(fy, -10.0, 11.0);
        points.push_back(Point{layout.plot.left + Round(cx * layout.plot.Width()),
                               layout.plot.bottom - Round(cy * layout.plot.Height())});
    }
    dc.SelectPen(SeriesPen(column));
    if (!symbols) {
        if (points.size() >= 2) dc.Polyline(points.data(), static_cast<int>(points.size()));
        return;
    }
    if (options_ & kChartSymbols) {
        Pen symbolPen = dc.State().pen;
        // Symbol outlines are too short for a dash pattern, so they are drawn solid in the line's
        // colour and width.
        symbolPen.style = PS_SOLID;
        dc.SelectPen(symbolPen);
        const int symbol = column < static_cast<int>(symbols_.size()) ? symbols_[column] : column + 1;
        // Points closer than a symbol to the last one marked are left unmarked, so that a dense series
        // keeps separate marks instead of a bar.
        const int r = layout.symbolRadius;
        const Point* last = nullptr;
        for (const Point& p : points) {
            if (p.x < plot.left || p.x > plot.right || p.y < plot.top || p.y > plot.bottom) continue;
            // Both distances must be small for a point to be skipped. With radius 5 the limit is
            // 11 pixels: a point 3 to the right and 20 above the last marked one still gets its
            // symbol, so steep stretches stay marked.
            if (last && std::abs(p.x - last->x) <= 2 * r + 1 && std::abs(p.y - last->y) <= 2 * r + 1)
                continue;
            DrawSymbol(dc, p, symbol, r);
            last = &p;
        }
    }
}

// Returns the legend's width; draws it against the right edge of area unless measuring.
int LineChart::DrawLegend(DeviceContext& dc, const Rect& area, int symbolRadius, bool measureOnly) const {
    if (legend_.empty()) return 0;
    dc.SelectFont(FontOf(kChartLegendFont));
    const int lineHeight = dc.GetTextMetrics().height + 2;
    int textWidth = 0;
    for (const std::string& t : legend_) textWidth = std::max(textWidth, dc.GetTextExtent(t).cx);
    // In the same units as the texts and margins, so a printed page scales the legend with the rest.
    const int sample = kLegendSample;
    // Margins stand before the sample, between sample and text, and after the text: a text 50 wide
    // gives 28 + 50 + 24 = 102.
    const int width = sample + textWidth + 3 * kMargin;
    if (measureOnly) return width;
    const int left = area.right - width;
    const int count = static_cast<int>(legend_.size());
    // Centred in the height of area; a legend taller than that starts at the top and runs past the
    // bottom.
    const int top = area.top + std::max(0, (area.Height() - count * lineHeight) / 2);
    dc.SelectPen(BlackPen());
    dc.SelectBrush(NullBrush());
    dc.Rectangle(left, top - 4, area.right, top + count * lineHeight + 4);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < count; ++i) {
        const int rowY = top + i * lineHeight;
        const int midY = rowY + lineHeight / 2;
        // Texts up to the number of series belong to those series. Later ones get the first
        // overlay line's pen, or no sample when there is no overlay.
        if (i < columns_) {
            dc.SelectPen(SeriesPen(i));
            dc.MoveTo(left + kMargin, midY);
            dc.LineTo(left + kMargin + sample, midY);
            if (options_ & kChartSymbols) {
                const int symbol = i < static_cast<int>(symbols_.size()) ? symbols_[i] : i + 1;
                DrawSymbol(dc, Point{left + kMargin + sample / 2, midY}, symbol, symbolRadius);
            }
        } else if (!overlays_.empty()) {
            const OverlayLine& line = overlays_.front();
            dc.SelectPen(Pen{line.style, 0, ChartPaletteColor(line.paletteIndex)});
            dc.MoveTo(left + kMargin, midY);
            dc.LineTo(left + kMargin + sample, midY);
        }
        dc.SetTextColor(0);
        dc.TextOut(left + 2 * kMargin + sample, rowY + 1, legend_[i]);
    }
    return width;
}

// Every return after SaveDC has to restore the context, so that pens, fonts, alignment and
// clipping do not leak to the caller. The returned layout has drawn set only when the graph was
// completed.
ChartLayout LineChart::Paint(DeviceContext& dc, const Rect& area) const {
    ChartLayout layout;
    if (!drawn_ || defining_) return layout;
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0);

    bool logarithmic = scale_ == kChartLogarithmic && !y_.empty();
    // One value at or below 0, or NaN, turns the whole graph linear, and a fixed vertical range
    // then applies again.
    for (double v : y_) logarithmic = logarithmic && v > 0;
    layout.x = HorizontalAxis();
    layout.y = VerticalAxis(logarithmic);

    // Outer texts first, to find the room that is left for the plot.
    Rect plot{area.left + kMargin, area.top + kMargin, area.right - kMargin, area.bottom - kMargin};
    if (!title_.empty()) {
        dc.SelectFont(FontOf(kChartTitleFont));
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut((area.left + area.right) / 2, plot.top, title_);
        // Text metrics are those of the selected font, so the title font must still be selected
        // here.
        plot.top += dc.GetTextMetrics().height + kMargin;
    }
    dc.SelectFont(FontOf(kChartAxisTitleFont));
    const int axisTitleHeight = dc.GetTextMetrics().height;
    if (!bottomTitle_.empty()) plot.bottom -= axisTitleHeight + kMargin / 2;
    if (!leftTitle_.empty()) plot.left += axisTitleHeight + kMargin / 2;
    dc.SelectFont(FontOf(kChartLabelFont));
    const int labelHeight = dc.GetTextMetrics().height;
    int labelWidth = 0;
    std::vector<std::string> xLabels = AxisLabels(layout.x);
    const std::vector<std::string> yLabels = AxisLabels(layout.y);
    if (IsBarGraph())
        for (std::size_t i = 0; i < xLabels.size(); ++i) {
            // Mark i stands for row i * step: with step 3 the third mark shows the text of row 6.
            // A row without a text gets an empty label, which keeps labels and marks paired by
            // index.
            const std::size_t row = i * static_cast<std::size_t>(xLabelStep_);
            xLabels[i] = row < xLabels_.size() ? xLabels_[row] : std::string();
        }
    for (const std::string& label : yLabels) labelWidth = std::max(labelWidth, dc.GetTextExtent(label).cx);
    // The same distances are used again below to place ticks, labels and the bottom title; change
    // them together, or texts overlap or leave the area.
    plot.bottom -= labelHeight + kMarkLength + 2;
    plot.left += labelWidth + kMarkLength + 4;
    const int legendWidth = DrawLegend(dc, area, 0, true);
    if (legendWidth > 0) plot.right -= legendWidth + kMargin;
    // Room on the right for the half of the last mark's label that reaches past the plot, so that a long
    // label ("100000") is not cut.
    const int lastLabelHalf = xLabels.empty() ? 0 : (dc.GetTextExtent(xLabels.back()).cx + 1) / 2;
    plot.right -= std::max(labelHeight / 2, lastLabelHalf);
    // SymbolRadius reads the plot from the layout, so it is stored before the call and again after
    // the inset.
    layout.plot = plot;
    if (plot.Width() < 4 || plot.Height() < 4) {
        dc.RestoreDC(saved);
        return layout;
    }
    layout.symbolRadius = SymbolRadius(area, layout);
    // With symbols the values keep a symbol's room from the frame, its outline's pen included, so that a
    // point at an end of an axis (a series from 0, the last step of a run) shows its whole mark clear of
    // the frame's line. Bars stand on the frame.
    const Rect frame = plot;
    if ((options_ & kChartSymbols) && !IsBarGraph()) {
        int pen = 1;
        for (int c = 0; c < columns_; ++c) pen = std::max(pen, SeriesPen(c).width);
        const int pad = layout.symbolRadius + pen + 1;
        // Radius 5 and pen width 1 give a pad of 7, applied when the plot is more than 28 pixels
        // both ways. The inset plot thus keeps over half its size; in a smaller one the values
        // reach the frame.
        if (plot.Width() > 4 * pad && plot.Height() > 4 * pad)
            plot = Rect{plot.left + pad, plot.top + pad, plot.right - pad, plot.bottom - pad};
    }
    layout.plot = plot;
    layout.frame = frame;

    // Grid, frame, marks and labels.
    const int midX = (plot.left + plot.right) / 2, midY = (plot.top + plot.bottom) / 2;
    auto xAt = [&](double v) { return plot.left + Round(AxisFraction(layout.x, v) * plot.Width()); };
    auto yAt = [&](double v) { return plot.bottom - Round(AxisFraction(layout.y, v) * plot.Height()); };
    // The grid option has two bits, and both must be set. Its lines run from frame to frame,
    // across the symbols' room.
    if ((options_ & kChartGrid) == kChartGrid) {
        dc.SelectPen(Pen{PS_DOT, 0, kGridColor});
        for (double m : layout.x.marks) {
            dc.MoveTo(xAt(m), frame.top);
            dc.LineTo(xAt(m), frame.bottom);
        }
        for (double m : layout.y.marks) {
            dc.MoveTo(frame.left, yAt(m));
            dc.LineTo(frame.right, yAt(m));
        }
    }
    dc.SelectPen(BlackPen());
    dc.SelectBrush(NullBrush());
    dc.Rectangle(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    dc.SelectFont(FontOf(kChartLabelFont));
    // Every mark keeps its tick; labels too many for the axis's length are thinned so none run together
    // (large values in a small window).
    std::vector<int> centres, extents;
    for (std::size_t i = 0; i < layout.x.marks.size(); ++i) {
        centres.push_back(xAt(layout.x.marks[i]));
        extents.push_back(dc.GetTextExtent(xLabels[i]).cx);
    }
    const std::size_t xStride = static_cast<std::size_t>(LabelStride(centres, extents, kLabelGap));
    centres.clear();
    extents.clear();
    for (double m : layout.y.marks) {
        centres.push_back(yAt(m));
        extents.push_back(labelHeight);
    }
    // Vertical labels need no added gap, as their extent is the font's full line height. The
    // centres run downwards in value order here, from the bottom of the plot up.
    const std::size_t yStride = static_cast<std::size_t>(LabelStride(centres, extents, 0));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (std::size_t i = 0; i < layout.x.marks.size(); ++i) {
        const int at = xAt(layout.x.marks[i]);
        dc.MoveTo(at, frame.bottom);
        dc.LineTo(at, frame.bottom + kMarkLength);
        if (i % xStride == 0) dc.TextOut(at, frame.bottom + kMarkLength + 2, xLabels[i]);
    }
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    for (std::size_t i = 0; i < layout.y.marks.size(); ++i) {
        const int at = yAt(layout.y.marks[i]);
        dc.MoveTo(frame.left - kMarkLength, at);
        dc.LineTo(frame.left, at);
        // Half the label height is taken off because the text hangs from its top; this centres it
        // on the tick.
        if (i % yStride == 0) dc.TextOut(frame.left - kMarkLength - 2, at - labelHeight / 2, yLabels[i]);
    }
    dc.SelectFont(FontOf(kChartAxisTitleFont));
    if (!bottomTitle_.empty()) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        // These offsets repeat the room reserved above, so the title's lower edge falls on the
        // area's bottom margin.
        dc.TextOut(midX, frame.bottom + kMarkLength + 2 + labelHeight + kMargin / 2, bottomTitle_);
    }
    if (!leftTitle_.empty()) {
        // Turned a quarter to read upwards; its top lies against the area's left margin.
        dc.SelectFont(FontOf(kChartAxisTitleFont, 900));
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(area.left + kMargin, midY, leftTitle_);
    }

    // A second saved state holds the clip to the frame. It is taken back before the legend, which
    // lies outside the frame and would be cut away.
    dc.SaveDC();
    dc.IntersectClipRect(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    for (int c = 0; c < columns_; ++c) DrawSeries(dc, layout, c, false);
    for (const OverlayLine& line : overlays_) {
        const double f[4] = {AxisFraction(layout.x, line.x1), AxisFraction(layout.y, line.y1),
                             AxisFraction(layout.x, line.x2), AxisFraction(layout.y, line.y2)};
        // An overlay with an end outside the ranges is left out whole, not shortened. Written as a
        // negation, the test also rejects NaN.
        if (std::any_of(std::begin(f), std::end(f), [](double v) { return !(v >= 0 && v <= 1); })) continue;
        dc.SelectPen(Pen{line.style, 0, ChartPaletteColor(line.paletteIndex)});
        dc.MoveTo(plot.left + Round(f[0] * plot.Width()), plot.bottom - Round(f[1] * plot.Height()));
        dc.LineTo(plot.left + Round(f[2] * plot.Width()), plot.bottom - Round(f[3] * plot.Height()));
    }
    // The symbols go over every line, within the frame.
    for (int c = 0; c < columns_; ++c) DrawSeries(dc, layout, c, true);
    dc.RestoreDC(-1);
    // The legend's right edge is the area's margin. With a width of 102 it starts 110 from the
    // area's right side, while the frame ends at least 118 from it, so the two keep a margin
    // apart.
    DrawLegend(dc, Rect{frame.right + kMargin, frame.top, area.right - kMargin, frame.bottom},
               layout.symbolRadius, false);

    dc.RestoreDC(saved);
    layout.drawn = true;
    return layout;
}

}  // namespace vh
