#include "contourcore/draw/label_geometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/format.h"

namespace vh::contourcore {

int SegmentEscapement(vh::Point a, vh::Point b) {
    if (a.x == b.x) return -900;
    const double radians = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
    int n = static_cast<int>(radians * (-1800.0 / std::numbers::pi));
    if (n < -900) n += 1800;
    if (n > 899) n -= 1800;
    return n;
}

vh::Point RotatePointAboutCentre(vh::Point p, vh::Point c, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double dx = static_cast<double>(p.x) - c.x;
    const double dy = static_cast<double>(p.y) - c.y;
    const double x = c.x + dx * std::cos(r) - dy * std::sin(r);
    const double y = c.y + dx * std::sin(r) + dy * std::cos(r);
    return vh::Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

vh::Point SegmentMidpoint(vh::Point a, vh::Point b) {
    const long long x = (static_cast<long long>(a.x) + b.x) / 2;
    const long long y = (static_cast<long long>(a.y) + b.y) / 2;
    return vh::Point{static_cast<int>(x), static_cast<int>(y)};
}

vh::LogFont LabelFont(vh::DeviceContext& measuring, float pointSize) {
    vh::LogFont font = vh::framework::g_textFont;
    const float inches = pointSize / 72.0f;
    font.height = vh::framework::PageLengthToLogical(vh::framework::kUnitsInches, inches, inches).cx;
    font.width = 0;
    font.escapement = 0;
    font.orientation = 0;
    const vh::LogFont previous = measuring.SelectFont(font);
    const vh::TextMetrics metrics = measuring.GetTextMetrics();
    measuring.SelectFont(previous);
    if (metrics.height != 0)
        font.width =
            static_cast<int>(static_cast<long long>(metrics.aveCharWidth) * font.height / metrics.height);
    return font;
}

vh::LogFont TurnedLabelFont(const vh::LogFont& font, int escapement) {
    vh::LogFont turned = font;
    turned.escapement = escapement;
    turned.orientation = escapement;
    return turned;
}

vh::Point LabelTextOrigin(vh::Point midpoint, int escapement, int fontHeight) {
    return vh::framework::PolarOffset(midpoint.x, midpoint.y, (escapement - 900) * -0.1, fontHeight / 2);
}

void LabelBoxCorners(vh::Point midpoint, vh::Size extent, int escapement, vh::Point corners[4]) {
    const int hx = extent.cx / 2;
    const int hy = extent.cy / 2;
    const vh::Point upright[4] = {{midpoint.x - hx, midpoint.y - hy},
                                  {midpoint.x + hx, midpoint.y - hy},
                                  {midpoint.x + hx, midpoint.y + hy},
                                  {midpoint.x - hx, midpoint.y + hy}};
    for (int i = 0; i < 4; ++i) corners[i] = RotatePointAboutCentre(upright[i], midpoint, -escapement / 10.0);
}

std::string ContourValueLabelText(float value) {
    return vh::Format("  %1.5g  ", static_cast<double>(value));
}

std::string StepLabelText(int stepNumber) {
    return vh::Format("  %d  ", stepNumber < 0 ? 0 : stepNumber);
}

float NextShownLevelValue(float value, float increment) {
    const std::string shown = vh::Format("%1.5g", static_cast<double>(value + increment));
    return std::strtof(shown.c_str(), nullptr);
}

bool IsTimeView() {
    return g_resultProblem.steps.size() >= 2;
}

float GetContourLevelValue(int k) {
    if (k < 0) return 0;
    if (IsTimeView()) {
        if (k >= static_cast<int>(g_resultProblem.steps.size())) return 0;
        const int step = g_resultProblem.steps[static_cast<std::size_t>(k)].stepNumber;
        return static_cast<float>(step < 0 ? 0 : step);
    }
    const ContourSettings& settings = g_contours.settings;
    if (k >= settings.levelCount) return 0;
    float value = settings.firstLevel;
    for (int i = 0; i < k; ++i) value = NextShownLevelValue(value, settings.increment);
    if (ActiveResultProductTraits().IsLogContourQuantity(settings.quantity))
        value = static_cast<float>(std::pow(10.0, static_cast<double>(value)));
    return value;
}

std::string ContourLevelLabelText(float value) {
    if (IsTimeView()) return StepLabelText(static_cast<int>(value));
    return ContourValueLabelText(value);
}

bool GetContourLabelBox(vh::DeviceContext& measuring, const std::vector<ContourLineSet>& lines, int level,
                        int segment, float value, vh::Point corners[4]) {
    if (level < 0 || level >= static_cast<int>(lines.size())) return false;
    const ContourLineSet& set = lines[static_cast<std::size_t>(level)];
    if (segment < 0 || segment >= static_cast<int>(set.size())) return false;
    const ContourSegment& s = set[static_cast<std::size_t>(segment)];
    const vh::Point a = vh::framework::WorldToPage(s.x1, s.y1, 1);
    const vh::Point b = vh::framework::WorldToPage(s.x2, s.y2, 1);
    const vh::LogFont previous =
        measuring.SelectFont(LabelFont(measuring, g_resultSettings.contourLabelSize));
    const vh::Size extent = measuring.GetTextExtent(ContourLevelLabelText(value));
    measuring.SelectFont(previous);
    LabelBoxCorners(SegmentMidpoint(a, b), extent, SegmentEscapement(a, b), corners);
    return true;
}

}  // namespace vh::contourcore
