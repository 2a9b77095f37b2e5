#pragma once
// Axes made of graph objects: one axis (line, ticks, numbers and title) from its description, and the
// four axes of a plot box at once, remembering the objects of the last frame built on each layer.
#include <cstdint>
#include <string>

namespace vh::framework {

constexpr int kAxisBottom = 1;
constexpr int kAxisTop = 2;
constexpr int kAxisLeft = 3;
constexpr int kAxisRight = 4;
constexpr int kTicksByCount = 1;
constexpr int kPlacementOutside = 10;
constexpr int kAxisCacheRows = 10;

struct AxisSpec {
    std::int32_t side = kAxisBottom;
    std::string title;  // the scale-factor text is appended to it when the numbers need one
    double titleHeight = 0;
    std::int32_t titleFont = 0;
    double min = 0;  // values at the two ends of the axis line; max < min is a reversed axis
    double max = 0;
    std::int32_t tickMode = kTicksByCount;
    std::int32_t tickCount = 0;  // 0: the axis is not built
    std::int32_t direction = 1;
    double increment = 0;
    double spacing = 0;
    double numberStart = 0;  // equal ends: no numbers
    double numberEnd = 0;
    double tickStart = 0;
    double tickEnd = 0;
    std::int32_t placement = kPlacementOutside;
    std::int32_t zeroLine = 0;
    std::int32_t decimals = 0;  // set by the builder
    double numberHeight = 0;
    std::int32_t numberFont = 0;
    std::int32_t grid = 0;
    std::int32_t layer = 1;  // of the objects, and the row of the object cache
};

// The objects an axis was built from: group, ticks, numbers, title, grid (-1 when not made).
struct AxisObjects {
    int group = -1;
    int ticks = -1;
    int numbers = -1;
    int title = -1;
    int grid = -1;
};

// The axes made by the last frame built on each layer: per row, left, right, top and bottom.
struct AxisLabelCache {
    AxisObjects sides[kAxisCacheRows][4];
};
extern AxisLabelCache g_axisLabelCache;
void ResetAxisLabelCache();

// The frame corners are (x0, y0) and (x1, y1). 1 built, 0 built with some numbers left out because they
// would overlap, -1 for a description that cannot be built (nothing is made) or a failed creation.
int DrawHorizontalAxis(double x0, double y0, double x1, double y1, AxisSpec& spec, double tickLength,
                       AxisObjects& out);
int DrawVerticalAxis(double x0, double y0, double x1, double y1, AxisSpec& spec, double tickLength,
                     AxisObjects& out);

// Rebuilds the four axes of the box, deleting those the cache holds for the specs' layer first.
void DrawAxesFrame(double xMin, double yMin, double xMax, double yMax, AxisSpec& left, AxisSpec& right,
                   AxisSpec& top, AxisSpec& bottom, double numberHeight, double numberWidth);

// The decimals a value needs when printed with six ("%#f"), at most limit.
int SignificantDecimals(double value, int limit);

// A title against the box of a reference object: orientation 1 vertical, 2 horizontal; side 1 below,
// 2 above, 3 left, 4 right; alignment 1 centred (widened over the reference), 2 end, 3 start, 4 centred.
void PlaceAxisTitle(const std::string& text, int orientation, double height, int font, int reference,
                    int side, int alignment, double gapFactor);

// The text of an axis number with its decimals: "-0.00" is written "0.00".
std::string AxisNumberText(double value, int decimals);

}  // namespace vh::framework
