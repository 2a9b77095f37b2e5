// Drawing files as the programs wrote them, one per layout the reader takes: read field by field, then
// written back byte for byte as the current version writes them.
#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "framework/axes/axis_settings.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"
#include "tests/definecore/support/fixture_view_flags.h"
#include "testsupport/same_bytes.h"

using namespace vh::definecore;
using namespace vh::definecore::fixture;
using namespace vh::framework;

namespace {

using vh::test::ExpectSameBytes;

// Each test puts a stored drawing into the work folder, loads it, checks the globals it filled
// and, in most cases, saves again to compare bytes. Picture files have to be written before Read,
// because loading looks for them. The view flags, page, fonts and tables are all global, so a
// test's expectations include what the reset left wherever the file is silent.
class DrawingFixtureTest : public DrawingFileTest {
  protected:
    void Read(const std::string& fixture, const std::string& dataName) {
        CopyFixture(fixture, dataName);
        // The load can fail without a message, so the list is checked before its last entry is
        // quoted. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(LoadDrawingFile(DataPath(dataName)), 1) << (messages.empty() ? "" : messages.back());
        // The streamed part is evaluated only if the check fails, which means that the list has a
        // first entry.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }

    // Flags count from 1 and the list from 0, so it needs one entry for each flag, in flag order.
    void ExpectFlags(const std::vector<int>& expected) {
        for (int f = 1; f <= kViewFlagCount; ++f)
            EXPECT_EQ(g_viewFlags[f], expected[f - 1]) << "view flag " << f;
    }
};

TEST_F(DrawingFixtureTest, CurrentVersionReadsEveryFieldAndWritesTheSameBytes) {
    // The three pictures the drawing refers to, one of each kind and one of them in a subfolder.
    WriteWholeFile(WorkFolder() + "/Site plan.emf", TinyEnhancedMetafile());
    WriteWholeFile(WorkFolder() + "/pics/Section.bmp", TinyBitmap());
    WriteWholeFile(WorkFolder() + "/Outline.wmf", TinyPlaceableMetafile());
    Read("dam_v423.wn2", "dam.wnd");

    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 297.0);
    EXPECT_DOUBLE_EQ(g_pageSize[1], 210.0);
    EXPECT_DOUBLE_EQ(g_pageOrigin[0], 20.0);
    EXPECT_DOUBLE_EQ(g_pageOrigin[1], 15.0);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500.0f);
    EXPECT_FLOAT_EQ(g_verticalScale, 250.0f);
    EXPECT_EQ(g_scrollPosition[0], 120);
    EXPECT_EQ(g_scrollPosition[1], -1830);
    ExpectFlags({1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1});
    EXPECT_EQ(g_textFont.faceName, "Times New Roman");
    EXPECT_EQ(g_textFont.weight, 700);
    EXPECT_EQ(g_textFont.italic, 1);
    EXPECT_EQ(g_textFont.pitchAndFamily, 18);
    EXPECT_EQ(g_textFont.clipPrecision, 16);
    EXPECT_EQ(g_textFont.quality, 2);
    EXPECT_FLOAT_EQ(g_fontSizes[0], 8.0f);
    EXPECT_FLOAT_EQ(g_fontSizes[1], 7.0f);
    EXPECT_FLOAT_EQ(g_fontSizes[2], 12.0f);
    // The text tool's font follows the view font that was read.
    EXPECT_EQ(g_currentText.font, g_textFont);

    const AxisSettings& a = g_axisSettings;
    EXPECT_EQ((std::vector<int>{a.leftAxis, a.rightAxis, a.topAxis, a.bottomAxis, a.axisNumbers}),
              (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(a.xTitle, "Distance (ft)");
    EXPECT_EQ(a.yTitle, "Elevation (ft)");
    EXPECT_EQ(a.xIncrements, 8);
    EXPECT_EQ(a.yIncrements, 5);
    EXPECT_DOUBLE_EQ(a.xMax, 80.0);
    EXPECT_DOUBLE_EQ(a.yMax, 50.0);
    EXPECT_DOUBLE_EQ(a.yMin, 0.0);
    EXPECT_FLOAT_EQ(g_zoom, 1.5f);
    EXPECT_EQ(g_gridShown, 1);
    EXPECT_EQ(g_gridSnap, 0);
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 2.5f);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 5.0f);

    // Texts 2 and 5 of 5: the slots between stay free.
    ASSERT_EQ(g_textLabels.Count(), 5);
    // A free slot has the number 0, while a used one carries its own slot number.
    EXPECT_EQ(g_textLabels.Slot(1).number, 0);
    EXPECT_EQ(g_textLabels.Slot(4).number, 0);
    const TextLabel& plain = g_textLabels.Slot(2);
    EXPECT_EQ(plain.number, 2);
    EXPECT_FLOAT_EQ(plain.x, 10.0f);
    EXPECT_FLOAT_EQ(plain.size, -14.0f);
    EXPECT_EQ(plain.kind, 0);
    // Line breaks are held as carriage return and line feed, and the empty line inside the text
    // survives.
    EXPECT_EQ(plain.text, "Upstream face, Damm S\u00fcd\r\n\r\nClay core");
    EXPECT_EQ(plain.font.faceName, "Arial");
    EXPECT_EQ(plain.font.weight, 700);
    EXPECT_EQ(plain.font.pitchAndFamily, 34);
    EXPECT_EQ(plain.font.orientation, 0);
    TextLabel& project = g_textLabels.Slot(5);
    EXPECT_EQ(project.kind, kProjectLabelKind);
    ASSERT_TRUE(project.labelObject);
    // The mask has one bit for each field: 5 = 1 + 4 selects the first and the third. The cast
    // relies on the kind checked above.
    EXPECT_EQ(static_cast<ProjectLabel*>(project.labelObject.get())->includeMask(), 5);
    // Angles are in tenths of a degree, so -900 is a quarter turn; escapement and orientation have
    // to agree.
    EXPECT_EQ(project.font.escapement, -900);
    EXPECT_EQ(project.font.orientation, -900);
    EXPECT_EQ(project.font.faceName, "Courier New");
    EXPECT_EQ(project.font.italic, 1);
    // Fields 1 and 3 with the drawing's own captions and separator.
    EXPECT_EQ(project.labelObject->GetText(), "Description = \r\nData file = dam.wnd");

    ASSERT_EQ(g_sketchLines.Count(), 3);
    EXPECT_EQ(g_sketchLines.Slot(2).number, 0);
    EXPECT_FLOAT_EQ(g_sketchLines.Slot(3).x2, 20.0f);
    ASSERT_EQ(g_sketchCircles.Count(), 1);
    EXPECT_FLOAT_EQ(g_sketchCircles.Slot(1).pointX, 45.0f);
    ASSERT_EQ(g_sketchArcs.Count(), 2);
    EXPECT_EQ(g_sketchArcs.Slot(1).number, 0);
    const SketchArc& arc = g_sketchArcs.Slot(2);
    EXPECT_FLOAT_EQ(arc.centreX, 30.0f);
    EXPECT_FLOAT_EQ(arc.x1, 35.0f);
    EXPECT_FLOAT_EQ(arc.y2, 15.0f);

    // Back-most first: the outline and the section behind the drawing, the site plan in front.
    ASSERT_EQ(g_pictures.size(), 4u);
    EXPECT_EQ(g_pictures[0].kind, kPictureMetafile);
    EXPECT_EQ(g_pictures[0].fileName, WorkFolder() + "/Outline.wmf");
    EXPECT_FLOAT_EQ(g_pictures[0].x1, -10.0f);
    EXPECT_EQ(g_pictures[1].kind, kPictureBitmap);
    // The 14 bytes of the bitmap file header are dropped; the picture keeps what follows them.
    EXPECT_EQ(g_pictures[1].data.size(), TinyBitmap().size() - 14);
    // The marker stands for the drawing itself in the stacking order: entries before it lie behind
    // the drawing and those after it lie in front.
    EXPECT_EQ(g_pictures[2].kind, kPictureDrawingMarker);
    EXPECT_EQ(g_pictures[2].fileName, "Wendal Objects");
    EXPECT_EQ(g_pictures[3].kind, kPictureEnhancedMetafile);
    EXPECT_FLOAT_EQ(g_pictures[3].y2, 50.0f);
    EXPECT_EQ(g_pictures[3].placed, 1);

    std::string text;
    EXPECT_EQ(g_customLabelStrings.GetLabel(1799, text), 1);
    EXPECT_EQ(text, "Notes");
    EXPECT_EQ(g_customLabelStrings.GetLabel(1900, text), 1);
    EXPECT_EQ(text, " = ");
    EXPECT_EQ(g_customLabelStrings.GetLabel(1798, text), 2);
    EXPECT_EQ(g_customColours[0], 0x020000FFu);
    EXPECT_EQ(g_customColours[14], 0x02A0B4C8u);
    EXPECT_EQ(g_customColours[15], 0x02030201u);

    // The byte comparison also covers fields that have no check of their own above, since a value
    // lost in reading would be missing from the saved file.
    ExpectSameBytes(FixtureBytes("dam_v423.wn2"), SavedBytes("dam.wnd"));
}

TEST_F(DrawingFixtureTest, VersionThreeHasNoFontSizesAndFindsAStoredWindowsPictureBesideTheData) {
    WriteWholeFile(WorkFolder() + "/photo.bmp", TinyBitmap());
    Read("canal_v300.wn2", "canal.wnd");

    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    // Twelve flags in the file: boundary conditions keep the reset's value, pictures are shown.
    ExpectFlags({1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1});
    // The file has no font sizes, so these are the values the reset gave.
    EXPECT_FLOAT_EQ(g_fontSizes[0], 6.0f);
    EXPECT_FLOAT_EQ(g_fontSizes[2], 10.0f);
    EXPECT_EQ(g_gridSnap, 1);
    ASSERT_EQ(g_textLabels.Count(), 1);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Canal bank\r\nSection A-A");
    ASSERT_EQ(g_pictures.size(), 2u);
    // The picture's stored path is a Windows one that does not exist here, so it is found by its
    // file name in the data file's folder and then held with that full path.
    EXPECT_EQ(g_pictures[0].fileName, WorkFolder() + "/photo.bmp");
    EXPECT_EQ(g_pictures[1].kind, kPictureDrawingMarker);

    // Saving writes the current layout, not the one that was read, so the expected bytes come from
    // a separate fixture.
    ExpectSameBytes(FixtureBytes("canal_v300_saved.wn2"), SavedBytes("canal.wnd"));
}

// A VIEW line of ten flags: the four it lacks keep their values, except the infinite elements and the
// pictures, which a file from before they could be hidden shows.
TEST_F(DrawingFixtureTest, AnOlderViewLineShowsTheInfiniteElementsAndPicturesItLacks) {
    // Clearing the flags first makes a kept value visible as 0, apart from one the reader switches
    // on.
    for (int f = 1; f <= kViewFlagCount; ++f) g_viewFlags[f] = 0;
    Read("levee_v200.wn2", "levee.wnd");

    // Flags 12 and 13 are 0 here but 1 in the next test, which starts from the reset's values: the
    // file leaves them alone.
    ExpectFlags({1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1});
}

TEST_F(DrawingFixtureTest, VersionTwoConvertsTextSizesToPointsAndTakesTheViewFont) {
    Read("levee_v200.wn2", "levee.wnd");

    EXPECT_EQ(g_engineeringUnits, kUnitsCentimetres);
    ExpectFlags({1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1});
    // A grid spacing of 0 makes both spacings 1.
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 1.0f);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 1.0f);
    ASSERT_EQ(g_textLabels.Count(), 2);
    const TextLabel& inches = g_textLabels.Slot(1);
    // Sizes in points are stored as negative numbers; 18 points are a quarter of an inch at 72 to
    // the inch.
    EXPECT_FLOAT_EQ(inches.size, -18.0f);
    // Texts of this version bring no font of their own, so face and weight come from the view
    // font.
    EXPECT_EQ(inches.font.faceName, "Helv");
    EXPECT_EQ(inches.font.weight, 700);
    EXPECT_EQ(inches.text, "Levee crest");
    const TextLabel& millimetres = g_textLabels.Slot(2);
    // 5 mm x 0.03937 is 0.197 inch, and at 72 points to the inch that makes about 14.17 points,
    // again negative.
    EXPECT_FLOAT_EQ(millimetres.size, static_cast<float>(-5 * 72 * 0.03937007874015748));
    EXPECT_EQ(millimetres.font.orientation, -900);
    EXPECT_EQ(millimetres.font.weight, 400);
    // No IMAGE section: the drawing alone.
    ASSERT_EQ(g_pictures.size(), 1u);

    // The saved form has the converted sizes and spacings, so it too is compared with a fixture of
    // its own.
    ExpectSameBytes(FixtureBytes("levee_v200_saved.wn2"), SavedBytes("levee.wnd"));
}

}  // namespace
