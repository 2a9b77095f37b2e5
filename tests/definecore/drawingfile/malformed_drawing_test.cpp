// Damaged drawing files: each case is one edit of a good file. The reader must refuse it with the
// offending line and leave the drawing that was open before exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"
#include "testsupport/line_edit.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

// A refusal's text is this, then the offending line, a blank line and the path of the drawing
// file.
const char kCannotRead[] = "Cannot read file.  Line:\n";

using vh::test::Edited;
using vh::test::LineEdit;

// Each entry gives a name for the trace, a line of the good file, what takes its place, and the
// line the refusal must quote. A null replacement ends the file there. The quoted line is not
// always the edited one: with LINE raised from 3 to 4, the reader still wants a record numbered 4
// after the third, takes the next section's keyword for it and reports "CIRCLE        1". The
// numeric limits are tried just beyond the edge: 100000 has one digit more than the writer's
// field, and 2147483648 is one more than a 32-bit int holds.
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
    {"text count wider than the writer's five digits", "TEXT          5", "TEXT     100000",
     "TEXT     100000"},
    {"line count wider than the writer's five digits", "LINE          3", "LINE      4194304",
     "LINE      4194304"},
    {"negative text number", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "   -2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "   -2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0"},
    {"text number above the count", "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
     "    6 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
     "    6 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2"},
    {"negative line count of a text", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700    -3     0",
     "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700    -3     0"},
    {"file ending inside a text", "Courier New", nullptr, "Courier New"},
    {"line number above the count", "    3 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000",
     "    4 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000",
     "    4 +1.0000e+001 +5.0000e+000 +2.0000e+001 +5.0000e+000"},
    {"line cut short", "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001 +0.0000e+000",
     "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001", "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001"},
    {"line count above the last line written", "LINE          3", "LINE          4", "CIRCLE        1"},
    // The only circle left out, nothing ends the section: the next section's keyword is taken as a circle.
    {"the one circle the count asks for numbered 0",
     "    1 +4.0000e+001 +2.5000e+001 +4.5000e+001 +2.5000e+001",
     "    0 +4.0000e+001 +2.5000e+001 +4.5000e+001 +2.5000e+001", "ARC           2"},
    {"arc without its last coordinate",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001 +1.5000e+001",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001",
     "    2 +3.0000e+001 +1.0000e+001 +3.5000e+001 +1.0000e+001 +3.0000e+001"},
    {"picture rectangle with three values", "+5.0000e+000 +5.0000e+000 +2.5000e+001 +1.5000e+001",
     "+5.0000e+000 +5.0000e+000 +2.5000e+001", "+5.0000e+000 +5.0000e+000 +2.5000e+001"},
    {"picture entries no drawing reaches", "IMAGE         4", "IMAGE     99999999", "IMAGE     99999999"},
    {"custom string without its comma", "   62,Data file", "   62 Data file", "   62 Data file"},
    {"custom string without a position", "   62,Data file", "Data file", "Data file"},
    {"more custom strings announced than written", "CUSTSTRINGS     3", "CUSTSTRINGS     4", ""},
    {"custom colour without its blue", "   200   180   160", "   200   180", "   200   180"},
    // Every field whole and nothing after the last: a number an int cannot hold, or one that only begins
    // like one, is no value of its field, and a field lost would move the others into its place.
    {"view flag beyond an int", "1 1 0 1 1 1 1 0 0 1 0 1 1 1", "1 1 0 1 1 1 1 0 0 1 0 1 1 2147483648",
     "1 1 0 1 1 1 1 0 0 1 0 1 1 2147483648"},
    {"view flag of a real's size", "1 1 0 1 1 1 1 0 0 1 0 1 1 1", "1e+308 1 0 1 1 1 1 0 0 1 0 1 1 1",
     "1e+308 1 0 1 1 1 1 0 0 1 0 1 1 1"},
    {"scroll position of a real's size", "  120 -1830", "  120 1e+308", "  120 1e+308"},
    {"axis increments of a real's size", "    8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "1e+308     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
     "1e+308     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000"},
    {"grid with a value too many", "  1   0 +2.5000e+000 +5.0000e+000", "  1   0 +2.5000e+000 +5.0000e+000 7",
     "  1   0 +2.5000e+000 +5.0000e+000 7"},
    {"text without its number", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     " +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
     " +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0"},

};

class MalformedDrawingTest : public DrawingFileTest {};

TEST_F(MalformedDrawingTest, EachDamageIsRefusedWithItsLineAndTheDrawingStays) {
    // The pictures the good file names are in place, so the edited line alone sets each damaged
    // file apart from a drawing that reads.
    WriteWholeFile(WorkFolder() + "/Site plan.emf", TinyEnhancedMetafile());
    WriteWholeFile(WorkFolder() + "/pics/Section.bmp", TinyBitmap());
    WriteWholeFile(WorkFolder() + "/Outline.wmf", TinyPlaceableMetafile());
    const std::string good = FixtureBytes("dam_v423.wn2");
    // The drawing open before: an older file's, so that every setting differs from the damaged file's.
    CopyFixture("levee_v200.wn2", "levee.wnd");
    ASSERT_EQ(LoadDrawingFile(DataPath("levee.wnd")), 1);
    // Saving the open drawing gives a reference for everything the file format records. Each
    // refused load is followed by another save, which must give the same bytes.
    const std::string before = SavedBytes("before.wnd");
    // The font of the text to be placed next is compared directly as well as through the saved
    // bytes.
    const vh::LogFont textFont = g_currentText.font;

    for (const LineEdit& edit : kRefused) {
        SCOPED_TRACE(edit.what);
        // Every turn starts again from the good bytes, so each file carries one damage and they
        // never add up.
        WriteWholeFile(WorkFolder() + "/dam.wn2", Edited(good, edit));
        // Drops whatever the previous turn left, so that the count below belongs to this load
        // alone.
        messages.clear();
        EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 0);
        ASSERT_EQ(messages.size(), 1u) << messages.front();
        EXPECT_EQ(messages[0],
                  kCannotRead + std::string(edit.offending) + "\n\n" + WorkFolder() + "/dam.wn2");
        EXPECT_EQ(g_currentText.font, textFont);
        // A reader that stored values as it went would fail here, for instance one that had taken
        // over the page size before it met a bad text further down. The save also makes after.wnd
        // the data file, which is why the load at the top of the loop names dam.wnd afresh.
        EXPECT_EQ(SavedBytes("after.wnd"), before);
    }
}

// Edits that leave a record or a setting out while the rest of the drawing reads: the user is told once
// with the file's name and the line.
struct LeftOutCase {
    // Its offending line is also the one the message quotes.
    LineEdit edit;
    const char* message;  // after "The drawing file <path> holds "; the line and the closing text follow
    int line;
    // Either kRecordsKept or kSettingsKept, depending on whether a numbered record or a line of
    // settings was dropped.
    const char* closing;
    // What the drawing holds afterwards: the text numbers in use, the number of sketch lines, the page
    // width and the zoom.
    std::vector<int> texts;
    int lines;
    // 297 when the file's page line is taken, kResetPageWidth when it is not.
    double pageWidth;
    // 1.5 comes from the file; 1 is what a new problem starts with.
    float zoom;
};

const char kRecordsKept[] = "They are left out; the rest of the drawing is kept.";
// "As they were" means the values from before the load, which in this test are those of a new
// problem.
const char kSettingsKept[] = "Those settings are left as they were; the rest of the drawing is kept.";
// The page width after NewProblem(1, 0), expected wherever the page settings of the file are not
// taken.
constexpr double kResetPageWidth = 10.5;

const LeftOutCase kLeftOut[] = {
    {{"text numbered 0", "    2 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
      "    0 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0",
      "    0 +1.0000e+001 +4.5000e+001 -1.4000e+001     0   700     3     0"},
     "1 record(s) numbered 0",
     28,
     kRecordsKept,
     {5},
     2,
     297,
     1.5f},
    {{"label object of a kind this program lacks",
      "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     2",
      "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     3",
      "    5 +6.0000e+001 +2.0000e+001 -1.0000e+001  -900   400     1     3"},
     "1 text(s) of a kind this program does not have",
     34,
     kRecordsKept,
     {2},
     2,
     297,
     1.5f},
    {{"sketch line numbered 0", "    1 +0.0000e+000 +0.0000e+000 +8.0000e+001 +0.0000e+000",
      "    0 +0.0000e+000 +0.0000e+000 +8.0000e+001 +0.0000e+000",
      "    0 +0.0000e+000 +0.0000e+000 +8.0000e+001 +0.0000e+000"},
     "1 record(s) numbered 0",
     39,
     kRecordsKept,
     {2, 5},
     1,
     297,
     1.5f},
    {{"a margin of minus infinity", "+2.0000e+001 +1.5000e+001", "-inf +1.5000e+001", "-inf +1.5000e+001"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     6,
     kSettingsKept,
     {2, 5},
     2,
     kResetPageWidth,
     1.5f},
    {{"a page larger than the coordinates reach", "+2.9700e+002 +2.1000e+002", "+4.3000e+009 +2.1000e+002",
      "+4.3000e+009 +2.1000e+002"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     5,
     kSettingsKept,
     {2, 5},
     2,
     kResetPageWidth,
     1.5f},
    {{"a page height that is not a number", "+2.9700e+002 +2.1000e+002", "+2.9700e+002 nan",
      "+2.9700e+002 nan"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     5,
     kSettingsKept,
     {2, 5},
     2,
     kResetPageWidth,
     1.5f},
    {{"a negative page width", "+2.9700e+002 +2.1000e+002", "-2.9700e+002 +2.1000e+002",
      "-2.9700e+002 +2.1000e+002"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     5,
     kSettingsKept,
     {2, 5},
     2,
     kResetPageWidth,
     1.5f},
    {{"a scale of 1:0", "+5.0000e+002 +2.5000e+002", "+0.0000e+000 +2.5000e+002",
      "+0.0000e+000 +2.5000e+002"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     9,
     kSettingsKept,
     {2, 5},
     2,
     297,
     1.5f},
    {{"an infinite scale", "+5.0000e+002 +2.5000e+002", "+5.0000e+002 +1.0000e+039",
      "+5.0000e+002 +1.0000e+039"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     9,
     kSettingsKept,
     {2, 5},
     2,
     297,
     1.5f},
    {{"an axis reaching infinity", "    8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000",
      "    8     5 -inf +8.0000e+001 +5.0000e+001 +0.0000e+000",
      "    8     5 -inf +8.0000e+001 +5.0000e+001 +0.0000e+000"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     22,
     kSettingsKept,
     {2, 5},
     2,
     297,
     1.5f},
    {{"a zoom that is not a number", "+1.5000e+000", "nan", "nan"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     24,
     kSettingsKept,
     {2, 5},
     2,
     297,
     1.0f},
    // Another program's drawing names captions of its own labels.
    {{"caption of a label this program does not have", "   61,Notes", "   83,Notes", "   83,Notes"},
     "1 text(s) of a kind this program does not have",
     57,
     kRecordsKept,
     {2, 5},
     2,
     297,
     1.5f},
    {{"a zoom of 0", "+1.5000e+000", "+0.0000e+000", "+0.0000e+000"},
     "1 line(s) of page, scale, zoom or axis values that cannot be used",
     24,
     kSettingsKept,
     {2, 5},
     2,
     297,
     1.0f},
};

std::vector<int> TextNumbersInUse() {
    std::vector<int> numbers;
    // Number 0 marks a slot that no text occupies. The numbers come out in slot order, so the
    // expected lists are written in ascending order.
    for (const TextLabel& t : g_textLabels.Slots())
        if (t.number != 0) numbers.push_back(t.number);
    return numbers;
}

int LinesInUse() {
    int used = 0;
    for (const SketchLine& l : g_sketchLines.Slots()) used += l.number != 0 ? 1 : 0;
    return used;
}

// Each case goes round twice. The first load leaves the bad line out and tells the user; the save
// then keeps the file as read under .bak and writes a drawing without that line. The second load
// reads what was saved and must have nothing to report.
TEST_F(MalformedDrawingTest, WhatHasNoPlaceIsLeftOutWithItsLineAndTheRestOfTheDrawingIsKept) {
    WriteWholeFile(WorkFolder() + "/Site plan.emf", TinyEnhancedMetafile());
    WriteWholeFile(WorkFolder() + "/pics/Section.bmp", TinyBitmap());
    WriteWholeFile(WorkFolder() + "/Outline.wmf", TinyPlaceableMetafile());
    const std::string good = FixtureBytes("dam_v423.wn2");
    const std::string drawing = WorkFolder() + "/dam.wn2";

    for (const LeftOutCase& c : kLeftOut) {
        SCOPED_TRACE(c.edit.what);
        // Puts page width and zoom back to 10.5 and 1, the values a case expects when its setting
        // is left out. Without this, the 297 and 1.5 of the previous case would still be there.
        ASSERT_EQ(NewProblem(1, 0), 1);
        WriteWholeFile(drawing, Edited(good, c.edit));
        messages.clear();
        ASSERT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1) << messages.front();
        EXPECT_EQ(messages, (std::vector<std::string>{"The drawing file " + drawing + " holds " + c.message +
                                                      ", the first at line " + std::to_string(c.line) +
                                                      ":\n" + c.edit.offending + "\n" + c.closing}));
        EXPECT_EQ(TextNumbersInUse(), c.texts);
        EXPECT_EQ(LinesInUse(), c.lines);
        // No case touches the circle or the 4 picture entries, so these show that reading went on
        // past the line left out.
        EXPECT_EQ(g_sketchCircles.Count(), 1);
        EXPECT_EQ(g_pictures.size(), 4u);
        // Exact comparison works because 297, 10.5, 1.5 and 1 all have exact binary forms.
        EXPECT_EQ(g_pageSize[0], c.pageWidth);
        EXPECT_EQ(g_zoom, c.zoom);
        // The file as read is kept aside before the save writes the drawing without what was left out; what
        // is saved reads back without a word.
        messages.clear();
        // The backup has the same name in every turn. Removing it makes sure that the one compared
        // below was written by this save; on the first turn there is none, and remove() just
        // returns false.
        std::filesystem::remove(drawing + ".bak");
        // Writes over dam.wn2 itself, so the load at the end of the loop reads the saved drawing
        // and no longer the edited one.
        const std::string saved = SavedBytes("dam.wnd");
        // The backup must hold the bytes as they were read, including the line left out, since the
        // save has just replaced the only other copy.
        EXPECT_EQ(ReadWholeFile(drawing + ".bak"), Edited(good, c.edit));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("was read without some of its lines"), std::string::npos) << messages[0];
        messages.clear();
        // A number field, not the picture paths, which may hold such letters.
        EXPECT_FALSE(
            std::regex_search(saved, std::regex(R"((^|\s)[-+]?(inf|nan)(\s|$))", std::regex::icase)));
        // Starts from an empty drawing again, so that the second load does not build on what the
        // first one left in memory.
        ASSERT_EQ(NewProblem(1, 0), 1);
        EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

TEST_F(MalformedDrawingTest, ManyRecordsWithoutAPlaceAreToldOnce) {
    std::string file = "FILEINFO\r\nWENDAL 4.23\r\nLINE          9\r\n";
    for (int i = 0; i < 8; ++i) file += "    0 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n";
    file += "    9 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n";
    WriteWholeFile(WorkFolder() + "/dam.wn2", file);
    ASSERT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
    // One box stands for all eight records, with their number and only the first line quoted.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("holds 8 record(s) numbered 0, the first at line 4:"), std::string::npos)
        << messages[0];
    // The slots reach up to the highest number, so the count is 9 although only slot 9 is filled.
    EXPECT_EQ(g_sketchLines.Count(), 9);
}

// Tries the upper limit from the accepted side; the refused table has 100000, one more.
TEST_F(MalformedDrawingTest, TheHighestNumberTheWriterHoldsReadsAndSavesBack) {
    // A few bytes of file that name the last slot: no more slots than the writer's fields hold.
    WriteWholeFile(WorkFolder() + "/dam.wn2",
                   "FILEINFO\r\nWENDAL 4.23\r\nTEXT      99999\r\n99999 +1.0000e+000 +1.0000e+000 "
                   "-1.2000e+001     0   400     1     0\r\n"
                   "Arial\r\n  0   0  34\r\nlast\r\n");
    ASSERT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
    // The one record has number 99999, and the count follows that number, not the amount of
    // records read.
    EXPECT_EQ(g_textLabels.Count(), kMaxDrawingRecordNumber);
    const std::string saved = SavedBytes("dam.wnd");
    // The number fills all five columns of its field, both behind the keyword and at the start of
    // the record, and must still stand apart from what comes next.
    EXPECT_NE(saved.find("TEXT      99999\r\n99999 "), std::string::npos);
    ASSERT_EQ(NewProblem(1, 0), 1);
    EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
    // Ends the test if the text is missing, because the next line dereferences the pointer.
    ASSERT_NE(g_textLabels.Find(kMaxDrawingRecordNumber), nullptr);
    EXPECT_EQ(g_textLabels.Find(kMaxDrawingRecordNumber)->text, "last");
}

TEST_F(MalformedDrawingTest, ASecondDrawingMarkerIsRefused) {
    // The count of 2 makes the reader take both OBJECT lines as picture entries. The first is the
    // drawing's own marker, and a list holds just one of those.
    WriteWholeFile(WorkFolder() + "/dam.wn2",
                   "FILEINFO\r\nWENDAL 4.23\r\nIMAGE         2\r\nOBJECT\r\nOBJECT\r\n");
    EXPECT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 0);
    ASSERT_EQ(messages.size(), 1u);
    // Both lines read the same, so the quoted text cannot tell which was refused; the test relies
    // on there being one box and a return value of 0.
    EXPECT_EQ(messages[0], kCannotRead + std::string("OBJECT\n\n") + WorkFolder() + "/dam.wn2");
}

}  // namespace
