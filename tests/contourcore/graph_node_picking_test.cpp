// Graph-node picking of the CONTOUR view (mode 4) on the recording context: a click, a Shift line across
// steep and shallow lines of nodes, Ctrl adding to the marks, a dragged rectangle, and the order of the
// chosen nodes along the graph's axis.
#include "contourcore/nodegraph/graph_node_picking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_node_order.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/mode_state.h"
#include "framework/page/rubber_band.h"
#include "tests/framework/page/fake_view.h"

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

class GraphNodePicking : public ::testing::Test {
  protected:
    void SetUp() override {
        StartPage();
        ResetViewModeState();
        ResetGraphPicking();
        ResetGraphData();
        g_resultProblem.nodes.clear();
        tolerance_ = g_pickTolerance[0];
        ASSERT_GT(tolerance_, 0.0f);
        ASSERT_EQ(g_pickTolerance[1], tolerance_);
    }
    void TearDown() override { g_resultProblem.nodes.clear(); }

    // A node at the world point, with the view position the drawing pass caches.
    void AddNode(float x, float y) {
        ResultNode node;
        node.number = static_cast<std::int32_t>(g_resultProblem.nodes.size()) + 1;
        node.x = x;
        node.y = y;
        const vh::Point page = WorldToPage(x, y, 1);
        node.pageX = page.x;
        node.pageY = page.y;
        g_resultProblem.nodes.push_back(node);
    }
    const ResultNode& Node(int number) const { return g_resultProblem.nodes[number - 1]; }

    // A press of the left button as the view makes it: the drag flag is set before the tool hears of it.
    void Press(float x, float y, unsigned keys = 0) {
        g_dragActive = 1;
        PickGraphNode(x, y, keys);
    }
    void PressOn(int number, unsigned keys = 0) { Press(Node(number).x, Node(number).y, keys); }

    std::vector<int> Marked() const {
        std::vector<int> marked;
        for (const ResultNode& node : g_resultProblem.nodes)
            if (node.graphMark) marked.push_back(node.number);
        return marked;
    }

    FakeView view_{800, 600};
    float tolerance_ = 0;
};

TEST_F(GraphNodePicking, AClickMarksOneNodeCtrlAddsAndAMarkedNodeKeepsTheDrag) {
    for (int i = 0; i < 4; ++i) AddNode(static_cast<float>(i), 0);
    PressOn(2);
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(g_dragActive, 0);  // a node was picked: no rectangle follows
    PressOn(3);
    EXPECT_EQ(Marked(), std::vector<int>{3});
    PressOn(1, kGraphKeyControl);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 3}));
    // Ctrl on a node already marked neither unmarks it nor ends the drag that starts there.
    PressOn(3, kGraphKeyControl);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 3}));
    EXPECT_EQ(g_dragActive, 1);
    // A click on empty ground clears the marks and starts a rectangle.
    Press(1.5f, 20.0f);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(g_dragActive, 1);
}

// Nodes along a line, each half a picking tolerance off it (measured across it), and one node two
// tolerances off it near its middle. Both ends are Shift-picked; the near nodes are marked and the far one
// is not, whether the line is steep or shallow.
TEST_F(GraphNodePicking, AShiftLineMarksTheNodesWithinTheToleranceAcrossASteepOrShallowLine) {
    struct Case {
        const char* name;
        float dx, dy;  // direction of the line
    };
    const Case cases[] = {{"steep", 1, 10}, {"shallow", 10, 1}, {"vertical", 0, 1}, {"falling", 3, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const float length = std::hypot(c.dx, c.dy);
        const float ux = c.dx / length, uy = c.dy / length;  // along
        const float nx = -uy, ny = ux;                       // across
        const float x0 = 2, y0 = 6;
        const float span = 4;  // metres along the line
        // Ends first, then nodes between them alternately on either side.
        AddNode(x0, y0);
        AddNode(x0 + ux * span, y0 + uy * span);
        for (int k = 1; k < 8; ++k) {
            const float along = span * k / 8.0f;
            const float across = (k % 2 ? 0.5f : -0.5f) * tolerance_;
            AddNode(x0 + ux * along + nx * across, y0 + uy * along + ny * across);
        }
        AddNode(x0 + ux * span / 2 + nx * 2 * tolerance_, y0 + uy * span / 2 + ny * 2 * tolerance_);
        PressOn(1, kGraphKeyShift);
        EXPECT_EQ(Marked(), std::vector<int>{1});
        EXPECT_EQ(g_graphPicking.lineFlag, 1);
        EXPECT_EQ(g_linePickPending, 1);  // the capture stays for the rubber line
        PressOn(2, kGraphKeyShift);
        EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(g_graphPicking.anchorNode, 2);  // the next segment starts where this one ended
        EXPECT_EQ(g_graphPicking.firstNode, 1);
    }
}

TEST_F(GraphNodePicking, TheRubberLineFollowsShiftAndReleasingShiftEndsTheLine) {
    for (int i = 0; i < 3; ++i) AddNode(static_cast<float>(i), 0);
    PressOn(1, kGraphKeyShift);
    TrackGraphSelection(kGraphKeyShift, 1.5, 2.0);
    ASSERT_FALSE(view_.feedback.empty());
    const vh::Point start{Node(1).pageX, Node(1).pageY};
    EXPECT_EQ(g_rubberBand.anchor, start);
    EXPECT_EQ(g_rubberBand.current, WorldToPage(1.5f, 2.0f, 1));
    TrackGraphSelection(0, 1.5, 2.0);
    EXPECT_EQ(g_graphPicking.lineFlag, 0);
    EXPECT_EQ(g_linePickPending, 0);
    EXPECT_EQ(g_rubberBand.current, start);  // the line is erased
    // The next Shift pick anchors a new line instead of extending the old one.
    PressOn(3, kGraphKeyShift);
    EXPECT_EQ(Marked(), std::vector<int>{3});
}

TEST_F(GraphNodePicking, CtrlShiftAddsASecondSegmentToTheFirst) {
    for (int i = 0; i <= 4; ++i) AddNode(static_cast<float>(i), 0);
    for (int i = 1; i <= 4; ++i) AddNode(4, static_cast<float>(i));
    PressOn(1, kGraphKeyShift);
    PressOn(5, kGraphKeyShift);
    PressOn(9, kGraphKeyShift | kGraphKeyControl);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Without Ctrl a segment replaces the marks.
    PressOn(5, kGraphKeyShift);
    EXPECT_EQ(Marked(), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST_F(GraphNodePicking, ADraggedRectangleMarksTheNodesInsideItBoundsIncluded) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) AddNode(static_cast<float>(x), static_cast<float>(y));
    PressOn(16);  // a marked node stays
    Press(0.5f, 0.5f, kGraphKeyControl);
    ASSERT_EQ(g_dragActive, 1);
    TrackGraphSelection(0, 2.0, 3.0);
    ASSERT_FALSE(view_.feedback.empty());
    EXPECT_EQ(g_rubberBand.current, WorldToPage(2.0f, 3.0f, 1));
    g_dragActive = 0;
    EndGraphSelectionRectangle(2.0, 3.0);
    EXPECT_EQ(g_rubberBand.current, g_rubberBand.anchor);  // the rectangle is erased
    // x in [0.5, 2], y in [0.5, 3]: nodes (1..2, 1..3).
    EXPECT_EQ(Marked(), (std::vector<int>{6, 7, 10, 11, 14, 15, 16}));
    EXPECT_EQ(g_graphPicking.firstNode, 16);
}

TEST_F(GraphNodePicking, AReleaseWhereThePressWasMarksNothing) {
    AddNode(1, 1);
    Press(3.0f, 3.0f);
    EndGraphSelectionRectangle(3.0, 3.0);
    EXPECT_TRUE(Marked().empty());
}

// Nodes 1 to 5 lie on a line, numbered so that the lowest number is in its middle.
class GraphNodeOrder : public GraphNodePicking {
  protected:
    void SetUp() override {
        GraphNodePicking::SetUp();
        const float xs[] = {2, 0, 4, 1, 3};  // node n at x = xs[n - 1], on y = 2
        for (const float x : xs) AddNode(x, 2);
        AddNode(1, 0);  // off the line
    }
    std::vector<int> Ordered(int versus) {
        g_graphData.nodes.clear();
        for (const ResultNode& node : g_resultProblem.nodes)
            if (node.graphMark) g_graphData.nodes.push_back(node.number);
        EXPECT_EQ(OrderGraphNodes(nullptr, versus), 1);
        return std::vector<int>(g_graphData.nodes.begin(), g_graphData.nodes.end());
    }
};

// The distance axis runs from the line's first end, never folding back at the lowest-numbered node.
TEST_F(GraphNodeOrder, ByDistanceFromTheFirstEndOfThePickedLine) {
    PressOn(3, kGraphKeyShift);  // x = 4
    PressOn(2, kGraphKeyShift);  // x = 0
    EXPECT_EQ(Ordered(kVersusDistance), (std::vector<int>{3, 5, 1, 4, 2}));
    EXPECT_EQ(g_graphData.referenceNode, 3);
    PressOn(2, kGraphKeyShift);
    PressOn(3, kGraphKeyShift);
    EXPECT_EQ(Ordered(kVersusDistance), (std::vector<int>{2, 4, 1, 5, 3}));
}

// Nodes taken by a rectangle have no first pick: the distances start at the lowest-numbered node when
// it is an end of the line, else at the end nearest to it.
TEST_F(GraphNodeOrder, ARectangleIsMeasuredFromTheLowestNumberedEndOrTheEndNearestToIt) {
    struct Case {
        const char* what;
        std::vector<float> xs;  // node n at x = xs[n - 1], on y = 2
        std::vector<int> order;
    };
    const Case cases[] = {
        {"lowest at the left end", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}},
        {"lowest at the right end", {4, 3, 2, 1, 0}, {1, 2, 3, 4, 5}},
        {"lowest next to the left end", {1, 0, 4, 3, 2}, {2, 1, 5, 4, 3}},
        {"lowest next to the right end", {3, 4, 0, 1, 2}, {2, 1, 5, 4, 3}},
        // both ends equally near: the lower-numbered end
        {"lowest in the middle", {2, 0, 4, 1, 3}, {2, 4, 1, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_resultProblem.nodes.clear();
        ResetGraphPicking();
        for (const float x : c.xs) AddNode(x, 2);
        Press(-0.5f, 1.5f);
        EndGraphSelectionRectangle(4.5, 2.5);
        ASSERT_EQ(Marked().size(), c.xs.size());
        EXPECT_EQ(Ordered(kVersusDistance), c.order);
        EXPECT_EQ(g_graphData.referenceNode, c.order.front());
    }
}

TEST_F(GraphNodeOrder, ByXOrYKeepingTheFirstOfNodesSharingTheCoordinate) {
    Press(-0.5f, -0.5f);
    EndGraphSelectionRectangle(4.5, 2.5);
    ASSERT_EQ(Marked().size(), 6u);
    // Nodes 4 and 6 share x = 1: the one with the smaller y (6) stays, and 4 loses its mark.
    EXPECT_EQ(Ordered(kVersusX), (std::vector<int>{2, 6, 1, 5, 3}));
    EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 5, 6}));
    // Against y only one node of the line stays: the one with the least x.
    EXPECT_EQ(Ordered(kVersusY), (std::vector<int>{6, 2}));
    EXPECT_EQ(Ordered(kVersusTime), (std::vector<int>{2, 6}));
}

}  // namespace
