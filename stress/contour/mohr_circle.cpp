/*
 * Turns a plane stress state into its Mohr circle and draws it beside two stress elements, one in
 * x-y axes and one turned to the principal direction. ComputeMohrState comes first and must
 * succeed, since the drawing relies on the centre, radius, principal stresses and angle it fills
 * in. DrawMohrCircle works in fixed page units with y growing upwards and sets no mapping itself,
 * so MapMohrWindow or MapMohrPrintPage has to be applied to the device context beforehand.
 * PaintMohrClient does both steps for a window.
 */
#include "stress/contour/mohr_circle.h"

#include <algorithm>
#include <cmath>

#include "framework/graph/nice_axis_increment.h"
#include "platform/base/format.h"

namespace vh::stress {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr vh::ColorRef kInkBlack = 0x000000;
constexpr vh::ColorRef kInkBlue = 0xFF0000;
constexpr vh::ColorRef kInkRed = 0x0000FF;
constexpr vh::ColorRef kInkGreen = 0x00A000;
constexpr vh::ColorRef kInkDarkGreen = 0x008000;
constexpr vh::ColorRef kFillYellow = 0x80FFFF;  // the first material colour
constexpr vh::ColorRef kFillWhite = 0xFFFFFF;

// The plot box of the diagram.
constexpr int kPlotLeft = 175;
constexpr int kPlotRight = 975;
// The box is 800 units each way, which lets one scale serve both axes and keeps the circle round.
// Bottom is less than top because y grows upwards.
constexpr int kPlotBottom = 125;
constexpr int kPlotTop = 925;

struct Axes {
    double low = 0;  // of the normal axis
    double high = 1;
    double increment = 1;
    int count = 1;
};

// Equal scales: the shear axis spans as much as the normal axis, centred on 0, with the same number of
// increments, which is made even so that 0 falls on a tick.
Axes MohrAxes(const MohrState& s) {
    Axes a;
    double low = 0, high = 0, increment = 0;
    int count = 0;
    // A circle of zero radius would give an axis of no length and a division by zero in Mapping,
    // so the range is widened: s1 = s3 = 100 becomes about 99.9999 to 100.0001. The 1e-12 keeps
    // the span above zero when s1 is 0.
    const double span = std::max(s.s1 - s.s3, std::fabs(s.s1) * 1e-6 + 1e-12);
    double from = s.s3, to = s.s1;
    if (s.s1 - s.s3 <= 0) from -= span, to += span;
    if (vh::framework::NiceAxisIncrement(&count, 2, 12, from, to, &low, &high, &increment, 0) != 1) {
        a.low = from, a.high = to, a.count = 2, a.increment = (to - from) / 2;
        return a;
    }
    // The extra increment goes to the side where the circle lies closer to the end. For stresses
    // -20 to 100 on an axis -50 to 100 in steps of 50, the gaps are 30 and 0, so high becomes 150
    // and count 4. The shear ticks then run -100, -50, 0, 50, 100; with three increments they
    // would be -75, -25, 25, 75 and miss 0.
    if (count % 2 == 1) {
        if (high - s.s1 > s.s3 - low)
            low -= increment;
        else
            high += increment;
        ++count;
    }
    a.low = low, a.high = high, a.increment = increment, a.count = count;
    return a;
}

struct Mapping {
    Axes axes;
    vh::Point operator()(double normal, double shear) const {
        // On an axis from -50 to 150 the scale is 800 / 200 = 4, so normal 100 falls at x = 175 +
        // 600 = 775 and shear 60 at y = 525 + 240 = 765.
        const double scale = (kPlotRight - kPlotLeft) / (axes.high - axes.low);
        const double x = kPlotLeft + (normal - axes.low) * scale;
        const double y = (kPlotBottom + kPlotTop) / 2.0 + shear * scale;
        return vh::Point{static_cast<int>(x), static_cast<int>(y)};
    }
};

vh::Pen PenOf(vh::ColorRef colour, int width) {
    return vh::Pen{PS_SOLID, width, colour};
}

// An arrow from start to tip with its head at the tip, 20 units long, barbs at 20 degrees; style 2 keeps
// the barb with the larger y, 3 the smaller y, 4 the smaller x, 5 the larger x, any other both.
void Arrow(vh::DeviceContext& dc, vh::Point start, vh::Point tip, int style, vh::ColorRef colour) {
    dc.SelectPen(PenOf(colour, 1));
    dc.SelectBrush(vh::Brush{BS_SOLID, colour, HS_HORIZONTAL, {}});
    dc.MoveTo(start.x, start.y);
    dc.LineTo(tip.x, tip.y);
    const double back = std::atan2(double(start.y) - tip.y, double(start.x) - tip.x);
    const auto barb = [&](double turn) {
        return vh::Point{tip.x + static_cast<int>(std::lround(20 * std::cos(back + turn))),
                         tip.y + static_cast<int>(std::lround(20 * std::sin(back + turn)))};
    };
    vh::Point a = barb(20 * kPi / 180), b = barb(-20 * kPi / 180);
    const vh::Point onAxis{tip.x + static_cast<int>(std::lround(20 * std::cos(back))),
                           tip.y + static_cast<int>(std::lround(20 * std::sin(back)))};
    // The barb not kept moves onto the shaft, which leaves half a head. The test compares
    // coordinates, not a and b, so the kept side stays the same when the arrow is reversed.
    const auto keep = [&](bool keepA) { (keepA ? b : a) = onAxis; };
    if (style == 2) keep(a.y > b.y);
    if (style == 3) keep(a.y < b.y);
    if (style == 4) keep(a.x < b.x);
    if (style == 5) keep(a.x > b.x);
    const vh::Point head[3] = {tip, a, b};
    dc.Polygon(head, 3);
}

// Turns p about centre, anticlockwise on the y-up page. The distance is cut to whole units before
// turning: (1150, 200) about (1225, 275) lies 106.07 away, taken as 106, and a turn of 90 degrees
// puts it at (1300, 200).
vh::Point Turned(vh::Point p, double degrees, vh::Point centre) {
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double r = std::trunc(std::hypot(dx, dy));
    const double angle = std::atan2(dy, dx) + degrees * kPi / 180;
    return vh::Point{centre.x + static_cast<int>(std::lround(r * std::cos(angle))),
                     centre.y + static_cast<int>(std::lround(r * std::sin(angle)))};
}

void Text(vh::DeviceContext& dc, int x, int y, unsigned align, vh::ColorRef colour, const std::string& text) {
    dc.SetTextAlign(align);
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text);
}

std::string Value(double v) {
    return vh::Format("%1.5g", v);
}

}  // namespace

// The angle, from 0 to 180 degrees, by which an element is turned anticlockwise so that its y
// direction becomes the s1 direction. The factor converts radians to degrees and halves them,
// because angles on the circle are twice those on the element, so t lies between 0 and 45. For sx
// 80, sy 20, txy 40: d is 30, t is 26.57 and the result 116.57, which puts s1 at 26.57 degrees
// from x. Equal normal stresses are settled first, at 45 or 135 by the sign of the shear.
double MohrPrincipalAngle(double sx, double sy, double txy) {
    const double d = std::fabs(sy - sx) / 2;
    if (d == 0) return txy >= 0 ? 135.0 : 45.0;
    const double t = std::fabs(std::atan2(txy, d)) * 28.647889756539275;
    if (sy > sx) return txy > 0 ? 180.0 - t : t;
    return txy > 0 ? t + 90.0 : 90.0 - t;
}

// Returns false and leaves state untouched when all three stresses are zero or one is not finite.
// For sx 80, sy 20, txy 40 the centre is 50, the radius sqrt(1600 + 900) = 50, s1 100 and s3 0.
// The radius is not negative, so s1 is at least s3, which MohrAxes relies on.
bool ComputeMohrState(double sx, double sy, double txy, MohrState& state) {
    if (sx == 0 && sy == 0 && txy == 0) return false;
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(txy)) return false;
    state.sx = sx, state.sy = sy, state.txy = txy;
    state.centre = (sx + sy) / 2;
    state.radius = std::sqrt(txy * txy + (std::fabs(sy - sx) / 2) * (std::fabs(sy - sx) / 2));
    state.s1 = state.centre + state.radius;
    state.s3 = state.centre - state.radius;
    state.angle = MohrPrincipalAngle(sx, sy, txy);
    return true;
}

void DrawMohrCircle(vh::DeviceContext& dc, const MohrState& s, const std::string& title,
                    const std::string& unitsNote, int colours) {
    // Below 2 colours the inks passed through here turn black; the fills are used directly and
    // keep their colour.
    const auto colour = [colours](vh::ColorRef c) { return colours < 2 ? kInkBlack : c; };
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    vh::LogFont font;
    font.height = 36;
    vh::LogFont titleFont;
    titleFont.height = 50;
    const Axes axes = MohrAxes(s);
    const Mapping at{axes};

    // The frame, its ticks and their values, the axes' titles and the title.
    dc.SelectPen(PenOf(kInkBlack, 1));
    dc.SelectBrush(vh::Brush{BS_NULL, kInkBlack, HS_HORIZONTAL, {}});
    dc.Rectangle(kPlotLeft, kPlotBottom, kPlotRight, kPlotTop);
    vh::LogFont tickFont;
    tickFont.height = 24;
    dc.SelectFont(tickFont);
    const double half = (axes.high - axes.low) / 2;
    for (int k = 0; k <= axes.count; ++k) {
        const double normal = axes.low + k * axes.increment;
        const vh::Point bottom = at(normal, -half);
        dc.MoveTo(bottom.x, kPlotBottom);
        dc.LineTo(bottom.x, kPlotBottom + 12);
        Text(dc, bottom.x, kPlotBottom - 8, TA_CENTER | TA_TOP, kInkBlack, Value(normal));
        const double shear = -half + k * axes.increment;
        const vh::Point left = at(axes.low, shear);
        dc.MoveTo(kPlotLeft, left.y);
        dc.LineTo(kPlotLeft + 12, left.y);
        Text(dc, kPlotLeft - 8, left.y + 12, TA_RIGHT | TA_TOP, kInkBlack, Value(shear));
    }
    vh::LogFont axisFont;
    axisFont.height = 36;
    dc.SelectFont(axisFont);
    Text(dc, (kPlotLeft + kPlotRight) / 2, kPlotBottom - 45, TA_CENTER | TA_TOP, kInkBlack, "Normal");
    Text(dc, kPlotLeft - 100, (kPlotBottom + kPlotTop) / 2, TA_CENTER | TA_BOTTOM, kInkBlack, "Shear");
    dc.SelectFont(titleFont);
    Text(dc, (kPlotLeft + kPlotRight) / 2, kPlotTop + 70, TA_CENTER | TA_TOP, kInkBlack, title);
    // Below the lowest reach of the principal element's arrows (y 85 less their heads).
    dc.SelectFont(axisFont);
    if (!unitsNote.empty()) Text(dc, kMohrPageWidth - 20, 20, TA_RIGHT | TA_BOTTOM, kInkBlack, unitsNote);
    // The zero shear line.
    const vh::Point zeroLeft = at(axes.low, 0), zeroRight = at(axes.high, 0);
    dc.SelectPen(vh::Pen{PS_DOT, 1, kInkBlack});
    dc.MoveTo(zeroLeft.x, zeroLeft.y);
    dc.LineTo(zeroRight.x, zeroRight.y);

    // The circle, the points of the x and y faces and the principal points.
    const vh::Point boxA = at(s.s3, s.radius), boxB = at(s.s1, -s.radius);
    dc.SelectPen(PenOf(kInkBlack, 1));
    dc.SelectBrush(vh::Brush{BS_NULL, kInkBlack, HS_HORIZONTAL, {}});
    dc.Ellipse(boxA.x, boxA.y, boxB.x, boxB.y);
    // The x face is plotted with its shear negated, so the two points end a diameter: (80, -40)
    // and (20, 40) have their middle at (50, 0).
    const vh::Point x = at(s.sx, -s.txy), y = at(s.sy, s.txy), centre = at(s.centre, 0);
    const vh::Point p1 = at(s.s1, 0), p3 = at(s.s3, 0);
    const auto line = [&](vh::Point a, vh::Point b, vh::ColorRef c) {
        dc.SelectPen(PenOf(colour(c), 4));
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    };
    const auto dot = [&](vh::Point p, vh::ColorRef c) {
        dc.SelectPen(PenOf(colour(c), 1));
        dc.SelectBrush(vh::Brush{BS_SOLID, colour(c), HS_HORIZONTAL, {}});
        dc.Ellipse(p.x - 9, p.y - 9, p.x + 9, p.y + 9);
    };
    line(x, centre, kInkBlue);
    line(y, centre, kInkRed);
    line(p3, centre, kInkBlack);
    line(p1, centre, kInkGreen);
    dot(x, kInkBlue);
    dot(y, kInkRed);
    dot(p3, kInkBlack);
    dot(p1, kInkGreen);

    // Element A in x-y axes.
    dc.SelectPen(vh::Pen{PS_NULL, 1, kInkBlack});
    dc.SelectBrush(vh::Brush{BS_SOLID, kFillYellow, HS_HORIZONTAL, {}});
    dc.Rectangle(1150, 650, 1300, 800);
    line({1150, 650}, {1150, 800}, kInkBlue);
    line({1300, 650}, {1300, 800}, kInkBlue);
    line({1150, 800}, {1300, 800}, kInkRed);
    line({1150, 650}, {1300, 650}, kInkRed);
    // Positive normal stress is drawn as compression, with arrows pointing at the element; zero
    // and negative values point away. The principal element follows the same rule.
    if (s.sx > 0) {
        Arrow(dc, {1020, 725}, {1120, 725}, 0, colour(kInkBlue));
        Arrow(dc, {1430, 725}, {1330, 725}, 0, colour(kInkBlue));
    } else {
        Arrow(dc, {1120, 725}, {1020, 725}, 0, colour(kInkBlue));
        Arrow(dc, {1330, 725}, {1430, 725}, 0, colour(kInkBlue));
    }
    if (s.sy > 0) {
        Arrow(dc, {1225, 930}, {1225, 830}, 0, colour(kInkRed));
        Arrow(dc, {1225, 520}, {1225, 620}, 0, colour(kInkRed));
    } else {
        Arrow(dc, {1225, 830}, {1225, 930}, 0, colour(kInkRed));
        Arrow(dc, {1225, 620}, {1225, 520}, 0, colour(kInkRed));
    }
    const bool positive = s.txy > 0;
    // A shear of zero or less swaps the ends of each arrow. The styles below keep the barb on the
    // side away from the element, whichever way the arrow points.
    const auto shearArrow = [&](vh::Point a, vh::Point b, int style) {
        if (positive)
            Arrow(dc, a, b, style, kInkBlack);
        else
            Arrow(dc, b, a, style, kInkBlack);
    };
    shearArrow({1135, 660}, {1135, 790}, 4);
    shearArrow({1315, 790}, {1315, 660}, 5);
    shearArrow({1290, 815}, {1160, 815}, 2);
    shearArrow({1160, 635}, {1290, 635}, 3);
    dc.SelectFont(font);
    Text(dc, 1330, 730, TA_LEFT | TA_BOTTOM, colour(kInkBlue), Value(s.sx));
    Text(dc, 1300, 800, TA_LEFT | TA_BOTTOM, kInkBlack, Value(s.txy));
    Text(dc, 1225, 930, TA_CENTER | TA_BOTTOM, colour(kInkRed), Value(s.sy));

    // Element B turned to the principal direction.
    const vh::Point turn{1225, 275};
    const auto turned = [&](vh::Point p) { return Turned(p, s.angle, turn); };
    vh::Point corners[5] = {
        turned({1150, 200}), turned({1300, 200}), turned({1300, 350}), turned({1150, 350}), {}};
    corners[4] = corners[0];
    dc.SelectPen(vh::Pen{PS_NULL, 1, kInkBlack});
    dc.SelectBrush(vh::Brush{BS_SOLID, kFillYellow, HS_HORIZONTAL, {}});
    dc.Polygon(corners, 5);
    line(corners[0], corners[3], kInkBlack);  // the sides across the s3 direction
    line(corners[1], corners[2], kInkBlack);
    line(corners[3], corners[2], kInkGreen);  // those across the s1 direction
    line(corners[0], corners[1], kInkGreen);
    struct Pair {
        vh::Point start, tip;
    };
    const bool s3Positive = s.s3 > 0, s1Positive = s.s1 > 0;
    // Laid out before turning, with s3 along x and s1 along y. The loops swap the ends by sign,
    // then store the turned points back in these arrays, and valueAt reads them from there, so it
    // must run after both loops.
    Pair s3Arrows[2] = {{{1085, 275}, {1135, 275}}, {{1365, 275}, {1315, 275}}};
    Pair s1Arrows[2] = {{{1225, 85}, {1225, 185}}, {{1225, 465}, {1225, 365}}};
    for (Pair& a : s3Arrows) {
        if (!s3Positive) std::swap(a.start, a.tip);
        a.start = turned(a.start), a.tip = turned(a.tip);
        Arrow(dc, a.start, a.tip, 0, kInkBlack);
    }
    for (Pair& a : s1Arrows) {
        if (!s1Positive) std::swap(a.start, a.tip);
        a.start = turned(a.start), a.tip = turned(a.tip);
        Arrow(dc, a.start, a.tip, 0, colour(kInkGreen));
    }
    // Each value at the higher of its arrows, on the side away from the element.
    const auto valueAt = [&](const Pair(&arrows)[2], double value, vh::ColorRef c) {
        const Pair& a = arrows[0].start.y >= arrows[1].start.y ? arrows[0] : arrows[1];
        const int top = std::max(a.start.y, a.tip.y);
        // 1224 is just left of the turning centre, so an upright arrow at x 1225 has its value
        // running to the right.
        if (a.start.x > 1224)
            Text(dc, std::min(a.start.x, a.tip.x), top, TA_LEFT | TA_BOTTOM, c, Value(value));
        else
            Text(dc, std::max(a.start.x, a.tip.x), top, TA_RIGHT | TA_BOTTOM, c, Value(value));
    };
    valueAt(s3Arrows, s.s3, kInkBlack);
    valueAt(s1Arrows, s.s1, colour(kInkDarkGreen));

    // The labels of the x and y points.
    const vh::Point labelX{static_cast<int>(centre.x + (x.x - centre.x) * 6 / 7),
                           static_cast<int>(centre.y + (x.y - centre.y) * 6 / 7)};
    const vh::Point labelY{static_cast<int>(centre.x + (y.x - centre.x) * 6 / 7),
                           static_cast<int>(centre.y + (y.y - centre.y) * 6 / 7)};
    // The white boxes come after the circle's lines, so that the letters are not crossed by them.
    dc.SelectBrush(vh::Brush{BS_SOLID, kFillWhite, HS_HORIZONTAL, {}});
    dc.SelectPen(PenOf(colour(kInkBlue), 1));
    dc.Rectangle(labelX.x - 22, labelX.y + 22, labelX.x + 20, labelX.y - 18);
    dc.SelectPen(PenOf(colour(kInkRed), 1));
    dc.Rectangle(labelY.x - 22, labelY.y + 22, labelY.x + 22, labelY.y - 24);
    Text(dc, labelX.x, labelX.y + 18, TA_CENTER | TA_TOP, colour(kInkBlue), "x");
    Text(dc, labelY.x, labelY.y + 18, TA_CENTER | TA_TOP, colour(kInkRed), "y");
    dc.RestoreDC(saved);
}

// Isotropic mode needs the window extent set before the viewport extent, and then shrinks one
// viewport extent to keep the units equal. The negative height makes y grow upwards.
void MapMohrWindow(vh::DeviceContext& dc, int width, int height) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kMohrPageWidth, kMohrPageHeight);
    dc.SetViewportExt(width, -height);
    // The page's origin at the bottom of the area it takes, centred.
    const vh::Size actual = dc.GetViewportExt();
    // The extent is read back because it may have shrunk, and its cy is negative: a height of 600
    // with cy -400 puts the origin at 500, leaving 100 pixels above and below.
    dc.SetViewportOrg((width - actual.cx) / 2, (height - actual.cy) / 2);
}

void PaintMohrClient(vh::DeviceContext& dc, int width, int height, const MohrState& state,
                     const std::string& title, const std::string& unitsNote) {
    // The rectangle is in client pixels, so it is filled before the page mapping is set.
    dc.FillRect(vh::Rect{0, 0, width, height}, vh::WhiteBrush());
    const int saved = dc.SaveDC();
    MapMohrWindow(dc, width, height);
    DrawMohrCircle(dc, state, title, unitsNote, 256);
    dc.RestoreDC(saved);
}

void MapMohrPrintPage(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kMohrPageWidth, kMohrPageHeight);
    // The window origin is the page's top left corner, so the viewport origin set at the end is a
    // top left corner too, unlike in MapMohrWindow.
    dc.SetWindowOrg(0, kMohrPageHeight);
    const double paperWidth = dc.GetDeviceCaps(HORZSIZE), paperHeight = dc.GetDeviceCaps(VERTSIZE);
    // Fits the page to the paper's width in millimetres, then to its height if that is too tall.
    // Going through millimetres keeps the proportions on printers whose resolution differs across
    // and down.
    double width = paperWidth, height = paperWidth * kMohrPageHeight / kMohrPageWidth;
    if (height > paperHeight) height = paperHeight, width = height * kMohrPageWidth / kMohrPageHeight;
    const int horzRes = dc.GetDeviceCaps(HORZRES), vertRes = dc.GetDeviceCaps(VERTRES);
    // A device that reports no paper size gets its full resolution, which also avoids dividing by
    // zero.
    const int w =
        paperWidth > 0 ? std::min(horzRes, static_cast<int>(width / paperWidth * horzRes)) : horzRes;
    const int h =
        paperHeight > 0 ? std::min(vertRes, static_cast<int>(height / paperHeight * vertRes)) : vertRes;
    dc.SetViewportExt(w, -h);
    dc.SetViewportOrg((horzRes - w) / 2, (vertRes - h) / 2);
}

}  // namespace vh::stress
