// Mass Accumulation's and Particle Information's rows: the selected elements' masses summed, the
// nearest point of the particle paths picked, and picks that name nothing.
#include "transport/contour/transport_information_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"

extern const vh::StringTable g_mirren3StringTable;

using namespace vh::transport;

namespace {

// The rows are read in the program's own words.
class InformationRows : public ::testing::Test {
  protected:
    void SetUp() override { vh::SetActiveStringTable(&g_mirren3StringTable); }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
};

TransportDisplay ThreeElements() {
    TransportDisplay display;
    display.systemMass[0] = 6.5;
    display.systemMass[1] = 4.0;
    display.systemMass[2] = 2.5;
    display.elementMasses = {{1.0f, 0.75f, 0.25f}, {2.0f, 1.5f, 0.5f}, {3.5f, 1.75f, 1.75f}};
    return display;
}

TEST_F(InformationRows, MassAccumulationSumsTheSelectedElementsBelowTheSystemMass) {
    const TransportDisplay display = ThreeElements();
    struct Case {
        std::vector<int> selected;
        std::vector<std::string> tail;  // after the three system rows
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 2},
         {"In 2 Selected Elements:", "     Total Mass\t4.5000e+000", "     Mass in Fluids\t2.5000e+000",
          "     Mass on Solids\t2.0000e+000"}},
        // An index past the masses read is counted as chosen but adds no mass.
        {{1, 7, -1},
         {"In 3 Selected Elements:", "     Total Mass\t2.0000e+000", "     Mass in Fluids\t1.5000e+000",
          "     Mass on Solids\t5.0000e-001"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected{"Total System Mass\t6.5000e+000",
                                          "System Mass in Fluids\t4.0000e+000",
                                          "System Mass on Solids\t2.5000e+000"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(MassAccumulationRows(display, c.selected), expected) << c.selected.size();
    }
}

TEST_F(InformationRows, ParticleInformationShowsTheNearestPathPointWithinTheTolerances) {
    TransportDisplay display;
    display.kind = TransportDisplayKind::Particle;
    display.paths = {{{0, 0, 0, 0, 0}, {1, 0, 10, 1, 0.1f}}, {}, {{1.05f, 0.02f, 20, 2.5f, 0.125f}}};

    // The second point of particle 1 lies within the tolerance too, but particle 3's is nearer.
    const PathPointPick pick = NearestPathPoint(display, 1.04, 0.02, 0.1, 0.1);
    EXPECT_EQ(pick.particle, 2);
    EXPECT_EQ(pick.point, 0);
    EXPECT_EQ(ParticleInformationTitle(pick), "Particle 3");
    const std::vector<std::string> expected{
        "Elapsed Time\t2.0000e+001", "X-Coordinate\t1.0500e+000", "Y-Coordinate\t2.0000e-002",
        "Total Distance Travelled\t2.5000e+000", "Average Speed\t1.2500e-001"};
    EXPECT_EQ(ParticleInformationRows(display, pick), expected);

    EXPECT_EQ(NearestPathPoint(display, 0.5, 0.0, 0.1, 0.1).particle, -1);
    EXPECT_TRUE(ParticleInformationRows(display, {}).empty());
    EXPECT_TRUE(ParticleInformationRows(display, {1, 0}).empty());  // a particle without points
    EXPECT_TRUE(ParticleInformationRows(display, {0, 2}).empty());
}

}  // namespace
