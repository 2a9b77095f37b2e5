// A new problem starts its drawing empty: no texts, sketch objects or pictures beyond the drawing's
// marker, no custom captions, the built-in fonts, axes and colours, while the axis titles stay.
#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/axes/axis_settings.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"

using namespace vh::definecore;

namespace {

class DrawingResetTest : public DrawingFileTest {};

// The picture files are written before the load because the drawing refers to them by path. The
// load must succeed and fill the lists first, or the checks for emptiness would prove nothing.
TEST_F(DrawingResetTest, NewProblemEmptiesTheDrawingsObjectsAndKeepsTheAxisTitles) {
    WriteWholeFile(WorkFolder() + "/Site plan.emf", TinyEnhancedMetafile());
    WriteWholeFile(WorkFolder() + "/pics/Section.bmp", TinyBitmap());
    WriteWholeFile(WorkFolder() + "/Outline.wmf", TinyPlaceableMetafile());
    CopyFixture("dam_v423.wn2", "dam.wnd");
    ASSERT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
    // Gives the text to be placed next a value of its own, so the check for an empty text below
    // can only pass if the reset cleared it.
    g_currentText.text = "placed next";

    ASSERT_EQ(NewProblem(1, 0), 1);
    EXPECT_EQ(g_textLabels.Count(), 0);
    // Before the reset the fixture accounts for 3 line, 1 circle and 2 arc slots, so this sum
    // falls from 6 to 0.
    EXPECT_EQ(g_sketchLines.Count() + g_sketchCircles.Count() + g_sketchArcs.Count(), 0);
    // Stops the test on a wrong size, since the next line reads element 0.
    ASSERT_EQ(g_pictures.size(), 1u);
    EXPECT_TRUE(g_pictures[0].IsMarker());
    EXPECT_EQ(g_customLabelStrings.FormatSection(), "");
    EXPECT_EQ(g_textFont, BuiltInTextFont());
    EXPECT_FLOAT_EQ(g_fontSizes[2], 10.0f);
    EXPECT_EQ(g_customColours[0], kDefaultCustomColour);
    EXPECT_EQ(g_currentText.text, "");
    EXPECT_FLOAT_EQ(g_currentText.size, -12.0f);
    EXPECT_EQ(g_currentText.font, BuiltInTextFont());
    EXPECT_EQ(g_axisSettings.rightAxis, 0);
    EXPECT_EQ(g_axisSettings.xIncrements, 0);
    // The increments and the title sit in the same struct, so the reset has to clear it field by
    // field and leave this one alone.
    EXPECT_EQ(g_axisSettings.xTitle, "Distance (ft)");
}

}  // namespace
