/*
 * Builds slope problems from a few points and reflects them, so that a problem and its mirror
 * image can be analysed alike. Each line fills a fixed array of slots whose first and last slots
 * extend it sideways, and both the builder and the reflection rely on that layout.
 */
#include "testsupport/slope_test_problem.h"

#include <algorithm>

#include "slope/solve/slice_weight.h"

namespace vh::slope::test {

// Needs from one to kMostLinePoints points. Points (0, 10) and (20, 5) with width 20 fill slots 1
// and 2, repeat (20, 5) after them, and get the ends (-20, 10) and (40, 5).
PolylineSlots MakeLine(std::initializer_list<Point2> points, float width) {
    PolylineSlots line{};
    int slot = 1;
    for (const Point2& p : points) line[static_cast<std::size_t>(slot++)] = p;
    for (; slot <= kMostLinePoints; ++slot)
        line[static_cast<std::size_t>(slot)] = line[static_cast<std::size_t>(slot - 1)];
    line[0] = {line[1].x - width, line[1].y};
    line[kMostLinePoints + 1] = {line[kMostLinePoints].x + width, line[kMostLinePoints].y};
    return line;
}

SlopeSolverProblem MakeProblem(std::initializer_list<std::initializer_list<Point2>> lines, float unitWeight,
                               int slices) {
    SlopeSolverProblem p;
    p.method = 1;
    p.slipOption = 1;
    p.direction = 0;
    p.directionSign = -1;
    p.waterUnitWeight = 9.81f;
    p.sliceCount = slices;
    p.tolerance = 0.01f;
    p.sideFunction = 1;
    const auto& ground = *lines.begin();
    // The ground's horizontal extent widens every line, not just the ground.
    const float width = (ground.end() - 1)->x - ground.begin()->x;
    for (const auto& line : lines) p.soilLines.push_back(MakeLine(line, width));
    p.soilCount = static_cast<int>(lines.size());
    for (int k = 1; k <= p.soilCount; ++k) {
        SoilColumns& s = p.soils[static_cast<std::size_t>(k)];
        s.model = 1;
        s.unitWeight = s.unitWeightAbove = unitWeight;
    }
    // Comes after the loop because it works from the unit weights set there.
    ApplyVerticalSeismicCoefficient(p);
    return p;
}

namespace {

PolylineSlots MirrorLine(const PolylineSlots& line) {
    PolylineSlots out{};
    for (std::size_t s = 0; s < line.size(); ++s) {
        // Reading backwards keeps x from falling along the line after its sign changes, and swaps
        // the two end slots.
        const Point2& p = line[line.size() - 1 - s];
        out[s] = {-p.x, p.y};
    }
    return out;
}

Point2 MirrorPoint(const Point2& p) {
    return {-p.x, p.y};
}

}  // namespace

SlopeSolverProblem Mirror(const SlopeSolverProblem& problem) {
    SlopeSolverProblem m = problem;
    m.direction = problem.direction == 1 ? 0 : 1;
    m.directionSign = -problem.directionSign;
    for (auto& line : m.soilLines) line = MirrorLine(line);
    for (auto& line : m.piezometricLines) line = MirrorLine(line);
    for (auto& line : m.pressureContours) line = MirrorLine(line);
    // Swapped as well as negated, so limits 5 and 30 become -30 and -5, still left before right.
    std::swap(m.limitLeft, m.limitRight);
    m.limitLeft = -m.limitLeft;
    m.limitRight = -m.limitRight;
    m.axis = MirrorPoint(m.axis);
    return m;
}

}  // namespace vh::slope::test
