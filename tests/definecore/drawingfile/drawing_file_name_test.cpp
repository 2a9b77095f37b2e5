// The drawing file's name beside its data file, and what becomes of a drawing file that could not be
// read: a data file is never taken for its own drawing, and the user's objects are never overwritten
// unseen.
#include "framework/drawingfile/drawing_file_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "definecore/problem/framework_names.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/page/page_state.h"
#include "framework/sketch/sketch_objects.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"

using namespace vh::definecore;

namespace {

// Adds nothing to the base fixture, whose work folder and message list the tests use; it only
// gives them a suite name of their own.
class DrawingFileNameTest : public DrawingFileTest {};

// The rule looks at the last character alone, not at an extension: "site" becomes "sit2". A name
// that already ends in 2 would name itself, so it gives an empty result, as does an empty name.
TEST_F(DrawingFileNameTest, TheLastCharacterBecomesTheDrawingFilesUnlessItAlreadyIsIt) {
    struct Case {
        const char* data;
        const char* drawing;
    };
    const Case cases[] = {
        {"/work/site.wnd", "/work/site.wn2"},
        {"/work/SITE.WND", "/work/SITE.WN2"},
        {"/work/site", "/work/sit2"},
        {"/work/site.wn2", ""},
        {"/work/dam2", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawingFileName(c.data), c.drawing) << c.data;
}

TEST_F(DrawingFileNameTest, ADataFileEndingInTwoIsNeitherOverwrittenNorReadAsItsDrawing) {
    const std::string data = DataPath("dam.wn2");
    // The content begins as a drawing file does, so the name alone has to keep it from being read
    // as one.
    const std::string dataBytes = "FILEINFO\r\nWENDAL 4.23\r\nPAGE\r\nXX\r\n";
    WriteWholeFile(data, dataBytes);

    EXPECT_EQ(SaveDrawingFile(data), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("dam.wn2 cannot be saved under this name"), std::string::npos) << messages[0];
    EXPECT_EQ(ReadWholeFile(data), dataBytes);

    messages.clear();
    // Loading has three results: 1 for a drawing that was read, 0 for one that failed with a
    // message, and -1 here, where the name allows no drawing file and the user is told nothing.
    EXPECT_EQ(LoadDrawingFile(data), -1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileNameTest, ADrawingThatFailedToReadIsKeptAsBakBeforeASaveReplacesIt) {
    const std::string data = DataPath("dam.wnd");
    const std::string drawing = WorkFolder() + "/dam.wn2";
    // The section announces two records but the file ends after one, so the read fails, and the
    // message quotes the last line that was there.
    const std::string unreadable =
        "FILEINFO\r\nWENDAL 4.23\r\n"
        "LINE          2\r\n    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n";
    WriteWholeFile(drawing, unreadable);
    EXPECT_EQ(LoadDrawingFile(data), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0],
        "Cannot read file.  Line:\n    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\n\n" + drawing);

    messages.clear();
    EXPECT_EQ(SaveDrawingFile(data), 1);
    // The old bytes must be put aside before the new drawing takes the name, or the save would
    // destroy the only copy of the user's objects.
    EXPECT_EQ(ReadWholeFile(drawing + ".bak"), unreadable);
    EXPECT_EQ(ReadWholeFile(drawing).substr(0, 10), "FILEINFO\r\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The drawing file " + drawing +
                               " could not be read when the problem was opened.\n" +
                               "The old file has been kept as " + drawing + ".bak.");

    // What was kept stays kept: the next save replaces only the drawing file.
    std::filesystem::remove(drawing + ".bak");
    messages.clear();
    // With the copy removed, a second round of keeping would bring it back and show itself.
    EXPECT_EQ(SaveDrawingFile(data), 1);
    EXPECT_FALSE(std::filesystem::exists(drawing + ".bak"));
    EXPECT_TRUE(messages.empty());
}

// A damaged keyword leaves its records as lines that start no section: the drawing opens without them,
// the user is told once, and the file as it was read is kept before a save writes the drawing without them.
TEST_F(DrawingFileNameTest, ADrawingReadWithoutSomeOfItsLinesIsToldAndKeptAsBakBeforeASave) {
    const std::string data = DataPath("dam.wnd");
    const std::string drawing = WorkFolder() + "/dam.wn2";
    const std::string partly =
        "FILEINFO\r\nWENDAL 4.23\r\nZOOM\r\n+2.0000e+000\r\n"
        "LIME          1\r\n    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n"
        "CUSTSTRINGS     0\r\n\r\n";
    WriteWholeFile(drawing, partly);
    // The result is 1 although lines were lost, so the return value alone does not tell whether
    // the next save has to keep a copy.
    EXPECT_EQ(LoadDrawingFile(data), 1);
    // The section before the damaged keyword has taken effect.
    EXPECT_FLOAT_EQ(vh::framework::g_zoom, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "The drawing file " + drawing +
                            " holds 2 line(s) that start no section, the first at line 5:\nLIME          1\n"
                            "They are passed over; the rest of the drawing is kept."}));
    messages.clear();
    EXPECT_EQ(SaveDrawingFile(data), 1);
    EXPECT_EQ(ReadWholeFile(drawing + ".bak"), partly);
    EXPECT_EQ(messages, (std::vector<std::string>{"The drawing file " + drawing +
                                                  " was read without some of its lines when the problem was "
                                                  "opened.\nThe old file has been kept as " +
                                                  drawing + ".bak."}));
}

TEST_F(DrawingFileNameTest, TheCopyKeptAsideIsWhatFailedToReadNotWhatTheNameHoldsLater) {
    const std::string data = DataPath("dam.wnd");
    const std::string drawing = WorkFolder() + "/dam.wn2";
    // A keyword without the value that should follow it, which is enough to make the read fail.
    const std::string unreadable = "ZOOM\r\n";
    WriteWholeFile(drawing, unreadable);
    ASSERT_EQ(LoadDrawingFile(data), 0);
    // Between opening and saving, another file is put under the drawing file's name.
    WriteWholeFile(WorkFolder() + "/other", "GRID\r\n");
    std::filesystem::rename(WorkFolder() + "/other", drawing);

    messages.clear();
    EXPECT_EQ(SaveDrawingFile(data), 1);
    // The name now leads to the GRID file, so a copy made by reading that name at the time of the
    // save would hold the wrong bytes.
    EXPECT_EQ(ReadWholeFile(drawing + ".bak"), unreadable);
}

TEST_F(DrawingFileNameTest, AnotherUsersLinkInThePlaceOfTheDrawingIsNeitherReadNorSavedThrough) {
    const std::string data = DataPath("dam.wnd");
    const std::string drawing = WorkFolder() + "/dam.wn2";
    const std::string theirs = WorkFolder() + "/theirs.wn2";
    // The link's target is a readable drawing with one line. If the link were followed, that line
    // would turn up in the sketch table, which is why the count of 0 below proves that it was not.
    WriteWholeFile(theirs,
                   "LINE          1\r\n    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n");
    // The owner that counts is the link's own, so it is changed with lchown, which does not follow
    // the link to its target.
    ASSERT_EQ(::symlink(theirs.c_str(), drawing.c_str()), 0);
    // Only the superuser can give a link away; elsewhere the case cannot be set up.
    if (::lchown(drawing.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs to run as root";

    EXPECT_EQ(LoadDrawingFile(data), 0);
    EXPECT_EQ(g_sketchLines.Count(), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"The drawing file " + drawing +
                                                  " cannot be read: it is a link that another user owns."}));

    messages.clear();
    EXPECT_EQ(SaveDrawingFile(data), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot open file.\n" + drawing}));
    // The refused save leaves the link where it was and makes no copy beside it.
    EXPECT_TRUE(std::filesystem::is_symlink(drawing));
    EXPECT_FALSE(std::filesystem::exists(drawing + ".bak"));
}

// Opening a fifo for reading normally blocks until someone opens it for writing, and nobody does
// here. A reader that did not guard against that would hang, so reaching the first check is part
// of the test.
TEST_F(DrawingFileNameTest, AFifoInThePlaceOfTheDrawingIsNotWaitedOn) {
    const std::string data = DataPath("dam.wnd");
    const std::string drawing = WorkFolder() + "/dam.wn2";
    ASSERT_EQ(::mkfifo(drawing.c_str(), 0600), 0);
    EXPECT_EQ(LoadDrawingFile(data), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"The drawing file " + drawing +
                                                  " cannot be read: it is not a regular file."}));
    // A save puts a drawing file in its place.
    messages.clear();
    EXPECT_EQ(SaveDrawingFile(data), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(drawing));
    // The fifo gave no content to put aside, so there is no message about a kept copy as there is
    // after an unreadable drawing.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileNameTest, ADrawingReadWellIsReplacedWithoutACopy) {
    const std::string data = DataPath("dam.wnd");
    // The first save creates the drawing, so the load reads what the program itself wrote, and
    // nothing is left to be kept when the second save replaces it.
    ASSERT_EQ(SaveDrawingFile(data), 1);
    ASSERT_EQ(LoadDrawingFile(data), 1);
    EXPECT_EQ(SaveDrawingFile(data), 1);
    EXPECT_FALSE(std::filesystem::exists(WorkFolder() + "/dam.wn2.bak"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DrawingFileNameTest, ADrawingWithOnlyFileInfoAndPageKeepsTheResetsSettings) {
    // Saving before the load records the reset's settings as bytes, which compares everything the
    // drawing file holds at once. The page in the file below has to equal the reset's page, or the
    // two saves would differ.
    const std::string before = SavedBytes("reset.wnd");
    WriteWholeFile(WorkFolder() + "/dam.wn2",
                   "FILEINFO\r\nWENDAL 4.23\r\nPAGE\r\nIN\r\n+1.0500e+001 +8.0000e+000\r\n"
                   "+7.5000e-001 +7.5000e-001\r\nTEXTURE       0\r\n");
    // The keyword is a prefix: TEXTURE starts a TEXT section, here an empty one.
    ASSERT_EQ(LoadDrawingFile(DataPath("dam.wnd")), 1);
    EXPECT_EQ(SavedBytes("reset.wnd"), before);
}

}  // namespace
