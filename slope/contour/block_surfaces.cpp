/*
 * Lays out the grid points of sliding blocks and numbers the surfaces that join them. A surface
 * number counts like an odometer: the right angle turns fastest, then the right point, the left
 * angle and the left point. BlockNumberingOf supplies the size of each wheel, and
 * BlockSurfaceNumber and SplitBlockSurfaceNumber are inverses over those sizes, so they must
 * change together.
 */
#include "slope/contour/block_surfaces.h"

#include <algorithm>

namespace vh::slope {

namespace {

// n increments make n + 1 positions. A negative count is taken as 0, so the result is at least 1
// and can be divided by.
int Steps(int increments) {
    return std::max(increments, 0) + 1;
}

}  // namespace

std::vector<SlipCentre> BuildBlockPointGrid(const SlopeProblem& p, const SlipBlockDefinition& b) {
    const SlopePointRecord* a = b.lowerLeft > 0 ? p.points.Find(b.lowerLeft) : nullptr;
    const SlopePointRecord* bb = b.lowerRight > 0 ? p.points.Find(b.lowerRight) : nullptr;
    const SlopePointRecord* c = b.upperLeft > 0 ? p.points.Find(b.upperLeft) : nullptr;
    std::vector<SlipCentre> grid;
    if (!a || !bb || !c) return grid;
    const int nx = std::max(b.xIncrements, 0), ny = std::max(b.yIncrements, 0);
    // A side without increments gets the factor 0, which avoids a division by zero and leaves one
    // column at the first corner.
    const float sx = nx >= 1 ? 1.0f / static_cast<float>(nx) : 0.0f;
    const float sy = ny >= 1 ? 1.0f / static_cast<float>(ny) : 0.0f;
    grid.reserve(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1));
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float fi = static_cast<float>(i) * sx, fj = static_cast<float>(j) * sy;
            SlipCentre point;
            // With nx = 2, the first point of the second row (j = 1, i = 0) gets number 4.
            point.number = j * (nx + 1) + i + 1;
            point.x = a->x + fi * (bb->x - a->x) + fj * (c->x - a->x);
            point.y = a->y + fi * (bb->y - a->y) + fj * (c->y - a->y);
            grid.push_back(point);
        }
    }
    return grid;
}

BlockNumbering BlockNumberingOf(const SlopeProblem& p) {
    BlockNumbering n;
    n.leftPoints = Steps(p.leftBlock.xIncrements) * Steps(p.leftBlock.yIncrements);
    n.rightPoints = Steps(p.rightBlock.xIncrements) * Steps(p.rightBlock.yIncrements);
    n.leftAngles = Steps(p.leftBlock.angleIncrements);
    n.rightAngles = Steps(p.rightBlock.angleIncrements);
    return n;
}

// With 2 right angles, 3 right points and 2 left angles, number 12 is index 11: right angle 1,
// right point 2, left angle 1, left point 0. On false, parts is left as it was.
bool SplitBlockSurfaceNumber(const BlockNumbering& n, long long number, BlockSurfaceParts& parts) {
    const long long total =
        static_cast<long long>(n.leftPoints) * n.leftAngles * n.rightPoints * n.rightAngles;
    if (number < 1 || number > total) return false;
    long long index = number - 1;
    parts.rightAngle = static_cast<int>(index % n.rightAngles);
    index /= n.rightAngles;
    parts.rightPoint = static_cast<int>(index % n.rightPoints);
    index /= n.rightPoints;
    parts.leftAngle = static_cast<int>(index % n.leftAngles);
    parts.leftPoint = static_cast<int>(index / n.leftAngles);
    return true;
}

long long BlockSurfaceNumber(const BlockNumbering& n, const BlockSurfaceParts& s) {
    const long long index =
        ((static_cast<long long>(s.leftPoint) * n.leftAngles + s.leftAngle) * n.rightPoints + s.rightPoint) *
            n.rightAngles +
        s.rightAngle;
    return index + 1;
}

float BlockProjectionAngle(const SlipBlockDefinition& b, int step) {
    // Without increments only the start angle exists. Otherwise step 1 of 4 from 20 to 40 degrees
    // gives 25.
    if (b.angleIncrements < 1) return b.startAngle;
    return b.startAngle +
           static_cast<float>(step) * (b.endAngle - b.startAngle) / static_cast<float>(b.angleIncrements);
}

long long BestBlockSurface(const SlipSurfaceTables& t, const BlockNumbering& n, int leftPoint, int rightPoint,
                           int slot) {
    constexpr float kAboveEveryCode = 1000.0f;
    BlockSurfaceParts parts{leftPoint, rightPoint, 0, 0};
    const long long first = BlockSurfaceNumber(n, parts);
    long long best = first;
    float smallest = kAboveEveryCode;
    for (int la = 0; la < n.leftAngles; ++la) {
        for (int ra = 0; ra < n.rightAngles; ++ra) {
            parts.leftAngle = la;
            parts.rightAngle = ra;
            const long long number = BlockSurfaceNumber(n, parts);
            // The table may hold fewer surfaces than the numbering can form; numbers past its end
            // are passed over.
            if (number < 1 || number > static_cast<long long>(t.surfaces.size())) continue;
            const float f = SlotFactor(t, static_cast<int>(number - 1), slot);
            // A factor that is NaN compares false here and is not taken.
            if (f < smallest) {
                smallest = f;
                best = number;
            }
        }
    }
    return best;
}

}  // namespace vh::slope
