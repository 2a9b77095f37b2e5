/*
 * Turns an axis description into a group object with ticks, numbers and an optional title as its
 * children. The horizontal and vertical entry points reduce their case to one geometry, so a
 * single walk along the axis serves both. The walk only collects lines and texts; the objects are
 * created afterwards, with room for what it found. Building changes the caller's description:
 * values may be scaled, the title extended and the decimals set. The frame function keeps the
 * object numbers of its four axes in a global cache, so that a later call can delete them before
 * building anew.
 */
#include "framework/graph/axis_builder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "framework/core/rounding.h"
#include "framework/graph/graph_objects.h"
#include "platform/base/format.h"

namespace vh::framework {

AxisLabelCache g_axisLabelCache;

namespace {

constexpr double kNumberBoxMargin = 0.25;
constexpr double kTitleGapFactor = 0.25;
constexpr int kExtraTickMinDistance = 10;
constexpr int kSpareItems = 6;

// One axis as a walk along its line: u runs along the axis from u0 to u1, w across it; the axis line
// lies at w = line, the plot's far side at w = far, and ticks point by tickSign into the plot.
struct AxisGeometry {
    bool vertical = false;
    double u0 = 0, u1 = 0;
    double line = 0, far = 0;
    double tickSign = 1;
    bool numbersBefore = true;  // below a bottom axis, left of a left axis
    int titleSide = 1;
};

struct Placed {
    GraphBox box;
    bool any = false;
};

struct NumberText {
    float x, y;
    std::string text;
};

// What a walk collects before any object exists. leftOut records that at least one number was
// dropped, which turns the builder's result from 1 to 0.
struct AxisWalk {
    std::vector<GraphLine> lines;
    std::vector<NumberText> numbers;
    bool leftOut = false;
};

const char* DecimalsFormat(int decimals) {
    static const char* const kFormats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
    // The clamp keeps the index inside the table: 7 decimals print as 5, a negative count as none.
    return kFormats[std::clamp(decimals, 0, 5)];
}

// Swaps the two coordinates for a vertical axis, so the walk can speak of along and across without
// knowing the direction.
GraphLine Segment(const AxisGeometry& g, double ua, double wa, double ub, double wb) {
    if (g.vertical)
        return GraphLine{static_cast<float>(wa), static_cast<float>(ua), static_cast<float>(wb),
                         static_cast<float>(ub)};
    return GraphLine{static_cast<float>(ua), static_cast<float>(wa), static_cast<float>(ub),
                     static_cast<float>(wb)};
}

bool StrictlyBetween(double v, double a, double b) {
    return v > std::min(a, b) && v < std::max(a, b);
}

// The tick and number ranges must ascend even on a reversed axis, and only the number range may be
// a single value. An end of the axis must not fall strictly inside either range: an axis from 0 to
// 10 takes ticks from 0 to 10 or from 2 to 8, but not from -5 to 5, because 0 lies inside that
// range.
bool Buildable(const AxisSpec& s) {
    if (s.min == s.max || !(s.tickStart < s.tickEnd) || !(s.numberStart <= s.numberEnd)) return false;
    if (s.tickMode != kTicksByCount || s.tickCount <= 0) return false;
    for (double end : {s.min, s.max})
        if (StrictlyBetween(end, s.numberStart, s.numberEnd) || StrictlyBetween(end, s.tickStart, s.tickEnd))
            return false;
    return true;
}

// Numbers in the thousands or thousandths are written with a power of 1000 factored out and named in
// the title.
void FactorOutPowerOfThousand(AxisSpec& s) {
    const double m = std::max(std::fabs(s.numberStart), std::fabs(s.numberEnd));
    // The logarithm of 0 is not finite, and an axis without numbers has no use for a factor in its
    // title.
    if (m == 0 || s.numberStart == s.numberEnd) return;
    double exponent = std::log10(m);
    RoundToMultiple(exponent, 3, 3);
    const double f = std::pow(10.0, exponent);
    if (f == 1) return;
    // An empty title becomes non-empty here, so an axis with a factor gets a title object even
    // when the caller gave no title.
    s.title += vh::Format(" (x %5.4g)", f);
    // All six values are divided together, so their proportions, and with them the tick positions,
    // stay as they were. The caller finds the scaled values in its record afterwards.
    for (double* v : {&s.min, &s.max, &s.numberStart, &s.numberEnd, &s.tickStart, &s.tickEnd}) *v /= f;
}

// The number at a tick, placed beside it; left out (false) when it would touch the last one placed.
bool MakeAxisNumber(const AxisGeometry& g, const AxisSpec& s, double value, double u, Placed& last,
                    AxisWalk& walk) {
    const std::string text = AxisNumberText(value, s.decimals);
    const GraphTextSize size = MeasureGraphText(text, s.numberHeight);
    // The gap is taken from one sample text, not from the number being placed, so all numbers of
    // an axis stand equally far from the line.
    const char* probeFormat = s.decimals < 2 ? "%.1f" : DecimalsFormat(s.decimals);
    const double gap = MeasureGraphText(vh::Format(probeFormat, s.numberStart), s.numberHeight).height;
    double x = 0, y = 0;
    if (!g.vertical) {
        // The number is centred on the tick along the axis and stands half a gap off the line
        // across it. (x, y) is the low corner of its box, which is why the full size is subtracted
        // on the side before the line.
        x = u - size.width / 2;
        y = g.numbersBefore ? g.line - (gap / 2 + size.height) : g.line + gap / 2;
    } else {
        y = u - size.height / 2;
        x = g.numbersBefore ? g.line - (gap / 2 + size.width) : g.line + gap / 2;
    }
    const GraphBox box{static_cast<float>(x), static_cast<float>(x + size.width), static_cast<float>(y),
                       static_cast<float>(y + size.height)};
    // Boxes that merely touch count as overlapping. A rejected number does not replace the last
    // one, so the next candidate is tested against the number that is really there.
    if (last.any && box.xMin <= last.box.xMax && last.box.xMin <= box.xMax && box.yMin <= last.box.yMax &&
        last.box.yMin <= box.yMax)
        return false;
    last.box = box;
    last.any = true;
    walk.numbers.push_back(NumberText{static_cast<float>(x), static_cast<float>(y), text});
    return true;
}

// Visits u0 and then every step up to u1, with additional visits where an end of the tick range
// falls between two steps. Each visit decides on its own whether the point gets a tick, a number
// or the zero line.
AxisWalk WalkAxis(const AxisGeometry& g, const AxisSpec& s, double tickLength) {
    AxisWalk walk;
    const bool reversed = s.max < s.min;
    const double range = std::fabs(s.max - s.min);
    const double scale = (g.u1 - g.u0) / range;
    // One hundredth of the range absorbs the rounding of repeated additions: with a range of 10, a
    // value of 10.0000001 still counts as the end tick at 10.
    const double tolerance = 0.01 * range;
    const double step = range / s.tickCount * scale;
    // A reversed axis is computed as an ascending one and mirrored about min. With u from 0 to 100
    // and values from 10 down to 0 the scale is 10, so u = 30 gives 3 + 10 = 13 and then 20 - 13 =
    // 7.
    auto valueAt = [&](double u) {
        const double v = (u - g.u0) / scale + s.min;
        return reversed ? 2 * s.min - v : v;
    };
    // The inverse of valueAt, using the same mirroring: in that example 7 becomes 13 again and
    // then position 30.
    auto positionOf = [&](double v) { return g.u0 + ((reversed ? 2 * s.min - v : v) - s.min) * scale; };

    bool lineStarted = false, zeroDone = false, first = true;
    double lineFrom = 0, previousValue = 0;
    Placed last;
    auto visit = [&](double u) {
        const double v = valueAt(u);
        if (v >= s.tickStart - tolerance && v <= s.tickEnd + tolerance) {
            // The axis line is made of pieces from one tick to the next, so it covers the ticked
            // part only. The first tick just marks where it starts.
            if (lineStarted) walk.lines.push_back(Segment(g, lineFrom, g.line, u, g.line));
            lineStarted = true;
            lineFrom = u;
            walk.lines.push_back(Segment(g, u, g.line, u, g.line + g.tickSign * tickLength));
        }
        // Tested apart from the ticks, since the number range may differ from the tick range.
        if (v >= s.numberStart - tolerance && v <= s.numberEnd + tolerance)
            if (!MakeAxisNumber(g, s, v, u, last, walk)) walk.leftOut = true;
        // The first visit has no previous value, so only an exact zero counts there; later a
        // change of sign or the arrival at zero does. The line is drawn once.
        if (s.zeroLine == 1 && !zeroDone) {
            const bool reached =
                first ? v == 0 : (previousValue < 0 && v >= 0) || (previousValue > 0 && v <= 0);
            if (reached) {
                // Drawn at the position of zero itself, not at the visited point: between visits
                // at -1 and 2 it stands a third of the way along.
                const double zero = positionOf(0);
                walk.lines.push_back(Segment(g, zero, g.far, zero, g.line));
                zeroDone = true;
            }
        }
        previousValue = v;
        first = false;
    };

    double u = g.u0;
    visit(u);
    bool endDone[2] = {false, false};
    // Without this margin a sum that ends just short of u1 through rounding would cause one more
    // step past the end of the axis.
    const double stopBefore = 0.01 * std::fabs(g.u1 - g.u0);
    while (u < g.u1 - stopBefore) {
        const double next = u + step;
        const double fromValue = valueAt(u), toValue = valueAt(next);
        const double ends[2] = {s.tickStart, s.tickEnd};
        for (int e = 0; e < 2; ++e) {
            if (endDone[e]) continue;
            // The current value is excluded because it was visited already, the next one included.
            // On a reversed axis the values fall, so the comparisons turn round.
            const bool passes = reversed ? ends[e] < fromValue && ends[e] >= toValue
                                         : ends[e] > fromValue && ends[e] <= toValue;
            if (!passes) continue;
            // Marked as done even if no tick follows: an end at 37 with the next step at 45 is
            // only 8 away and is left to that step.
            endDone[e] = true;
            const double at = positionOf(ends[e]);
            // Whole units apart, as truncated integers would be, without leaving the integers' range
            // for an axis far from the origin.
            if (std::fabs(std::trunc(at) - std::trunc(next)) > kExtraTickMinDistance) visit(at);
        }
        u = next;
        visit(u);
    }
    return walk;
}

int BuildAxis(const AxisGeometry& g, AxisSpec& s, double tickLength, AxisObjects& out) {
    // Cleared before the check, so a refused description leaves every number at -1. Numbers the
    // caller still needs for deleting old objects must be used before this call.
    out = AxisObjects{};
    if (!Buildable(s)) return -1;
    FactorOutPowerOfThousand(s);
    // Taken after the scaling, from the first tick and the tick distance: a start of 0 needs none
    // and a distance of 2.5 needs one, so one is used.
    s.decimals = std::max(SignificantDecimals(s.tickStart, 3),
                          SignificantDecimals(std::fabs(s.max - s.min) / s.tickCount, 3));
    const AxisWalk walk = WalkAxis(g, s, tickLength);

    const int n = s.tickCount + kSpareItems;
    out.group = CreateGraphObject(kGraphLineSegments, kGraphSurfaceCoordinates, 0);
    if (out.group < 0) return -1;
    // Objects created while the group is open become its children and take over its layer, so the
    // layer has to be set before the ticks and numbers are made.
    OpenGraphObject(out.group);
    SetGraphObjectLayer(s.layer);
    // The capacity is never below the number of collected lines, because AddLineItem refuses items
    // beyond it.
    out.ticks = CreateGraphObject(kGraphLineSegments, kGraphSurfaceCoordinates,
                                  static_cast<int>(std::max<std::size_t>(2 * n, walk.lines.size())));
    out.numbers = out.ticks < 0
                      ? -1
                      : CreateGraphObject(kGraphTexts, kGraphSurfaceCoordinates,
                                          static_cast<int>(std::max<std::size_t>(n, walk.numbers.size())));
    if (out.ticks < 0 || out.numbers < 0) {
        // The group must not stay current after a failure. Its number remains in out, so the
        // caller can still delete it.
        CloseGraphObject(out.group);
        return -1;
    }
    OpenGraphObject(out.ticks);
    for (const GraphLine& l : walk.lines) AddLineItem(l.x1, l.y1, l.x2, l.y2);
    SetGraphObjectStyle(0);
    ComputeGraphObjectBox(0);
    CloseGraphObject(out.ticks);
    OpenGraphObject(out.numbers);
    for (const NumberText& t : walk.numbers)
        AddTextItem(t.x, t.y, 0, static_cast<float>(s.numberHeight), s.numberFont, t.text);
    // Has to come before the title, which is placed against this box. The margin widens the box on
    // each side by a quarter of its smaller dimension.
    ComputeGraphObjectBox(kNumberBoxMargin);
    CloseGraphObject(out.numbers);

    if (!s.title.empty()) {
        out.title = CreateGraphObject(kGraphTexts, kGraphSurfaceCoordinates, 1);
        if (out.title > 0) {
            // PlaceAxisTitle adds to the current object and does nothing when none is open.
            // Without numbers the title is set against the ticks instead.
            OpenGraphObject(out.title);
            const int reference = walk.numbers.empty() ? out.ticks : out.numbers;
            PlaceAxisTitle(s.title, g.vertical ? 1 : 2, s.titleHeight, s.titleFont, reference, g.titleSide, 1,
                           kTitleGapFactor);
            CloseGraphObject(out.title);
        }
    }
    ComputeGraphObjectBox(0);
    CloseGraphObject(out.group);
    // Equal number ends stand for no numbers, yet the walk may have placed one there. The deletion
    // waits until the group is closed, because DeleteGraphObject refuses while an object is open.
    if (s.numberStart == s.numberEnd) DeleteGraphObject(&out.numbers);
    return walk.leftOut ? 0 : 1;
}

}  // namespace

void ResetAxisLabelCache() {
    // Forgets the object numbers without deleting the objects they name.
    g_axisLabelCache = AxisLabelCache{};
}

std::string AxisNumberText(double value, int decimals) {
    std::string text = vh::Format(DecimalsFormat(decimals), value);
    // The sign goes only when nothing but zeros and the point follow it: -0.04 with one decimal
    // prints as "-0.0" and becomes "0.0", while "-0.1" keeps its sign.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

int SignificantDecimals(double value, int limit) {
    const std::string text = vh::Format("%#f", value);
    int zeros = 0;
    // Counts the zeros at the end of the text: 0.25 prints as 0.250000 with four of them, so 6 - 4
    // = 2 decimals. The point ends the count, so 100 gives 0.
    for (auto it = text.rbegin(); it != text.rend() && *it == '0'; ++it) ++zeros;
    return std::min(6 - std::min(zeros, 6), limit);
}

int DrawHorizontalAxis(double x0, double y0, double x1, double y1, AxisSpec& spec, double tickLength,
                       AxisObjects& out) {
    AxisGeometry g;
    g.vertical = false;
    g.u0 = x0;
    g.u1 = x1;
    // Any side other than top is built as a bottom axis. For a top axis line and far change
    // places, so the zero line still spans the whole box.
    const bool bottom = spec.side != kAxisTop;
    g.line = bottom ? y0 : y1;
    g.far = bottom ? y1 : y0;
    g.tickSign = bottom ? 1 : -1;
    g.numbersBefore = bottom;
    g.titleSide = bottom ? 1 : 2;
    return BuildAxis(g, spec, tickLength, out);
}

int DrawVerticalAxis(double x0, double y0, double x1, double y1, AxisSpec& spec, double tickLength,
                     AxisObjects& out) {
    AxisGeometry g;
    g.vertical = true;
    g.u0 = y0;
    g.u1 = y1;
    // Any side other than right is built as a left axis, with x now the coordinate across.
    const bool left = spec.side != kAxisRight;
    g.line = left ? x0 : x1;
    g.far = left ? x1 : x0;
    g.tickSign = left ? 1 : -1;
    g.numbersBefore = left;
    g.titleSide = left ? 3 : 4;
    return BuildAxis(g, spec, tickLength, out);
}

void DrawAxesFrame(double xMin, double yMin, double xMax, double yMax, AxisSpec& left, AxisSpec& right,
                   AxisSpec& top, AxisSpec& bottom, double numberHeight, double numberWidth) {
    // The order must match the columns of the cache, and the first two must be the vertical axes,
    // as the loop tells them apart by index.
    AxisSpec* specs[4] = {&left, &right, &top, &bottom};
    for (int side = 0; side < 4; ++side) {
        AxisSpec& spec = *specs[side];
        // Layers outside the cache share its edge rows: layer 12 uses row 9, though its objects
        // keep layer 12.
        const int row = std::clamp(spec.layer, 0, kAxisCacheRows - 1);
        AxisObjects& cached = g_axisLabelCache.sides[row][side];
        // Deleting the group takes its ticks, numbers and title along. It must happen before the
        // rebuild, which overwrites the cached numbers.
        if (cached.group > 0) DeleteGraphObject(&cached.group);
        if (side < 2)
            DrawVerticalAxis(xMin, yMin, xMax, yMax, spec, numberWidth, cached);
        else
            DrawHorizontalAxis(xMin, yMin, xMax, yMax, spec, numberHeight, cached);
    }
}

// Works out a box for the title first along the chosen side of the reference (a0 to a1), then away
// from it (b0 to b1), and centres the text in it. Nothing is placed when no object is open or the
// reference is unknown or has an empty box.
void PlaceAxisTitle(const std::string& text, int orientation, double height, int font, int reference,
                    int side, int alignment, double gapFactor) {
    if (g_graphObjects.current == 0) return;
    const GraphObject* ref = FindGraphObject(reference);
    if (!ref || ref->box.Empty()) return;
    const GraphTextSize measured = MeasureGraphText(text, height);
    const bool vertical = orientation == 1;
    // The measured size is that of level text, so a vertical title swaps width and height.
    const double w = vertical ? measured.height : measured.width;
    const double h = vertical ? measured.width : measured.height;
    const double gap = gapFactor * std::min(w, h);
    const GraphBox& r = ref->box;
    const bool across = side == 1 || side == 2;  // the title runs along x
    const double along0 = across ? r.xMin : r.yMin, along1 = across ? r.xMax : r.yMax;
    const double length = across ? w : h;
    double a0 = 0, a1 = 0;
    switch (alignment) {
        case 2:
            a1 = along1;
            a0 = a1 - length;
            break;
        case 3:
            a0 = along0;
            a1 = a0 + length;
            break;
        default: {
            const double centre = (along0 + along1) / 2;
            a0 = centre - length / 2;
            a1 = centre + length / 2;
            // Widens the box but never narrows it: a title of length 40 on a reference from 0 to
            // 100 gets 0 to 100 here, while plain centring gives 30 to 70.
            if (alignment == 1) {
                a0 = std::min(a0, along0);
                a1 = std::max(a1, along1);
            }
        }
    }
    // One gap on either side of the text: a level title 40 wide and 4 high with a factor of 0.25
    // has a gap of 1 and a depth of 6.
    const double depth = 2 * gap + (across ? h : w);
    double b0 = 0, b1 = 0;
    switch (side) {
        case 1:
            b1 = r.yMin;
            b0 = b1 - depth;
            break;
        case 2:
            b0 = r.yMax;
            b1 = b0 + depth;
            break;
        case 3:
            b1 = r.xMin;
            b0 = b1 - depth;
            break;
        default:
            b0 = r.xMax;
            b1 = b0 + depth;
    }
    GraphBox box = across ? GraphBox{static_cast<float>(a0), static_cast<float>(a1), static_cast<float>(b0),
                                     static_cast<float>(b1)}
                          : GraphBox{static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(a0),
                                     static_cast<float>(a1)};
    const double cx = (box.xMin + box.xMax) / 2.0, cy = (box.yMin + box.yMax) / 2.0;
    // A vertical title reads upwards and ends at the top left corner of its box.
    const double x = cx - w / 2;
    const double y = vertical ? cy + h / 2 : cy - h / 2;
    AddTextItem(static_cast<float>(x), static_cast<float>(y), vertical ? 90.0f : 0.0f,
                static_cast<float>(height), font, text);
    // The object's box takes in the gaps as well, which a box computed from the text alone would
    // lack.
    GraphObject& current = g_graphObjects.records[static_cast<std::size_t>(g_graphObjects.current)];
    if (current.box.Empty()) {
        current.box = box;
    } else {
        current.box.xMin = std::min(current.box.xMin, box.xMin);
        current.box.xMax = std::max(current.box.xMax, box.xMax);
        current.box.yMin = std::min(current.box.yMin, box.yMin);
        current.box.yMax = std::max(current.box.yMax, box.yMax);
    }
}

}  // namespace vh::framework
