/*
 * Turns the polylines from point numbers into coordinates and fills all their slots, so that later
 * lookups find a line at every x across the ground. The steps depend on their order: the ground
 * line is filled first because its ends set the edges for the other soil lines, which are then
 * completed from the top down, each along the finished line above it. Extension comes last, since
 * it copies the final first and last points.
 */
#include "slope/solve/soil_lines.h"

#include <cmath>

namespace vh::slope {

namespace {

constexpr int kFirst = 1;
constexpr int kLast = kMostLinePoints;  // slot 50

bool Near(float a, float b) {
    return std::fabs(a - b) < kGeometryTolerance;
}

bool Same(const Point2& a, const Point2& b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

bool Empty(const Point2& p) {
    return std::fabs(p.x) < kGeometryTolerance && std::fabs(p.y) < kGeometryTolerance;
}

// The slot of `above` where a line meeting `at` joins it: the first point with at's x when it has at's
// y too, or the point after it when that one is `at` (a vertical step). 0 when the lines do not meet.
int JoinSlot(const PolylineSlots& above, const Point2& at) {
    for (int j = kFirst; j <= kLast; ++j) {
        if (!Near(above[j].x, at.x)) continue;
        if (Near(above[j].y, at.y)) return j;
        if (j < kLast && Same(above[j + 1], at)) return j + 1;
        return 0;
    }
    return 0;
}

// Slot k is the first empty one. If the line has 3 points and joins the line above at its slot 5,
// slots 4 to 48 take slots 6 to 50 of that line and slots 49 and 50 repeat its last point.
void CompleteRightEnd(PolylineSlots& line, const PolylineSlots& above, float groundLastX) {
    int k = 2;
    while (k <= kLast && !Empty(line[k])) ++k;
    if (k > kLast) return;
    const Point2 last = line[k - 1];
    if (Near(last.x, groundLastX)) {
        for (int s = k; s <= kLast; ++s) line[s] = last;
        return;
    }
    const int join = JoinSlot(above, last);
    if (join == 0) {
        // Ends in the open: a horizontal extension to the right edge.
        for (int s = k; s <= kLast; ++s) line[s] = {groundLastX, last.y};
        return;
    }
    int from = join + 1;
    for (int s = k; s <= kLast; ++s, ++from) line[s] = above[from <= kLast ? from : kLast];
}

void CompleteLeftEnd(PolylineSlots& line, const PolylineSlots& above, float groundFirstX) {
    if (line[kFirst].x - groundFirstX < kGeometryTolerance) return;
    const int m = JoinSlot(above, line[kFirst]);
    if (m > 0) {
        // Makes room for the m - 1 points in front, moving from the top down so that no slot is
        // overwritten before it is read. With m = 3 the old first point lands in slot 3. Slot 50
        // is not written, so the right end stays in place.
        for (int i = kLast - m; i >= 0; --i) line[m - 1 + i] = line[i];
        for (int s = kFirst; s <= m - 1; ++s) line[s] = above[s];
        return;
    }
    for (int i = kLast - 2; i >= 0; --i) line[i + 1] = line[i];
    line[kFirst] = {groundFirstX, line[kFirst + 1].y};
}

}  // namespace

// The number is read from x and then overwritten, so a second run on the same line would take
// coordinates for point numbers.
void LookUpLinePoints(const SlopeSolverProblem& problem, PolylineSlots& line) {
    for (int s = kFirst; s <= kLast; ++s) {
        line[s] = PointCoordinates(problem, PointNumberInSlot(line[s].x));
    }
}

void RepeatLastLinePoint(PolylineSlots& line) {
    // Going upwards lets one pass fill a whole run of empty slots, since each copies a slot
    // already filled.
    for (int s = kFirst + 1; s <= kLast; ++s) {
        if (Empty(line[s])) line[s] = line[s - 1];
    }
}

void CompleteSoilLines(std::vector<PolylineSlots>& soilLines) {
    if (soilLines.empty()) return;
    const float groundFirstX = soilLines[0][kFirst].x;
    const float groundLastX = soilLines[0][kLast].x;
    for (std::size_t l = 1; l < soilLines.size(); ++l) {
        // The right end goes first: it finds the line's end by its first empty slot, and the left
        // end then shifts a line whose slots are filled.
        CompleteRightEnd(soilLines[l], soilLines[l - 1], groundLastX);
        CompleteLeftEnd(soilLines[l], soilLines[l - 1], groundFirstX);
    }
}

void ExtendLine(PolylineSlots& line, float width) {
    line[0] = {line[kFirst].x - width, line[kFirst].y};
    line[kLast + 1] = {line[kLast].x + width, line[kLast].y};
}

void PrepareProblemPolylines(SlopeSolverProblem& p) {
    for (auto& line : p.soilLines) LookUpLinePoints(p, line);
    for (auto& line : p.piezometricLines) LookUpLinePoints(p, line);
    for (auto& line : p.pressureContours) LookUpLinePoints(p, line);
    // Only the ground line is filled by repetition. The other soil lines must keep their empty
    // slots, which show CompleteSoilLines where they end.
    if (!p.soilLines.empty()) RepeatLastLinePoint(p.soilLines[0]);
    for (auto& line : p.piezometricLines) RepeatLastLinePoint(line);
    for (auto& line : p.pressureContours) RepeatLastLinePoint(line);
    CompleteSoilLines(p.soilLines);
    // The ground's width serves all these lines: with ground from 0 to 100, its own extension
    // slots lie at -100 and 200.
    const float width = p.soilLines.empty() ? 0.0f : p.soilLines[0][kLast].x - p.soilLines[0][kFirst].x;
    for (auto& line : p.soilLines) ExtendLine(line, width);
    for (auto& line : p.piezometricLines) ExtendLine(line, width);
    for (auto& line : p.pressureContours) ExtendLine(line, width);

    // The tension crack line shares the first 52 slots' layout and is extended by its own width.
    PolylineSlots crack{};
    for (int s = kFirst; s <= kLast; ++s) crack[s] = p.tensionLine[s];
    if (p.tensionPointCount > 0) {
        LookUpLinePoints(p, crack);
        RepeatLastLinePoint(crack);
        ExtendLine(crack, crack[kLast].x - crack[kFirst].x);
    }
    for (int s = 0; s < kPolylineSlots; ++s) p.tensionLine[s] = crack[s];
}

}  // namespace vh::slope
