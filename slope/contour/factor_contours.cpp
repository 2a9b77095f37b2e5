/*
 * Traces contour lines by linear interpolation along the edges of small cells, for factors on the
 * grid of slip centres and for node values on a mesh. Both routes reduce their input to cells of
 * three or four valued corners, find the crossings of a level and join them in pairs into
 * segments. The grid route takes its cells from BuildCentreGridCells, while the mesh route builds
 * them from the elements. Corners must follow one another around a cell, since only neighbours in
 * the list are taken as edges. Nothing is kept between calls.
 */
#include "slope/contour/factor_contours.h"

#include <algorithm>
#include <cmath>

#include "fe/interpolation.h"

namespace vh::slope {

namespace {

using vh::contourcore::ContourLineSet;
using vh::contourcore::ContourSegment;

// A corner of a cell: its place in the world and the factor or node value there.
struct CellPoint {
    float x = 0;
    float y = 0;
    float value = 0;
};

// The crossings of `level` on the edges 1-2, 2-3, ... n-1 of a cell, in edge order.
int CellCrossings(const CellPoint* p, int n, float level, bool codesExcluded, float* x, float* y) {
    int count = 0;
    for (int e = 0; e < n; ++e) {
        const CellPoint& a = p[e];
        const CellPoint& b = p[(e + 1) % n];
        // An edge that touches a code is passed over whole, since interpolating towards a code
        // would place a crossing that means nothing.
        if (codesExcluded && (a.value >= kFirstFactorCode || b.value >= kFirstFactorCode)) continue;
        const CellPoint& lo = a.value < b.value ? a : b;
        const CellPoint& hi = a.value < b.value ? b : a;
        // The lower end is excluded and the upper included, so a level through a corner is met
        // once on the way past it. Corner values 1, 2, 3 at level 2 cross edge 1-2 at corner 2,
        // skip edge 2-3 and cross edge 3-1 halfway. The test also guarantees hi above lo, so the
        // division below never has a zero divisor.
        if (!(lo.value < level && level <= hi.value)) continue;
        // With 1.2 at x = 10 and 1.6 at x = 14, level 1.3 gives t = 0.25 and x = 11.
        const float t = (level - lo.value) / (hi.value - lo.value);
        x[count] = lo.x + t * (hi.x - lo.x);
        y[count] = lo.y + t * (hi.y - lo.y);
        ++count;
    }
    return count;
}

// Pairs the crossings left after coincident ones are dropped: first with second, third with fourth.
void AppendSegments(const float* x, const float* y, int count, float tolerance, ContourLineSet& out) {
    // Coincident crossings arise where the level equals a corner higher than both its neighbours:
    // both edges cross at that corner, and joining them would give a segment of no length. Marking
    // goes by pairs, so three crossings at one place are all dropped.
    bool marked[4] = {};
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (std::fabs(x[i] - x[j]) < tolerance && std::fabs(y[i] - y[j]) < tolerance) {
                marked[i] = marked[j] = true;
                break;
            }
        }
    }
    int left[4];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!marked[i]) left[n++] = i;
    }
    // Corners 2, 1, 2, 1 at level 1.5 cross all four edges; the pairing then cuts off the second
    // and the fourth corner. A crossing left without a partner is dropped.
    for (int k = 0; k + 1 < n; k += 2) {
        ContourSegment s;
        s.x1 = x[left[k]];
        s.y1 = y[left[k]];
        s.x2 = x[left[k + 1]];
        s.y2 = y[left[k + 1]];
        out.push_back(s);
    }
}

// One cell: false when its crossings are odd (or more than four), so it adds nothing.
bool ContourCell(const CellPoint* p, int n, float level, bool codesExcluded, float tolerance,
                 ContourLineSet& out) {
    float x[4], y[4];
    const int count = CellCrossings(p, n, level, codesExcluded, x, y);
    if (count != 0 && count != 2 && count != 4) return false;
    AppendSegments(x, y, count, tolerance, out);
    return true;
}

}  // namespace

bool BuildCentreGridCells(int nx, int ny, int centres, std::vector<CentreCell>& cells) {
    cells.clear();
    // A grid without cells or centres is not a mismatch, so it succeeds with an empty list.
    if (centres <= 0 || nx < 1 || ny < 1) return true;
    // More centres than the grid needs are accepted: 3 by 2 cells need 12.
    if (static_cast<long long>(nx + 1) * (ny + 1) > centres) return false;
    cells.reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // With nx = 3 a row holds 4 centres, so the cell at i = 2, j = 1 starts at 7 and is
            // {7, 8, 12, 11}, in order around the cell.
            const int a = j * (nx + 1) + i + 1;
            cells.push_back({a, a + 1, a + nx + 2, a + nx + 1});
        }
    }
    return true;
}

void BuildFactorOfSafetyContours(const std::vector<SlipCentre>& centres, const std::vector<float>& factors,
                                 const std::vector<CentreCell>& cells, const ContourLevels& parameters,
                                 float tolerance, std::vector<ContourLineSet>& levels) {
    if (parameters.count <= 0) return;
    levels.assign(static_cast<std::size_t>(parameters.count), ContourLineSet{});
    // Only centres that have both a position and a factor are usable; a cell naming another one is
    // skipped.
    const std::size_t known = std::min(centres.size(), factors.size());
    for (int k = 0; k < parameters.count; ++k) {
        // Each level is computed from its index and not by repeated addition, so rounding errors
        // do not build up over many levels.
        const float level = static_cast<float>(k) * parameters.increment + parameters.first;
        ContourLineSet& out = levels[static_cast<std::size_t>(k)];
        for (const CentreCell& cell : cells) {
            CellPoint p[4];
            bool inside = true;
            for (std::size_t c = 0; c < 4; ++c) {
                const int number = cell[c];
                if (number < 1 || static_cast<std::size_t>(number) > known) {
                    inside = false;
                    break;
                }
                const std::size_t at = static_cast<std::size_t>(number - 1);
                p[c] = {centres[at].x, centres[at].y, factors[at]};
            }
            if (!inside) continue;
            float x[4], y[4];
            // Skipping coded edges can leave an odd count: corners 1.2, 1.4, 999, 1.1 at level 1.3
            // keep one crossing, which has no partner, so the cell adds nothing.
            const int count = CellCrossings(p, 4, level, true, x, y);
            if (count == 2 || count == 4) AppendSegments(x, y, count, tolerance, out);
        }
    }
}

int ContourMeshValue(const SlopeProblem& problem, const std::vector<float>& nodeValues, float value,
                     float tolerance, ContourLineSet& segments) {
    segments.clear();
    const auto& nodes = problem.meshNodes;
    const int nodeCount = std::min(nodes.Count(), static_cast<int>(nodeValues.size()));
    const auto valid = [&](int number) {
        // The range is tested before the slot is read, and a free slot fails because its number is
        // 0.
        return number >= 1 && number <= nodeCount && nodes.Slot(number).number == number;
    };
    int odd = 0;
    for (const SlopeMeshElement& e : problem.meshElements.Slots()) {
        if (e.number == 0) continue;
        const auto& n = e.nodes;
        // A zero fourth corner marks a triangle. Its mid-side nodes still begin at index 4, as
        // they do for a quadrilateral.
        const bool triangle = n[3] == 0;
        const int corners = triangle ? 3 : 4;
        const bool midSides = triangle ? (n[4] != 0 || n[5] != 0 || n[6] != 0)
                                       : (n[4] != 0 || n[5] != 0 || n[6] != 0 || n[7] != 0);
        bool usable = true;
        CellPoint corner[4];
        for (int c = 0; c < corners; ++c) {
            const int number = n[static_cast<std::size_t>(c)];
            if (!valid(number)) {
                usable = false;
                break;
            }
            const SlopeMeshNode& node = nodes.Slot(number);
            corner[c] = {node.x, node.y, nodeValues[static_cast<std::size_t>(number - 1)]};
        }
        for (int m = 0; usable && midSides && m < corners; ++m) {
            const int number = n[static_cast<std::size_t>(4 + m)];
            // A mid-side entry below 1 means no node there and is filled in later, but one that
            // names an unusable node rules out the whole element.
            if (number >= 1 && !valid(number)) usable = false;
        }
        if (!usable) continue;
        if (!midSides) {
            if (!ContourCell(corner, corners, value, false, tolerance, segments)) ++odd;
            continue;
        }
        // Mid-side point k lies between corners k and k + 1: its node, or their midpoint and mean value.
        CellPoint mid[4];
        // The range covers real nodes only; a filled-in mid-side value is a mean of two corners
        // and cannot lie outside it.
        float lowest = corner[0].value, highest = corner[0].value;
        for (int c = 0; c < corners; ++c) {
            lowest = std::min(lowest, corner[c].value);
            highest = std::max(highest, corner[c].value);
        }
        for (int m = 0; m < corners; ++m) {
            const int number = n[static_cast<std::size_t>(4 + m)];
            if (number >= 1) {
                const SlopeMeshNode& node = nodes.Slot(number);
                mid[m] = {node.x, node.y, nodeValues[static_cast<std::size_t>(number - 1)]};
                lowest = std::min(lowest, mid[m].value);
                highest = std::max(highest, mid[m].value);
            } else {
                const CellPoint& a = corner[m];
                const CellPoint& b = corner[(m + 1) % corners];
                mid[m] = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.value + b.value) / 2};
            }
        }
        if (triangle) {
            // Three cells each keep one corner with the middles of its two sides, and the fourth
            // is the triangle between the middles. Neighbours share their edge points, so a
            // contour carries on from one to the next.
            const CellPoint cells[4][3] = {{corner[0], mid[0], mid[2]},
                                           {corner[1], mid[1], mid[0]},
                                           {corner[2], mid[2], mid[1]},
                                           {mid[0], mid[1], mid[2]}};
            for (const auto& cell : cells) {
                if (!ContourCell(cell, 3, value, false, tolerance, segments)) ++odd;
            }
            continue;
        }
        // The centre's value is the element's own interpolation there, kept within its node values.
        float shape[8];
        std::int32_t slots[8];
        for (std::size_t k = 0; k < 8; ++k) slots[k] = n[k];
        vh::fe::ComputeShapeFunctions(shape, 0.0, 0.0, slots);
        CellPoint centre;
        double sum = 0;
        // A mid-side value that was filled in is left out of the sum, since it belongs to no node
        // of the element.
        for (int c = 0; c < 4; ++c) {
            centre.x += corner[c].x / 4;
            centre.y += corner[c].y / 4;
            sum += static_cast<double>(shape[c]) * corner[c].value;
            if (n[static_cast<std::size_t>(4 + c)] >= 1)
                sum += static_cast<double>(shape[4 + c]) * mid[c].value;
        }
        // Quadratic weights can be negative and carry the sum past the nodes: a sum of 2 between
        // node values 0 and 1 is held to 1.
        centre.value = std::clamp(static_cast<float>(sum), lowest, highest);
        for (int k = 0; k < 4; ++k) {
            // (k + 3) % 4 is the side before corner k, so corner 0 takes sides 0 and 3 and the
            // four points go round the cell in order.
            const CellPoint cell[4] = {corner[k], mid[k], centre, mid[(k + 3) % 4]};
            if (!ContourCell(cell, 4, value, false, tolerance, segments)) ++odd;
        }
    }
    return odd;
}

}  // namespace vh::slope
