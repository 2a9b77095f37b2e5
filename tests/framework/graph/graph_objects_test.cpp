#include "framework/graph/graph_objects.h"

#include "framework/graph/plot_mapping.h"
#include "graph_test_support.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::framework;

namespace {

using graph_test::GraphTest;

TEST_F(GraphTest, ObjectsOpenCloseAndDeleteOnlyInTheirTree) {
    const int group = CreateGraphObject(kGraphLineSegments, kGraphSurfaceCoordinates, 0);
    ASSERT_EQ(group, 1);
    ASSERT_EQ(OpenGraphObject(group), 1);
    SetGraphObjectLayer(kGraphLayerPlotWindow);
    int lines = CreateGraphObject(kGraphLineSegments, kGraphSurfaceCoordinates, 2);
    int texts = CreateGraphObject(kGraphTexts, kGraphSurfaceCoordinates, 1);
    EXPECT_EQ(FindGraphObject(lines)->layer, kGraphLayerPlotWindow);  // from the parent
    EXPECT_EQ(FindGraphObject(texts)->parent, group);
    EXPECT_EQ(g_graphObjects.current, group);  // a new object does not become current

    ASSERT_EQ(OpenGraphObject(lines), 1);
    EXPECT_EQ(OpenGraphObject(texts), -1);  // not a child of the open object
    EXPECT_EQ(AddLineItem(0, 0, 1, 1), 0);
    EXPECT_EQ(AddTextItem(0, 0, 0, 1, 0, "x"), 1);  // wrong kind
    EXPECT_EQ(AddLineItem(1, 1, 2, 0), 0);
    EXPECT_EQ(AddLineItem(2, 0, 3, 3), 1);  // full
    ComputeGraphObjectBox(0);
    const GraphBox box = FindGraphObject(lines)->box;
    EXPECT_EQ(box.xMin, 0);
    EXPECT_EQ(box.xMax, 2);
    EXPECT_EQ(box.yMax, 1);
    EXPECT_EQ(CloseGraphObject(group), -1);  // only the current one closes
    EXPECT_EQ(CloseGraphObject(lines), 1);
    EXPECT_EQ(DeleteGraphObject(&texts), -1);  // the group is still open
    ASSERT_EQ(CloseGraphObject(group), 1);
    EXPECT_EQ(FindGraphObject(group)->box.xMax, 2);  // parents take their children's boxes

    int doomed = group;
    ASSERT_EQ(DeleteGraphObject(&doomed), 1);
    EXPECT_EQ(doomed, -1);
    EXPECT_EQ(UsedObjects(), 0);  // the children went with it
    EXPECT_EQ(DeleteGraphObject(&lines), -1);
    EXPECT_EQ(CreateGraphObject(kGraphTexts, kGraphSurfaceCoordinates, 1), 1);  // free slots are reused
}

TEST_F(GraphTest, DrawingShowsTheObjectsOfOneLayerWithinTheClip) {
    vh::RecordingDc empty;
    DrawGraphObjects(empty, kGraphLayerDrawing, GraphBox{-1e6f, 1e6f, -1e6f, 1e6f}, 0, 2, 1);
    EXPECT_TRUE(empty.Calls().empty());

    AxisSpec spec = graph_test::BottomSpec(0, 10, 2, "X");
    AxisObjects out;
    ASSERT_EQ(DrawHorizontalAxis(0, 0, 40, 30, spec, 1, out), 1);
    vh::RecordingDc dc;
    DrawGraphObjects(dc, kGraphLayerDrawing, GraphBox{-100, 100, -100, 100}, 0, 2, 1);
    std::vector<std::string> texts;
    int lines = 0;
    for (const vh::DrawCall& call : dc.Calls()) {
        if (call.op == vh::DrawOp::Text) {
            texts.push_back(call.text);
            EXPECT_EQ(call.state.font.faceName, "Arial");
            // one metre at 1:200 is 5 mm; the title is one and a half
            EXPECT_EQ(call.state.font.height, call.text == "X" ? 75 : 50);
        }
        if (call.op == vh::DrawOp::Line) ++lines;
    }
    EXPECT_EQ(lines, 5);  // two pieces of line and three ticks
    EXPECT_EQ(texts, (std::vector<std::string>{"X", "0", "5", "10"}));
    // the first tick starts at the page point of the world origin
    const vh::Point origin = WorldToPage(0, 0, 1);
    bool found = false;
    for (const vh::DrawCall& call : dc.Calls())
        if (call.op == vh::DrawOp::Line && call.points[0] == origin) found = true;
    EXPECT_TRUE(found);

    vh::RecordingDc other;
    DrawGraphObjects(other, kGraphLayerPlotWindow, GraphBox{-100, 100, -100, 100}, 0, 2, 1);
    DrawGraphObjects(other, kGraphLayerDrawing, GraphBox{500, 600, 500, 600}, 0, 2, 1);
    for (const vh::DrawCall& call : other.Calls()) EXPECT_NE(call.op, vh::DrawOp::Line);
}

TEST(AxisToPlotCoords, MapsDataIntoThePlotBoxAndTellsWhetherItLiesWithin) {
    g_plotMapping = PlotMapping{{0, 10}, {-3, 0}, {140, 860}, {140, 860}};
    struct Case {
        float x, y;
        int inside;
        float px, py;
    } cases[] = {
        {0, -3, 1, 140, 140},
        {10, 0, 1, 860, 860},
        {5, -1.5f, 1, 500, 500},
        {20, 0, 0, 1580, 860},
    };
    for (const Case& c : cases) {
        float px = 0, py = 0;
        EXPECT_EQ(AxisToPlotCoords(c.x, c.y, &px, &py), c.inside);
        EXPECT_FLOAT_EQ(px, c.px);
        EXPECT_FLOAT_EQ(py, c.py);
    }
    g_plotMapping.dataX[0] = 10;  // high to low: mirrored
    g_plotMapping.dataX[1] = 0;
    float px = 0, py = 0;
    EXPECT_EQ(AxisToPlotCoords(2, 0, &px, &py), 1);
    EXPECT_FLOAT_EQ(px, 2 * 140 - (140 + 72 * (2 - 10)));
    g_plotMapping.dataY[1] = g_plotMapping.dataY[0];
    px = py = -7;
    EXPECT_EQ(AxisToPlotCoords(2, 0, &px, &py), 0);
    EXPECT_EQ(px, -7);  // an empty range writes nothing
}

}  // namespace
