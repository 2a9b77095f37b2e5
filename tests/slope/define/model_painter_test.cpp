// The slope drawing painted onto a recording context: a problem with an object of every kind is drawn in
// the painter's order of steps, and the symbols keep their size rules at every zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/app/mode_state.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/gdi/recording_dc.h"
#include "slope/define/drawing/model_extents.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {
namespace {

constexpr vh::Rect kEverywhere{-1000000, -1000000, 1000000, 1000000};

std::string OpName(vh::DrawOp op) {
    switch (op) {
        case vh::DrawOp::Line:
            return "line";
        case vh::DrawOp::Polyline:
            return "polyline";
        case vh::DrawOp::Polygon:
            return "polygon";
        case vh::DrawOp::Rectangle:
            return "rectangle";
        case vh::DrawOp::Ellipse:
            return "ellipse";
        case vh::DrawOp::Text:
            return "text";
        default:
            return "other";
    }
}

// One call as the golden list names it: what is drawn, with its pen, or its hatch or fill, or its text.
std::string Describe(const vh::DrawCall& call) {
    const vh::DcState& s = call.state;
    std::string text = OpName(call.op);
    if (call.op == vh::DrawOp::Text) return text + " " + call.text;
    text += vh::Format(" pen %d/%d/%06X", s.pen.style, s.pen.width, s.pen.color & 0xFFFFFF);
    if (call.op == vh::DrawOp::Polygon || call.op == vh::DrawOp::Rectangle ||
        call.op == vh::DrawOp::Ellipse) {
        if (s.brush.style == BS_HATCHED)
            text += vh::Format(" hatch %d", s.brush.hatch);
        else
            text += vh::Format(" fill %06X", s.brush.color & 0xFFFFFF);
    }
    return text;
}

// Consecutive calls alike count once, with their number.
std::vector<std::string> Golden(const std::vector<vh::DrawCall>& calls) {
    std::vector<std::string> out;
    int repeat = 0;
    for (const vh::DrawCall& call : calls) {
        const std::string d = Describe(call);
        if (!out.empty() && (out.back() == d || out.back().rfind(d + " x", 0) == 0)) {
            ++repeat;
            out.back() = d + " x" + std::to_string(repeat + 1);
            continue;
        }
        repeat = 0;
        out.push_back(d);
    }
    return out;
}

class ModelPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::g_zoom = 1;
        vh::framework::UpdatePageMapping();
        for (int f = 1; f <= kSlopeViewFlagCount; ++f) SlopeViewFlags()[f] = 1;
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
    }
    void TearDown() override {
        for (int f = 1; f <= kSlopeViewFlagCount; ++f) SlopeViewFlags()[f] = 1;
    }
    int Point(float x, float y) {
        SlopePointRecord r;
        r.x = x;
        r.y = y;
        return problem.points.Append(r);
    }
    static PointList List(std::initializer_list<int> numbers) {
        PointList l{};
        int k = 0;
        for (int n : numbers) l[k++] = n;
        return l;
    }
    std::vector<vh::DrawCall> Paint(vh::DeviceInfo device = {1024, 768, 96, 96, -1},
                                    SlopeEditMarks marks = {}) {
        vh::RecordingDc dc(device);
        dc.SetMapMode(MM_LOMETRIC);
        PaintSlopeModel(dc, kEverywhere, problem, 0, marks);
        return dc.Calls();
    }

    SlopeProblem problem;
};

// Two soils under a ground line with a pressure line and a tension crack, an imported mesh element, a
// piezometric line, a grid and radius with the axis point, a line load and an anchor.
TEST_F(ModelPainterTest, EveryKindOfObjectIsPaintedInItsStep) {
    const int a = Point(0, 10), b = Point(10, 10), c = Point(20, 5), d = Point(30, 5);  // ground
    const int e = Point(0, 0), f = Point(30, 0);                                        // soil 2's line
    const int g = Point(5, 20), h = Point(5, 15), i = Point(10, 15);                    // grid
    const int j = Point(12, 8), k = Point(18, 8), l = Point(12, 2), m = Point(18, 2);   // radius
    problem.lines.Append({0, List({a, b, c, d})});
    problem.lines.Append({0, List({a, e, f})});
    SlopeSoilRecord soil;
    soil.colour = 0x0200FF00;
    problem.soils.Append(soil);
    soil.colour = 0x02FF00FF;
    problem.soils.Append(soil);
    problem.settings.poreOption = PorePressureOption::PiezometricLines;
    problem.piezometricLines.Append({0, List({e, f})});
    problem.pressureLines.Append({0, List({c, d}), 10.0f, 0});
    problem.tensionCrack.option = TensionCrackOption::Line;
    problem.tensionCrack.points = List({b, c});
    problem.meshNodes.Append({0, 0, 0});
    problem.meshNodes.Append({0, 10, 0});
    problem.meshNodes.Append({0, 10, 10});
    problem.meshElements.Append({0, {1, 2, 3, 0, 0, 0, 0, 0}, 3});
    problem.grid.corners = {g, h, i, 2, 0};
    problem.radius = {j, k, l, m, 2, j, k};
    problem.axisPoint = g;
    problem.points.Slot(d).loadFlag = 1;
    problem.points.Slot(d).loadDirection = 270;
    problem.anchors.Append({0, c, e, 100, 1, 2});

    std::vector<std::string> expected = {
        // soil 1 between lines 1 and 2 with the null pen, then both lines; line 2 bounds no soil below it
        "polygon pen 5/0/000000 fill 00FF00",
        "polyline pen 0/1/000000 x2",
        // lines 1 and 2 start at one point: one label
        "text 1,2",
        // the mesh in grey
        "polyline pen 0/0/808080",
        // the tension-crack zone down to line 1 hatched vertically, the crack line; the pressure line's
        // shading down to the ground in a diagonal cross, and the line
        "polygon pen 0/1/000000 hatch 1",
        "polyline pen 0/1/000000",
        "polygon pen 0/1/000000 hatch 5",
        "polyline pen 0/1/000000",
    };
    // thirteen points, each with its number
    for (int n = 1; n <= 13; ++n) {
        expected.push_back("rectangle pen 0/1/000000 fill 000000");
        expected.push_back("text " + std::to_string(n));
    }
    const std::vector<std::string> slipAndLoads = {
        // the piezometric line dashed blue
        "line pen 1/1/FF0000",
        // the two limit markers, a triangle and a pole each, in green
        "polygon pen 0/1/007F00 fill 007F00",
        "line pen 0/1/007F00",
        "polygon pen 0/1/007F00 fill 007F00",
        "line pen 0/1/007F00",
        // the grid's outline and its one inner line with a circle at each end (no y increments)
        "polyline pen 0/1/007F00",
        "line pen 0/1/007F00",
        "ellipse pen 0/1/007F00 fill 007F00 x2",
        // the radius: top and bottom edges, then its one inner radius line dotted with its circles
        "line pen 0/1/007F00 x2",
        "line pen 2/1/007F00",
        "ellipse pen 2/1/007F00 fill 007F00 x2",
        // the axis point: a green disc and its cross
        "ellipse pen 0/1/007F00 fill 00C800",
        "line pen 0/1/000000 x2",
        // the line load's arrowhead; its shaft, the anchor's line and its arrow's shaft; the anchor's
        // arrowhead and its bonded part as thick as s
        "polygon pen 0/1/000000 fill 000000",
        "line pen 0/1/000000 x3",
        "polygon pen 0/1/000000 fill 000000",
        "line pen 0/8/000000",
    };
    expected.insert(expected.end(), slipAndLoads.begin(), slipAndLoads.end());
    const std::vector<std::string> got = Golden(Paint());
    std::string all;
    for (const std::string& line : got) all += line + "\n";
    EXPECT_EQ(got, expected) << all;
}

// What a tool is working on shows in its own pen, drawn last over the rest: the list a drawing mode is
// drawing in red (dashed for the pore-pressure lists, thick for the others), the soil line being drawn
// thick red, and the soil the information tool points at hatched and outlined thick.
TEST_F(ModelPainterTest, TheListBeingDrawnAndTheSoilPointedAtShowInTheirOwnPens) {
    const int a = Point(0, 10), b = Point(10, 10), c = Point(0, 0), d = Point(10, 0);
    problem.lines.Append({0, List({a, b})});
    problem.lines.Append({0, List({c, d})});
    problem.soils.Append(SlopeSoilRecord{});
    problem.piezometricLines.Append({0, List({a, d})});
    problem.pressureContours.Append({0, 5.0f, List({c, b})});
    problem.pressureLines.Append({0, List({a, b}), 10.0f, 0});
    problem.slipSurfaces.Append({0, List({a, c})});
    const std::string redDashed = "line pen 1/2/0000FF", redThick = "line pen 0/4/0000FF";
    const struct {
        const char* name;
        int mode;
        PorePressureOption pore;
        SlipSurfaceOption slip;
        int highlightedLine;  // 0-based, -1 none
        std::vector<std::string> last;
    } cases[] = {
        {"piezometric line",
         105,
         PorePressureOption::PiezometricLines,
         SlipSurfaceOption::GridAndRadius,
         -1,
         {redDashed}},
        {"pressure contour",
         106,
         PorePressureOption::Contours,
         SlipSurfaceOption::GridAndRadius,
         -1,
         {redDashed}},
        {"pressure line",
         111,
         PorePressureOption::RuCoefficients,
         SlipSurfaceOption::GridAndRadius,
         -1,
         {redThick}},
        {"specified slip surface",
         104,
         PorePressureOption::RuCoefficients,
         SlipSurfaceOption::FullySpecified,
         -1,
         {redThick}},
        {"pore lists not shown under another option",
         105,
         PorePressureOption::Contours,
         SlipSurfaceOption::GridAndRadius,
         -1,
         {}},
        {"soil line being drawn",
         101,
         PorePressureOption::RuCoefficients,
         SlipSurfaceOption::GridAndRadius,
         0,
         {"polyline pen 0/4/0000FF"}},
        {"soil pointed at",
         21,
         PorePressureOption::RuCoefficients,
         SlipSurfaceOption::GridAndRadius,
         0,
         {"polygon pen 5/0/000000 hatch 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problem.settings.poreOption = c.pore;
        problem.settings.slipOption = c.slip;
        for (int i = 0; i < 2; ++i) problem.lines.Slot(i + 1).highlight = i == c.highlightedLine ? 1 : 0;
        vh::framework::g_currentMode = c.mode;
        const std::vector<std::string> got =
            Golden(Paint({1024, 768, 96, 96, -1}, SlopeEditMarks{c.mode, 1}));
        vh::framework::g_currentMode = 0;
        std::string all;
        for (const std::string& line : got) all += line + "\n";
        if (c.last.empty()) {
            for (const std::string& line : got) EXPECT_EQ(line.find("0000FF"), std::string::npos) << all;
        } else if (c.mode == 21 || c.mode == 101) {
            for (const std::string& want : c.last)
                EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << all;
        } else {
            ASSERT_GE(got.size(), c.last.size()) << all;
            EXPECT_EQ(
                std::vector<std::string>(got.end() - static_cast<std::ptrdiff_t>(c.last.size()), got.end()),
                c.last)
                << all;
        }
    }
}

// The field with the focus in the dialog that completes a drawn grid, block or radius marks its part of
// the drawing in red: an edge of the grid, a block's projection arrows, the radius's sides or one of its
// projection angles.
TEST_F(ModelPainterTest, TheSlipDialogsFieldWithTheFocusMarksItsPartInRed) {
    const int ul = Point(0, 10), ll = Point(0, 0), lr = Point(10, 0), ur = Point(10, 10);
    problem.grid.corners = {ul, ll, lr, 2, 2};
    problem.leftBlock = problem.rightBlock = problem.grid.corners;
    problem.leftBlock.startAngle = 120;
    problem.leftBlock.endAngle = 130;
    problem.radius = {ul, ur, ll, lr, 2, ul, ur};
    problem.grid.useActiveAngle = 1;
    problem.grid.activeAngle = 135;
    const std::string edge = "line pen 0/5/0000FF", arrow = "line pen 0/1/0000FF",
                      head = "polygon pen 0/1/0000FF fill 0000FF";
    const struct {
        const char* name;
        SlipSurfaceOption slip;
        int xEdge, yEdge, angle;  // the grid's or the left block's words
        SlopeEditMarks marks;
        std::vector<std::string> red;  // the red calls, in order
    } cases[] = {
        {"none", SlipSurfaceOption::GridAndRadius, 0, 0, 0, {}, {}},
        {"grid x edge", SlipSurfaceOption::GridAndRadius, 1, 0, 0, {}, {edge}},
        {"grid both edges", SlipSurfaceOption::GridAndRadius, 1, 1, 0, {}, {edge + " x2"}},
        {"block angles", SlipSurfaceOption::BlockSpecified, 0, 0, 1, {}, {arrow, head, arrow, head}},
        {"radius lines", SlipSurfaceOption::GridAndRadius, 0, 0, 0, {0, 0, true}, {edge + " x2"}},
        {"radius left angle", SlipSurfaceOption::GridAndRadius, 0, 0, 0, {0, 0, false, true}, {arrow, head}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problem.settings.slipOption = c.slip;
        SlipBlockDefinition& marked =
            c.slip == SlipSurfaceOption::BlockSpecified ? problem.leftBlock : problem.grid.corners;
        problem.grid.corners.xEdgeShown = problem.grid.corners.yEdgeShown = problem.leftBlock.angleShown = 0;
        marked.xEdgeShown = c.xEdge;
        marked.yEdgeShown = c.yEdge;
        marked.angleShown = c.angle;
        std::vector<std::string> red;
        for (const std::string& line : Golden(Paint({1024, 768, 96, 96, -1}, c.marks)))
            if (line.find("/0000FF") != std::string::npos) red.push_back(line);
        EXPECT_EQ(red, c.red);
    }
}

// The anchor the Draw Anchor Loads dialog shows is drawn in red, its line, arrow and bonded part; the
// others stay black.
TEST_F(ModelPainterTest, TheAnchorTheDialogShowsIsRed) {
    const int a = Point(0, 10), b = Point(10, 0), c = Point(20, 10), d = Point(30, 0);
    problem.anchors.Append({0, a, b, 100, 1, 2});
    problem.anchors.Append({0, c, d, 100, 1, 2});
    for (int shown : {0, 1, 2}) {
        SCOPED_TRACE(shown);
        SlopeEditMarks marks;
        marks.anchor = shown;
        int red = 0, black = 0;
        for (const vh::DrawCall& call : Paint({1024, 768, 96, 96, -1}, marks)) {
            if (call.op != vh::DrawOp::Line && call.op != vh::DrawOp::Polygon) continue;
            ((call.state.pen.color & 0xFFFFFF) == 0x0000FF ? red : black) += 1;
        }
        EXPECT_EQ(red, shown ? black : 0);
    }
}

// With every flag off nothing is painted, nothing counts as shown and nothing has extents.
TEST_F(ModelPainterTest, NothingIsPaintedWithEveryFlagOff) {
    Point(0, 0);
    Point(10, 0);
    problem.lines.Append({0, List({1, 2})});
    for (int f = 1; f <= kSlopeViewFlagCount; ++f) SlopeViewFlags()[f] = 0;
    EXPECT_TRUE(Paint().empty());
    EXPECT_FALSE(HasSlopeModelObjects(problem));
    float box[4] = {};
    EXPECT_EQ(GetSlopeModelExtents(problem, box), 0);
}

// trunc(7 x zoom) held between 5 and 15 logical units, never below two device pixels; the point square
// four fifths of it.
TEST(SlopeSymbolSizes, FollowTheZoomWithinTheirLimits) {
    struct Case {
        float zoom;
        int dpi;
        int sPixels, pPixels;  // on the device
    };
    const Case cases[] = {
        {0.5f, 96, 2, 2},  // 3.5 is held at 5 logical units: 1.9 pixels, raised to 2
        {1.0f, 96, 3, 2},  // 7 units
        {3.0f, 96, 6, 4},  // 21 is held at 15 units
        {3.0f, 30, 2, 2},  // a coarse screen: 15 units are 1.8 pixels
        {3.0f, 600, 35, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vh::Format("zoom %g at %d dpi", c.zoom, c.dpi));
        vh::RecordingDc dc(vh::DeviceInfo{1024, 768, c.dpi, c.dpi, -1});
        dc.SetMapMode(MM_LOMETRIC);
        const SlopeSymbolSizes sizes = ComputeSlopeSymbolSizes(c.zoom, dc, false);
        EXPECT_EQ(
            std::abs(dc.LPtoDP(vh::Rect{0, 0, sizes.sx, 0}).right - dc.LPtoDP(vh::Rect{0, 0, 0, 0}).right),
            c.sPixels);
        EXPECT_EQ(
            std::abs(dc.LPtoDP(vh::Rect{0, 0, sizes.px, 0}).right - dc.LPtoDP(vh::Rect{0, 0, 0, 0}).right),
            c.pPixels);
    }
    EXPECT_EQ(SlopeSymbolHalfSize(0.5f), 5);
    EXPECT_EQ(SlopeSymbolHalfSize(1.9f), 13);
    EXPECT_EQ(SlopeSymbolHalfSize(3.0f), 15);
    vh::RecordingDc dc;
    const SlopeSymbolSizes metafile = ComputeSlopeSymbolSizes(0.5f, dc, true);
    EXPECT_EQ(metafile.sx, 5);
    EXPECT_EQ(metafile.px, 4);
}

}  // namespace
}  // namespace vh::slope
