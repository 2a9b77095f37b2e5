// The outline of a clicked region while the mesher's dialog is open: all its sides, also for a triangle
// (whose fourth corner slot has been given back), and the side the dialog edits drawn thick.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/problem/problem_state.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr vh::ColorRef kOutlineRed = 0x020000FF;
constexpr vh::ColorRef kHighlight = 0x02800000;

class RegionOutline : public SeepageDrawingTest {
  protected:
    void SetUp() override {
        SeepageDrawingTest::SetUp();
        Load("draw_every_kind.wnd");
    }
    void TearDown() override { g_regionPick = RegionPick{}; }

    // A closed region of three or four corners in fresh node slots.
    void CloseRegion(int corners) {
        g_regionPick = RegionPick{};
        ASSERT_TRUE(BeginRegionPick());
        const float at[4][2] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
        for (int c = 0; c < corners; ++c) {
            const int number = g_regionPick.baseNodeCount + c + 1;
            g_nodes.Slot(number) = NodeRecord{number, at[c][0], at[c][1]};
            g_regionPick.cornerNodes[c] = number;
        }
        g_regionPick.cornerCount = 4;
        g_regionPick.regionCorners = corners;
    }
    int LinesIn(vh::ColorRef colour) const {
        int n = 0;
        for (const vh::DrawCall& c : dc->Calls())
            n += c.op == vh::DrawOp::Line && c.state.pen.color == colour;
        return n;
    }
};

TEST_F(RegionOutline, EverySideOfAClosedRegionAndTheEditedSideThick) {
    for (int corners : {3, 4}) {
        SCOPED_TRACE(corners);
        CloseRegion(corners);
        Draw(1.0f);
        EXPECT_EQ(LinesIn(kOutlineRed), corners);
        EXPECT_EQ(LinesIn(kHighlight), 0);
        g_regionPick.highlightedSide = 2;
        Draw(1.0f);
        EXPECT_EQ(LinesIn(kHighlight), 4) << "four device pixels wide";
    }
}

}  // namespace
