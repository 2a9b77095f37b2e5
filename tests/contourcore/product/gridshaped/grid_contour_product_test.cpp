// A CONTOUR product without node fields: the grid-shaped fixture reads a value per point of a grid of its
// own, contours it at levels chosen for its range through the shared contour generation, labels each
// level, prints to a PDF page and keeps twenty view flags in its own order in the shared drawing file.
#include "tests/contourcore/product/gridshaped/grid_contour_product.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/draw/label_geometry.h"
#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "platform/base/message_box.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "platform/gdi/pdf_dc.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::gridfixture;

namespace {

// The version the fixture's drawing files state; its own sections read alike in every version.
const vh::StringEntry kStrings[] = {
    {1001, "4.00"},
    {1022, "*.grd"},
    {1023, ".gr2"},
    {1024, ".gr3"},
    {1025, ".g"},
    {1026, ".u"},
    {1027, ".w"},
    {1028, ".z"},
    {1323, "Arial"},
    {1570, "GRIDSHAPED"},
    {1695, "Grid-Shaped Objects"},
};
// The entry count comes from the array's own size, so a string added to kStrings is picked up
// without a second edit.
const vh::StringTable kTable{"grid-shaped fixture", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

// A plane rising 1 every 10 m to the right, over 3 by 3 points 10 m apart.
const std::vector<std::string> kPlane = {
    "GRID-SHAPED 1", "GRID 3 3 0 0 10 10", "0 1 2", "0 1 2", "0 1 2", "END",
};

// Every line gets its own CR LF, the last one too, so a list cut short by a test still ends in a
// whole line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each test runs against a folder, a settings store, a message handler and a product of its own.
// All four are reached through process-wide state, so whatever SetUp installs TearDown has to take
// out again, or the next test would meet pointers into a destroyed fixture.
class GridContourProductTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        folder_ = vh::test::MakeTestFolder("grid_contour_");
        // The settings folder is redirected before the application is named, so that the profile
        // is kept under the test folder and not among the user's own settings.
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Grid Contour Test");
        // Messages are recorded and answered with their default, so a refusal neither waits for a
        // click nor goes unseen: the tests print the first one when a save or load fails. The
        // handler captures this and must not outlive the fixture.
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages_.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        // Only the address of the member is registered, so what a test puts in traits_ is what the
        // shared drawing file code saves, and what a load changes can be read back from it.
        vh::contourcore::SetResultProductTraits(&traits_);
    }
    void TearDown() override {
        vh::contourcore::SetResultProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // The path is the same on every call, so each file replaces the one before and a test must
    // read it before writing another.
    std::string Write(const std::vector<std::string>& lines) {
        const std::string path = folder_ + "/plane.grd";
        vh::test::WriteWholeFile(path, Joined(lines));
        return path;
    }

    std::string folder_;
    std::vector<std::string> messages_;
    GridContourTraits traits_;

  private:
    vh::MessageBoxHandler previous_;
};

TEST_F(GridContourProductTest, AGridOfItsOwnIsContouredAndEachLevelLabelled) {
    GridValues grid;
    std::string line;
    // On a refusal the reader leaves the failing line in line, which makes it the most useful
    // thing to print here.
    ASSERT_EQ(ReadGridValuesFile(Write(kPlane), grid, line), 1) << line;
    ASSERT_EQ(ContourGrid(grid, traits_.contours), 1);
    const GridContours& c = traits_.contours;
    ASSERT_GE(c.levels.levelCount, 3);
    // Every level of the plane is the line x = 10 x level, wherever it is cut.
    int cut = 0;
    for (int level = 0; level < c.levels.levelCount; ++level) {
        // A level has no stored value of its own; it follows from the first level and the
        // increment. With a first level of 0.5 and an increment of 0.25, level 2 stands at 1.0.
        const float value = c.levels.first + static_cast<float>(level) * c.levels.increment;
        for (const vh::contourcore::ContourSegment& s : c.lines[static_cast<std::size_t>(level)]) {
            // The plane has the values 0, 1 and 2 at x = 0, 10 and 20, so a value of 1.5 lies at x
            // = 15. Both ends of a segment must be there, whichever triangle of a cell it crosses.
            EXPECT_NEAR(s.x1, 10 * value, 1e-3) << "level " << value;
            EXPECT_NEAR(s.x2, 10 * value, 1e-3) << "level " << value;
        }
        // A chosen level may cut no cell, and such a level gets no label, so the labels are
        // compared with the levels that have segments and not with levelCount.
        cut += c.lines[static_cast<std::size_t>(level)].empty() ? 0 : 1;
    }
    ASSERT_EQ(c.labels.size(), static_cast<std::size_t>(cut));
    bool one = false;
    for (const ContourLabel& label : c.labels) {
        // The label's own text is read back as a number and gives the expected place, so a label
        // set on the wrong line fails: one that says 1 must stand at x = 10.
        EXPECT_NEAR(label.x, 10 * std::stof(label.text), 1e-3) << label.text;
        // The expected text comes from the shared label formatter, so this check does not depend
        // on how many decimals a label shows.
        one = one || label.text == vh::contourcore::ContourValueLabelText(1.0f);
    }
    EXPECT_TRUE(one) << "level 1 is labelled";

    // A flat grid has no levels to contour.
    GridValues flat = grid;
    std::fill(flat.values.begin(), flat.values.end(), 4.0f);
    // The contours still hold the plane's lines from above, so this also shows that a refused grid
    // empties them and leaves no old lines to be drawn.
    EXPECT_EQ(ContourGrid(flat, traits_.contours), 0);
    EXPECT_TRUE(traits_.contours.lines.empty());
}

TEST_F(GridContourProductTest, ItsDrawingIsPrintedWithTheLinesAndLabelsItsFlagsShow) {
    GridValues grid;
    std::string line;
    ASSERT_EQ(ReadGridValuesFile(Write(kPlane), grid, line), 1);
    ASSERT_EQ(ContourGrid(grid, traits_.contours), 1);
    // The product draws in the page units the world maps to, so the page is put back to its
    // defaults first and the mapping is then worked out from them.
    vh::framework::ResetPageState();
    vh::framework::UpdatePageMapping();
    std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    const auto print = [&] {
        // At 300 dots per inch, 2550 by 3300 dots are a page of 8.5 by 11 inches.
        vh::PdfDc page(vh::DeviceInfo{2550, 3300, 300, 300});
        page.SetMapMode(MM_LOMETRIC);
        // MM_LOMETRIC counts in tenths of a millimetre with y rising, so the same page is 2159
        // wide and its bottom edge lies at -2794, below the origin at the top left.
        traits_.DrawProblem(page, vh::Rect{0, 0, 2159, -2794}, 0);
        return page.Document();
    };
    flags[kViewContourLines] = flags[kViewContourLabels] = 1;
    const std::string both = print();
    // Tj is the PDF operator that shows a piece of text, so its count is the number of labels
    // printed.
    EXPECT_EQ(Count(both, " Tj"), traits_.contours.labels.size());
    flags[kViewContourLabels] = 0;
    const std::string lines = print();
    EXPECT_EQ(Count(lines, " Tj"), 0u);
    // With the same lines and no labels the document can only get shorter; the last check repeats
    // this with the lines taken away too.
    EXPECT_LT(lines.size(), both.size());
    flags[kViewContourLines] = 0;
    EXPECT_LT(print().size(), lines.size());
}

TEST_F(GridContourProductTest, ItsDrawingFileKeepsTwentyViewFlagsInItsOwnOrder) {
    ASSERT_EQ(vh::contourcore::ResetResultProblem(0, 0), 1);
    vh::framework::SetDataFilePath(folder_ + "/plane.grd");
    std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    // Flags are numbered from 1, and only flag 18, the labels, is off. In the saved row the 0
    // stands in fourth place, which proves that the file has an order of its own and not the order
    // of the numbers.
    for (int flag = 1; flag <= kViewFlagCount; ++flag) flags[flag] = flag == kViewContourLabels ? 0 : 1;
    ASSERT_EQ(vh::contourcore::SaveResultDrawingFile(), 1) << (messages_.empty() ? "" : messages_.front());
    const std::string saved = vh::test::ReadWholeFile(folder_ + "/plane.gr3");
    EXPECT_NE(
        saved.find(
            "VIEW\r\n  1   1   1   0   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1\r\n"),
        std::string::npos)
        << saved;

    // All flags are turned on before loading, so the 0 checked for the labels can only have come
    // from the file.
    for (int flag = 1; flag <= kViewFlagCount; ++flag) flags[flag] = 1;
    ASSERT_EQ(vh::contourcore::LoadResultDrawingFile(), 1);
    EXPECT_EQ(flags[kViewContourLabels], 0);
    EXPECT_EQ(flags[kViewFlagCount], 1);
    ASSERT_EQ(vh::contourcore::SaveResultDrawingFile(), 1);
    // Saving what was just loaded must give the same bytes, which catches a flag that is read from
    // one place and written to another.
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/plane.gr3"), saved);
}

// Its drawing file holds its own sections, read by its own rules in every version: the field programs'
// CONTOUR section (a quantity and a step, colours from version 4 on) would refuse its three numbers, and
// their vectors, materials, labels and flow paths have no place in it.
TEST_F(GridContourProductTest, ItsDrawingFileKeepsItsOwnSectionsAndReadsThemInEveryVersion) {
    ASSERT_EQ(vh::contourcore::ResetResultProblem(0, 0), 1);
    const std::string path = folder_ + "/plane.gr3";
    vh::framework::SetDataFilePath(folder_ + "/plane.grd");
    // In order: the first level 0.5, the increment 0.25 and the count 7. The file puts the count
    // first, as the text expected below shows.
    traits_.contours.levels = {0.5f, 0.25f, 7, 1};
    traits_.labelSize = 12;
    ASSERT_EQ(vh::contourcore::SaveResultDrawingFile(), 1) << (messages_.empty() ? "" : messages_.front());
    const std::string saved = vh::test::ReadWholeFile(path);
    // GRID has to follow at once, so a further line in the CONTOUR section would fail here.
    EXPECT_NE(saved.find("CONTOUR\r\n    7 +5.0000e-001 +2.5000e-001\r\nGRID"), std::string::npos) << saved;
    for (const char* field : {"CONVALUES", "FLUXVALUES", "VECTOR", "MATERIAL", "FLOWPATH"})
        EXPECT_EQ(saved.find(field), std::string::npos) << field;

    struct Case {
        const char* version;
        const char* labelSize;  // the FONTVIEW sizes line, which versions to 3 lack
    };
    // The first case puts the size line back as it was; the second states version 3.00 and takes
    // the line out.
    const Case cases[] = {{"4.00", "+1.2000e+001\r\n"}, {"3.00", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string text = saved;
        // The 15 is the length of "GRIDSHAPED 4.00" and the 14 below that of the size line with
        // its CR LF. Both must change with their text, or the replacement would cut into what
        // follows.
        text.replace(text.find("GRIDSHAPED 4.00"), 15, std::string("GRIDSHAPED ") + c.version);
        text.replace(text.find("+1.2000e+001\r\n"), 14, c.labelSize);
        vh::test::WriteWholeFile(path, text);
        // The levels are emptied and the label size set to 10, so that values which match
        // afterwards were read from this file and not left from the save or the case before.
        traits_.contours.levels = {};
        traits_.labelSize = 10;
        messages_.clear();
        ASSERT_EQ(vh::contourcore::LoadResultDrawingFile(), 1)
            << (messages_.empty() ? "" : messages_.front());
        EXPECT_TRUE(messages_.empty()) << messages_.front();
        EXPECT_EQ(traits_.contours.levels.levelCount, 7);
        EXPECT_EQ(traits_.contours.levels.first, 0.5f);
        EXPECT_EQ(traits_.contours.levels.increment, 0.25f);
        // Version 3 has no size line, so the 10 set before loading must stay; version 4 brings
        // back the 12.
        EXPECT_EQ(traits_.labelSize, c.labelSize[0] ? 12.0f : 10.0f);
    }
    // The version 3 file left the size at 10. Once it is 12 again, the save must reproduce the
    // first file byte for byte, its version 4.00 included, though a 3.00 file was loaded last.
    traits_.labelSize = 12;
    ASSERT_EQ(vh::contourcore::SaveResultDrawingFile(), 1);
    EXPECT_EQ(vh::test::ReadWholeFile(path), saved);
}

TEST_F(GridContourProductTest, AGridFileThatDoesNotHoldIsRefusedWithItsLine) {
    struct Case {
        const char* fault;
        std::size_t line;
        const char* text;  // the offending line in its place; null: the file ends before it
    };
    const Case cases[] = {
        {"another kind of file", 0, "GEOMETRY-SHAPED 1"},
        {"a grid of one column", 1, "GRID 1 3 0 0 10 10"},
        {"a grid beyond any drawing", 1, "GRID 3 2000000000 0 0 10 10"},
        {"no spacing", 1, "GRID 3 3 0 0 0 10"},
        {"an infinite spacing", 1, "GRID 3 3 0 0 10 inf"},
        {"a value that is no number", 3, "0 nan 2"},
        {"a value too few", 3, "0 1"},
        {"a value too many", 4, "0 1 2 3"},
        {"no end", 5, "FIN"},
        {"a file cut off in its rows", 4, nullptr},
    };
    GridValues before;
    std::string line;
    ASSERT_EQ(ReadGridValuesFile(Write(kPlane), before, line), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> lines = kPlane;
        if (c.text)
            lines[c.line] = c.text;
        else
            lines.resize(c.line);
        // The grid starts as a copy of the good one, so a refused read that had changed any value
        // would show in the last check.
        GridValues grid = before;
        line.clear();
        EXPECT_EQ(ReadGridValuesFile(Write(lines), grid, line), 0);
        // When the file ends too early there is no failing line to report, and the last line that
        // was read stays in line: here the second row of values.
        EXPECT_EQ(line, c.text ? c.text : lines.back());
        EXPECT_EQ(grid.values, before.values);
    }
    // A folder where the file should be is no file to read, and never waited on.
    GridValues grid;
    // A path that is no regular file gives -1, which sets it apart from the 0 of a file that was
    // read and refused.
    EXPECT_EQ(ReadGridValuesFile(folder_, grid, line), -1);
}

}  // namespace
