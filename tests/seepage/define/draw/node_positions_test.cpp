// The nodes' view positions that picking reads are current whether or not a paint has happened since
// the drawing or the view changed.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using vh::definecore::PickNearestNode;

class NodePositions : public SeepageDrawingTest {
  protected:
    void SetUp() override {
        SeepageDrawingTest::SetUp();
        Load("draw_every_kind.wnd");
    }
    // The view's paint: a context prepared as the view's, view form.
    void PaintView(float zoom) {
        g_zoom = zoom;
        UpdatePageMapping();
        dc = std::make_unique<vh::RecordingDc>();
        PrepareViewDc(*dc);
        vh::seepage::DrawSeepageProblem(*dc, kEverywhere, 1);
    }
    vh::Point Cached(int number) const { return {g_nodes.Slot(number).pageX, g_nodes.Slot(number).pageY}; }
};

TEST_F(NodePositions, APaintKeepsThePositionsItDrewAt) {
    PaintView(1.0f);
    const auto view = ViewConversionDc(true);
    for (int n : {1, 7, 18}) {
        const NodeRecord& node = g_nodes.Slot(n);
        EXPECT_EQ(Cached(n), vh::definecore::ViewPositionOnDevice(*view, node.x, node.y)) << n;
    }
    // Printing and metafiles draw in page-top form and leave the view's positions alone.
    const vh::Point before = Cached(7);
    Draw(2.0f);
    g_zoom = 1.0f;
    UpdatePageMapping();
    EXPECT_EQ(Cached(7), before);
}

TEST_F(NodePositions, APickAfterAZoomWithoutAPaintFindsTheNodeWhereItIsNow) {
    PaintView(1.0f);
    g_zoom = 2.5f;  // a zoom command: the repaint has not come yet
    UpdatePageMapping();
    EXPECT_EQ(PickNearestNode(8.0, 4.0), 6);   // node 7
    EXPECT_EQ(PickNearestNode(8.0, 8.0), 15);  // node 16
}

TEST_F(NodePositions, APickAfterAScrollOrAMovedNodeUsesTheNewPositions) {
    PaintView(1.0f);
    g_scrollPosition[0] -= 300;
    EXPECT_EQ(PickNearestNode(12.0, 4.0), 7);  // node 8

    // A keyed-in coordinate: the change asks for a repaint, which has not been painted yet.
    g_nodes.Slot(18).x = 20.0f;
    RepaintView();
    EXPECT_EQ(PickNearestNode(20.0, 6.0), 17);
    EXPECT_EQ(PickNearestNode(14.0, 6.0), -1);
}

TEST_F(NodePositions, ANodeAddedToTheTableIsPickedBeforeAnyPaint) {
    PaintView(1.0f);
    NodeRecord node;
    node.x = 30.0f;
    node.y = 1.0f;
    ASSERT_EQ(g_nodes.Append(node), 19);
    EXPECT_EQ(PickNearestNode(30.0, 1.0), 18);
}

}  // namespace
