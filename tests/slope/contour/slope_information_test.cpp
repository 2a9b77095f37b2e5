// What View Point Information and View Soil Properties list: a point's coordinates, corners and the lines
// through it five numbers a row, the rows the finite-element stress method leaves out, the soil under a
// click, and All Soils over the soils of the table however many soil lines there are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "slope/contour/point_information.h"
#include "slope/contour/soil_information.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

SlopePointRecord At(float x, float y) {
    SlopePointRecord p;
    p.x = x;
    p.y = y;
    return p;
}

LineRecord Line(std::initializer_list<int> points) {
    LineRecord l;
    std::copy(points.begin(), points.end(), l.points.begin());
    return l;
}

class SlopeInformationTest : public testing::Test {
  protected:
    void SetUp() override { vh::SetActiveStringTable(&g_bravik3StringTable); }
};

// Point 1 carries a line load, is the grid's upper-left and lower-left corner and lies on seven soil
// lines and a pressure line; point 2 only on the pressure line.
TEST_F(SlopeInformationTest, APointListsItsCornersAndItsLinesFiveToARow) {
    SlopeProblem p;
    p.settings.slipOption = SlipSurfaceOption::GridAndRadius;
    p.settings.poreOption = PorePressureOption::None;
    SlopePointRecord loaded = At(2, 3.5f);
    loaded.loadFlag = 1;
    loaded.loadMagnitude = 20;
    loaded.loadDirection = 270;
    p.points.Append(loaded);
    p.points.Append(At(10, 3.5f));
    p.points.Append(At(20, 0));
    for (int i = 0; i < 7; ++i) p.lines.Append(Line({1, 3}));
    PressureLineRecord pressure;
    pressure.points[0] = 1;
    pressure.points[1] = 2;
    p.pressureLines.Append(pressure);
    p.grid.corners.upperLeft = 1;
    p.grid.corners.lowerLeft = 1;
    p.grid.corners.lowerRight = 3;

    EXPECT_EQ(PointInformationTitle(0), "Point 1");
    const std::vector<std::string> expected = {
        "X-Coordinate\t2",
        "Y-Coordinate\t3.5",
        "Line Load Magnitude\t20",
        "Line Load Direction\t270",
        "Grid Point\tUpper Left",
        "\tLower Left",
        "Soil Line(s)\t1, 2, 3, 4, 5",
        "\t6, 7",
        "Pressure Line(s)\t1",
    };
    EXPECT_EQ(PointInformationRows(p, 0), expected);
    EXPECT_EQ(PointInformationRows(p, 1),
              (std::vector<std::string>{"X-Coordinate\t10", "Y-Coordinate\t3.5", "Pressure Line(s)\t1"}));
    EXPECT_TRUE(PointInformationRows(p, 3).empty());  // no such point
    EXPECT_TRUE(PointInformationRows(p, -1).empty());

    // The finite-element stress method applies no line loads.
    p.settings.method = AnalysisMethod::FiniteElementStress;
    EXPECT_EQ(PointInformationRows(p, 0)[2], "Grid Point\tUpper Left");
}

// Two soils under two lines across 0 to 10 at heights 10 and 5, and a third line without a soil.
class SoilInformationTest : public SlopeInformationTest {
  protected:
    void SetUp() override {
        SlopeInformationTest::SetUp();
        p_.settings.poreOption = PorePressureOption::None;
        p_.points.Append(At(0, 10));
        p_.points.Append(At(10, 10));
        p_.points.Append(At(0, 5));
        p_.points.Append(At(10, 5));
        p_.points.Append(At(0, 2));
        p_.points.Append(At(10, 2));
        p_.lines.Append(Line({1, 2}));
        p_.lines.Append(Line({3, 4}));
        p_.lines.Append(Line({5, 6}));
        for (const char* name : {"Sand", "Clay"}) {
            SlopeSoilRecord soil;
            soil.unitWeight = 20;
            soil.name = name;
            p_.soils.Append(soil);
        }
    }
    SlopeProblem p_;
};

TEST_F(SoilInformationTest, AllSoilsListsTheSoilsOfTheTableNotTheSoilLines) {
    EXPECT_EQ(SoilInformationTitle(-1), "All Soils");
    EXPECT_EQ(SoilInformationTitle(2), "Soil 2");
    const std::vector<std::string> one = SoilInformationList(p_, 2);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one[0], "Clay");
    const std::vector<std::string> all = SoilInformationList(p_, -1);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "Soil 1");
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string()), 1);  // one empty row between the two
    EXPECT_NE(std::find(all.begin(), all.end(), "Soil 2"), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), "Soil 3"), all.end());
    EXPECT_EQ(all.size(), 2 + 1 + one.size() + SoilInformationList(p_, 1).size());
}

}  // namespace
}  // namespace vh::slope
