#include "slope/contour/slip_surface_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "slope/contour/block_surfaces.h"
#include "slope/files/soil_strength.h"

namespace vh::slope {

namespace {

struct Pt {
    double x = 0;
    double y = 0;
};

// A point of the outline under assembly; `kind` says how the piece from the entry before it runs.
constexpr int kStraight = 1;
constexpr int kArc = 3;
struct OutlinePoint {
    double x = 0;
    double y = 0;
    int kind = kStraight;
};

// Where a slip surface meets the ground walk; end crossings lie on the verticals below the ground's ends.
struct Crossing {
    double x = 0;
    double y = 0;
    bool end = false;
};

// The ground's end verticals reach down past any profile.
constexpr double kBelowEverything = -1e30;
// Crossings of straight pieces are accepted this close outside their pieces, against rounding.
constexpr double kSnap = 1e-6;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

std::vector<Pt> ListPoints(const SlopeProblem& p, const PointList& list) {
    std::vector<Pt> out;
    const int count = PointListCount(list);
    for (int i = 0; i < count; ++i) {
        const SlopePointRecord* point = p.points.Find(list[static_cast<std::size_t>(i)]);
        if (!point) return {};
        out.push_back({point->x, point->y});
    }
    return out;
}

std::vector<Pt> LinePoints(const SlopeProblem& p, int number) {
    const LineRecord* line = number > 0 ? p.lines.Find(number) : nullptr;
    return line ? ListPoints(p, line->points) : std::vector<Pt>{};
}

bool SoilOneHasNoStrength(const SlopeProblem& p) {
    const SlopeSoilRecord* soil = p.soils.Find(1);
    return soil && SoilHasNoStrength(*soil);
}

// The line the sliding mass is cut from: a tension-crack line, else the top of the first soil that
// carries strength.
std::vector<Pt> GroundLine(const SlopeProblem& p, bool& isLineOne) {
    isLineOne = false;
    const PointList& crack = p.tensionCrack.points;
    if (p.tensionCrack.option == TensionCrackOption::Line && crack[0] != 0 && crack[1] != 0) {
        std::vector<Pt> line = ListPoints(p, crack);
        return line.size() >= 2 ? line : std::vector<Pt>{};
    }
    const int number = SoilOneHasNoStrength(p) ? 2 : 1;
    isLineOne = number == 1;
    std::vector<Pt> line = LinePoints(p, number);
    return line.size() >= 2 ? line : std::vector<Pt>{};
}

int BedrockLineNumber(const SlopeProblem& p) {
    for (int n = 1; n <= p.soils.Count(); ++n) {
        const SlopeSoilRecord* soil = p.soils.Find(n);
        if (soil && IsBedrockSoil(*soil)) return n;
    }
    return 0;
}

// The line's height at x on the first sloping segment that spans x; false when none does.
bool LineHeightAt(const std::vector<Pt>& line, double x, double& y) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Pt& a = line[i - 1];
        const Pt& b = line[i];
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
    }
    return false;
}

// The height at x with the line taken as level beyond its first and last points.
double LevelledHeightAt(const std::vector<Pt>& line, double x) {
    if (line.empty()) return 0;
    if (x <= line.front().x) return line.front().y;
    if (x >= line.back().x) return line.back().y;
    double y = line.front().y;
    LineHeightAt(line, x, y);
    return y;
}

// True when the upward vertical from (x, y) meets no segment of the line spanning x.
bool IsAboveLine(double x, double y, const std::vector<Pt>& line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        double h = 0;
        if (LineHeightAt({line[i - 1], line[i]}, x, h) && h > y) return false;
    }
    return true;
}

void RaiseToLine(double x, double& y, const std::vector<Pt>& line) {
    double h = 0;
    if (LineHeightAt(line, x, h) && h > y) y = h;
}

bool Differ(double ax, double ay, double bx, double by, PickTolerance tol) {
    return std::fabs(ax - bx) >= tol.x || std::fabs(ay - by) >= tol.y;
}

bool WithinBox(Pt q, Pt a, Pt b, double wx, double wy) {
    return q.x >= std::min(a.x, b.x) - wx && q.x <= std::max(a.x, b.x) + wx &&
           q.y >= std::min(a.y, b.y) - wy && q.y <= std::max(a.y, b.y) + wy;
}

// What two meeting points closer than the tolerances are: nothing where the circle only touches the
// ground (it neither enters nor leaves there), but one point where it touches a line inside the sliding
// mass, for the solver puts a slice side at every point its circle shares with a soil line.
enum class Touch { NoCrossing, OnePoint };

// Where the circle meets the line through a-b, kept within the segment's box widened by the tolerances.
// Left to right, or top down on a vertical segment.
std::vector<Pt> IntersectCircleWithSegment(Pt a, Pt b, Pt c, double r, PickTolerance tol,
                                           Touch touch = Touch::NoCrossing) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double qa = dx * dx + dy * dy;
    if (qa == 0) return {};
    const double qb = 2 * (dx * (a.x - c.x) + dy * (a.y - c.y));
    const double qc = (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y) - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return {};
    std::vector<Pt> out;
    for (const double sign : {-1.0, 1.0}) {
        const double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
        const Pt q{a.x + t * dx, a.y + t * dy};
        if (WithinBox(q, a, b, tol.x, tol.y)) out.push_back(q);
    }
    if (out.size() == 2 && !Differ(out[0].x, out[0].y, out[1].x, out[1].y, tol)) {
        if (touch == Touch::NoCrossing) return {};
        out = {Pt{(out[0].x + out[1].x) / 2, (out[0].y + out[1].y) / 2}};
    }
    std::sort(out.begin(), out.end(),
              [&](const Pt& u, const Pt& v) { return dx == 0 ? u.y > v.y : u.x < v.x; });
    return out;
}

bool IntersectSegments(Pt p1, Pt p2, Pt p3, Pt p4, Pt& out) {
    const double d = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    if (d == 0) return false;
    const double t = ((p3.x - p1.x) * (p4.y - p3.y) - (p3.y - p1.y) * (p4.x - p3.x)) / d;
    const Pt q{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    if (!WithinBox(q, p1, p2, kSnap, kSnap) || !WithinBox(q, p3, p4, kSnap, kSnap)) return false;
    out = q;
    return true;
}

// A circle, or a polyline of straight pieces.
struct SlipShape {
    bool circle = false;
    Pt centre;
    double radius = 0;
    std::vector<Pt> polyline;

    std::vector<Pt> Cross(Pt a, Pt b, PickTolerance tol) const {
        if (circle) return IntersectCircleWithSegment(a, b, centre, radius, tol);
        std::vector<Pt> out;
        Pt q;
        for (std::size_t i = 1; i < polyline.size(); ++i)
            if (IntersectSegments(polyline[i - 1], polyline[i], a, b, q)) out.push_back(q);
        return out;
    }

    bool HeightAt(double x, double& y) const {
        if (!circle) return LineHeightAt(polyline, x, y);
        const double d = radius * radius - (x - centre.x) * (x - centre.x);
        y = centre.y - std::sqrt(std::max(d, 0.0));
        return true;
    }
};

struct SurfaceEnds {
    Crossing left;
    Crossing right;
    bool touchedEnd = false;
};

// The entry and exit of the surface on the ground: of the pairs of successive crossings whose middle
// lies under the ground, the first, replaced by a steeper one unless it ends on an end vertical or
// outside the limits. False when the surface does not cut the ground twice.
bool FindSurfaceGroundEnds(const SlipShape& s, const std::vector<Pt>& ground, const SlipSurfaceLimits& limits,
                           PickTolerance tol, SurfaceEnds& ends) {
    // The solver applies the limits whatever the LIMIT line's flag says (the DEFINE program writes the
    // ground's ends when none were drawn); the surface drawn must be the surface it analysed.
    const bool limitsOn = limits.leftX < limits.rightX;
    const auto inside = [&](double x) { return x >= limits.leftX && x <= limits.rightX; };
    Crossing before, previous;
    int met = 0;
    bool stored = false, replaceable = false;
    Crossing left, right;
    const auto visit = [&](Crossing current) {
        if (met >= 1 && Differ(previous.x, previous.y, current.x, current.y, tol)) {
            const double xm = (previous.x + current.x) / 2;
            double ym = 0;
            if (s.HeightAt(xm, ym) && !IsAboveLine(xm, ym, ground)) {
                Crossing a = previous, b = current;
                if (b.x < a.x) std::swap(a, b);
                bool take = !stored || replaceable;
                if (!take && !a.end && !b.end && left.x != right.x) {
                    const double storedSlope = std::fabs((right.y - left.y) / (right.x - left.x));
                    const bool steeper = b.x == a.x || std::fabs((b.y - a.y) / (b.x - a.x)) > storedSlope;
                    take = steeper && (!limitsOn || (inside(a.x) && inside(b.x)));
                }
                if (take) {
                    left = a;
                    right = b;
                    stored = true;
                    replaceable = a.end || b.end || (limitsOn && (!inside(a.x) || !inside(b.x)));
                }
            }
        }
        before = previous;
        previous = current;
        ++met;
    };
    const auto walk = [&](Pt a, Pt b, bool end) {
        for (const Pt& q : s.Cross(a, b, tol)) visit({q.x, q.y, end});
    };
    walk(ground.front(), {ground.front().x, kBelowEverything}, true);
    for (std::size_t i = 1; i < ground.size(); ++i) walk(ground[i - 1], ground[i], false);
    if (s.circle ? !stored : met < 2) walk(ground.back(), {ground.back().x, kBelowEverything}, true);

    if (!stored) {
        // A single crossing leaves no left end: such a surface has no sliding mass.
        if (met < 2) return false;
        left = before;
        right = previous;
        if (right.x < left.x) std::swap(left, right);
    }
    ends.left = left;
    ends.right = right;
    ends.touchedEnd = left.end || right.end;
    return true;
}

// The first crossing of the side from `foot` in direction `angle` with the ground, its end verticals
// last; false when the side never reaches it.
bool CloseSide(Pt foot, double angle, double length, const std::vector<Pt>& ground, Pt& top,
               bool& touchedEnd) {
    const Pt far{foot.x + length * std::cos(Radians(angle)), foot.y + length * std::sin(Radians(angle))};
    for (std::size_t i = 1; i < ground.size(); ++i)
        if (IntersectSegments(foot, far, ground[i - 1], ground[i], top)) return true;
    for (const Pt& end : {ground.front(), ground.back()}) {
        if (IntersectSegments(foot, far, end, {end.x, kBelowEverything}, top)) {
            touchedEnd = true;
            return true;
        }
    }
    return false;
}

// Soil line 1's height at x for a top entry: Found, or None past its ends; a vertical piece of it at x
// (Vertical) gives no top and ends the search for tops.
enum class Top { Found, None, Vertical };
Top TopOnLineOne(const std::vector<Pt>& lineOne, double x, double& y) {
    for (std::size_t i = 1; i < lineOne.size(); ++i) {
        const Pt& a = lineOne[i - 1];
        const Pt& b = lineOne[i];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        if (a.x == b.x) return Top::Vertical;
        y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return Top::Found;
    }
    return Top::None;
}

// The outline's end: [left top], the given middle, [right top], then back along soil line 1.
std::vector<OutlinePoint> CloseOutline(const std::vector<Pt>& lineOne, bool tops, const SurfaceEnds& ends,
                                       std::vector<OutlinePoint> middle) {
    std::vector<OutlinePoint> out;
    double leftTop = 0, rightTop = 0;
    const Top left = tops ? TopOnLineOne(lineOne, ends.left.x, leftTop) : Top::Vertical;
    const bool hasLeftTop = left == Top::Found;
    const bool hasRightTop =
        left != Top::Vertical && TopOnLineOne(lineOne, ends.right.x, rightTop) == Top::Found;
    if (hasLeftTop) {
        out.push_back({ends.left.x, leftTop, kStraight});
        if (!middle.empty()) middle.front().kind = kStraight;
    }
    out.insert(out.end(), middle.begin(), middle.end());
    if (hasRightTop) out.push_back({ends.right.x, rightTop, kStraight});
    if (out.empty()) return out;
    const double firstX = out.front().x, lastX = out.back().x;
    int k = -1;
    for (int i = 0; i < static_cast<int>(lineOne.size()); ++i)
        if (lineOne[static_cast<std::size_t>(i)].x <= lastX) k = i;
    if (k >= 0) {
        out.push_back(
            {lineOne[static_cast<std::size_t>(k)].x, lineOne[static_cast<std::size_t>(k)].y, kStraight});
        for (int i = k - 1; i >= 0 && lineOne[static_cast<std::size_t>(i)].x > firstX; --i)
            out.push_back(
                {lineOne[static_cast<std::size_t>(i)].x, lineOne[static_cast<std::size_t>(i)].y, kStraight});
    }
    return out;
}

// Where pieces of a line cross the slip surface's piece from a to b, strictly between their x values.
void AddLineCrossings(const SlipShape& s, bool arc, Pt a, Pt b, std::vector<Pt> line, bool extend,
                      PickTolerance tol, std::vector<double>& xs) {
    if (line.size() < 2) return;
    if (extend) {
        const double lo = arc ? s.centre.x - s.radius : a.x, hi = arc ? s.centre.x + s.radius : b.x;
        if (lo < line.front().x) line.insert(line.begin(), {lo, line.front().y});
        if (hi > line.back().x) line.push_back({hi, line.back().y});
    }
    for (std::size_t i = 1; i < line.size(); ++i) {
        std::vector<Pt> found;
        Pt q;
        if (arc) {
            for (const Pt& c :
                 IntersectCircleWithSegment(line[i - 1], line[i], s.centre, s.radius, tol, Touch::OnePoint))
                if (c.y <= s.centre.y) found.push_back(c);
        } else if (IntersectSegments(a, b, line[i - 1], line[i], q)) {
            found.push_back(q);
        }
        for (const Pt& c : found)
            if (c.x > a.x && c.x < b.x) xs.push_back(c.x);
    }
}

void AddVertices(const std::vector<Pt>& line, Pt a, Pt b, PickTolerance tol, std::vector<double>& xs) {
    for (const Pt& v : line)
        if (v.x > a.x + tol.x && v.x < b.x - tol.x) xs.push_back(v.x);
}

void Append(std::vector<SliceBoundaryEntry>& table, double x, double y, double top) {
    table.push_back({1, static_cast<float>(x), static_cast<float>(y), static_cast<float>(top), 0.0f});
}

// Cuts the outline into slices: each piece along the slip surface is split at the soil lines and
// pressure boundaries it crosses, and each part into slices near the target width.
int SliceSlipSurface(const SlopeProblem& p, const SlipShape& s, const std::vector<OutlinePoint>& outline,
                     double width, PickTolerance tol, SlipSurfaceRecord& record) {
    if (!(width > 0) || outline.empty()) return 0;
    const int slices = std::max(p.settings.slices, 1);
    const double minimum = width / slices * 0.01;
    const int bedrock = BedrockLineNumber(p);
    const std::vector<Pt> bedrockLine = LinePoints(p, bedrock);
    const std::vector<Pt> lineOne = LinePoints(p, 1);
    const std::vector<Pt> groundSoil = LinePoints(p, SoilOneHasNoStrength(p) ? 2 : 1);
    const int lastLine = bedrock > 0 ? bedrock : p.lines.Count();

    std::vector<SliceBoundaryEntry>& table = record.boundaries;
    table.clear();
    Append(table, outline.front().x, outline.front().y, outline.front().y);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const OutlinePoint& from = outline[i - 1];
        const OutlinePoint& to = outline[i];
        if (!(to.x > from.x)) {
            double y = to.y;
            RaiseToLine(to.x, y, bedrockLine);
            Append(table, to.x, y, y);
            continue;
        }
        const bool arc = s.circle && to.kind == kArc;
        const Pt a{from.x, from.y}, b{to.x, to.y};
        std::vector<double> xs;
        for (int n = 1; n <= lastLine; ++n) AddLineCrossings(s, arc, a, b, LinePoints(p, n), true, tol, xs);
        for (int n = 1; n <= p.pressureLines.Count(); ++n) {
            const PressureLineRecord* line = p.pressureLines.Find(n);
            if (!line) continue;
            const std::vector<Pt> points = ListPoints(p, line->points);
            AddLineCrossings(s, arc, a, b, points, false, tol, xs);
            AddVertices(points, a, b, tol, xs);
        }
        AddVertices(groundSoil, a, b, tol, xs);
        AddVertices(bedrockLine, a, b, tol, xs);
        std::sort(xs.begin(), xs.end());
        xs.push_back(b.x);

        std::vector<std::pair<double, double>> gaps;
        double last = a.x;
        for (const double x : xs) {
            if (x - last > minimum) {
                gaps.emplace_back(last, x);
                last = x;
            }
        }
        const double target = width / std::max(slices, static_cast<int>(gaps.size()) + 1);
        for (const auto& [g0, g1] : gaps) {
            const int m = std::max(1, static_cast<int>((g1 - g0) / target + 0.5));
            for (int k = 1; k <= m; ++k) {
                const double x = k == m ? g1 : g0 + (g1 - g0) * k / m;
                double y = arc ? 0 : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                if (arc) s.HeightAt(x, y);
                RaiseToLine(x, y, bedrockLine);
                Append(table, x, y, LevelledHeightAt(lineOne, x));
            }
        }
    }
    return 1;
}

int NoSlidingMass(SlipSurfaceRecord& record) {
    record.boundaries.clear();
    return 0;
}

// Ends found on a polyline surface, then the outline through `inner` points and the slices.
int BuildPolylineSurface(const SlopeProblem& p, SlipSurfaceRecord& record, const std::vector<Pt>& polyline,
                         bool blockPoints, PickTolerance tol) {
    bool groundIsLineOne = false;
    const std::vector<Pt> ground = GroundLine(p, groundIsLineOne);
    if (ground.empty() || polyline.size() < 2) return NoSlidingMass(record);
    SlipShape s;
    s.polyline = polyline;
    SurfaceEnds ends;
    if (!FindSurfaceGroundEnds(s, ground, p.limits, tol, ends)) return NoSlidingMass(record);
    std::vector<OutlinePoint> middle{{ends.left.x, ends.left.y, kStraight}};
    if (blockPoints) {
        for (std::size_t i = 1; i + 1 < polyline.size(); ++i)
            if (polyline[i].x > ends.left.x && polyline[i].x < ends.right.x)
                middle.push_back({polyline[i].x, polyline[i].y, kStraight});
    } else {
        std::size_t i = 0;
        while (i < polyline.size() && polyline[i].x < ends.left.x) ++i;
        for (; i < polyline.size() && polyline[i].x < ends.right.x; ++i)
            middle.push_back({polyline[i].x, polyline[i].y, kStraight});
    }
    middle.push_back({ends.right.x, ends.right.y, kStraight});
    const std::vector<Pt> lineOne = LinePoints(p, 1);
    const std::vector<OutlinePoint> outline =
        CloseOutline(lineOne, !groundIsLineOne || ends.touchedEnd, ends, std::move(middle));
    if (!SliceSlipSurface(p, s, outline, std::fabs(ends.right.x - ends.left.x), tol, record))
        return NoSlidingMass(record);
    return 1;
}

}  // namespace

int BuildCircularSlipSurface(const SlopeProblem& p, SlipSurfaceRecord& record, PickTolerance tol) {
    bool groundIsLineOne = false;
    const std::vector<Pt> ground = GroundLine(p, groundIsLineOne);
    if (ground.empty() || !(record.radius > 0)) return NoSlidingMass(record);
    SlipShape s;
    s.circle = true;
    s.centre = {record.x, record.y};
    s.radius = record.radius;
    SurfaceEnds ends;
    if (!FindSurfaceGroundEnds(s, ground, p.limits, tol, ends)) return NoSlidingMass(record);

    struct Side {
        bool has = false;
        Pt foot;
        double angle = 0;
    };
    const auto onCircle = [&](double degrees) {
        return Pt{s.centre.x + s.radius * std::cos(Radians(degrees)),
                  s.centre.y + s.radius * std::sin(Radians(degrees))};
    };
    const auto between = [&](Pt q) { return q.x > ends.left.x && q.x < ends.right.x; };
    Side left, right;
    if (p.tensionCrack.option == TensionCrackOption::Angle) {
        const double a = p.tensionCrack.angle;
        const Pt foot = onCircle(a > 90 ? a + 90 : a - 90);
        if (between(foot)) (a > 90 ? left : right) = {true, foot, 90};
    }
    if (!left.has && p.grid.useActiveAngle) {
        const Pt foot = onCircle(p.grid.activeAngle + 90.0);
        if (between(foot)) left = {true, foot, p.grid.activeAngle};
    }
    if (!right.has && p.grid.usePassiveAngle) {
        const Pt foot = onCircle(p.grid.passiveAngle - 90.0);
        if (between(foot)) right = {true, foot, p.grid.passiveAngle};
    }
    const double length = 4 * std::max(s.radius, ground.back().x - ground.front().x);
    bool leftMoved = false, rightMoved = false;
    for (auto [side, end, moved] :
         {std::tuple{&left, &ends.left, &leftMoved}, std::tuple{&right, &ends.right, &rightMoved}}) {
        if (!side->has) continue;
        Pt top;
        if (CloseSide(side->foot, side->angle, length, ground, top, ends.touchedEnd)) {
            *end = {top.x, top.y, false};
            *moved = true;
        } else {
            side->has = false;
        }
    }

    // A straight side runs from a moved end to its foot; the arc runs between the feet.
    std::vector<OutlinePoint> middle{{ends.left.x, ends.left.y, kStraight}};
    if (left.has) middle.push_back({left.foot.x, left.foot.y, kStraight});
    if (right.has) middle.push_back({right.foot.x, right.foot.y, kArc});
    middle.push_back({ends.right.x, ends.right.y, rightMoved ? kStraight : kArc});
    const std::vector<Pt> lineOne = LinePoints(p, 1);
    const std::vector<OutlinePoint> outline =
        CloseOutline(lineOne, !groundIsLineOne || ends.touchedEnd, ends, std::move(middle));
    if (!SliceSlipSurface(p, s, outline, std::fabs(ends.right.x - ends.left.x), tol, record))
        return NoSlidingMass(record);
    return 1;
}

int BuildSpecifiedSlipSurface(const SlopeProblem& p, SlipSurfaceRecord& record, int number,
                              PickTolerance tol) {
    const SpecifiedSlipSurface* surface = number > 0 ? p.slipSurfaces.Find(number) : nullptr;
    if (!surface) return NoSlidingMass(record);
    return BuildPolylineSurface(p, record, ListPoints(p, surface->points), false, tol);
}

int BuildBlockSlipSurface(const SlopeProblem& p, SlipSurfaceRecord& record, long long number,
                          PickTolerance tol) {
    BlockSurfaceParts parts;
    const std::vector<Pt> lineOne = LinePoints(p, 1);
    if (!SplitBlockSurfaceNumber(BlockNumberingOf(p), number, parts) || lineOne.size() < 2)
        return NoSlidingMass(record);
    const std::vector<SlipCentre> lefts = BuildBlockPointGrid(p, p.leftBlock);
    const std::vector<SlipCentre> rights = BuildBlockPointGrid(p, p.rightBlock);
    if (static_cast<std::size_t>(parts.leftPoint) >= lefts.size() ||
        static_cast<std::size_t>(parts.rightPoint) >= rights.size())
        return NoSlidingMass(record);
    const SlipCentre& l = lefts[static_cast<std::size_t>(parts.leftPoint)];
    const SlipCentre& r = rights[static_cast<std::size_t>(parts.rightPoint)];
    double highest = lineOne.front().y;
    for (const Pt& q : lineOne) highest = std::max(highest, q.y);
    const double h = highest + 1.0;
    // The projection from a block point up past the ground at the block's angle; a level projection
    // runs out to the ground's end.
    const auto project = [&](const SlipCentre& from, double degrees, const Pt& groundEnd) {
        const double tangent = std::tan(Radians(degrees));
        if (tangent == 0) return Pt{groundEnd.x, from.y};
        const double dy = h - from.y;
        return Pt{from.x + dy / tangent, h};
    };
    const std::vector<Pt> polyline{
        project(l, BlockProjectionAngle(p.leftBlock, parts.leftAngle), lineOne.front()),
        {l.x, l.y},
        {r.x, r.y},
        project(r, BlockProjectionAngle(p.rightBlock, parts.rightAngle), lineOne.back())};
    return BuildPolylineSurface(p, record, polyline, true, tol);
}

int BuildShownSlipSurface(const SlopeProblem& p, SlipSurfaceRecord& record, PickTolerance tol) {
    switch (p.settings.slipOption) {
        case SlipSurfaceOption::FullySpecified:
            return BuildSpecifiedSlipSurface(p, record, record.number, tol);
        case SlipSurfaceOption::BlockSpecified:
            return BuildBlockSlipSurface(p, record, record.number, tol);
        case SlipSurfaceOption::GridAndRadius:
            break;
    }
    return BuildCircularSlipSurface(p, record, tol);
}

}  // namespace vh::slope
