// The free-body diagram and force polygon of a fixture slice: the box, where each arrow points and where
// its magnitude stands, the polygon's corners and closure error in whole units, the slices that cannot be
// built, and what the drawing draws of it in colour and in black.
#include "slope/contour/draw/slice_force_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/defaults/view_fonts.h"
#include "framework/page/direction_arrow.h"
#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "slope/contour/draw/slice_force_diagram_drawing.h"
#include "slope/contour/draw/slice_force_rows.h"

extern const vh::StringTable g_bravik3StringTable;

namespace vh::slope {
namespace {

using vh::framework::kLeftHalfArrowHead;
using vh::framework::kLowerHalfArrowHead;
using vh::framework::kRightHalfArrowHead;

struct Arrow {
    vh::Point start, end, label;
    unsigned align;
};

// One slice 2 m wide on a level base, 4 m high, in the Bishop slot: pushed from the left, leaning on the
// right, sheared back along its base, its base normal carrying the weight and the side shears: in
// equilibrium but for the polygon's truncation.
class SliceForceDiagramTest : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik3StringTable);
        vh::framework::ResetViewFonts();
        p_.data.settings.method = AnalysisMethod::Spencer;
        p_.viewedSlot = 1;
        Outline(0, 0);
        SliceForceRecord r{};
        r[kWeight] = 100;
        r[kSideLeft + 1] = 30;
        r[kShearLeft + 1] = 5;
        r[kSideRight + 1] = -10;
        r[kShearRight + 1] = -15;
        r[kNormal + 1] = 110;
        r[kShearMob + 1] = -20;
        r[kSeismicY] = 2;  // at the slice's centre
        p_.forces.slices = {r};
    }

    // The outline of the forces' surface: the left end, then the slice's right base end.
    void Outline(float leftBase, float rightBase) {
        p_.shown[1].boundaries = {{0, 0, leftBase, 4, 0}, {1, 2, rightBase, 4, 4}};
    }

    SliceForceRecord& Slice() { return p_.forces.slices[0]; }

    SlopeResultProblem p_;
    SliceForceDiagram d_;
};

TEST_F(SliceForceDiagramTest, ArrowsPointAlongTheirForcesWithTheMagnitudesBesideThem) {
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    EXPECT_EQ(d_.box, (std::array<vh::Point, 4>{{{300, 1000}, {300, 300}, {500, 300}, {500, 1000}}}));
    EXPECT_EQ(d_.title, "Slice 1 - Bishop Method");
    EXPECT_DOUBLE_EQ(d_.baseAngle, 0);
    EXPECT_DOUBLE_EQ(d_.baseLength, 2);
    EXPECT_DOUBLE_EQ(d_.width, 2);
    EXPECT_FLOAT_EQ(d_.midHeight, 4);

    const struct {
        int kind;
        Arrow expected;
    } cases[] = {
        // Down the middle, its label above its tail.
        {kForceWeight, {{400, 950}, {400, 650}, {400, 950}, TA_CENTER | TA_BOTTOM}},
        // Negative: it points left under the base; labelled beyond its right end.
        {kForceBaseShear, {{500, 285}, {300, 285}, {505, 305}, TA_LEFT | TA_TOP}},
        // Up into the base from below, labelled under its tail.
        {kForceBaseNormal, {{400, 70}, {400, 270}, {400, 65}, TA_RIGHT | TA_TOP}},
        // Both sides push along +x when positive: the left one into the slice...
        {kForceLeftNormal, {{80, 650}, {280, 650}, {80, 665}, TA_LEFT | TA_BOTTOM}},
        {kForceLeftShear, {{285, 330}, {285, 645}, {270, 330}, TA_RIGHT | TA_BOTTOM}},
        // ...the negative right one into the slice too.
        {kForceRightNormal, {{720, 650}, {520, 650}, {720, 635}, TA_RIGHT | TA_TOP}},
        {kForceRightShear, {{515, 970}, {515, 655}, {530, 970}, TA_LEFT | TA_TOP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const ForceArrow& a = d_.arrows[static_cast<std::size_t>(c.kind)];
        EXPECT_EQ(a.start, c.expected.start);
        EXPECT_EQ(a.end, c.expected.end);
        EXPECT_EQ(a.label, c.expected.label);
        EXPECT_EQ(a.labelAlign, c.expected.align);
    }
    EXPECT_EQ(d_.arrows[kForceBaseShear].headStyle, kLowerHalfArrowHead);
    EXPECT_EQ(d_.arrows[kForceLeftShear].headStyle, kLeftHalfArrowHead);
    EXPECT_EQ(d_.arrows[kForceRightShear].headStyle, kRightHalfArrowHead);
    EXPECT_EQ(d_.arrows[kForceSeismic].value, 0);
    EXPECT_EQ(d_.arrows[kForceSeismic].start, (vh::Point{310, 640}));
}

TEST_F(SliceForceDiagramTest, PolygonClosesToItsTruncationAndIsFittedIntoTheRightHalf) {
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    // The largest force (110) is 200 long: the weight 181 down, the sides 36 across and 18 down, the
    // normal 200 up and the shear 36 back leave the last corner one unit from the first.
    EXPECT_DOUBLE_EQ(d_.closureError, 1 * 110 * 0.005);
    // Extents 36 x 200 scaled by 5 into 500 x 1000, centred across.
    EXPECT_EQ(d_.polygon[0].at, (vh::Point{1060, 1095}));
    EXPECT_EQ(d_.polygon[1].at, (vh::Point{1060, 190}));
    EXPECT_EQ(d_.polygon[2].at, (vh::Point{1240, 190}));
    EXPECT_EQ(d_.polygon[3].at, (vh::Point{1240, 100}));
    EXPECT_EQ(d_.polygon[4].at, (vh::Point{1240, 1100}));
    EXPECT_EQ(d_.polygon[5].at, (vh::Point{1060, 1100}));
    EXPECT_EQ(d_.polygon[8].at, (vh::Point{1060, 1100}));
    EXPECT_EQ(d_.polygon[1].colour, kDiagramBlue);
    EXPECT_EQ(d_.polygon[4].colour, kDiagramRed);
    EXPECT_EQ(d_.polygon[5].colour, kDiagramDarkGreen);
    EXPECT_EQ(d_.polygon[2].colour, kDiagramBlack);
}

TEST_F(SliceForceDiagramTest, SteepBaseNarrowsTheBoxUntilItsEndsStayBelowTheTop) {
    Outline(0, 10);  // 1000 units of rise over 200 of width: halved once
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    EXPECT_EQ(d_.box, (std::array<vh::Point, 4>{{{300, 1000}, {300, 300}, {400, 800}, {400, 1000}}}));
    EXPECT_NEAR(d_.baseAngle, 78.69, 0.01);
}

TEST_F(SliceForceDiagramTest, LoadsStartFromTheirCornersAndTinyForcesVanish) {
    Slice()[kLineLoadX] = 0;
    Slice()[kLineLoadY] = -50;   // straight down on the left corner
    Slice()[kAnchorLoadX] = 40;  // up and into the slice: starts 15 above the base's middle
    Slice()[kAnchorLoadY] = 40;
    Slice()[kPressureLoadX] = 0;
    Slice()[kPressureLoadY] = -20;
    Slice()[kSideLeft + 1] = 0.001f;  // under a ten-thousandth of the largest force
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    const ForceArrow& line = d_.arrows[kForceLineLoad];
    EXPECT_EQ(line.end, (vh::Point{310, 990}));
    EXPECT_EQ(line.start, (vh::Point{310, 1090}));
    const ForceArrow& anchor = d_.arrows[kForceAnchorLoad];
    EXPECT_EQ(anchor.start, (vh::Point{400, 315}));
    EXPECT_EQ(anchor.end, (vh::Point{449, 364}));
    const ForceArrow& pressure = d_.arrows[kForcePressureLoad];
    EXPECT_EQ(pressure.start, (vh::Point{400, 1090}));
    EXPECT_EQ(pressure.end, (vh::Point{400, 990}));
    EXPECT_EQ(pressure.label, (vh::Point{400, 1090}));
    EXPECT_EQ(d_.arrows[kForceLeftNormal].value, 0);
}

TEST_F(SliceForceDiagramTest, SlicesWithoutBoundaryBaseOrForceAreNotBuilt) {
    EXPECT_FALSE(BuildSliceForceDiagram(p_, 1, d_));  // no such slice
    EXPECT_FALSE(BuildSliceForceDiagram(p_, -1, d_));
    SliceForceRecord none{};
    p_.forces.slices = {none};
    EXPECT_FALSE(BuildSliceForceDiagram(p_, 0, d_));  // every force 0
    SetUp();
    p_.shown[1].boundaries = {{1, 2, 0, 4, 4}};  // the slice's entry comes first: no left side
    EXPECT_FALSE(BuildSliceForceDiagram(p_, 0, d_));
    SetUp();
    p_.shown[1].boundaries = {{0, 2, 0, 4, 0}, {1, 2, 3, 4, 4}};  // no width
    EXPECT_FALSE(BuildSliceForceDiagram(p_, 0, d_));
}

std::vector<const vh::DrawCall*> Texts(const vh::RecordingDc& dc) {
    std::vector<const vh::DrawCall*> texts;
    for (const vh::DrawCall& c : dc.Calls())
        if (c.op == vh::DrawOp::Text) texts.push_back(&c);
    return texts;
}

TEST_F(SliceForceDiagramTest, DrawsTheForcesThatAreNotZeroInTheirColoursOrInBlack) {
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    vh::RecordingDc colour;
    MapSliceWindow(colour, 400, 380);
    DrawSliceForceDiagram(colour, d_, true);
    const std::vector<const vh::DrawCall*> texts = Texts(colour);
    ASSERT_EQ(texts.size(), 8u);  // the title and the seven forces that are not 0
    EXPECT_EQ(texts[0]->text, "Slice 1 - Bishop Method");
    EXPECT_EQ(texts[0]->points[0], (vh::Point{kDiagramTitleX, kDiagramTitleY}));
    EXPECT_EQ(texts[1]->text, "100");
    EXPECT_EQ(texts[2]->text, "20");  // the magnitude, without its sign
    EXPECT_EQ(texts[1]->state.textColor, DiagramColourOf(kDiagramBlue));
    EXPECT_EQ(texts[1]->state.font.height, 40);
    // The slice first, light yellow.
    EXPECT_EQ(colour.Calls()[1].op, vh::DrawOp::Polygon);
    EXPECT_EQ(colour.Calls()[1].state.brush.color, DiagramColourOf(kDiagramLightYellow));

    vh::DeviceInfo blackAndWhite;
    blackAndWhite.numColors = 2;
    vh::RecordingDc mono(blackAndWhite);
    MapSliceWindow(mono, 400, 380);
    DrawSliceForceDiagram(mono, d_, false);
    ASSERT_EQ(Texts(mono).size(), 7u);
    for (const vh::DrawCall& c : mono.Calls())
        if (c.op == vh::DrawOp::Line) {
            EXPECT_EQ(c.state.pen.color & 0xFFFFFF, 0u);
        }
}

// The diagram says what its forces are measured in, from the problem's units, in its lower right corner
// below the polygon; a diagram without a note draws none.
TEST_F(SliceForceDiagramTest, TheDiagramNamesTheUnitOfItsForces) {
    const struct {
        int units;
        const char* note;
    } cases[] = {{vh::framework::kUnitsMetres, "Forces in kN per metre of width"},
                 {vh::framework::kUnitsCentimetres, "Forces in N per centimetre of width"},
                 {vh::framework::kUnitsMillimetres, "Forces in N per millimetre of width"},
                 {vh::framework::kUnitsFeet, "Forces in lb per foot of width"},
                 {vh::framework::kUnitsInches, "Forces in lb per inch of width"},
                 {0, ""},
                 {6, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SliceForceUnitsNote(c.units), c.note) << c.units;
    }

    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    d_.unitsNote = SliceForceUnitsNote(vh::framework::kUnitsMetres);
    vh::RecordingDc dc;
    MapSliceWindow(dc, 400, 380);
    DrawSliceForceDiagram(dc, d_, true);
    const std::vector<const vh::DrawCall*> texts = Texts(dc);
    ASSERT_EQ(texts.size(), 9u);  // the title, the seven forces and the note
    const vh::DrawCall& note = *texts.back();
    EXPECT_EQ(note.text, "Forces in kN per metre of width");
    EXPECT_EQ(note.state.textAlign, static_cast<unsigned>(TA_RIGHT | TA_BOTTOM));
    EXPECT_EQ(note.points[0], (vh::Point{kDiagramWidth - 20, 20}));
    for (const PolygonCorner& corner : d_.polygon) {
        if (corner.at.x == 0 && corner.at.y == 0) continue;  // a corner the polygon does not use
        EXPECT_GE(corner.at.y, 20 + note.state.font.height);
    }
}

// The list: the fourteen properties first, signs kept, then the forces that are not 0 as magnitudes;
// Ordinary's slot has no side forces, so it lists none.
TEST_F(SliceForceDiagramTest, TheListShowsThePropertiesThenTheForcesThatAreNotZero) {
    p_.shown[1].factor = 1.5f;
    Slice()[kPoreWater] = 8;
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    EXPECT_EQ(SliceForceListTitle(p_, 0), "Slice ");
    EXPECT_EQ(SliceForceListTitle(p_, 1), d_.title);
    const std::vector<std::string> rows = SliceForceListRows(p_, d_);
    ASSERT_EQ(rows.size(), 14u + 7u);
    EXPECT_EQ(rows[0], "Factor of Safety\t1.5");
    EXPECT_EQ(rows[4], "Pore Water Pressure\t4");  // per unit of the 2 m base
    EXPECT_EQ(rows[5], "Pore Water Force\t8");
    EXPECT_EQ(rows[12], "Polygon Closure Error\t0.55");
    EXPECT_EQ(rows[14], "Weight\t100");
    EXPECT_EQ(rows[15], "Base Shear Force\t20");
    EXPECT_EQ(rows[20], "Right Side Shear Force\t15");

    p_.viewedSlot = 0;  // Ordinary
    p_.shown[0] = p_.shown[1];
    SliceForceRecord& r = Slice();
    r[kNormal] = 100;
    r[kShearMob] = 10;
    ASSERT_TRUE(BuildSliceForceDiagram(p_, 0, d_));
    const std::vector<std::string> ordinary = SliceForceListRows(p_, d_);
    ASSERT_EQ(ordinary.size(), 14u + 3u);
    EXPECT_EQ(ordinary[16], "Base Normal Force\t100");
    EXPECT_EQ(d_.title, "Slice 1 - Ordinary Method");
}

TEST(SliceWindowMapping, CentresTheDiagramWithItsBottomLeftAtTheOrigin) {
    vh::RecordingDc dc;
    MapSliceWindow(dc, 400, 380);
    // 400 wide sets the scale (380 / 1200 > 400 / 1500): 320 high, 30 from the top and the bottom.
    EXPECT_EQ(dc.LPtoDP(vh::Point{0, 0}), (vh::Point{0, 350}));
    EXPECT_EQ(dc.LPtoDP(vh::Point{1500, 1200}), (vh::Point{400, 30}));
}

}  // namespace
}  // namespace vh::slope
