// What Bravik DEFINE's View Information lists, and which soil a click finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/information/information_pages.h"
#include "slope/files/slope_problem.h"
#include "slope/files/soil_region.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

PointList List(std::initializer_list<int> numbers) {
    PointList l{};
    int i = 0;
    for (int n : numbers) l[i++] = n;
    return l;
}

class SlopeInformation : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
    }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
    int Add(float x, float y) { return AddPoint(problem, x, y) + 1; }

    SlopeProblem problem;
};

// Three lines from the top down: the ground bends up at x = 25 and line 2 steps down a vertical segment
// at x = 30.
TEST_F(SlopeInformation, TheSoilUnderAPointIsTheOneBelowTheNearestLineAbove) {
    problem.lines.Append({0, List({Add(0, 10), Add(25, 10), Add(50, 12)})});
    problem.lines.Append({0, List({Add(0, 5), Add(30, 5), Add(30, 4), Add(50, 4)})});
    problem.lines.Append({0, List({Add(0, 0), Add(50, 0)})});
    const struct {
        double x, y;
        int soil;
        double movedY;  // where a click near a line is put (to a page unit)
    } cases[] = {
        {12, 7, 0, 7},        // under the ground
        {25, 9, 0, 9},        // straight under the ground's bend
        {0, 10, 0, 10},       // on the ground's first point
        {40, 3.5, 1, 3.5},    // under the lower part of line 2
        {30, 4.5, 1, 4.5},    // on the step's vertical: line 2's first segment, over it, holds x = 30
        {12, 3, 1, 3},        // between lines 2 and 3
        {12, -3, -1, -3},     // below the last line, away from it
        {12, 20, -1, 20},     // above the ground, away from it
        {12, 10.001, 0, 10},  // just over the ground: onto it
        {12, -0.001, 2, 0},   // just under the last line: onto it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        double x = c.x, y = c.y;
        EXPECT_EQ(FindSoilRegionAt(problem, x, y, true), c.soil);
        EXPECT_NEAR(y, c.movedY, 0.02);
    }
}

TEST_F(SlopeInformation, APointListsItsRolesAndTheListsHoldingItFiveARow) {
    const int p = Add(10, 5);
    for (int i = 0; i < 7; ++i) problem.lines.Append({0, List({p})});
    problem.settings.slipOption = SlipSurfaceOption::GridAndRadius;
    problem.grid.corners.upperLeft = problem.grid.corners.lowerLeft = p;
    problem.points.Slot(p).loadFlag = 1;
    problem.points.Slot(p).loadMagnitude = 12.5f;
    const vh::framework::InformationPage page = PointInformationPage(problem, p - 1);
    EXPECT_EQ(page.title, "Point 1");
    EXPECT_EQ(page.rows,
              (std::vector<std::string>{"X-Coordinate\t10", "Y-Coordinate\t5", "Line Load Magnitude\t12.5",
                                        "Line Load Direction\t0", "Grid Point\tUpper Left", "\tLower Left",
                                        "Soil Line(s)\t1, 2, 3, 4, 5", "\t6, 7"}));
    // The stress method takes no loads.
    problem.settings.method = AnalysisMethod::FiniteElementStress;
    const std::vector<std::string> rows = PointInformationPage(problem, p - 1).rows;
    EXPECT_EQ(rows[2], "Grid Point\tUpper Left");
}

// All Soils lists a block for each soil line, separated by empty rows, whatever the soil table holds beyond.
TEST_F(SlopeInformation, AllSoilsListsOneBlockPerSoilLine) {
    for (int i = 0; i < 4; ++i) {
        SlopeSoilRecord soil;
        soil.name = "soil " + std::to_string(i + 1);
        soil.unitWeight = 18;
        problem.soils.Append(soil);
    }
    for (int i = 0; i < 3; ++i) problem.lines.Append({0, List({Add(0, 10.f - i), Add(5, 10.f - i)})});
    const vh::framework::InformationPage page = SoilInformationPage(problem, -1);
    EXPECT_EQ(page.title, "All Soils");
    std::vector<std::string> headers;
    int empty = 0;
    for (const std::string& row : page.rows) {
        if (row.rfind("Soil ", 0) == 0 && row.find('\t') == std::string::npos) headers.push_back(row);
        if (row.empty()) ++empty;
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Soil 1", "Soil 2", "Soil 3"}));
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(SoilInformationPage(problem, 1).title, "Soil 2");
}

}  // namespace
}  // namespace vh::slope
