// Damaged drawing files: each case is one edit of a good file. The reader must refuse it with the
// offending line and leave the drawing that was open before exactly as it was.
#include <gtest/gtest.h>

#include "definecore/defaults/view_fonts.h"
#include "definecore/drawingfile/drawing_file.h"
#include "definecore/sketchtext/text_label.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"
#include "testsupport/line_edit.h"

using namespace vh::definecore;

namespace {

const char kCannotRead[] = "Cannot read file.  Line:\n";

using vh::test::Edited;
using vh::test::LineEdit;

const LineEdit kRefused[] = {
    {"file information without a version", "WENDAL 4.23", "WENDAL", "WENDAL"},
    {"page units of no kind", "MM", "XX", "XX"},
    {"page size with one value", "+2.9700e+002 +2.1000e+002", "+2.9700e+002", "+2.9700e+002"},
    {"engineering units of no kind", "FT", "YD", "YD"},
    {"one scale", "+5.0000e+002 +2.5000e+002", "+5.0000e+002", "+5.0000e+002"},
    {"scroll position without its y", "  120 -1830", "  120", "  120"},
    {"negative axis increments", "    8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "   -8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "   -8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000"},
    {"axis increments no axis has", "    8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "    8 99999999 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "    8 99999999 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000"},
    {"zoom without a value", "+1.5000e+000", "", ""},
    {"grid with three values", "  1   0 +2.5000e+000 +5.0000e+000", "  1   0 +2.5000e+000",
     "  1   0 +2.5000e+000"},
    {"text keyword without its count", "TEXT          5", "TEXT", "TEXT"},
    {"negative text count", "TEXT          5", "TEXT         -1", "TEXT         -1"},
    {"text count no drawing reaches", "TEXT          5", "TEXT      99999999", "TEXT      99999999"},
    {"text numbered 0", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "    0 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "    0 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0"},
    {"negative text number", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "   -2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "   -2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0"},
    {"text number above the count", "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
     "    6 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
     "    6 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2"},
    {"negative line count of a text", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700    -3     0",
     "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700    -3     0"},
    {"label object of a kind this program lacks",
     "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
     "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     3",
     "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     3"},
    {"file ending inside a text", "Courier New", nullptr, "Courier New"},
    {"line number above the count", "    3 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000",
     "    4 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000",
     "    4 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000"},
    {"line cut short", "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001 +0.0000e+000",
     "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001", "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001"},
    {"line count above the last line written", "LINE          3", "LINE          4", "CIRCLE        1"},
    {"circle numbered 0", "    1 +4.0000e+001 +2.5000e+001 +4.5000e+001 +2.5000e+001",
     "    0 +4.0000e+001 +2.5000e+001 +4.5000e+001 +2.5000e+001",
     "    0 +4.0000e+001 +2.5000e+001 +4.5000e+001 +2.5000e+001"},
    {"arc without its last coordinate",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001 +1.5000e+001",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001"},
    {"picture rectangle with three values", "+5.0000e+000 +5.0000e+000 +2.5000e+001 +1.5000e+001",
     "+5.0000e+000 +5.0000e+000 +2.5000e+001", "+5.0000e+000 +5.0000e+000 +2.5000e+001"},
    {"picture entries no drawing reaches", "IMAGE         4", "IMAGE     99999999", "IMAGE     99999999"},
    {"custom string beyond the table of labels", "   61,Notes", "   83,Notes", "   83,Notes"},
    {"custom string without its comma", "   62,Data file", "   62 Data file", "   62 Data file"},
    {"custom string without a position", "   62,Data file", "Data file", "Data file"},
    {"more custom strings announced than written", "CUSTSTRINGS     3", "CUSTSTRINGS     4", ""},
    {"custom colour without its blue", "   200   180   160", "   200   180", "   200   180"},
};

class MalformedDrawingTest : public DrawingFileTest {};

TEST_F(MalformedDrawingTest, EachDamageIsRefusedWithItsLineAndTheDrawingStays) {
    WriteWholeFile(WorkFolder() + "/Site plan.emf", TinyEnhancedMetafile());
    WriteWholeFile(WorkFolder() + "/pics/Section.bmp", TinyBitmap());
    WriteWholeFile(WorkFolder() + "/Outline.wmf", TinyPlaceableMetafile());
    const std::string good = FixtureBytes("dam_v423.wn2");
    // The drawing open before: an older file's, so that every setting differs from the damaged file's.
    CopyFixture("levee_v200.wn2", "levee.wnd");
    ASSERT_EQ(LoadDrawingFile(DataPath("levee.wnd")), 1);
    const std::string before = SavedBytes("before.wnd");
    const vh::LogFont textFont = g_currentText.font;

    for (const LineEdit& edit : kRefused) {
        SCOPED_TRACE(edit.what);
        WriteWholeFile(WorkFolder() + "/dam.wn2", Edited(good, edit));
        messages.clear();
        EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 0);
        ASSERT_EQ(messages.size(), 1u) << messages.front();
        EXPECT_EQ(messages[0], kCannotRead + std::string(edit.offending));
        EXPECT_EQ(g_currentText.font, textFont);
        EXPECT_EQ(SavedBytes("after.wnd"), before);
    }
}

TEST_F(MalformedDrawingTest, ASecondDrawingMarkerIsRefused) {
    WriteWholeFile(WorkFolder() + "/dam.wn2", "IMAGE         2\r\nOBJECT\r\nOBJECT\r\n");
    EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kCannotRead + std::string("OBJECT"));
}

}  // namespace
