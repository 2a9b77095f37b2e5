// Where contour and flux labels sit: their turn along the segment, their text, the shown level values and
// the label box the pick and the repaint use.
#include "contourcore/draw/label_geometry.h"

#include <gtest/gtest.h>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::contourcore;

namespace {

class LogQuantityProduct : public ResultProductTraits {
  public:
    bool IsLogContourQuantity(int index) const override { return index == 3; }
};

class LabelGeometryTest : public testing::Test {
  protected:
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::ResetViewFonts();
        ResetContourState();
        ResetResultSettings();
        g_resultProblem.steps.clear();
    }
    void TearDown() override {
        SetResultProductTraits(nullptr);
        g_resultProblem.steps.clear();
        ResetContourState();
    }
};

TEST_F(LabelGeometryTest, TextTurnsWithItsSegmentAndNeverReadsUpsideDown) {
    const struct {
        vh::Point a, b;
        int escapement;
    } cases[] = {
        {{0, 0}, {100, 0}, 0},      {{0, 0}, {0, 100}, -900},    // vertical, either way
        {{0, 100}, {0, 0}, -900},   {{0, 0}, {100, 100}, -450},  // page y runs up
        {{0, 0}, {100, -100}, 450}, {{100, 0}, {0, 0}, 0},       // leftward: 180 folded
        {{100, 0}, {0, 100}, 450},                               // left and up: 135 folded to -45
        {{100, 100}, {0, 0}, -450},                              // left and down
        {{0, 0}, {1, 1000}, -899},                               // nearly vertical, truncated toward zero
        {{0, 0}, {-10, 1000}, 895},                              // just past vertical: folded
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentEscapement(c.a, c.b), c.escapement)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST_F(LabelGeometryTest, LabelCentresOnTheSegmentMidpointAcrossTheLine) {
    // Half a font height across the segment, on the side the text's top faces.
    EXPECT_EQ(LabelTextOrigin({100, 200}, 0, 40), (vh::Point{100, 220}));
    EXPECT_EQ(LabelTextOrigin({100, 200}, -900, 40), (vh::Point{80, 200}));
    EXPECT_EQ(SegmentMidpoint({0, 0}, {101, -51}), (vh::Point{50, -25}));

    vh::Point corners[4];
    LabelBoxCorners({100, 200}, {60, 20}, 0, corners);
    EXPECT_EQ(corners[0], (vh::Point{70, 190}));
    EXPECT_EQ(corners[2], (vh::Point{130, 210}));
    // A vertical label's box stands up along its segment.
    LabelBoxCorners({100, 200}, {60, 20}, -900, corners);
    EXPECT_EQ(corners[0], (vh::Point{110, 170}));
    EXPECT_EQ(corners[1], (vh::Point{110, 230}));
    EXPECT_EQ(corners[2], (vh::Point{90, 230}));
    EXPECT_EQ(corners[3], (vh::Point{90, 170}));
}

TEST_F(LabelGeometryTest, LabelFontIsTheTextFontAtThePointSizeWithAFixedWidth) {
    vh::RecordingDc dc;
    vh::framework::g_textFont.faceName = "Liberation Serif";
    const vh::LogFont font = LabelFont(dc, 10);
    const float inches = 10.0f / 72.0f;
    const int height = vh::framework::PageLengthToLogical(vh::framework::kUnitsInches, inches, inches).cx;
    EXPECT_EQ(font.height, height);
    EXPECT_EQ(font.faceName, "Liberation Serif");
    EXPECT_EQ(font.escapement, 0);
    // The recording context's upright font is (height + 1) / 2 wide on average.
    EXPECT_EQ(font.width, (height + 1) / 2);
    EXPECT_EQ(dc.State().font, vh::SystemFont());  // the measuring context's font is left as it was

    const vh::LogFont turned = TurnedLabelFont(font, -450);
    EXPECT_EQ(turned.escapement, -450);
    EXPECT_EQ(turned.orientation, -450);
    EXPECT_EQ(turned.width, font.width);
}

TEST_F(LabelGeometryTest, LevelValuesCountUpInFiveDigitStepsAndShowTheirText) {
    ContourSettings& s = g_contours.settings;
    s.levelCount = 4;
    s.firstLevel = 1;
    s.increment = 0.333333f;
    EXPECT_EQ(ContourValueLabelText(GetContourLevelValue(0)), "  1  ");
    EXPECT_EQ(ContourValueLabelText(GetContourLevelValue(1)), "  1.3333  ");
    // 1.3333 + 0.333333 rounds to 1.6666; first + 2 increments would give 1.6667.
    EXPECT_EQ(ContourValueLabelText(GetContourLevelValue(2)), "  1.6666  ");
    EXPECT_FLOAT_EQ(GetContourLevelValue(3), 1.9999f);
    EXPECT_EQ(GetContourLevelValue(4), 0.0f);  // past the levels
    EXPECT_EQ(ContourValueLabelText(123456.7f), "  1.2346e+005  ");

    // A logarithmic quantity shows 10 to the level.
    LogQuantityProduct product;
    SetResultProductTraits(&product);
    s.quantity = 3;
    s.firstLevel = 2;
    s.increment = 1;
    EXPECT_FLOAT_EQ(GetContourLevelValue(0), 100.0f);
    EXPECT_EQ(ContourLevelLabelText(GetContourLevelValue(1)), "  1000  ");
    s.quantity = 2;
    EXPECT_FLOAT_EQ(GetContourLevelValue(1), 3.0f);
}

TEST_F(LabelGeometryTest, TimeViewLabelsShowStepNumbers) {
    g_resultProblem.steps.resize(3);
    g_resultProblem.steps[0].stepNumber = kStepInitialState;
    g_resultProblem.steps[1].stepNumber = 5;
    g_resultProblem.steps[2].stepNumber = 12;
    EXPECT_EQ(ContourLevelLabelText(GetContourLevelValue(0)), "  0  ");
    EXPECT_EQ(ContourLevelLabelText(GetContourLevelValue(1)), "  5  ");
    EXPECT_EQ(GetContourLevelValue(2), 12.0f);
    EXPECT_EQ(GetContourLevelValue(3), 0.0f);
    EXPECT_EQ(StepLabelText(-3), "  0  ");
}

TEST_F(LabelGeometryTest, LabelBoxIsMeasuredFromTheShownText) {
    std::vector<ContourLineSet> lines(1);
    lines[0].push_back(ContourSegment{0, 0, 0, 10, 0});  // vertical in the world
    vh::RecordingDc dc;
    vh::Point corners[4];
    ASSERT_TRUE(GetContourLabelBox(dc, lines, 0, 0, 2.5f, corners));
    const vh::Point a = vh::framework::WorldToPage(0, 0, 1);
    const vh::Point b = vh::framework::WorldToPage(0, 10, 1);
    const vh::Point mid = SegmentMidpoint(a, b);
    dc.SelectFont(LabelFont(dc, g_resultSettings.contourLabelSize));
    const vh::Size extent = dc.GetTextExtent("  2.5  ");
    // Turned upright: the text's length runs along y.
    EXPECT_EQ(corners[0], (vh::Point{mid.x + extent.cy / 2, mid.y - extent.cx / 2}));
    EXPECT_EQ(corners[2], (vh::Point{mid.x - extent.cy / 2, mid.y + extent.cx / 2}));

    EXPECT_FALSE(GetContourLabelBox(dc, lines, 1, 0, 2.5f, corners));
    EXPECT_FALSE(GetContourLabelBox(dc, lines, 0, 1, 2.5f, corners));
    EXPECT_FALSE(GetContourLabelBox(dc, lines, -1, 0, 2.5f, corners));
}

}  // namespace
