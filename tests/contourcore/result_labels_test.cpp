// The Contour Labels and Flux Labels tools over small line sets and flux sections, and what the drawing
// shows for Zoom Objects: the drawing is metres at 1:200, so 1 m is 50 page units and the 20-unit pick
// reach is 0.4 m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/extents/result_extents.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldshell/flux_label_mode.h"
#include "contourcore/fieldshell/flux_label_toggle.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/labels/contour_label_toggle.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "testsupport/message_box_texts.h"

// Drives the label tools and the extents calculation through global state: each test fills
// g_contours and g_resultProblem, calls a tool with a point in world metres, then reads the flags,
// rectangles or extents left behind. ResultLabelsTest resets those globals around each test and
// collects message box texts. FluxLabelsTest adds one flux section to it, and ResultExtentsTest
// adds product traits and three nodes. Derived fixtures must run the base SetUp first, because it
// clears the problem they then fill.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;

namespace {

// Base fixture that keeps the globals of one test from reaching the next. It clears them before a
// test as well as after, so a test does not depend on what ran earlier in the same process.
class ResultLabelsTest : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        // From here on a message box adds its text to messages_, which lets a test check both the
        // wording and the silence. The earlier handler is kept so that TearDown can put it back.
        previous_ = vh::test::KeepMessageBoxTexts(messages_);
        // No test sets a scale or a font, so the distances and label boxes below rest on these
        // defaults.
        vh::framework::ResetPageState();
        vh::framework::ResetViewFonts();
        ResetContourState();
        ResetResultSettings();
        ClearProblem();
    }
    void TearDown() override {
        // messages_ goes away with the fixture, so the handler that fills it must be replaced
        // first.
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        ResetContourState();
        ClearProblem();
    }
    // Empties only the parts of the problem that these tests fill. The modified mark is cleared
    // too, since tests expect a toggle to set it.
    static void ClearProblem() {
        ResultProblem& p = g_resultProblem;
        p.steps.clear();
        p.nodes.clear();
        p.elements.clear();
        FieldOf(p).fluxSections.clear();
        FieldOf(p).flowPaths.clear();
        p.document.modified = 0;
    }

    // One level with two segments along y = 0 and y = 2, from x = 0 to 10.
    static void TwoSegments() {
        g_contours.settings.levelCount = 1;
        g_contours.settings.firstLevel = 10;
        g_contours.settings.increment = 5;
        // The outer index is the level and the inner one the segment, so the line at y = 2 is
        // lines[0][1].
        g_contours.lines = {{ContourSegment{0, 0, 10, 0, 0}, ContourSegment{0, 2, 10, 2, 0}}};
        // A single step selects the contour lines; with two steps the tools work on timeLines
        // instead.
        g_resultProblem.steps = {StepFileRecord{"dam.h00", 0, 0}};
    }

    std::vector<std::string> messages_;
    vh::MessageBoxHandler previous_;
};

TEST_F(ResultLabelsTest, APointIsInsideALabelBoxOnlyStrictlyWithinItsFourSides) {
    const vh::Point box[4] = {{0, 0}, {100, 0}, {100, 40}, {0, 40}};  // counter-clockwise
    // A square standing on its corner, whose bounds are 0 to 100 both ways. Its lower left side is
    // x + y = 50, so (5, 5) lies outside with a sum of 10 and (25, 25) lies exactly on the side.
    const vh::Point turned[4] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    const struct {
        const char* name;
        const vh::Point* corners;
        vh::Point p;
        bool inside;
    } cases[] = {
        {"middle", box, {50, 20}, true},
        {"on the bottom side", box, {50, 0}, false},
        {"on a corner", box, {100, 40}, false},
        {"beyond the right side", box, {101, 20}, false},
        {"turned box middle", turned, {50, 50}, true},
        {"inside the bounds but outside the turned box", turned, {5, 5}, false},
        {"on a turned side", turned, {25, 25}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPointInQuadrilateral(c.p, c.corners), c.inside) << c.name;
}

// At (10.2, 0.1) the end of the line is only about 0.22 m away, inside the 0.4 m reach, yet the
// foot at x = 10.2 is past the end at 10 and the line is refused. At (5, 0.5) the foot is good but
// 0.5 m is 25 page units.
TEST_F(ResultLabelsTest, TheNearestContourNeedsItsPerpendicularFootOnTheSegmentAndWithinReach) {
    TwoSegments();
    const struct {
        const char* name;
        double x, y;
        int found, segment;
    } cases[] = {
        {"beside the lower line", 5, 0.3, 1, 0},
        {"nearer the upper line", 5, 1.7, 1, 1},
        {"just beyond the end: the foot is off the segment", 10.2, 0.1, 0, -1},
        {"beyond the 20-unit reach", 5, 0.5, 0, 0},
    };
    for (const auto& c : cases) {
        int level = -1, segment = -1;
        EXPECT_EQ(MoveCursorToNearestContour(c.x, c.y, &level, &segment, g_contours.lines), c.found)
            << c.name;
        // The segment output is compared only for a hit, so the segment values in the rows that
        // find nothing are not checked.
        if (c.found == 1) {
            EXPECT_EQ(segment, c.segment) << c.name;
        }
    }
    int level = -1, segment = -1;
    // No lines at all gives -1, distinct from the 0 for lines that are all out of reach.
    EXPECT_EQ(MoveCursorToNearestContour(5, 0, &level, &segment, {}), -1);
}

TEST_F(ResultLabelsTest, AClickBesideALineLabelsItsNearestSegmentAndAClickOnTheLabelRemovesIt) {
    TwoSegments();
    // The point is 0.3 m from the upper line and 1.7 m from the lower one. The result 1 says that
    // the tool could work, not that a label changed: the click far from both lines returns 1 too.
    EXPECT_EQ(ToggleContourLabel(5, 1.7), 1);
    EXPECT_EQ(g_contours.lines[0][1].labelled, 1);
    EXPECT_EQ(g_contours.lines[0][0].labelled, 0);
    EXPECT_EQ(g_resultProblem.document.modified, 1);
    // Far from both lines: nothing changes.
    EXPECT_EQ(ToggleContourLabel(5, 1), 1);
    EXPECT_EQ(g_contours.lines[0][1].labelled, 1);
    // On the label (its box is centred on the segment's midpoint), not on the line's pick reach.
    int level = -1, segment = -1;
    ASSERT_EQ(FindContourLabelAtPoint(5.0, 2.05, g_contours.lines, &level, &segment), 1);
    EXPECT_EQ(segment, 1);
    // The point is also just 0.05 m from the line, within its reach, so the hit on the label has
    // to decide for the label to go.
    EXPECT_EQ(ToggleContourLabel(5.0, 2.05), 1);
    EXPECT_EQ(g_contours.lines[0][1].labelled, 0);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ResultLabelsTest, ContourLabelsWithoutContoursSayNoContoursDefined) {
    // One step and no lines is the case that reports: the tool returns 0 and shows the message.
    g_resultProblem.steps = {StepFileRecord{"dam.h00", 0, 0}};
    EXPECT_EQ(ToggleContourLabel(5, 0), 0);
    EXPECT_EQ(messages_, std::vector<std::string>{"No contours defined."});
    // In the time view the water tables are the lines; none there is no message.
    g_resultProblem.steps.push_back(StepFileRecord{"dam.h01", 1, 1});
    EXPECT_EQ(ToggleContourLabel(5, 0), 1);
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(ResultLabelsTest, TheTimeViewLabelsTheWaterTableOfAStepWithTheStepNumber) {
    g_resultProblem.steps = {StepFileRecord{"dam.h01", 1, 1}, StepFileRecord{"dam.h04", 4, 4}};
    // In the time view the outer index is the step's position in the list, not its number. The
    // click at y = 1.8 is 0.2 m from the second table, position 1, whose label must read 4.
    g_contours.timeLines = {{ContourSegment{0, 0, 10, 0, 0}}, {ContourSegment{0, 2, 10, 2, 0}}};
    EXPECT_EQ(ToggleContourLabel(5, 1.8), 1);
    EXPECT_EQ(g_contours.timeLines[1][0].labelled, 1);
    EXPECT_EQ(ContourLevelLabelText(GetContourLevelValue(1)), "  4  ");
}

// ---- Flux labels ----

class FluxLabelsTest : public ResultLabelsTest {
  protected:
    // Puts one horizontal segment in slot 1 behind an unused slot 0, so that a slot's position and
    // the section number agree.
    void SetUp() override {
        ResultLabelsTest::SetUp();
        FluxSectionRecord section;
        section.number = 1;
        section.totalFlux = 1.5e-3f;
        FluxSegment segment;
        // Only the second x is set; the other three coordinates keep their zero defaults.
        segment.ends[2] = 10;  // (0, 0) to (10, 0)
        section.segments = {segment};
        FieldOf(g_resultProblem).fluxSections = {FluxSectionRecord{}, section};  // slot 0 free
    }
    // Looks the segment up anew at each call, so a test sees the state after the latest toggle.
    const FluxSegment& Segment() const { return FieldOf(g_resultProblem).fluxSections[1].segments[0]; }
};

TEST_F(FluxLabelsTest, AClickShowsTheLabelAtTheFootMovesItAlongAndAClickOnItHidesIt) {
    EXPECT_EQ(FluxLabelText(1.5e-3f), "  1.5000e-003  ");
    ASSERT_EQ(ToggleFluxLabelAtPoint(2, 0.3), 1);
    EXPECT_EQ(Segment().labelShown, 1);
    // The tolerance of 0.02 m is one page unit at 50 units to the metre.
    EXPECT_NEAR(Segment().labelAt[0], 2, 0.02);
    EXPECT_NEAR(Segment().labelAt[1], 0, 0.02);
    EXPECT_EQ(g_resultProblem.document.modified, 1);
    // Beside the segment away from the label: the label moves to the new foot.
    ASSERT_EQ(ToggleFluxLabelAtPoint(8, -0.2), 1);
    EXPECT_EQ(Segment().labelShown, 1);
    EXPECT_NEAR(Segment().labelAt[0], 8, 0.02);
    // The foot inside the label's box: the label goes.
    ASSERT_EQ(ToggleFluxLabelAtPoint(8.1, 0.1), 1);
    EXPECT_EQ(Segment().labelShown, 0);
    // Out of reach: nothing changes.
    ASSERT_EQ(ToggleFluxLabelAtPoint(5, 3), 1);
    EXPECT_EQ(Segment().labelShown, 0);
}

TEST_F(FluxLabelsTest, TheRepaintCoversTheLabelAtItsOldAndNewPlace) {
    // Leaves the label at x = 8. The rectangle is then asked for with x = 2, which must join both
    // places, and with x = 8, where they coincide and one label's box remains.
    ASSERT_EQ(ToggleFluxLabelAtPoint(8, 0.1), 1);
    vh::Rect both, one;
    ASSERT_TRUE(GetFluxLabelRect(1, 0, 2, 0, &both));
    ASSERT_TRUE(GetFluxLabelRect(1, 0, 8, 0, &one));
    EXPECT_LT(both.left, one.left);  // the old place, 6 m to the left, is repainted as well
    EXPECT_EQ(both.right, one.right);
    EXPECT_LT(one.top, one.bottom);
    EXPECT_FALSE(GetFluxLabelRect(0, 0, 0, 0, &one));  // a free slot
}

TEST_F(FluxLabelsTest, NoFluxSectionsEndTheMode) {
    // A list holding only a free slot counts as empty. Unlike the contour tool, this one returns 0
    // without a message.
    FieldOf(g_resultProblem).fluxSections = {FluxSectionRecord{}};
    EXPECT_EQ(ToggleFluxLabelAtPoint(2, 0), 0);
    FieldOf(g_resultProblem).fluxSections.clear();
    EXPECT_EQ(ToggleFluxLabelAtPoint(2, 0), 0);
    EXPECT_TRUE(messages_.empty());
}

// ---- Extents ----

// The extents of a product with node fields: its field layer gives the nodes, flux sections and flow paths.
class ResultExtentsTest : public ResultLabelsTest {
  protected:
    void SetUp() override {
        ResultLabelsTest::SetUp();
        SetResultProductTraits(&product_);
        // All view flags start off, so what a test switches on is all that can add to the extents.
        for (std::int32_t& flag : g_resultSettings.viewFlags) flag = 0;
        // The three nodes are spread so that the extents tell which were taken: only the middle
        // one, at (1, 1), has a boundary condition.
        ResultNode plain{1, -5, -5};
        ResultNode fixed{2, 1, 1};
        fixed.boundaryType = 1;
        ResultNode far{3, 20, 30};
        g_resultProblem.nodes = {plain, fixed, far};
    }
    void TearDown() override {
        // The traits were registered by address and product_ belongs to this fixture, so the
        // pointer must be withdrawn before the fixture goes.
        SetResultProductTraits(nullptr);
        ResultLabelsTest::TearDown();
    }
    // 20 page units in world metres.
    static constexpr float kMargin = 0.4f;
    FieldResultProductTraits product_;
};

TEST_F(ResultExtentsTest, OnlyContourLinesGiveTheSegmentsWithTheMargin) {
    // Neither segment alone gives the answer: x = 1 and y = 4 come from the first, y = 1 and x = 6
    // from the second. The result is ordered least x, least y, greatest x, greatest y: 0.6, 0.6,
    // 6.4, 4.4.
    g_contours.lines = {{ContourSegment{1, 2, 3, 4, 0}}, {ContourSegment{2, 1, 6, 3, 0}}};
    g_resultSettings.viewFlags[kResultViewContourLines] = 1;
    EXPECT_TRUE(AnyVisibleResultObjects());
    float r[4];
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    EXPECT_NEAR(r[0], 1 - kMargin, 1e-4);
    EXPECT_NEAR(r[1], 1 - kMargin, 1e-4);
    EXPECT_NEAR(r[2], 6 + kMargin, 1e-4);
    EXPECT_NEAR(r[3], 4 + kMargin, 1e-4);
}

TEST_F(ResultExtentsTest, OnlyBoundaryConditionsGiveTheNodesThatHaveOne) {
    g_resultSettings.viewFlags[kResultViewBoundaryConditions] = 1;
    EXPECT_TRUE(AnyVisibleResultObjects());
    float r[4];
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    EXPECT_NEAR(r[0], 1 - kMargin, 1e-4);
    EXPECT_NEAR(r[2], 1 + kMargin, 1e-4);
    // The nodes themselves take every node in.
    g_resultSettings.viewFlags[kResultViewNodes] = 1;
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    EXPECT_NEAR(r[0], -5 - kMargin, 1e-4);
    EXPECT_NEAR(r[3], 30 + kMargin, 1e-4);
}

TEST_F(ResultExtentsTest, ShownFluxLabelsAndFlowPathsCountAndNothingShownGivesNone) {
    // The sevens are markers: when nothing is shown the function returns 0 and must leave the
    // array as it was.
    float r[4] = {7, 7, 7, 7};
    g_contours.lines = {{ContourSegment{1, 2, 3, 4, 0}}};  // there, but not shown
    EXPECT_FALSE(AnyVisibleResultObjects());
    EXPECT_EQ(GetResultObjectsExtents(r), 0);
    EXPECT_EQ(r[0], 7);

    g_resultSettings.viewFlags[kResultViewFlowPaths] = 1;
    EXPECT_FALSE(AnyVisibleResultObjects());  // no flow paths yet
    FlowPathRecord path;
    path.number = 1;
    // Points are stored as x, y pairs, here (-2, 0) and (4, 9), so y runs from -0.4 to 9.4 with
    // the margin.
    path.points = {-2, 0, 4, 9};
    FieldOf(g_resultProblem).flowPaths = {path};
    EXPECT_TRUE(AnyVisibleResultObjects());
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    EXPECT_NEAR(r[1], 0 - kMargin, 1e-4);
    EXPECT_NEAR(r[3], 9 + kMargin, 1e-4);
    g_resultSettings.viewFlags[kResultViewFlowPaths] = 0;

    // A flux section's shown label reaches beyond its segment.
    FluxSectionRecord section;
    section.number = 1;
    FluxSegment segment;
    segment.ends[0] = segment.ends[2] = 4;  // vertical, (4, 0) to (4, 1)
    segment.ends[3] = 1;
    segment.labelAt[0] = 4;
    segment.labelAt[1] = 0.5f;
    section.segments = {segment};
    FieldOf(g_resultProblem).fluxSections = {section};
    g_resultSettings.viewFlags[kResultViewFluxSections] = 1;
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    EXPECT_NEAR(r[1], 0 - kMargin, 1e-4);
    FieldOf(g_resultProblem).fluxSections[0].segments[0].labelShown = 1;
    ASSERT_EQ(GetResultObjectsExtents(r), 1);
    // Without the label the lower bound was -0.4; showing it must push the bound below -0.9.
    EXPECT_LT(r[1], 0 - kMargin - 0.5f);  // the label runs along the segment, well past its ends
}

}  // namespace
