/*
 * Turns the stored forces of one slice into a picture: a box for the slice, an arrow and label
 * place for each force, and a polygon that chains the forces to show how well they balance. The
 * steps build on each other: the box comes from the slice's real ends, the arrows hang on the box,
 * and the polygon reuses the arrows' values, pens and directions. Coordinates are whole drawing
 * units with y growing upwards. When BuildSliceForceDiagram returns false, the diagram may already
 * be partly filled and must not be drawn.
 */
#include "slope/contour/draw/slice_force_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/rounding.h"
#include "framework/page/direction_arrow.h"
#include "framework/page/engineering_units.h"
#include "framework/page/shape_drawing.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

using vh::framework::PolarOffset;

constexpr double kDegreesPerRadian = 57.29577951307855;
constexpr double kRadiansPerDegree = 0.017453292519944444;
constexpr int kSliceName = 1421;
constexpr int kMethodSuffix = 740;
constexpr int kOrdinaryName = 741;
// Added to a method's enumeration value, this gives string 744 for Spencer and the following
// strings for the methods after it.
constexpr int kOwnMethodNameOffset = 744 - static_cast<int>(AnalysisMethod::Spencer);

// The box the slice is drawn in and where the polygon starts before it is fitted.
constexpr int kLeft = 300;
constexpr int kBase = 300;
constexpr int kTop = 1000;
constexpr int kFullWidth = 200;
constexpr int kPolygonLength = 200;

// The values add up from their parts: 6 for centre and 8 for bottom make 14, 2 for right and 8 for
// bottom make 10.
constexpr unsigned kLeftTop = 0, kRightTop = 2, kCentreTop = 6, kLeftBottom = 8, kRightBottom = 10,
                   kCentreBottom = 14;

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2. The value must fit an int.
int TruncToInt(double v) {
    return static_cast<int>(std::trunc(v));
}

vh::Point PolarFrom(vh::Point p, double degrees, int distance) {
    return PolarOffset(p.x, p.y, degrees, distance);
}

// The direction of a load in degrees from 0 to 360, straight up or down when it has no x part, brought
// to a multiple of a thousandth so that a load along an axis takes the axis's side.
double LoadDirection(float x, float y) {
    // A load with both parts 0 gets 270, so the placing code has a direction even for an absent
    // load.
    double angle = 0;
    if (x == 0)
        angle = y > 0 ? 90 : 270;
    else {
        angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * kDegreesPerRadian;
        // atan2 returns -180 to 180; a load of (1, -1) gives -45, which becomes 315.
        if (angle < 0) angle += 360;
    }
    vh::framework::RoundToMultiple(angle, 0.001, 1);
    return angle;
}

// The caller gives tail and tip for a positive value; a negative one swaps them, so the arrow
// points the other way over the same space. The value must therefore be set before this call.
// Loads whose size comes from hypot pass false, because their direction is already in the two
// points.
void Place(ForceArrow& a, vh::Point start, vh::Point end, bool swapWhenNegative = true) {
    a.start = start;
    a.end = end;
    if (swapWhenNegative && a.value < 0) std::swap(a.start, a.end);
}

// Labels use the higher or lower end because the swap in Place can make either end the tail. For
// ends at equal height both functions return the tip.
vh::Point Higher(const ForceArrow& a) {
    return a.start.y > a.end.y ? a.start : a.end;
}
vh::Point Lower(const ForceArrow& a) {
    return a.start.y < a.end.y ? a.start : a.end;
}

// Whether one of two values is below 0 and the other not.
bool SignsDiffer(float a, float b) {
    return (a < 0) != (b < 0);
}

struct SliceEnds {
    double xl, ybl, ytl, xr, ybr, ytr;
    float mid;
};

// A slice lies between two neighbouring entries: the one tagged index + 1 is its right end, and
// the one before it, whatever its tag, its left end. The search starts at place index, so further
// entries in between only move the match along.
bool FindSliceEnds(const SlopeResultProblem& p, int index, SliceEnds& ends) {
    const std::vector<SliceBoundaryEntry>& b = p.shown[static_cast<std::size_t>(p.viewedSlot)].boundaries;
    for (std::size_t at = static_cast<std::size_t>(index); at < b.size(); ++at) {
        if (b[at].tag != index + 1) continue;
        // The first entry has no left neighbour, so it cannot close a slice.
        if (at == 0) return false;
        const SliceBoundaryEntry& l = b[at - 1];
        const SliceBoundaryEntry& r = b[at];
        ends = {l.x, l.y, l.top, r.x, r.y, r.top, r.midHeight};
        return true;
    }
    return false;
}

}  // namespace

int SliceForceCaptionId(int kind) {
    // The captions skip 685.
    return kind < kForceLeftNormal ? 682 + kind : 683 + kind;
}

// Slots 0 to 2 have fixed names, strings 741 to 743, whatever the method. A later slot takes the
// name of the problem's own method; Bishop's is already among the fixed ones, as 742.
std::string SlotMethodName(AnalysisMethod method, int slot) {
    if (slot < 3) return vh::LoadResString(kOrdinaryName + slot);
    if (method == AnalysisMethod::Bishop) return vh::LoadResString(kOrdinaryName + 1);
    return vh::LoadResString(static_cast<int>(method) + kOwnMethodNameOffset);
}

bool BuildSliceForceDiagram(const SlopeResultProblem& p, int index, SliceForceDiagram& d) {
    // The slot is checked before FindSliceEnds and the force record use it as an index.
    if (p.viewedSlot < 0 || p.viewedSlot >= kMethodSlots) return false;
    if (index < 0 || static_cast<std::size_t>(index) >= p.forces.slices.size()) return false;
    SliceEnds e{};
    if (!FindSliceEnds(p, index, e)) return false;
    const double run = e.xr - e.xl;
    // A slice of no width has no box to draw it in.
    if (!(run > 0)) return false;

    // The box keeps the base's inclination: narrowed until both base ends stay below the top.
    const double ymin = std::min(e.ybl, e.ybr);
    int w = kFullWidth, ybl = kBase, ybr = kBase;
    // A base that rises 9 over a run of 2 would reach 300 + 900 = 1200 at width 200; at width 100
    // it reaches 750 and fits. The loop ends even for a very steep base: at k = 256 the integer
    // width is 0 and both ends lie at 300.
    for (int k = 1;; k *= 2) {
        w = kFullWidth / k;
        ybl = kBase + TruncToInt((e.ybl - ymin) * w / run);
        ybr = kBase + TruncToInt((e.ybr - ymin) * w / run);
        if (ybl <= kTop && ybr <= kTop) break;
    }
    const int xl = kLeft, xr = kLeft + w, yt = kTop;
    const vh::Point bl{xl, ybl}, br{xr, ybr};
    d.box = {vh::Point{xl, yt}, bl, br, vh::Point{xr, yt}};

    // Taken from the real coordinates, since the box's whole units would distort the angle. A base
    // that falls to the right gives a negative angle: -20 becomes 340.
    double alpha = std::atan2(e.ybr - e.ybl, run) * kDegreesPerRadian;
    if (alpha < 0) alpha += 360;
    d.baseAngle = alpha;
    d.baseLength = std::hypot(run, e.ybr - e.ybl);
    if (d.baseLength == 0) return false;
    // The base's length in drawing units, needed to find its middle for the normal force;
    // d.baseLength is the real length.
    const int lb =
        TruncToInt(std::sqrt(static_cast<double>(ybr - ybl) * (ybr - ybl) + static_cast<double>(w) * w));
    d.width = run;
    d.midHeight = e.mid;
    const double yc = (e.ybl + e.ybr + e.ytl + e.ytr) / 4;

    const SliceForceRecord& r = p.forces.slices[static_cast<std::size_t>(index)];
    const int m = p.viewedSlot;
    std::array<ForceArrow, kSliceForceKinds>& a = d.arrows;
    // Clears arrows left from a slice built earlier into the same diagram.
    a = {};
    a[kForceWeight].value = r[kWeight];
    // Forces that depend on the method are stored with one value per slot, so the constant plus m
    // picks that of the viewed method. Weight, seismic force and loads have a single value.
    a[kForceBaseShear].value = r[kShearMob + m];
    a[kForceBaseNormal].value = r[kNormal + m];
    a[kForceLeftNormal].value = r[kSideLeft + m];
    a[kForceLeftShear].value = r[kShearLeft + m];
    a[kForceRightNormal].value = r[kSideRight + m];
    a[kForceRightShear].value = r[kShearRight + m];
    a[kForceSeismic].value = r[kSeismicF];
    // Only the size of each load is kept here; its direction is worked out further down from the
    // same two parts.
    a[kForceLineLoad].value = std::hypot(r[kLineLoadX], r[kLineLoadY]);
    a[kForceAnchorLoad].value = std::hypot(r[kAnchorLoadX], r[kAnchorLoadY]);
    a[kForcePressureLoad].value = std::hypot(r[kPressureLoadX], r[kPressureLoadY]);
    a[kForceWeight].pen = kDiagramPenBlue;
    a[kForceWeight].colour = kDiagramBlue;
    a[kForceBaseShear].pen = kDiagramPenDarkGreen;
    a[kForceBaseShear].colour = kDiagramDarkGreen;
    a[kForceBaseNormal].pen = kDiagramPenRed;
    a[kForceBaseNormal].colour = kDiagramRed;

    const auto value = [&a](int kind) {
        return static_cast<double>(a[static_cast<std::size_t>(kind)].value);
    };
    // Seismic and side normal forces count as one sum, and the side shears as another, because the
    // polygon draws each sum as one edge. A single side force can thus exceed largest: 500 on the
    // left and -480 on the right count as 20.
    const double largest = std::max(
        {value(kForceLineLoad), std::fabs(value(kForceWeight)),
         std::fabs(value(kForceSeismic) + value(kForceLeftNormal) + value(kForceRightNormal)),
         std::fabs(value(kForceLeftShear) + value(kForceRightShear)), std::fabs(value(kForceBaseNormal)),
         std::fabs(value(kForceBaseShear)), value(kForceAnchorLoad), value(kForcePressureLoad)});
    // Without a positive, finite maximum there is no scale for the polygon. The negated test also
    // turns away NaN.
    if (!(largest > 0) || !std::isfinite(largest)) return false;
    d.largestForce = largest;
    // With a largest force of 1000, a value of -0.05 becomes 0. This must come before the placing,
    // where the sign of such a remnant would turn an arrow round or move a label.
    for (ForceArrow& f : a)
        if (std::fabs(f.value / largest) < 0.0001) f.value = 0;

    // xc is the middle of the width, ymL and ymR lie halfway up the left and right sides, and ym
    // halfway up the middle. A level base gives 650 for all three heights.
    const int xc = xl + (xr - xl) / 2;
    const int ymL = yt - (yt - ybl) / 2;
    const int ymR = yt - (yt - ybr) / 2;
    const int ym = (ybl + (ybr - ybl) / 2 + yt) / 2;

    ForceArrow& weight = a[kForceWeight];
    Place(weight, {xc, yt - 50}, {xc, ym});
    weight.label = {xc, Higher(weight).y};
    weight.labelAlign = kCentreBottom;

    // Runs along the base, 15 units outside the box: alpha - 90 points out of the slice through
    // its base.
    ForceArrow& shear = a[kForceBaseShear];
    Place(shear, PolarFrom(bl, alpha - 90, 15), PolarFrom(br, alpha - 90, 15));
    shear.headStyle = vh::framework::kLowerHalfArrowHead;
    {
        const vh::Point at = shear.start.x > shear.end.x ? shear.start : shear.end;
        // The label rises with the slope of the base: 20 units above the arrow's end for a level
        // base, 32 at 40 degrees, 8 at 320.
        shear.label = {at.x + 5, at.y + 20 - TruncToInt(-20 * std::sin(alpha * kRadiansPerDegree))};
        shear.labelAlign = kLeftTop;
    }

    ForceArrow& normal = a[kForceBaseNormal];
    {
        // b1 lies at the middle of the base, 30 units outside, which leaves room for the shear
        // arrow at 15. A positive force comes from 200 units further out and points at the base.
        const vh::Point b1 = PolarFrom(PolarFrom(bl, alpha - 90, 30), alpha, lb / 2);
        Place(normal, PolarFrom(b1, alpha - 90, 200), b1);
        const vh::Point at = normal.start.y < normal.end.y ? normal.start : normal.end;
        normal.label = {at.x, at.y - 5};
        normal.labelAlign = kRightTop;
    }

    ForceArrow& leftNormal = a[kForceLeftNormal];
    ForceArrow& leftShear = a[kForceLeftShear];
    // Positive side forces point right and up on both sides, as the polygon adds them. On the left
    // the shear takes the upper half of the side when the signs differ and the lower half
    // otherwise; the normal's label goes on the other side of its arrow.
    const bool leftDiffer = SignsDiffer(leftNormal.value, leftShear.value);
    Place(leftNormal, {xl - 220, ymL}, {xl - 20, ymL});
    leftNormal.label = {xl - 220, leftDiffer ? ymL - 15 : ymL + 15};
    leftNormal.labelAlign = leftDiffer ? kLeftTop : kLeftBottom;
    leftShear.headStyle = vh::framework::kLeftHalfArrowHead;
    if (leftDiffer) {
        const int from = ymL + 5;
        // Normally the arrow stops 30 units short of the top. On a short side that would turn it
        // over: with ybl at 940 it starts at 975, beyond 970, and so runs to 1000.
        const int to = from > yt - 30 ? yt : yt - 30;
        Place(leftShear, {xl - 15, from}, {xl - 15, to});
        leftShear.label = {xl - 30, Higher(leftShear).y};
        leftShear.labelAlign = kRightTop;
    } else {
        // The same guard at the lower end: with ybl at 940 the start would be 970, above the end
        // at 965, so the arrow starts at the corner itself.
        const int from = ybl + 30 > ymL - 5 ? ybl : ybl + 30;
        Place(leftShear, {xl - 15, from}, {xl - 15, ymL - 5});
        leftShear.label = {xl - 30, Lower(leftShear).y};
        leftShear.labelAlign = kRightBottom;
    }

    ForceArrow& rightNormal = a[kForceRightNormal];
    ForceArrow& rightShear = a[kForceRightShear];
    // The right side mirrors the left with the rule reversed: here equal signs put the shear in
    // the upper half.
    const bool rightSame = !SignsDiffer(rightNormal.value, rightShear.value);
    Place(rightNormal, {xr + 20, ymR}, {xr + 220, ymR});
    rightNormal.label = {xr + 220, rightSame ? ymR - 15 : ymR + 15};
    rightNormal.labelAlign = rightSame ? kRightTop : kRightBottom;
    rightShear.headStyle = vh::framework::kRightHalfArrowHead;
    if (rightSame) {
        const int from = ymR + 5;
        const int to = from > yt - 30 ? yt : yt - 30;
        Place(rightShear, {xr + 15, from}, {xr + 15, to});
        rightShear.label = {xr + 30, Higher(rightShear).y};
        rightShear.labelAlign = kLeftTop;
    } else {
        const int from = ybr + 30 > ymR - 5 ? ybr : ybr + 30;
        Place(rightShear, {xr + 15, from}, {xr + 15, ymR - 5});
        rightShear.label = {xr + 30, Lower(rightShear).y};
        rightShear.labelAlign = kLeftBottom;
    }

    ForceArrow& seismic = a[kForceSeismic];
    {
        // The weight arrow must already be placed, as this one hangs below it. A seismic force
        // that acts more than a hundredth of the slice's mid-height away from the mean corner
        // height is drawn 70 units below instead of 10. With a level base that is 580 instead of
        // 640.
        const int below = Lower(weight).y;
        const bool offCentre = std::fabs(static_cast<double>(r[kSeismicY]) - yc) > 0.01 * e.mid;
        const int y = below - (offCentre ? 70 : 10);
        Place(seismic, {xl + 10, y}, {xr - 10, y});
        seismic.label = {xc, below - 20};
        seismic.labelAlign = kCentreTop;
    }

    ForceArrow& line = a[kForceLineLoad];
    const double phi = LoadDirection(r[kLineLoadX], r[kLineLoadY]);
    {
        const vh::Point cl{xl + 10, yt - 10}, cr{xr - 10, yt - 10};
        const int rise = std::abs(TruncToInt(15 * std::cos(phi * kRadiansPerDegree)));
        vh::Point tail, tip, label;
        int shift = 0;
        // A load pointing down ends at a top corner and one pointing up starts there. The corner
        // is chosen so that the shaft leans away from the slice: at 300 degrees the tip is at the
        // left corner and the tail up to its left.
        if (phi >= 180) {
            tip = phi >= 270 ? cl : cr;
            tail = PolarFrom(tip, phi - 180, 100);
            label = PolarFrom(tail, 90, rise);
            shift = std::abs(tail.x - tip.x) / 2;
        } else {
            tail = phi >= 90 ? cl : cr;
            tip = PolarFrom(tail, phi, 100);
            label = PolarFrom(tip, 90, rise);
            shift = std::abs(tail.x - tip.x) / 2;
        }
        // The shift moves the label from the arrow's upper end back over the middle of its shaft,
        // which lies to the right for these directions and to the left for the others.
        const bool toRight = phi >= 270 || (phi >= 90 && phi < 180);
        line.label = {toRight ? label.x + shift : label.x - shift, label.y};
        line.labelAlign = toRight ? kRightBottom : kLeftBottom;
        Place(line, tail, tip, false);
    }

    ForceArrow& anchor = a[kForceAnchorLoad];
    const double psi = LoadDirection(r[kAnchorLoadX], r[kAnchorLoadY]);
    {
        const vh::Point c = PolarFrom({xl + (xr - xl) / 2, ybl + (ybr - ybl) / 2}, alpha + 90, 15);
        const int h = (xr - xl) / 2 - 30;
        // The load's direction measured from the base; adding 720 keeps the argument of fmod
        // positive. A base at 340 and a load at 10 give 30. Between 0 and 180 the load points into
        // the slice and starts at c, otherwise it ends there, so the shaft lies on the slice's
        // side of the base.
        const double turn = std::fmod(psi - alpha + 720, 360);
        if (turn > 0 && turn < 180)
            Place(anchor, c, PolarFrom(c, psi, h), false);
        else
            Place(anchor, PolarFrom(c, psi + 180, h), c, false);
        anchor.label = {(anchor.start.x + anchor.end.x) / 2, Higher(anchor).y + 15};
        anchor.labelAlign = kCentreBottom;
    }

    ForceArrow& pressure = a[kForcePressureLoad];
    const double theta = LoadDirection(r[kPressureLoadX], r[kPressureLoadY]);
    {
        const vh::Point t{xl + (xr - xl) / 2, 990};
        if (theta > 0 && theta < 180)
            Place(pressure, t, PolarFrom(t, theta, 100), false);
        else
            Place(pressure, PolarFrom(t, theta + 180, 100), t, false);
        // The label clears the arrow's height above t, or 15 units for a load that lies nearly
        // flat.
        pressure.label = {t.x, t.y + std::max(std::abs(pressure.start.y - pressure.end.y), 15)};
        pressure.labelAlign = kCentreBottom;
    }

    // The polygon: each force as a length, the largest 200 long.
    const auto length = [largest](double f) { return TruncToInt(f * kPolygonLength / largest); };
    // Each corner's pen and colour belong to the edge leading to it. Lengths keep their sign, so a
    // negative sum steps left or down. If the weight is the largest force, q[1] lies 200 below the
    // start, at (1150, 400).
    std::array<PolygonCorner, 9>& q = d.polygon;
    q = {};
    q[0].at = {1150, 600};
    q[1] = {{1150, 600 - length(value(kForceWeight))}, weight.pen, weight.colour};
    q[2].at = {q[1].at.x + length(value(kForceSeismic) + value(kForceRightNormal) + value(kForceLeftNormal)),
               q[1].at.y};
    q[3].at = {q[2].at.x, q[1].at.y + length(value(kForceRightShear) + value(kForceLeftShear))};
    // The normal acts at right angles to the base and the shear along it, so both use the real
    // base angle and not that of the drawn box.
    q[4] = {PolarFrom(q[3].at, alpha + 90, length(value(kForceBaseNormal))), normal.pen, normal.colour};
    q[5] = {PolarFrom(q[4].at, alpha, length(value(kForceBaseShear))), shear.pen, shear.colour};
    q[6].at = PolarFrom(q[5].at, phi, length(value(kForceLineLoad)));
    q[7].at = PolarFrom(q[6].at, psi, length(value(kForceAnchorLoad)));
    q[8].at = PolarFrom(q[7].at, theta, length(value(kForcePressureLoad)));
    // For balanced forces the last corner returns to the first. One unit stands for largest / 200,
    // hence the factor 0.005: a gap of 4 with a largest force of 50 is an error of 1. It must be
    // measured before the fitting rescales the corners; cutting lengths to whole units can leave a
    // small gap by itself.
    const double gap =
        std::hypot(static_cast<double>(q[8].at.x - q[0].at.x), static_cast<double>(q[8].at.y - q[0].at.y));
    d.closureError = TruncToInt(gap) * largest * 0.005;

    // Fitted into the right-hand part of the space, centred.
    int minX = q[0].at.x, maxX = minX, minY = q[0].at.y, maxY = minY;
    for (const PolygonCorner& c : q) {
        minX = std::min(minX, c.at.x);
        maxX = std::max(maxX, c.at.x);
        minY = std::min(minY, c.at.y);
        maxY = std::max(maxY, c.at.y);
    }
    const int dx = maxX - minX, dy = maxY - minY;
    // One factor for both axes keeps the angles true. A polygon of 50 by 200 gets factor 5,
    // becomes 250 by 1000 and is padded by 125 on each side. If all corners coincide, the factor
    // stays 1.
    double f = 1;
    if (dx != 0 && dy != 0)
        f = std::min(500.0 / dx, 1000.0 / dy);
    else if (dx != 0)
        f = 500.0 / dx;
    else if (dy != 0)
        f = 1000.0 / dy;
    const int padX = (500 - TruncToInt(dx * f)) / 2;
    const int padY = (1000 - TruncToInt(dy * f)) / 2;
    for (PolygonCorner& c : q)
        c.at = {TruncToInt((c.at.x - minX) * f + padX + 900), TruncToInt((c.at.y - minY) * f + padY + 100)};

    d.slice = index + 1;
    d.title = vh::LoadResString(kSliceName) + vh::Format(" %d - ", index + 1) +
              SlotMethodName(p.data.settings.method, m) + vh::LoadResString(kMethodSuffix);
    if (d.title.size() > 80) d.title.resize(80);
    return true;
}

std::string SliceForceUnitsNote(int engineeringUnits) {
    // "Forces in kN per metre of width", and so on for centimetres, millimetres, feet and inches.
    constexpr int kFirstUnitsNote = 4063;
    // A unit outside the range gives an empty note instead of some unrelated string.
    if (engineeringUnits < vh::framework::kUnitsMetres || engineeringUnits > vh::framework::kUnitsInches)
        return {};
    return vh::LoadResString(kFirstUnitsNote + engineeringUnits - vh::framework::kUnitsMetres);
}

}  // namespace vh::slope
