// The critical-surface search and the surfaces each method slot shows.
#include "slope/contour/shown_surfaces.h"

#include <gtest/gtest.h>

#include "slope/contour/block_surfaces.h"

namespace vh::slope {
namespace {

SlipSurfaceResult Surface(int centre, float radius, float ordinary, float bishop, float janbu, float own) {
    SlipSurfaceResult r;
    r.centre = centre;
    r.radius = radius;
    r.ordinary = ordinary;
    r.bishop = bishop;
    r.janbu = janbu;
    r.moment = r.force = own;
    return r;
}

SlopeResultProblem TwoCentres(AnalysisMethod method) {
    SlopeResultProblem p;
    p.data.settings.method = method;
    p.surfaces.method = method;
    p.surfaces.centres = {{1, 10, 20}, {2, 12, 20}};
    p.surfaces.surfaces = {Surface(1, 5, 1.2f, 1.1f, 1.0f, 1.3f), Surface(1, 6, 1.2f, 1.0f, 1.4f, 1.3f),
                           Surface(2, 5, 0.9f, 1.0f, 995, 1.2f), Surface(2, 6, 1.5f, 1.6f, 1.0f, 999)};
    return p;
}

TEST(CriticalSurfaces, TheFirstOfEqualFactorsWinsPerSlotOverACentreOrAll) {
    const SlopeResultProblem p = TwoCentres(AnalysisMethod::Spencer);
    const CriticalSearch all = FindCriticalSlipSurfaces(p.surfaces, 0);
    EXPECT_EQ(all.start, 0);
    EXPECT_EQ(all.index, (std::array<int, 4>{2, 1, 0, 2}));
    const CriticalSearch second = FindCriticalSlipSurfaces(p.surfaces, 2);
    EXPECT_EQ(second.start, 2);
    EXPECT_EQ(second.index, (std::array<int, 4>{2, 2, 3, 2}));
    EXPECT_FLOAT_EQ(second.minimum[2], 1.0f);
    EXPECT_EQ(FindCriticalSlipSurfaces(p.surfaces, 3).start, -1);

    // The Bishop method has no own factor: its fourth slot takes 0 and the centre's last surface.
    const SlopeResultProblem bishop = TwoCentres(AnalysisMethod::Bishop);
    const CriticalSearch first = FindCriticalSlipSurfaces(bishop.surfaces, 1);
    EXPECT_EQ(first.index[3], 1);
    EXPECT_FLOAT_EQ(first.minimum[3], 0.0f);
}

TEST(ShownSurfaces, EverySlotShowsItsOwnCopyWithItsOwnFactor) {
    SlopeResultProblem p = TwoCentres(AnalysisMethod::Spencer);
    ASSERT_TRUE(ShowCentreSurfaces(p, 2));
    EXPECT_EQ(p.shown[0].number, 3);
    EXPECT_EQ(p.shown[2].number, 4);
    EXPECT_FLOAT_EQ(p.shown[2].factor, 1.0f);
    EXPECT_FLOAT_EQ(p.shown[2].x, 12.0f);

    ASSERT_TRUE(ShowSlipSurface(p, 1));
    EXPECT_FLOAT_EQ(p.shown[0].factor, 1.2f);
    EXPECT_FLOAT_EQ(p.shown[1].factor, 1.0f);
    EXPECT_FLOAT_EQ(p.shown[3].factor, 1.3f);
    EXPECT_FALSE(ShowSlipSurface(p, 4));

    // Restoring the critical surfaces passes over a slot whose critical surface has no radius.
    p.surfaces.critical[1] = {2, 10, 20, 6, 1.0f, {{1, 0, 0, 0, 0}}};
    RestoreCriticalSurfaces(p);
    EXPECT_EQ(p.shown[1].boundaries.size(), 1u);
    EXPECT_EQ(p.shown[0].number, 2);  // left as it was
    p.shown[1].boundaries.clear();
    EXPECT_EQ(p.surfaces.critical[1].boundaries.size(), 1u);
}

TEST(BlockSurfaces, TheBestPairIsTheLeastFactorBelowEveryCodeAmongItsAngles) {
    SlopeResultProblem p;
    p.data.leftBlock.angleIncrements = 1;  // one point, two angles
    p.data.rightBlock.xIncrements = 1;     // two points, one angle
    p.surfaces.method = AnalysisMethod::Spencer;
    const BlockNumbering n = BlockNumberingOf(p.data);
    EXPECT_EQ(n.leftAngles, 2);
    EXPECT_EQ(n.rightPoints, 2);
    // Surfaces: (la 0, rp 0), (la 0, rp 1), (la 1, rp 0), (la 1, rp 1).
    for (float f : {1.5f, 995.0f, 1.2f, 998.0f}) p.surfaces.surfaces.push_back(Surface(1, 1, f, f, f, f));
    EXPECT_EQ(BestBlockSurface(p.surfaces, n, 0, 0, 1), 3);
    EXPECT_EQ(BestBlockSurface(p.surfaces, n, 0, 1, 1), 2);  // only codes: the pair's first surface
    BlockSurfaceParts parts;
    ASSERT_TRUE(SplitBlockSurfaceNumber(n, 3, parts));
    EXPECT_EQ(parts.leftAngle, 1);
    EXPECT_EQ(parts.rightPoint, 0);
    EXPECT_FALSE(SplitBlockSurfaceNumber(n, 5, parts));
    EXPECT_FALSE(SplitBlockSurfaceNumber(n, 0, parts));
    ASSERT_TRUE(ShowBlockPair(p, 0, 0));
    EXPECT_EQ(p.shown[1].number, 3);
}

}  // namespace
}  // namespace vh::slope
