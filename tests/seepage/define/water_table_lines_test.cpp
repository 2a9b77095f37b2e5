// Line 1 of the initial water table on the DEFINE core's polyline work: its head before and after the
// line exists, its bounds, and the segment nearest a point.
#include "seepage/define/water_table_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "seepage/define/problem/water_table_records.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// An empty problem on the built-in page at zoom 1.
class WaterTableLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_problem.tables = ProblemTables{};
        g_waterTableLines.Clear();
        g_modified = 0;
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ResetWaterTableTool();
    }
    void TearDown() override { g_waterTableLines.Clear(); }
};

TEST_F(WaterTableLinesTest, WaterTableKeepsItsHeadBeforeAndAfterLineOneExists) {
    EXPECT_EQ(WaterTableHead(), 1.0f);
    SetWaterTableHead(2.5f);
    EXPECT_EQ(g_waterTableLines.Count(), 0) << "no free slot is left for the data file to trip over";
    vh::Point page;
    AddWaterTablePoint(0, 1, &page);
    AddWaterTablePoint(4, 1.5, &page);
    ASSERT_TRUE(g_waterTableLines.InUse(1));
    EXPECT_EQ(g_waterTableLines.Slot(1).maxNegativePressureHead, 2.5f);
    ASSERT_EQ(StoreWaterTableVertices({{0, 1}, {4, 1.5f}, {8, 2}}), 1);
    EXPECT_EQ(g_waterTableLines.Slot(1).SegmentCount(), 2);
    EXPECT_EQ(WaterTableHead(), 2.5f);

    float world[4] = {};
    ASSERT_TRUE(GetWaterTableLineBounds(1, kBoundsWorld, nullptr, world));
    EXPECT_EQ((std::vector<float>(world, world + 4)), (std::vector<float>{0, 1, 8, 2}));

    ASSERT_EQ(StoreWaterTableVertices({}), 1);
    EXPECT_EQ(g_waterTableLines.Count(), 0);
    EXPECT_EQ(WaterTableHead(), 2.5f);
}

TEST_F(WaterTableLinesTest, TheNearestSegmentIsFoundWithinTwentyPageUnits) {
    double x = 3, y = 7;
    int line = -1, segment = -1;
    EXPECT_EQ(FindNearestWaterTableSegment(&x, &y, &line, &segment), -1);
    StoreWaterTableVertices({{0, 0}, {4, 0}, {8, 4}});
    // At 200 world units to the page metre, 0.2 m is 10 page units: 19 units is 0.38 m.
    x = 2;
    y = 0.38;
    ASSERT_EQ(FindNearestWaterTableSegment(&x, &y, &line, &segment), 1);
    EXPECT_EQ(segment, 0);
    EXPECT_NEAR(y, 0.0, 0.02) << "the point moves onto the segment (to the page unit)";
    x = 2;
    y = 0.42;
    EXPECT_EQ(FindNearestWaterTableSegment(&x, &y, &line, &segment), 0);
}

}  // namespace
