// Draw Particle Shading's picks: a particle picked by a point of its path or by a segment passing near,
// and the bands consecutive picks shade and unshade.
#include "transport/contour/particle_shading_pick.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vh::transport;

namespace {

// Three horizontal paths at y = 0, 1 and 2 from x = 0 to 10, each of two points.
TransportDisplay ThreePaths() {
    TransportDisplay display;
    display.kind = TransportDisplayKind::Particle;
    for (float y : {0.0f, 1.0f, 2.0f}) display.paths.push_back({{0, y, 0, 0, 0}, {10, y, 5, 10, 2}});
    return display;
}

TEST(ParticleShadingPick, AParticleIsPickedByAPointOfItsPathOrBySegmentPassingNear) {
    const TransportDisplay display = ThreePaths();
    EXPECT_EQ(PickParticle(display, 10.05, 1.02, 0.1, 0.1), 2);  // its last point
    EXPECT_EQ(PickParticle(display, 5.0, 1.95, 0.1, 0.1), 3);    // its segment
    EXPECT_EQ(PickParticle(display, 5.0, 1.5, 0.1, 0.1), 0);     // between two paths
    EXPECT_EQ(PickParticle(display, 5.0, 1.5, 0.1, 0.0), 0);     // no tolerance picks nothing
}

TEST(ParticleShadingPick, ConsecutivePicksShadeAdjacentBandsAndAPairPickedAgainUnshadesIt) {
    TransportDisplay display = ThreePaths();
    ParticleShadingChoice choice;
    EXPECT_FALSE(ChooseParticleForShading(display, choice, 1));
    EXPECT_TRUE(ChooseParticleForShading(display, choice, 2));
    EXPECT_TRUE(ChooseParticleForShading(display, choice, 3));
    ASSERT_EQ(display.shadingRegions.size(), 2u);
    EXPECT_EQ(display.shadingRegions[0].firstParticle, 1);
    EXPECT_EQ(display.shadingRegions[1].secondParticle, 3);

    // Picking 2 then 1 removes the band 1-2, whichever way it was drawn.
    choice.first = 0;
    EXPECT_FALSE(ChooseParticleForShading(display, choice, 2));
    EXPECT_TRUE(ChooseParticleForShading(display, choice, 1));
    ASSERT_EQ(display.shadingRegions.size(), 1u);
    EXPECT_EQ(display.shadingRegions[0].firstParticle, 2);

    // Not continuously: each band needs both its particles picked.
    choice = ParticleShadingChoice{0, false};
    ChooseParticleForShading(display, choice, 1);
    EXPECT_TRUE(ChooseParticleForShading(display, choice, 3));
    EXPECT_EQ(choice.first, 0);
    EXPECT_FALSE(ChooseParticleForShading(display, choice, 0));
    EXPECT_FALSE(ChooseParticleForShading(display, choice, 4));
    EXPECT_EQ(display.shadingRegions.size(), 2u);
}

}  // namespace
