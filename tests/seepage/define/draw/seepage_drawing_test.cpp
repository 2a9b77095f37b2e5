#include "seepage/define/draw/seepage_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "definecore/problem/problem_state.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/seepage/define/draw/call_dump.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr vh::ColorRef kBlackRgb = vh::Rgb(0, 0, 0);
constexpr vh::ColorRef kWhiteRgb = vh::Rgb(255, 255, 255);

class ProblemDrawing : public SeepageDrawingTest {
  protected:
    void SetUp() override {
        SeepageDrawingTest::SetUp();
        Load("draw_every_kind.wnd");
    }
    std::vector<vh::DrawCall> Calls(vh::DrawOp op) const {
        std::vector<vh::DrawCall> out;
        for (const vh::DrawCall& c : dc->Calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    std::set<std::string> NumbersDrawn() const {
        std::set<std::string> out;
        for (const vh::DrawCall& c : Calls(vh::DrawOp::Text)) out.insert(c.text);
        return out;
    }
};

// Every object kind and boundary type in the order, colours, pens and fills of the drawing; the symbol
// size is 5 at half zoom, 7 at zoom 1 and 15 at zoom 3.
TEST_F(ProblemDrawing, EveryLayerCallByCallAtThreeZooms) {
    const struct {
        float zoom;
        const char* expected;
    } cases[] = {{0.5f, "draw/every_kind_zoom050.txt"},
                 {1.0f, "draw/every_kind_zoom100.txt"},
                 {3.0f, "draw/every_kind_zoom300.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Draw(c.zoom);
        ExpectSameLines(ReadFixtureText(c.expected), DumpCalls(dc->Calls()));
    }
}

// A black-and-white printer: every coloured symbol is black, a reviewed boundary white with a black
// outline; the fills of the materials keep their colours.
TEST_F(ProblemDrawing, TwoColourDeviceDrawsSymbolsBlack) {
    vh::DeviceInfo printer{4800, 3600, 600, 600};
    printer.numColors = 2;
    Draw(1.0f, printer);
    for (const vh::DrawCall& c : dc->Calls()) {
        const std::string line = DumpCall(c);
        if (c.state.brush.style == BS_SOLID && c.state.pen.style == PS_NULL) continue;  // material fills
        for (const char* colour : {"FF0000", "0000FF", "007F00", "C0C0C0"})
            EXPECT_EQ(line.find(colour), std::string::npos) << line;
    }
    const auto ellipses = Calls(vh::DrawOp::Ellipse);
    ASSERT_GE(ellipses.size(), 2u);
    // node 1 "H" and node 5 "H(Q=0)" reviewed by elevation
    EXPECT_EQ(ellipses[0].state.brush.color & 0xFFFFFF, kBlackRgb);
    EXPECT_EQ(ellipses[1].state.pen.color & 0xFFFFFF, kBlackRgb);
    EXPECT_EQ(ellipses[1].state.brush.color & 0xFFFFFF, kWhiteRgb);
    const auto fills = Calls(vh::DrawOp::Polygon);
    EXPECT_EQ(DumpCall(fills[0]).find("FFFF80") != std::string::npos, true) << DumpCall(fills[0]);
}

// A metafile is played on devices of every kind: it keeps its colours even when recorded for a
// two-colour device, and its node squares take their size from the zoom alone.
TEST_F(ProblemDrawing, MetafileKeepsColoursAndSizesFromTheZoom) {
    vh::framework::g_recordingMetafile = 1;
    vh::DeviceInfo device{1024, 768, 96, 96};
    device.numColors = 2;
    Draw(3.0f, device);
    vh::framework::g_recordingMetafile = 0;
    bool red = false;
    for (const vh::DrawCall& c : Calls(vh::DrawOp::Ellipse))
        red |= (c.state.pen.color & 0xFFFFFF) == vh::Rgb(255, 0, 0);
    EXPECT_TRUE(red);
    const auto squares = Calls(vh::DrawOp::Rectangle);
    ASSERT_FALSE(squares.empty());
    EXPECT_EQ(squares[0].rect.right - squares[0].rect.left, 2 * 7);  // h = s / 2 of s = 15
    EXPECT_TRUE(dc->Calls()[0].state.clipped);
}

TEST_F(ProblemDrawing, OnlyMultiplesOfTheNumberStepsAreNumbered) {
    g_viewFlags[kViewNodeNumberStep] = 5;
    g_viewFlags[kViewElementNumberStep] = 4;
    g_viewFlags[kViewElementNumbers] = 1;
    Draw(1.0f);
    EXPECT_EQ(NumbersDrawn(), (std::set<std::string>{"4", "5", "10", "15"}));
    // A step of 0 from a damaged file numbers everything rather than dividing by it.
    g_viewFlags[kViewNodeNumberStep] = 0;
    g_viewFlags[kViewElementNumbers] = 0;
    Draw(1.0f);
    EXPECT_EQ(NumbersDrawn().size(), 17u);
}

TEST_F(ProblemDrawing, EachLayerFollowsItsViewFlag) {
    for (int flag = 1; flag <= kViewFlagCount; ++flag) g_viewFlags[flag] = 0;
    Draw(1.0f);
    EXPECT_TRUE(dc->Calls().empty());

    g_viewFlags[kViewBoundaryConditions] = 1;  // symbols and q sides, no squares or numbers
    Draw(1.0f);
    EXPECT_TRUE(Calls(vh::DrawOp::Rectangle).empty());
    EXPECT_TRUE(Calls(vh::DrawOp::Text).empty());
    EXPECT_EQ(Calls(vh::DrawOp::Ellipse).size(), 6u);  // heads 1, 5, 13, 14, 15, 16
    EXPECT_EQ(Calls(vh::DrawOp::Polygon).size(), 3u);  // Q at 3, q at 4 and 8
    EXPECT_EQ(Calls(vh::DrawOp::Line).size(), 2u);     // sides 3-4 and 4-8
}

// Only what reaches into the clip rectangle is drawn: elements by their box, nodes by their symbol.
TEST_F(ProblemDrawing, ClippingSkipsWhatLiesOutside) {
    g_zoom = 1.0f;
    UpdatePageMapping();
    dc = std::make_unique<vh::RecordingDc>();
    dc->SetMapMode(MM_LOMETRIC);
    // around node 1 (0, 0) only: page (191, -1841) in page-top form
    const vh::Point node1 = WorldToPage(0.0f, 0.0f, 0);
    vh::seepage::DrawSeepageProblem(*dc, vh::Rect{node1.x - 20, node1.y - 20, node1.x + 20, node1.y + 20}, 0);
    // Element 1 (fill, outline, number) and node 1 (symbol, number); node 9 lies 100 units away. The pole
    // symbol (disc and two wedges) is drawn wherever it is.
    EXPECT_EQ(Calls(vh::DrawOp::Polygon).size(), 2u);
    EXPECT_EQ(Calls(vh::DrawOp::Ellipse).size(), 2u);
    EXPECT_EQ(Calls(vh::DrawOp::Text).size(), 2u);
    EXPECT_EQ(dc->Calls().size(), 8u);
}

// A clip rectangle well inside an element, far from its corners, still shows the element and a boundary
// side that crosses it, though none of their nodes is visible.
TEST_F(ProblemDrawing, ClippingKeepsWhatCrossesTheClipWithItsNodesOutside) {
    const struct {
        float x, y;  // the world point in the middle of the clip rectangle
        std::size_t polygons, lines;
        const char* number;
    } cases[] = {
        {10.0f, 6.0f, 3, 0, "6"},  // element 6: fill, hatching and outline
        {10.0f, 0.0f, 3, 1, "4"},  // element 4 and the unit-flux side 3-4 along its bottom
    };
    g_zoom = 1.0f;
    UpdatePageMapping();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        dc = std::make_unique<vh::RecordingDc>();
        dc->SetMapMode(MM_LOMETRIC);
        const vh::Point centre = WorldToPage(c.x, c.y, 0);
        vh::seepage::DrawSeepageProblem(
            *dc, vh::Rect{centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20}, 0);
        EXPECT_EQ(Calls(vh::DrawOp::Polygon).size(), c.polygons);
        EXPECT_EQ(Calls(vh::DrawOp::Line).size(), c.lines);
        EXPECT_EQ(NumbersDrawn(), (std::set<std::string>{c.number}));
    }
}

}  // namespace
