/*
 * Drives the region pick tool with real mouse messages and checks what it leaves in the node table
 * and in g_regionPick. Starting a pick appends transient slots behind the existing nodes, and each
 * accepted click fills the next one. The region closes with a fourth corner or with a click on the
 * first corner after three, which runs the completion action. Ending earlier removes the slots
 * again. The fixture puts one node in the table first, so the corners begin at slot 2.
 */
#include "definecore/meshtools/region_corner_pick.h"

#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/frame_commands.h"
#include "framework/page/picking.h"
#include "tests/definecore/app/view_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace {

constexpr int kRegionMode = 102;

class RegionPickTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        RegisterRegionPickTool(kRegionMode, 1182);
        // The action captures the fixture, so TearDown clears it before the fixture goes away.
        SetRegionCompleteAction([this] { ++completed; });
        // One node of the problem at a known place.
        double x = 0, y = 0;
        // Node 1 lies exactly under pixel (600, 100), which the tests use later to click on or
        // near it. The view must already exist, hence the base SetUp first.
        DeviceToWorldAt(600, 100, &x, &y);
        AddNode(g_nodes, x, y, g_modified);
    }
    void TearDown() override {
        SetRegionCompleteAction(nullptr);
        ViewTest::TearDown();
    }
    static void DeviceToWorldAt(int dx, int dy, double* x, double* y);
    void Start() {
        ASSERT_TRUE(ChooseToolMode(kRegionMode));
        ASSERT_TRUE(BeginRegionPick());
    }
    void Click(int x, int y) {
        // The move comes first, as with a real pointer, so that the pointer's world position is
        // current when the button goes down.
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y);
    }
    int completed = 0;
};

// Lets the view itself convert the pixel: it sends a mouse move and reads back the raw, unsnapped
// pointer position. This also moves the program's pointer.
void RegionPickTest::DeviceToWorldAt(int dx, int dy, double* x, double* y) {
    vh::SendMessage(g_viewWindow, WM_MOUSEMOVE, 0, vh::MAKELPARAM(dx, dy));
    *x = g_pointerWorldRaw[0];
    *y = g_pointerWorldRaw[1];
}

TEST_F(RegionPickTest, FourCornersMakeAQuadrilateralInTheTransientSlots) {
    Start();
    EXPECT_EQ(g_nodes.Count(), 1 + kRegionTransientSlots);
    Click(100, 100);
    Click(300, 100);
    EXPECT_EQ(vh::GetCapture(), g_viewWindow);  // kept between clicks
    Click(300, 300);
    Click(100, 300);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g_regionPick.regionCorners, 4);
    EXPECT_EQ(g_currentMode, kModeNone);
    for (int corner = 0; corner < 4; ++corner) {
        const int number = g_regionPick.cornerNodes[corner];
        // Node 1 holds the first slot, so corners 0 to 3 sit in slots 2 to 5, and each used slot
        // carries its own index as its number.
        EXPECT_EQ(number, 2 + corner);
        EXPECT_EQ(g_nodes.Slot(number).number, number);
    }
    EXPECT_GT(g_nodes.Slot(2).y, g_nodes.Slot(5).y);  // world y grows up the screen
}

TEST_F(RegionPickTest, TheFirstCornerAgainMakesATriangle) {
    Start();
    Click(100, 100);
    Click(300, 100);
    Click(300, 300);
    // With three corners set, the first one closes the region instead of adding a corner, so the
    // fourth corner and its slot 5 stay at zero.
    Click(100, 100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g_regionPick.regionCorners, 3);
    EXPECT_EQ(g_regionPick.cornerNodes[3], 0);
    EXPECT_EQ(g_nodes.Slot(5).number, 0);
}

TEST_F(RegionPickTest, AnEarlierCornerIsIgnoredAndANearbyNodeIsTaken) {
    Start();
    Click(100, 100);
    // With a single corner there is nothing to close, so the repeated click is dropped and the
    // count stays at 1.
    Click(100, 100);  // the same corner again
    EXPECT_EQ(g_regionPick.cornerCount, 1);
    // The click is one pixel off each way, yet the corner takes the node's exact coordinates,
    // which the equality checks below rely on.
    Click(601, 101);  // within the pick radius of node 1
    ASSERT_EQ(g_regionPick.cornerCount, 2);
    EXPECT_EQ(g_nodes.Slot(3).x, g_nodes.Slot(1).x);
    EXPECT_EQ(g_nodes.Slot(3).y, g_nodes.Slot(1).y);
    Click(600, 100);  // lands on node 1's place, which corner 2 already holds
    EXPECT_EQ(g_regionPick.cornerCount, 2);
}

TEST_F(RegionPickTest, EndingBeforeTheRegionClosesGivesTheSlotsBack) {
    // Ends the pick once with no corner and once with two, at (100, 100) and (200, 100). The
    // second pass also shows that a new pick can start after an abandoned one.
    for (int corners : {0, 2}) {
        Start();
        for (int c = 0; c < corners; ++c) Click(100 + 100 * c, 100);
        RightClick();
        EXPECT_EQ(g_currentMode, kModeNone) << corners;
        EXPECT_EQ(g_nodes.Count(), 1) << corners;
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(g_regionPick.active);
    }
}

TEST_F(RegionPickTest, NodeSlotsOutsideTheTableAreRefused) {
    float x = 0, y = 0;
    // Slots count from 1 and the table holds one node, so 1 is the only valid slot; 0 and 2 lie
    // just outside.
    EXPECT_TRUE(GetNodePosition(1, &x, &y));
    EXPECT_FALSE(GetNodePosition(0, &x, &y));
    EXPECT_FALSE(GetNodePosition(2, &x, &y));
    EXPECT_FALSE(SetNode(-1, 1, 0, 0));
    EXPECT_TRUE(SetNode(1, 1, 2.5f, 3.5f));
    EXPECT_TRUE(GetNodePosition(1, &x, &y));
    EXPECT_EQ(x, 2.5f);
    // Setting a node must also renew its stored page position, or the node would be drawn at its
    // old place.
    EXPECT_EQ(g_nodes.Slot(1).pageX, WorldToPage(2.5f, 3.5f, 1).x);
}

}  // namespace
