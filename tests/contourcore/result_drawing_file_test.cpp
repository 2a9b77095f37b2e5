// The CONTOUR drawing file: every section read and written back to the same bytes, files of older
// versions, the DEFINE drawing file in its place, and damaged records left out alone with their lines.
#include "contourcore/drawingfile/result_drawing_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldproduct/field_drawing_sections.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

// A drawing of the current version holding every section, in the writer's order and formats.
const std::vector<std::string> kCurrentLines = {
    "FILEINFO",
    "WENDAL 4.23",
    "WINDOW",
    "   10    20",
    "VIEW",
    "  1   1   0   1   1   1   0   1   0   0   1   0   1   1   1   0   1",
    "FONTVIEW",
    "Courier New",
    "  700   1   0  34",
    "+7.0000e+000 +8.0000e+000 +1.1000e+001 +1.2000e+001 +9.0000e+000",
    "AXIS",
    "  1   0   0   1   1",
    "Distance (m)",
    "Elevation (m)",
    "    5     4 +0.0000e+000 +5.0000e+001 +2.0000e+001 -1.0000e+001",
    "ZOOM",
    "+1.5000e+000",
    "CONTOUR",
    "    5 +1.0000e+000 +5.0000e-001     2     1",
    "  255   255   255     0     0   255     3     2",
    "CONVALUES     2",
    "    0     4",
    "    2     1",
    "TIMECONVALUES     0",
    "FLUXVALUES     1",
    "    0     2 +2.5000e-001",
    "VECTOR",
    "    5 +2.0000e+000 +2.5000e-003",
    "MATERIAL       2",
    "     1     0",
    "     2     1",
    "GRID",
    "  1   0 +2.0000e+000 +5.0000e-001",
    "TEXT          2",
    "    2 +1.0000e+001 +2.0000e+001 +1.2000e+001     0   400     2     0",
    "Arial",
    "  0   0   0",
    "Upstream face",
    "drained",
    "LINE          3",
    "    3 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000",
    "CIRCLE        1",
    "    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000",
    "ARC           1",
    "    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+000",
    "CUSTCOLORS",
    "   255   255   255",
    "   255     0     0",
    "     0   255     0",
    "     0     0   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "   255   255   255",
    "    12    34    56",
    "CUSTSTRINGS     0",
    "",
    "IMAGE         1",
    "OBJECT",
    "FLOWPATH     2",
    "+1.0000e+000 +2.0000e+000",
    "+3.0000e+000 +4.0000e+000",
};

// Ends each line, the last included, with CR LF as the writer does, because saved files are
// compared with this text byte for byte.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Binary mode keeps the CR LF pairs as they are. A file that cannot be opened gives an empty text
// and no failure, so a test of existence has to ask the file system.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a load that follows. An existing file is replaced.
void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of kCurrentLines with the line `at` (0-based) replaced by `with` (several lines for one).
std::vector<std::string> Damaged(std::size_t at, const std::vector<std::string>& with) {
    // Works on a copy, so the positions IndexOf finds in the undamaged lines stay right for the
    // next case. In the result they still fit when one line replaces one; with more lines, the
    // positions after it shift.
    std::vector<std::string> lines = kCurrentLines;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
    return lines;
}

// Finds the first line equal to the whole text, padding included. The widths matter: 2 and 1 after
// four blanks are a contour label, while the same numbers after five blanks are a material.
std::size_t IndexOf(const std::string& line) {
    for (std::size_t i = 0; i < kCurrentLines.size(); ++i) {
        if (kCurrentLines[i] == line) return i;
    }
    // Records the failure and goes on, since ASSERT cannot be used in a function that returns a
    // value; the 0 keeps the caller's index in range.
    ADD_FAILURE() << "no line " << line;
    return 0;
}

class ResultDrawingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        folder_ = vh::test::MakeTestFolder("contour_drawing_");
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Contour Drawing Test");
        // Collects each text and gives the default answer for the box's style, so no test waits
        // for a user and the messages can be counted.
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        // The sections of a program with node fields, which this file holds.
        SetResultProductTraits(&fieldProduct_);
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
        // The drawing's name is this path with its extension replaced, so the path must be set
        // before a load or save. The fixture does not create the data file itself.
        dataPath = folder_ + "/dam.wnd";
        SetDataFilePath(dataPath);
        // The step number 1 equals the last number of the sample drawing's contour line, which is
        // what lets its five levels be taken; with another number the load leaves the level count
        // at 0.
        g_resultProblem.steps.push_back({folder_ + "/dam.h01", 10, 1});
    }
    void TearDown() override {
        SetResultProductTraits(nullptr);
        // The collecting handler holds this fixture's address, so the former handler goes back
        // before the fixture ends.
        vh::SetMessageBoxHandler(previous_);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::string ContourPath() const { return folder_ + "/dam.wn3"; }

    int Load(const std::vector<std::string>& lines) {
        WriteWhole(ContourPath(), Joined(lines));
        return LoadResultDrawingFile();
    }

    // Gives the bytes found in dam.wn3 after a save. EXPECT lets the function go on to its return,
    // so after a failed save the text is whatever stood there before, and the first failure is the
    // one to look at.
    std::string Saved() {
        EXPECT_EQ(SaveResultDrawingFile(), 1);
        return ReadWhole(ContourPath());
    }

    std::string folder_;
    std::string dataPath;
    // Texts of the boxes shown so far; a test clears the list before it counts those of its next
    // step.
    std::vector<std::string> messages;

  private:
    vh::MessageBoxHandler previous_;
    // Registered by address in SetUp and used until TearDown, so it has to be a member and not a
    // local there.
    FieldResultProductTraits fieldProduct_;
};

TEST_F(ResultDrawingFileTest, EverySectionReadsAndIsWrittenBackToTheSameBytes) {
    ASSERT_EQ(Load(kCurrentLines), 1);
    // The front element is evaluated in the failure branch alone, so an empty list is not touched
    // when the check holds.
    EXPECT_TRUE(messages.empty()) << messages.front();

    EXPECT_EQ(g_scrollPosition[0], 10);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewContourLines], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewPictures], 1);
    EXPECT_EQ(g_textFont.faceName, "Courier New");
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 11);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeFluxes), 12);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), 9);
    EXPECT_EQ(g_axisSettings.yTitle, "Elevation (m)");
    // The contour line holds the level count, first level, increment, quantity and step number.
    // The line after it holds the start colour, the end colour, the shades per interval and the
    // method: 3 shades, and 2 for kFade.
    const ContourSettings& c = g_contours.settings;
    EXPECT_EQ(c.levelCount, 5);
    EXPECT_FLOAT_EQ(c.increment, 0.5f);
    EXPECT_EQ(c.quantity, 2);
    EXPECT_EQ(c.shadesPerInterval, 3);
    EXPECT_EQ(c.colourMethod, kFade);
    EXPECT_EQ(c.endColour, PaletteColour(0, 0, 255));
    // Labels wait here after a load, named by numbers alone, until the contours and flux sections
    // they belong to exist and the labels can be attached.
    const StoredLabels& stored = FieldOf(g_resultProblem).storedLabels;
    ASSERT_EQ(stored.contourLabels.size(), 2u);
    EXPECT_EQ(stored.contourLabels[1].set, 2);
    ASSERT_EQ(stored.fluxLabels.size(), 1u);
    EXPECT_FLOAT_EQ(stored.fluxLabels[0].at, 0.25f);
    EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthInches);
    ASSERT_EQ(g_resultProblem.materials.size(), 2u);
    EXPECT_EQ(g_resultProblem.materials[1].hidden, 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 0.5f);
    // The header's count gives the number of slots and the record's own number picks its slot, so
    // text 2 lands at index 1. The 2 near the end of its record is the count of text lines that
    // follow, joined here with CR LF.
    ASSERT_EQ(g_textLabels.Slots().size(), 2u);
    EXPECT_EQ(g_textLabels.Slots()[1].text, "Upstream face\r\ndrained");
    // A header of 3 with only line 3 present reads that one line.
    ASSERT_EQ(g_sketchLines.Slots().size(), 3u);
    EXPECT_EQ(g_sketchLines.Slots()[2].number, 3);
    EXPECT_EQ(g_customColours[15], PaletteColour(12, 34, 56));
    ASSERT_EQ(FieldOf(g_resultProblem).flowPaths.size(), 2u);
    EXPECT_FLOAT_EQ(FieldOf(g_resultProblem).flowPaths[1].startY, 4);

    // Nothing is normalised before the comparison, so equality covers the writer's order of
    // sections, its column widths and its number formats.
    const std::string first = Saved();
    EXPECT_EQ(first, Joined(kCurrentLines));
    // Saving again writes the same lines: no label is listed twice.
    EXPECT_EQ(Saved(), first);
    // A deleted flow path leaves a free record behind, which the file does not keep.
    FieldOf(g_resultProblem).flowPaths[0].number = 0;
    // The count drops from 2 to 1 and the remaining path follows it directly, so the header still
    // agrees with its records.
    EXPECT_NE(Saved().find("FLOWPATH     1\r\n+3.0000e+000 +4.0000e+000"), std::string::npos);
}

TEST_F(ResultDrawingFileTest, VersionThreeFadesWhiteToYellowWithTheDefaultSizesAndTurnsANegativeIncrement) {
    std::vector<std::string> lines = kCurrentLines;
    lines[1] = "WENDAL 3.00";
    // The colour line goes first because it stands after the size line. IndexOf searches the
    // undamaged lines, so removing the earlier line first would leave the position of the later
    // one off by one.
    lines.erase(lines.begin() +
                static_cast<std::ptrdiff_t>(IndexOf("  255   255   255     0     0   255     3     2")));
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(IndexOf(
                                    "+7.0000e+000 +8.0000e+000 +1.1000e+001 +1.2000e+001 +9.0000e+000")));
    for (std::string& line : lines) {
        // Four levels from 3 in steps of -0.5: the sign is turned and the first level becomes 3 +
        // 4 x -0.5 = 1. The whole count is multiplied, not one less, which would give 1.5.
        if (line == "    5 +1.0000e+000 +5.0000e-001     2     1")
            line = "    4 +3.0000e+000 -5.0000e-001     2     1";
    }
    ASSERT_EQ(Load(lines), 1);
    const ContourSettings& c = g_contours.settings;
    // The line that would hold the colours, shades and method was removed, so these are the values
    // the reader supplies for this version.
    EXPECT_EQ(c.startColour, PaletteColour(255, 255, 255));
    EXPECT_EQ(c.endColour, PaletteColour(255, 255, 0));
    EXPECT_EQ(c.colourMethod, kFade);
    EXPECT_EQ(c.shadesPerInterval, 1);
    EXPECT_FLOAT_EQ(c.increment, 0.5f);
    EXPECT_FLOAT_EQ(c.firstLevel, 1.0f);
    // The size line was removed as well, so the sizes are the built-in 6 and 10 and not the 7, 11
    // and 9 of the sample drawing.
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeNodeNumbers), 6);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeContours), 10);
    EXPECT_FLOAT_EQ(ResultLabelSizeAt(kLabelSizeAxes), 10);
    // Contour labels of files before coloured contours are not read.
    EXPECT_TRUE(FieldOf(g_resultProblem).storedLabels.contourLabels.empty());
}

TEST_F(ResultDrawingFileTest, AnOlderViewLineShowsBoundaryConditionsAndPictures) {
    // Hidden beforehand, so that a 1 afterwards is the load's doing.
    g_resultSettings.viewFlags[kResultViewBoundaryConditions] = 0;
    // The new line has fifteen numbers where the sample has seventeen; the two flags left without
    // a number are the ones to be shown.
    ASSERT_EQ(
        Load(Damaged(IndexOf("VIEW") + 1, {"  0   1   0   1   1   1   0   1   0   0   1   0   1   1   0"})),
        1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewFlowPaths], 0);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewBoundaryConditions], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewPictures], 1);
}

// A program of twenty flags that keeps flag 15 after flag 9, and whose older files lack flag 18.
class TwentyFlagTraits : public ResultProductTraits {
  public:
    // A position in order is the place in the file's line, and the entry is the flag kept there:
    // place 10 holds flag 15, and flag 10 moves to place 11. shownByOlderFiles names the flags to
    // turn on when a line is too short to reach them.
    ResultDrawingViewFlags DrawingFileViewFlags() const override {
        ResultDrawingViewFlags flags;
        flags.order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20};
        flags.shownByOlderFiles = {18};
        return flags;
    }
};

TEST_F(ResultDrawingFileTest, AProgramKeepsItsOwnCountOfViewFlagsInItsOwnOrder) {
    TwentyFlagTraits traits;
    SetResultProductTraits(&traits);
    std::int32_t* v = g_resultSettings.viewFlags;
    // Multiples of three are off, 15 among them. In the file's order the zeros fall on places 3, 6
    // and 9 for the flags of the same numbers, place 10 for flag 15, place 13 for flag 12 and
    // place 18 for flag 18, as the expected line shows.
    for (int flag = 1; flag <= 20; ++flag) v[flag] = flag % 3 == 0 ? 0 : 1;
    v[15] = 0;
    const std::string saved = Saved();
    const std::string line =
        "  1   1   0   1   1   0   1   1   0   0   1   1   0   1   1   1   1   0   1   1";
    EXPECT_NE(saved.find("VIEW\r\n" + line + "\r\n"), std::string::npos) << saved;

    // The saved line holds no 7, so a flag that the load passed over would still show it.
    for (int flag = 1; flag <= 20; ++flag) v[flag] = 7;
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    for (int flag = 1; flag <= 20; ++flag)
        EXPECT_EQ(v[flag], flag % 3 == 0 || flag == 15 ? 0 : 1) << "flag " << flag;
    EXPECT_EQ(Saved(), saved);

    // An older file's shorter line: its numbers fill the places they reach, the flag it lacks is shown,
    // the others stay as they were.
    for (int flag = 1; flag <= 20; ++flag) v[flag] = 7;
    std::string older = saved;
    // Ten zeros reach the places of flags 1 to 9 and 15. Flags 10, 14, 17 and 20 lie beyond them
    // and keep their 7, while 18 is turned on although the line has no number for it.
    older.replace(older.find(line), line.size(), "  0   0   0   0   0   0   0   0   0   0");
    WriteWhole(ContourPath(), older);
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    for (int flag : {1, 9, 15}) EXPECT_EQ(v[flag], 0) << "flag " << flag;
    for (int flag : {10, 14, 17, 20}) EXPECT_EQ(v[flag], 7) << "flag " << flag;
    EXPECT_EQ(v[18], 1);
}

// A program that keeps one drawing file for each kind of display it shows a problem in.
class TwoKindTraits : public ResultProductTraits {
  public:
    // Asked again for later saves and loads, so changing secondKind switches files while the same
    // traits stay registered.
    std::string ContourDrawingExtension(const ResultProblem&) const override {
        return secondKind ? ".wn4" : ".wn3";
    }
    bool secondKind = false;
};

TEST_F(ResultDrawingFileTest, EachKindOfDisplaySavesAndReadsItsOwnFileAndLeavesTheOthersAlone) {
    TwoKindTraits traits;
    SetResultProductTraits(&traits);
    const std::string first = Saved();
    traits.secondKind = true;
    // Makes the second file differ from the first in one flag, which tells below which of the two
    // was read.
    g_resultSettings.viewFlags[kResultViewNodes] = 0;
    ASSERT_EQ(SaveResultDrawingFile(), 1);
    EXPECT_EQ(ReadWhole(ContourPath()), first);
    ASSERT_TRUE(std::filesystem::exists(folder_ + "/dam.wn4"));

    // Set against the value saved in dam.wn4, so the 0 expected next must come from that file;
    // dam.wn3 then has to bring back the 1.
    g_resultSettings.viewFlags[kResultViewNodes] = 1;
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 0);
    traits.secondKind = false;
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 1);
}

// Until the step shown has levels of its own, a save keeps the file's count and step with the labels, so
// that they read back.
TEST_F(ResultDrawingFileTest, LevelsOfAnotherStepAreGeneratedAfreshAndTheirLabelsKept) {
    // The file's levels belong to step 1. With step 7 shown they are not taken and the count is 0,
    // but the labels are kept together with the step number they were saved for.
    g_resultProblem.steps.front().stepNumber = 7;
    ASSERT_EQ(Load(kCurrentLines), 1);
    EXPECT_EQ(g_contours.settings.levelCount, 0);
    EXPECT_EQ(FieldOf(g_resultProblem).storedLabels.singleStepNumber, 1);
    EXPECT_EQ(FieldOf(g_resultProblem).storedLabels.contourLabels.size(), 2u);
    const std::string saved = Saved();
    // The line carries the file's count 5 and step 1, not the 0 and 7 now in memory.
    EXPECT_NE(saved.find("    5 +1.0000e+000 +5.0000e-001     2     1\r\n"), std::string::npos) << saved;
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(FieldOf(g_resultProblem).storedLabels.contourLabels.size(), 2u);
    EXPECT_EQ(Saved(), saved);

    // Levels of its own are saved with the step shown.
    g_contours.settings.levelCount = 4;
    // Once the step shown has a count, it takes over: 4 levels and step 7 replace 5 and 1, while
    // the first level, the increment and the quantity are unchanged.
    EXPECT_NE(Saved().find("    4 +1.0000e+000 +5.0000e-001     2     7\r\n"), std::string::npos);
}

// The drawing the tree's own fixture holds reads back as it was saved, with a step shown that is not the
// file's: the labels are not lost on the way.
TEST_F(ResultDrawingFileTest, TheFixturesDrawingReadsBackAsItWasSaved) {
    // The test works on a copy in its own folder, so the saves below do not alter the fixture.
    WriteWhole(ContourPath(), ReadWhole(VH_FIXTURES "/seepage_open/strip.wn3"));
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    // This first save is the reference, not the fixture's own bytes: the test asks that a further
    // load and save change nothing.
    const std::string saved = Saved();
    EXPECT_NE(saved.find("CONVALUES     2\r\n"), std::string::npos) << saved;
    // Clears what the first load left in the problem, so that its labels must come from the file
    // again. The data path and the step are then given anew, as SetUp does after its own reset.
    ASSERT_EQ(ResetResultProblem(1, 0), 1);
    SetDataFilePath(dataPath);
    g_resultProblem.steps.push_back({folder_ + "/dam.h01", 10, 1});
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(Saved(), saved);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Element Regions keeps a flag for each material with a number; without the last material's line a
// keyword ends the section, and the drawing saves and reads back as it read.
TEST_F(ResultDrawingFileTest, AMaterialCountAboveTheRecordsKeptReadsBackAsItWasSaved) {
    // Three materials are announced and two records follow. The GRID keyword then ends the
    // section, and the third material is kept without a record of its own.
    ASSERT_EQ(Load(Damaged(IndexOf("MATERIAL       2"), {"MATERIAL       3"})), 1);
    EXPECT_EQ(g_resultProblem.materials.size(), 3u);
    EXPECT_EQ(g_resultProblem.materials[1].hidden, 1);
    const std::string saved = Saved();
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(Saved(), saved);
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The end of the file inside the section still refuses it.
    std::vector<std::string> cut = Damaged(IndexOf("MATERIAL       2"), {"MATERIAL       3"});
    // Keeps the lines before the record of material 2, so the file ends with one record of three
    // read. The position still fits because one header line replaced another.
    cut.resize(IndexOf("     2     1"));
    messages.clear();
    EXPECT_EQ(Load(cut), 0);
    EXPECT_EQ(messages.size(), 1u);
}

// Lines that start no section, where a damaged keyword or a count below its records leaves them, are
// told once with their number and the first of them; the next save keeps the file read aside first.
TEST_F(ResultDrawingFileTest, LinesOfNoSectionAreToldAndTheFileIsKeptAsideBeforeASave) {
    // With its keyword unknown, the circle's record belongs to no section either, which makes the
    // two lines that the message counts.
    std::vector<std::string> lines = Damaged(IndexOf("CIRCLE        1"), {"CIRCLF        1"});
    ASSERT_EQ(Load(lines), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(ContourPath()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("2 line(s) that start no section"), std::string::npos) << messages[0];
    // IndexOf counts from 0 and the message from 1, hence the added 1. The keyword line is quoted
    // because it is the first of the two.
    const std::string first = "line " + std::to_string(IndexOf("CIRCLE        1") + 1) + ":\nCIRCLF        1";
    EXPECT_NE(messages[0].find(first), std::string::npos) << messages[0];
    EXPECT_EQ(g_textLabels.Slots().size(), 2u);
    // Read before the save, because the copy kept aside must hold the file as it was loaded, with
    // the lines that start no section still in it.
    const std::string read = ReadWhole(ContourPath());
    messages.clear();
    Saved();
    EXPECT_EQ(ReadWhole(ContourPath() + ".bak"), read);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(ContourPath() + ".bak"), std::string::npos) << messages[0];
    // A save after that replaces the file without keeping it again.
    messages.clear();
    // Removing the copy lets its absence after the second save prove that no new one was made.
    std::filesystem::remove(ContourPath() + ".bak");
    Saved();
    EXPECT_FALSE(std::filesystem::exists(ContourPath() + ".bak"));
    EXPECT_TRUE(messages.empty());
}

// A file that does not begin as a drawing file does, or that was cut off inside its last line, is refused
// as one, with the line and its name, and the drawing stays as it was.
TEST_F(ResultDrawingFileTest, AFileThatIsNoDrawingFileIsRefusedWithItsName) {
    struct Case {
        const char* what;
        std::string text;
        // The line the message must quote, followed there by a blank line and the path; empty for
        // the empty file.
        std::string shown;
    } cases[] = {
        {"a picture", "%PDF-1.4\r\n%\xe2\xe3\xcf\xd3\r\n1 0 obj\r\n", "%PDF-1.4"},
        {"a head file", "Dam\r\nTwo zones\r\n02/03/26\r\n09:30:00\r\n0 +0.0E+000\r\n", "Dam"},
        {"an empty file", "", ""},
        {"a drawing without its FILEINFO", Joined({"ZOOM", "+3.0000e+000"}), "ZOOM"},
        {"a version that is no number", Joined({"FILEINFO", "WENDAL nan", "ZOOM", "+3.0000e+000"}),
         "WENDAL nan"},
        {"a drawing cut off inside its last line",
         Joined(kCurrentLines).substr(0, Joined(kCurrentLines).size() - 9), "+3.0000e+000 +4.00"},
    };
    // The cut drawing loses its last nine characters: CR LF and seven digits and signs of the
    // final number. What is left, +4.00, would still read as the number 4, yet the file has to be
    // refused.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.clear();
        // The drawings in the table hold a zoom of 3 or 1.5, so a 4 after the load shows that
        // their zoom was not applied.
        g_zoom = 4;
        WriteWhole(ContourPath(), k.text);
        EXPECT_EQ(LoadResultDrawingFile(), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("WN3"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(k.shown + "\n\n" + ContourPath()), std::string::npos) << messages[0];
        EXPECT_FLOAT_EQ(g_zoom, 4);
    }
}

TEST_F(ResultDrawingFileTest, WithoutItsOwnFileTheDefineDrawingIsReadWithoutItsViewFlags) {
    // The DEFINE file below has 0 for its flags. This one must stay at 1, while the page size and
    // zoom of the same file are taken.
    g_resultSettings.viewFlags[kResultViewNodes] = 1;
    WriteWhole(folder_ + "/dam.wn2", Joined({"FILEINFO", "WENDAL 4.23", "PAGE", "MM",
                                             "+2.1000e+002 +2.9700e+002", "+0.0000e+000 +0.0000e+000", "VIEW",
                                             "0 0 0 0 0 0 0 0 0 0 0 0 0 0", "ZOOM", "+3.0000e+000"}));
    ASSERT_EQ(LoadResultDrawingFile(), 1);
    EXPECT_EQ(g_pageSize[0], 210);
    EXPECT_FLOAT_EQ(g_zoom, 3);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 1);

    // With neither file present the load returns -1 and stays silent, which sets a new problem
    // without a drawing apart from a refused one, with its 0 and its message.
    std::filesystem::remove(folder_ + "/dam.wn2");
    EXPECT_EQ(LoadResultDrawingFile(), -1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResultDrawingFileTest, TheFileIsNamedByReplacingTheExtension) {
    EXPECT_EQ(ResultDrawingFileName("/a/dam.wnd", ".wn3"), "/a/dam.wn3");
    // A dot in a folder's name is no extension, and in the next check the name is nothing but an
    // extension; both give an empty drawing name.
    EXPECT_EQ(ResultDrawingFileName("/a.b/dam", ".wn3"), "");
    EXPECT_EQ(ResultDrawingFileName("/a/.wnd", ".wn3"), "");
    // The last dot counts, so the x stays part of the name.
    EXPECT_EQ(ResultDrawingFileName("dam.x.wnd", ".wn3"), "dam.x.wn3");
}

// Each damage costs only its record: the read succeeds, the user is told the record's line once, and the
// rest of the drawing is there.
TEST_F(ResultDrawingFileTest, ARecordOutsideItsSectionIsLeftOutWithItsLineAndTheRestKept) {
    // Several cases repeat this good record after the bad one, so that the section still ends up
    // with the line the checks below look for.
    const std::string line3 = "    3 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000";
    const std::string arc1 =
        "    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+000";
    // The bad text put before this record announces one text line, so the reader has to pass over
    // its face, its style and its text to arrive here with the right line.
    const std::string text2 = "    2 +1.0000e+001 +2.0000e+001 +1.2000e+001     0   400     2     0";
    struct Case {
        const char* what;
        std::string line;  // replaced
        std::vector<std::string> with;
        std::string refused;  // the line the message shows
        // Flow paths expected after the load. Two cases damage that section itself: an impossible
        // count leaves 0, and one bad starting point leaves 1.
        std::size_t flowPaths = 2;
    } cases[] = {
        {"line numbered above its count, before the last",
         line3,
         {"    7 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000", line3},
         "    7 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000"},
        {"line numbered below 0",
         line3,
         {"   -2 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000", line3},
         "   -2 +0.0000e+000"},
        {"the last arc numbered beyond its count",
         arc1,
         {"    9 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+000"},
         "    9 +0.0000e+000"},
        {"circle numbered beyond its count, the section's last",
         "    1 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000",
         {"    4 +0.0000e+000 +0.0000e+000 +1.0000e+000 +0.0000e+000"},
         "    4 +0.0000e+000"},
        {"text numbered beyond its count",
         text2,
         {"    5 +1.0000e+001 +2.0000e+001 +1.2000e+001     0   400     1     0", "Arial", "  0   0   0",
          "lost", text2},
         "    5 +1.0000e+001"},
        {"flux label of a negative section",
         "    0     2 +2.5000e-001",
         {"   -1     2 +2.5000e-001"},
         "   -1     2"},
        {"flux label of a negative segment",
         "    0     2 +2.5000e-001",
         {"    0    -3 +2.5000e-001"},
         "    0    -3"},
        {"flux label beyond its segment",
         "    0     2 +2.5000e-001",
         {"    0     2 +7.0000e+000"},
         "+7.0000e+000"},
        {"contour label of a negative level", "    2     1", {"   -2     1"}, "   -2     1"},
        {"flow paths beyond any drawing", "FLOWPATH     2", {"FLOWPATH 999999999"}, "FLOWPATH 999999999", 0},
        {"flow path starting nowhere", "+3.0000e+000 +4.0000e+000", {"nan inf"}, "nan inf", 1},
        {"material numbered beyond the count",
         "     1     0",
         {"     9     0", "     1     0"},
         "     9     0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.clear();
        // Each case begins with an empty problem, or records left by the case before could stand
        // in for those this load lost. Step 1 is then added again, since the five levels checked
        // below are taken for that step alone.
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        SetDataFilePath(dataPath);
        g_resultProblem.steps.push_back({folder_ + "/dam.h01", 10, 1});
        ASSERT_EQ(Load(Damaged(IndexOf(k.line), k.with)), 1);
        // One message for one record: the further lines of a refused record must not be told a
        // second time as lines that start no section.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(k.refused), std::string::npos) << messages[0];
        // The rest of the drawing.
        EXPECT_EQ(g_contours.settings.levelCount, 5);
        // Sections on both sides of the damage are looked at, because a reader that lost its place
        // would go wrong in those that follow.
        EXPECT_EQ(g_textLabels.Slots().size(), 2u);
        EXPECT_EQ(g_textLabels.Slots()[1].text, "Upstream face\r\ndrained");
        EXPECT_EQ(g_sketchLines.Slots().size(), 3u);
        EXPECT_EQ(g_sketchLines.Slots()[2].number, 3);
        EXPECT_EQ(g_customColours[15], PaletteColour(12, 34, 56));
        EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthInches);
        EXPECT_EQ(g_resultProblem.materials.size(), 2u);
        EXPECT_FALSE(g_pictures.empty());
        EXPECT_EQ(FieldOf(g_resultProblem).flowPaths.size(), k.flowPaths);
    }
}

// Lines that do not hold what their section needs refuse the whole file: the program's message shows the
// line and the drawing is as it was.
TEST_F(ResultDrawingFileTest, ALineThatDoesNotHoldItsSectionRefusesTheFileAndTheDrawingStays) {
    // Among the bad values are some that lie right at a limit: 0 shades per interval, a colour
    // component of 256, and a view flag of 2147483648, one more than a 32-bit int holds. Other
    // cases have a line too short, a number that is not finite, or a line that belongs elsewhere.
    struct Case {
        const char* what;
        std::string line;
        // Replaces line, and is also the text the message has to quote.
        std::string with;
    } cases[] = {
        {"short contour line", "    5 +1.0000e+000 +5.0000e-001     2     1", "    5 +1.0000e+000"},
        {"contour levels that cannot be drawn", "  255   255   255     0     0   255     3     2",
         "  255   255   255     0     0   255     0     2"},
        {"short flux label", "    0     2 +2.5000e-001", "    0"},
        {"short line record", "    3 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000",
         "    3 +0.0000e+000"},
        {"vector line without its reals", "    5 +2.0000e+000 +2.5000e-003", "    5"},
        {"material count beyond any material number", "MATERIAL       2", "MATERIAL     300"},
        {"vector settings that are no numbers", "    5 +2.0000e+000 +2.5000e-003", "    5 nan -inf"},
        {"a first level that is no number", "    5 +1.0000e+000 +5.0000e-001     2     1",
         "    5 nan +5.0000e-001     2     1"},
        {"an infinite increment", "    5 +1.0000e+000 +5.0000e-001     2     1",
         "    5 +1.0000e+000 inf     2     1"},
        {"a line reaching infinity", "    3 +0.0000e+000 +1.0000e+000 +2.0000e+000 +3.0000e+000",
         "    3 +0.0000e+000 +1.0000e+000 inf +3.0000e+000"},
        {"a text placed at nan", "    2 +1.0000e+001 +2.0000e+001 +1.2000e+001     0   400     2     0",
         "    2 nan +2.0000e+001 +1.2000e+001     0   400     2     0"},
        {"a grid spacing of nan", "  1   0 +2.0000e+000 +5.0000e-001", "  1   0 nan +5.0000e-001"},
        // A label size a save would write back as +nan or +inf.
        {"a label size of nan", "+7.0000e+000 +8.0000e+000 +1.1000e+001 +1.2000e+001 +9.0000e+000",
         "+7.0000e+000 nan +1.1000e+001 +1.2000e+001 +9.0000e+000"},
        {"an infinite axis label", "+7.0000e+000 +8.0000e+000 +1.1000e+001 +1.2000e+001 +9.0000e+000",
         "+7.0000e+000 +8.0000e+000 +1.1000e+001 +1.2000e+001 inf"},
        // Two lines swapped: each shows where a line stands that holds another's values.
        {"the contour line in the colour line's place", "  255   255   255     0     0   255     3     2",
         "    5 +1.0000e+000 +5.0000e-001     2     1"},
        {"a colour component beyond 255", "  255   255   255     0     0   255     3     2",
         "  255   255   256     0     0   255     3     2"},
        {"a text's line in its style line's place", "  0   0   0", "Upstream face"},
        {"the face name in the font style's place", "  700   1   0  34", "Courier New"},
        // A view flag is a whole number an int holds, and the line holds flags alone.
        {"a view flag of a real's size",
         "  1   1   0   1   1   1   0   1   0   0   1   0   1   1   1   0   1",
         "  1   1   0   1   1   1   0   1   0   0   1   0   1   1   1   0   1e+308"},
        {"a view flag beyond an int", "  1   1   0   1   1   1   0   1   0   0   1   0   1   1   1   0   1",
         "  1   1   0   1   1   1   0   1   0   0   1   0   1   1   1   0   2147483648"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages.clear();
        ASSERT_EQ(ResetResultProblem(1, 0), 1);
        SetDataFilePath(dataPath);
        // Differs from the 1.5 in the file. ZOOM stands before CONTOUR, for example, so when a
        // contour line fails, a zoom already read must not remain in force. The length unit set
        // next serves the same purpose against the file's inches.
        g_zoom = 4;
        g_resultSettings.vectors.lengthUnit = kVectorLengthMillimetres;
        ASSERT_EQ(Load(Damaged(IndexOf(k.line), {k.with})), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("WN3"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(k.with), std::string::npos) << messages[0];
        EXPECT_FLOAT_EQ(g_zoom, 4);
        EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthMillimetres);
        // FLOWPATH is the file's last section, and the reset left this list empty; a load that
        // carried on after the bad line would have put two paths in it.
        EXPECT_TRUE(FieldOf(g_resultProblem).flowPaths.empty());
    }
}

TEST_F(ResultDrawingFileTest, AFailedSaveLeavesWhatWasInPlace) {
    // A folder standing where the file goes: the complete file cannot be put in place.
    std::filesystem::create_directory(ContourPath());
    // A file inside gives the folder content that can be checked after the failed save.
    WriteWhole(ContourPath() + "/keep", "kept");
    EXPECT_EQ(SaveResultDrawingFile(), 0);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadWhole(ContourPath() + "/keep"), "kept");
    // A temporary file of the failed save must not stay behind beside the drawing.
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    messages.clear();
    // A path without an extension yields no drawing name, so the save has nothing to open and must
    // say so once.
    SetDataFilePath(folder_ + "/dam");
    EXPECT_EQ(SaveResultDrawingFile(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Cannot open file."), std::string::npos);
}

TEST_F(ResultDrawingFileTest, StoredLabelsAttachOnlyToWhatExists) {
    StoredLabels& stored = FieldOf(g_resultProblem).storedLabels;
    // Each entry is a section, a segment and a position along it. One section with one segment is
    // made below, so the first label fits, the second asks for segment 5 and the third for section
    // 3.
    stored.fluxLabels = {{0, 0, 0.5f}, {0, 5, 0.5f}, {3, 0, 0.5f}};
    stored.contourLabels = {{0, 1}, {0, 9}, {4, 0}};
    FieldOf(g_resultProblem).fluxSections.resize(1);
    FluxSegment segment;
    // Puts the far end at 4 with the start at 0, so the position 0.5 gives 0.5 x 4 = 2 for the
    // label, as checked below.
    segment.ends[2] = 4;
    FieldOf(g_resultProblem).fluxSections[0].segments.push_back(segment);
    g_contours.lines.resize(1);
    g_contours.lines[0].resize(2);

    ApplyStoredFluxLabels();
    ApplyStoredContourLabels();
    const FluxSegment& placed = FieldOf(g_resultProblem).fluxSections[0].segments[0];
    EXPECT_EQ(placed.labelShown, 1);
    EXPECT_FLOAT_EQ(placed.labelAt[0], 2);
    // The list is emptied as a whole: the two labels that fitted nothing are dropped with the one
    // that was placed.
    EXPECT_TRUE(stored.fluxLabels.empty());
    EXPECT_EQ(g_contours.lines[0][1].labelled, 1);
    EXPECT_EQ(g_contours.lines[0][0].labelled, 0);
}

}  // namespace

namespace {

TEST_F(ResultDrawingFileTest, WaterTableLabelsAreSavedByTheirStepsUntilTheirLinesAreDrawn) {
    // Adds a step numbered 5, which the first label below names; the second names 9, a number
    // neither step has.
    g_resultProblem.steps.push_back({folder_ + "/dam.h05", 50, 5});
    ASSERT_EQ(
        Load(Damaged(IndexOf("TIMECONVALUES     0"), {"TIMECONVALUES     2", "    5     3", "    9     0"})),
        1);
    // No line has been drawn that could carry these labels, so the save has to write them from
    // what the load stored, the one for step 9 included.
    const std::string saved = Saved();
    EXPECT_NE(saved.find("TIMECONVALUES     2\r\n    5     3\r\n    9     0\r\n"), std::string::npos)
        << saved;
}

}  // namespace
