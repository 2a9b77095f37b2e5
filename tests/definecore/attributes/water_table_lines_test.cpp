// Line 1 of a product's initial water table on the polyline work: its head before and after the line
// exists, its bounds, and the segment nearest a point.
#include "definecore/attributes/water_table_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"

using namespace vh::definecore;

namespace {

// An empty problem on the built-in page at zoom 1, its lines in a table of the test's own.
class WaterTableLinesTest : public ::testing::Test {
  protected:
    WaterTableLines lines_;

    void SetUp() override {
        g_problem.tables = ProblemTables{};
        BindWaterTableLines([this] { return &lines_; });
        g_modified = 0;
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ResetWaterTableTool();
    }
    void TearDown() override { BindWaterTableLines(nullptr); }
};

TEST_F(WaterTableLinesTest, WaterTableKeepsItsHeadBeforeAndAfterLineOneExists) {
    EXPECT_EQ(WaterTableHead(), 1.0f);
    SetWaterTableHead(2.5f);
    EXPECT_EQ(lines_.Count(), 0) << "no free slot is left for the data file to trip over";
    vh::Point page;
    AddWaterTablePoint(0, 1, &page);
    AddWaterTablePoint(4, 1.5, &page);
    ASSERT_TRUE(lines_.InUse(1));
    EXPECT_EQ(lines_.Slot(1).maxNegativePressureHead, 2.5f);
    ASSERT_EQ(StoreWaterTableVertices({{0, 1}, {4, 1.5f}, {8, 2}}), 1);
    EXPECT_EQ(lines_.Slot(1).SegmentCount(), 2);
    EXPECT_EQ(WaterTableHead(), 2.5f);

    float world[4] = {};
    ASSERT_TRUE(GetWaterTableLineBounds(1, kBoundsWorld, nullptr, world));
    EXPECT_EQ((std::vector<float>(world, world + 4)), (std::vector<float>{0, 1, 8, 2}));

    ASSERT_EQ(StoreWaterTableVertices({}), 1);
    EXPECT_EQ(lines_.Count(), 0);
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

// A product without a water table binds none: the tools find no line and add none.
TEST_F(WaterTableLinesTest, WithoutBoundLinesThereIsNoLineToDrawOrPick) {
    BindWaterTableLines(nullptr);
    vh::Point page;
    EXPECT_EQ(AddWaterTablePoint(0, 1, &page), 0);
    EXPECT_EQ(StoreWaterTableVertices({{0, 0}, {4, 0}}), 0);
    EXPECT_TRUE(WaterTableVertices().empty());
    double x = 2, y = 0;
    int line = -1, segment = -1;
    EXPECT_EQ(FindNearestWaterTableSegment(&x, &y, &line, &segment), -1);
}

}  // namespace
