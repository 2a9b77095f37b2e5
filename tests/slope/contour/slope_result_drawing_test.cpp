// The slope result drawing on the recording context: the order of its layers with every item on, what
// the items leave out, the factor labels and codes, the limit flags at two zooms, the partial repaint of
// the slip centres, and what the drawing counts as shown for the page fit and printing.
#include "slope/contour/draw/slope_result_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "contourcore/problem/result_settings.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "slope/contour/draw/slip_result_marks.h"
#include "slope/contour/draw/slope_result_extents.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

constexpr vh::Rect kEverywhere{-1000000, -1000000, 1000000, 1000000};
constexpr std::uint32_t kSoil1 = 0x02102030, kSoil2 = 0x02405060;

vh::ColorRef Rgb(vh::ColorRef c) {
    return c & 0xFFFFFF;
}
constexpr vh::ColorRef kRedRgb = vh::Rgb(255, 0, 0);
constexpr vh::ColorRef kDarkGreenRgb = vh::Rgb(0, 0x7F, 0);
constexpr vh::ColorRef kBlueRgb = vh::Rgb(0, 0, 255);

SlopePointRecord Point(int number, float x, float y) {
    SlopePointRecord p;
    p.number = number;
    p.x = x;
    p.y = y;
    return p;
}

PointList List(std::initializer_list<int> points) {
    PointList l{};
    std::copy(points.begin(), points.end(), l.begin());
    return l;
}

// A slope 20 m wide over two soils, a crack line, a pressure line, a piezometric line, a line load and an
// anchor; a 2 x 2 grid of slip centres with a contour segment (labelled) between them and the shown
// surface of the Bishop slot, its critical one, with three slices, the second chosen.
class SlopeResultDrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik3StringTable);
        vh::framework::ResetPageState();
        vh::framework::ResetViewFonts();
        vh::contourcore::ResetResultSettings();
        SlopeProblem& d = p_.data;
        for (const SlopePointRecord& pt :
             {Point(1, 0, 10), Point(2, 8, 10), Point(3, 14, 14), Point(4, 20, 14), Point(5, 0, 5),
              Point(6, 20, 5), Point(7, 10, 12), Point(8, 16, 15)})
            d.points.Append(pt);
        d.points.Slot(4).loadFlag = 1;
        d.points.Slot(4).loadDirection = 270;
        d.lines.Append(LineRecord{1, List({1, 2, 3, 4})});
        d.lines.Append(LineRecord{2, List({5, 6})});
        for (const std::uint32_t colour : {kSoil1, kSoil2}) {
            SlopeSoilRecord soil;
            soil.number = d.soils.Count() + 1;
            soil.parameters[0] = 5;
            soil.colour = colour;
            d.soils.Append(soil);
        }
        d.settings.poreOption = PorePressureOption::PiezometricLines;
        PiezometricLineRecord piezometric;
        piezometric.number = 1;
        piezometric.points = List({5, 7, 6});
        d.piezometricLines.Append(piezometric);
        PressureLineRecord pressure;
        pressure.number = 1;
        pressure.points = List({7, 8});
        d.pressureLines.Append(pressure);
        AnchorRecord anchor;
        anchor.number = 1;
        anchor.outsidePoint = 3;
        anchor.insidePoint = 6;
        anchor.bondEndX = 17;
        anchor.bondEndY = 9;
        d.anchors.Append(anchor);
        d.tensionCrack.option = TensionCrackOption::Line;
        d.tensionCrack.points = List({7, 8});
        d.axisPoint = 8;

        for (int i = 0; i < 4; ++i) {
            SlipCentre c;
            c.number = i + 1;
            c.x = 6.0f + 4.0f * static_cast<float>(i % 2);
            c.y = 20.0f + 4.0f * static_cast<float>(i / 2);
            p_.surfaces.centres.push_back(c);
        }
        p_.centreMinima = {1.5f, 1.25f, 994.0f, 1.75f};
        p_.levels = {1, 1.2f, 0.1f};
        vh::contourcore::ContourSegment segment{8, 20, 8, 24, 1};
        p_.contours = {{segment}};
        p_.viewedSlot = 1;
        SlipSurfaceRecord shown;
        shown.number = 2;
        shown.x = 10;
        shown.y = 20;
        shown.radius = 12;
        shown.factor = 1.25f;
        shown.boundaries = {{1, 8, 10, 10, 0}, {2, 11, 8, 12, 0}, {3, 14, 14, 14, 0}};
        p_.shown[1] = shown;
        p_.surfaces.critical[1] = shown;
        target_.pageFlag = 0;
        target_.selectedSlice = 2;
        items_ = AllOn();
    }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }

    static SlopeDrawItems AllOn() {
        SlopeDrawItems all;
        for (bool* item : {&all.points,        &all.lines,         &all.numbers,
                           &all.mesh,          &all.soilColours,   &all.centres,
                           &all.surfaceColour, &all.slices,        &all.contours,
                           &all.allFactors,    &all.porePressure,  &all.lineLoads,
                           &all.anchorLoads,   &all.pressureLines, &all.pressureShading,
                           &all.crackLine,     &all.crackShading,  &all.sketch,
                           &all.axes,          &all.pictures})
            *item = true;
        return all;
    }

    const std::vector<vh::DrawCall>& Draw(const vh::Rect& clip = kEverywhere) {
        dc_ = std::make_unique<vh::RecordingDc>();
        dc_->SetMapMode(MM_LOMETRIC);
        DrawSlopeResults(*dc_, clip, p_, items_, target_);
        return dc_->Calls();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const vh::DrawCall& c : dc_->Calls())
            if (c.op == vh::DrawOp::Text) texts.push_back(c.text);
        return texts;
    }
    int Count(const std::function<bool(const vh::DrawCall&)>& is) const {
        return static_cast<int>(std::count_if(dc_->Calls().begin(), dc_->Calls().end(), is));
    }

    SlopeResultProblem p_;
    SlopeDrawItems items_;
    SlopeDrawTarget target_;
    std::unique_ptr<vh::RecordingDc> dc_;
};

bool IsText(const vh::DrawCall& c, const std::string& text) {
    return c.op == vh::DrawOp::Text && c.text == text;
}
bool IsCentreDot(const vh::DrawCall& c) {
    return c.op == vh::DrawOp::Rectangle && Rgb(c.state.brush.color) == kRedRgb;
}
bool IsSlidingMass(const vh::DrawCall& c) {
    return c.op == vh::DrawOp::Polygon && c.points.size() == 3 &&
           (c.state.brush.style == BS_NULL || Rgb(c.state.brush.color) == vh::Rgb(0, 255, 0));
}

TEST_F(SlopeResultDrawingTest, EveryItemOnDrawsItsLayersInOrder) {
    const std::vector<vh::DrawCall>& calls = Draw();
    struct Layer {
        const char* name;
        std::function<bool(const vh::DrawCall&)> is;
    };
    const Layer layers[] = {
        {"soil 1 between lines 1 and 2",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && Rgb(c.state.brush.color) == Rgb(kSoil1) &&
                    c.state.pen.style == PS_NULL && c.points.size() == 6;
         }},
        {"ground line",
         [](const vh::DrawCall& c) { return c.op == vh::DrawOp::Polyline && c.points.size() == 4; }},
        {"line numbers",
         [](const vh::DrawCall& c) { return IsText(c, "1") && c.state.textAlign == (TA_RIGHT | TA_BOTTOM); }},
        {"crack zone",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_HATCHED &&
                    c.state.brush.hatch == HS_VERTICAL;
         }},
        {"pressure shading",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.state.brush.hatch == HS_DIAGCROSS &&
                    c.state.brush.style == BS_HATCHED;
         }},
        {"limit flags",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.points.size() == 3 &&
                    Rgb(c.state.brush.color) == kDarkGreenRgb;
         }},
        {"factor contour and its label",
         [](const vh::DrawCall& c) {
             return (c.op == vh::DrawOp::Line && Rgb(c.state.pen.color) == kDarkGreenRgb &&
                     c.state.bkMode == OPAQUE) ||
                    IsText(c, " 1.2  ");
         }},
        {"centres with every factor",
         [](const vh::DrawCall& c) { return IsCentreDot(c) || IsText(c, "1.500"); }},
        {"the axis marker",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Ellipse && Rgb(c.state.brush.color) == kDarkGreenRgb;
         }},
        {"the shown centre, underlined in red",
         [](const vh::DrawCall& c) {
             return IsText(c, "1.250") && c.state.font.underline && Rgb(c.state.textColor) == kRedRgb;
         }},
        {"sliding mass", IsSlidingMass},
        {"chosen slice",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.state.brush.hatch == HS_BDIAGONAL &&
                    c.state.brush.style == BS_HATCHED && c.points.size() == 4;
         }},
        {"point squares",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Rectangle && Rgb(c.state.brush.color) == 0;
         }},
        {"piezometric line",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Line && c.state.pen.style == PS_DASH &&
                    Rgb(c.state.pen.color) == kBlueRgb;
         }},
        {"line load head",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.points.size() == 3 && Rgb(c.state.brush.color) == 0;
         }},
        {"anchor's bonded part",
         [](const vh::DrawCall& c) { return c.op == vh::DrawOp::Line && c.state.pen.width > 1; }},
    };
    std::size_t from = 0;
    for (const Layer& layer : layers) {
        const auto first =
            std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), layer.is);
        ASSERT_NE(first, calls.end()) << layer.name << " missing or out of order";
        from = static_cast<std::size_t>(first - calls.begin());
    }
    // A code is never shown as a number, and the slice lines run from each base to its top.
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "E994"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "994.000"), texts.end());
}

TEST_F(SlopeResultDrawingTest, ItemsTurnedOffLeaveTheirPartsOut) {
    // Every factor asked for without the centres: nothing at the centres.
    items_.centres = false;
    Draw();
    EXPECT_EQ(Count(IsCentreDot), 0);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "1.500"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "1.250"), texts.end());

    // Slices without the slip colour: the outline unfilled, the slice lines still there.
    items_ = AllOn();
    items_.surfaceColour = false;
    Draw();
    EXPECT_EQ(Count([](const vh::DrawCall& c) { return IsSlidingMass(c) && c.state.brush.style == BS_NULL; }),
              1);

    // The stress method has no line loads or anchors, whatever the items say.
    items_ = AllOn();
    p_.data.settings.method = AnalysisMethod::FiniteElementStress;
    Draw();
    EXPECT_EQ(Count([](const vh::DrawCall& c) { return c.op == vh::DrawOp::Line && c.state.pen.width > 1; }),
              0);

    // Without soils no region is filled, and the lines are still drawn.
    p_.data.soils = ProblemTable<SlopeSoilRecord>{kMaxSoils};
    Draw();
    EXPECT_EQ(Count([](const vh::DrawCall& c) {
                  return c.op == vh::DrawOp::Polygon && Rgb(c.state.brush.color) == Rgb(kSoil1);
              }),
              0);
    EXPECT_GE(Count([](const vh::DrawCall& c) { return c.op == vh::DrawOp::Polyline; }), 2);
}

// Of a repaint of a small area, only the centres whose dot or label can reach into it are drawn; every
// centre's place and visibility are kept for the mouse tools.
TEST_F(SlopeResultDrawingTest, ARepaintDrawsOnlyTheCentresThatReachItsArea) {
    const vh::Point first = vh::framework::WorldToPage(6, 20, 0);
    const vh::Point right = vh::framework::WorldToPage(10, 20, 0);
    // Just right of the first centre: its label runs into the area, the next centre lies beyond it.
    const vh::Rect area{first.x + 40, first.y - 5, first.x + 60, first.y + 5};
    ASSERT_LT(area.right, right.x - 20);
    Draw(area);
    EXPECT_NEAR(p_.surfaces.centres[0].pageX, first.x, 3);  // on a whole device pixel
    EXPECT_EQ(p_.surfaces.centres[0].visible, 1);
    EXPECT_EQ(p_.surfaces.centres[1].visible, 0);
    EXPECT_EQ(p_.surfaces.centres[2].visible, 0);
    EXPECT_EQ(Count(IsCentreDot), 1);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1.500"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "1.250"), texts.end());
}

// The shown centre's marker is drawn first and its factor to the right of it, so that no part of the
// number lies under the marker.
TEST_F(SlopeResultDrawingTest, TheShownCentresFactorStandsClearOfItsMarker) {
    const std::vector<vh::DrawCall>& calls = Draw();
    const auto marker = std::find_if(calls.begin(), calls.end(), [](const vh::DrawCall& c) {
        return c.op == vh::DrawOp::Ellipse && Rgb(c.state.brush.color) == kRedRgb;
    });
    ASSERT_NE(marker, calls.end());
    // The same number also stands beside the centre's grid square, drawn before; the shown one is red.
    const auto label = std::find_if(marker, calls.end(), [](const vh::DrawCall& c) {
        return IsText(c, "1.250") && Rgb(c.state.textColor) == kRedRgb;
    });
    ASSERT_NE(label, calls.end());
    EXPECT_GT(label->points[0].x, std::max(marker->rect.left, marker->rect.right));
}

TEST(FactorOfSafetyText, ValuesAreNumbersAndCodesTheirErrorTexts) {
    vh::SetActiveStringTable(&g_bravik3StringTable);
    const struct {
        float factor;
        const char* text;
    } cases[] = {{1.5f, "1.500"},  {0.98456f, "0.985"}, {12.3456f, "12.346"}, {989.9f, "989.900"},
                 {990.0f, "E990"}, {994.0f, "E994"},    {995.0f, "E995"},     {995.5f, "E996"},
                 {999.0f, "E999"}, {1000.0f, "E999"}};
    for (const auto& c : cases) EXPECT_EQ(FactorOfSafetyText(c.factor), c.text) << c.factor;
    vh::SetActiveStringTable(nullptr);
}

TEST(SlipLimitMarkers, TheFlagGrowsWithTheZoomBetweenItsBounds) {
    const struct {
        float zoom;
        int size;
    } sizes[] = {{0.25f, 30}, {0.5f, 30}, {1.0f, 60}, {1.66f, 99}, {1.67f, 100}, {4.0f, 100}};
    for (const auto& s : sizes) EXPECT_EQ(SlipLimitMarkerSize(s.zoom), s.size) << s.zoom;

    // The staff stands S/3 above the point, S high; the pennant halfway up points outwards.
    vh::framework::ResetPageState();
    const float limits[4] = {0, 0, 10, 0};
    for (const float zoom : {1.0f, 2.0f}) {
        vh::framework::g_zoom = zoom;
        const int size = SlipLimitMarkerSize(zoom);
        vh::RecordingDc dc;
        dc.SetMapMode(MM_LOMETRIC);
        DrawSlipLimitMarkers(dc, dc, limits, 0, true);
        ASSERT_EQ(dc.Calls().size(), 4u);
        const vh::Point left = vh::framework::WorldToPage(0, 0, 0),
                        right = vh::framework::WorldToPage(10, 0, 0);
        const std::vector<vh::Point> staff{{left.x, left.y + size / 3}, {left.x, left.y + size / 3 + size}};
        EXPECT_EQ(dc.Calls()[0].points, staff) << zoom;
        const int middle = left.y + size / 3 + size / 2;
        const std::vector<vh::Point> leftFlag{
            {left.x, middle}, {left.x - size / 4, middle - size / 4}, {left.x - size / 4, middle + size / 4}};
        EXPECT_EQ(dc.Calls()[1].points, leftFlag) << zoom;
        EXPECT_EQ(dc.Calls()[3].points[1].x, right.x + size / 4) << zoom;
    }
    vh::framework::ResetPageState();
}

TEST_F(SlopeResultDrawingTest, WhatCountsAsShownAndItsExtents) {
    SlopeDrawItems only;
    for (bool* item : {&only.points,        &only.lines,         &only.numbers,
                       &only.mesh,          &only.soilColours,   &only.centres,
                       &only.surfaceColour, &only.slices,        &only.contours,
                       &only.allFactors,    &only.porePressure,  &only.lineLoads,
                       &only.anchorLoads,   &only.pressureLines, &only.pressureShading,
                       &only.crackLine,     &only.crackShading,  &only.sketch,
                       &only.axes,          &only.pictures})
        *item = false;
    only.contours = true;
    EXPECT_FALSE(AnyVisibleSlopeObjects(p_, only));  // contours alone never count
    only.contours = false;
    only.centres = true;
    EXPECT_TRUE(AnyVisibleSlopeObjects(p_, only));
    // The centres alone: the whole grid is in the extents, the slope below it is not.
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CollectSlopeObjectsExtents(p_, only, box);
    EXPECT_LE(box[0], 6.0f);
    EXPECT_GE(box[2], 10.0f);
    EXPECT_GE(box[3], 24.0f);
    EXPECT_GT(box[1], 8.0f - 0.001f);  // the sliding mass's lowest base point at y 8
    EXPECT_LT(box[1], 10.0f);

    // Every centre's factor shown: the labels of the top row stand above the grid and are printed whole.
    const float withoutFactors = box[3];
    only.allFactors = true;
    float labelled[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CollectSlopeObjectsExtents(p_, only, labelled);
    EXPECT_LT(withoutFactors, 24.0f + 0.001f);
    EXPECT_GT(labelled[3], 24.0f + 0.1f);
    const vh::Point topRight = vh::framework::WorldToPage(10, 24, 1);
    double labelEndX = 0, labelEndY = 0;
    vh::framework::PageToWorld(topRight.x + 1, topRight.y, &labelEndX, &labelEndY, 1);
    EXPECT_GT(labelled[2], labelEndX);
}

}  // namespace
}  // namespace vh::slope
