// The slope drawing file: every section read into the shared drawing and written back in the slope
// program's order, the sixteen view flags, the soil and project labels, older files, and the faults
// that lost a user's drawing (a picture that cannot be read, a drawing file named like its data file).
#include "slope/files/drawing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/core/text_file.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "slope/files/slope_view_flags.h"
#include "slope/files/soil_property_label.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/slope/files/slope_file_test_support.h"
#include "testsupport/same_bytes.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

using namespace vh::framework;
using vh::test::ExpectSameBytes;
using vh::test::ReadWholeFile;
using vh::test::WriteWholeFile;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class SlopeDrawingFileTest : public test::SlopeFileTest {
  protected:
    void SetUp() override {
        test::SlopeFileTest::SetUp();
        ResetPageState();
        ResetSketchTables();
        ResetTextLabels();
        ResetViewFonts();
        ResetCustomColours();
        ResetAxisSettings();
        g_pictures.assign(1, DrawingMarker());
        g_customLabelStrings.Clear();
        g_customLabelStrings.SetCustomisableIds(SlopeCustomisableLabelIds());
        for (int f = 1; f <= kSlopeViewFlagCount; ++f) flags_[f] = 1;
        SetViewFlagsOfDrawingFile(SlopeDrawingFileViewFlags(flags_));
    }

    void TearDown() override {
        SetViewFlagsOfDrawingFile({});
        SetDataFilePath("");
        g_pictures.clear();
        ResetTextLabels();
        g_customLabelStrings.Clear();
        test::SlopeFileTest::TearDown();
    }

    std::string Fixture(const std::string& name) {
        return Replaced(ReadWholeFile(FixturePath(name)), "@FOLDER@", Folder());
    }

    // The data file `name` in the test's folder, with its drawing file holding `bytes`.
    std::string DataFileWithDrawing(const std::string& name, const std::string& bytes) {
        const std::string data = Folder() + "/" + name;
        SetDataFilePath(data);
        WriteWholeFile(data.substr(0, data.size() - 1) + "2", bytes);
        return data;
    }

    std::vector<int> Flags() const { return std::vector<int>(flags_ + 1, flags_ + kSlopeViewFlagCount + 1); }

    std::int32_t flags_[kSlopeViewFlagCount + 1] = {};
};

TEST_F(SlopeDrawingFileTest, EverySectionReadsIntoTheDrawingAndWritesBackInTheSlopeOrder) {
    WritePictureFile(Folder() + "/old/site.bmp", OneBitBitmapFile(4, 4, 0));
    WritePictureFile(Folder() + "/pics/site.bmp", OneBitBitmapFile(8, 2, 0));
    WriteWholeFile(Folder() + "/broken.bmp", "BM not a bitmap");
    const std::string data = DataFileWithDrawing("dam.brv", Fixture("every_section.br2"));

    ASSERT_EQ(LoadSlopeDrawingFile(data, nullptr), 1) << (messages.empty() ? "" : messages.back());

    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_DOUBLE_EQ(g_pageOrigin[0], 20.0);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_verticalScale, 250.0f);
    EXPECT_EQ(g_scrollPosition[1], -1830);
    EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(g_textFont.faceName, "Times New Roman");
    EXPECT_FLOAT_EQ(g_fontSizes[kNodeNumberFontSize], 8);
    EXPECT_FLOAT_EQ(g_fontSizes[kElementNumberFontSize], 8);
    EXPECT_FLOAT_EQ(g_fontSizes[kAxisFontSize], 12);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 2.5f);

    ASSERT_EQ(g_textLabels.Count(), 4);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Upstream shoulder\r\nSection A-A");
    EXPECT_EQ(g_textLabels.Find(3), nullptr);
    TextLabel& soilLabel = g_textLabels.Slot(2);
    ASSERT_TRUE(soilLabel.labelObject);
    EXPECT_EQ(soilLabel.labelObject->GetKind(), kSoilPropertyLabelKind);
    EXPECT_EQ(soilLabel.labelObject->GetSaveText(), "    2    -1     0");
    EXPECT_EQ(g_textLabels.Slot(4).labelObject->GetKind(), kSlopeProjectLabelKind);
    EXPECT_EQ(g_sketchCircles.Count(), 2);
    std::string caption;
    EXPECT_EQ(g_customLabelStrings.GetLabel(516, caption), 1);
    EXPECT_EQ(caption, "Friction angle");

    // The picture that moved with the data file is found by its relative path; the one that cannot be
    // read is left out with one message, and the drawing keeps the rest.
    ASSERT_EQ(g_pictures.size(), 2u);
    EXPECT_EQ(g_pictures[0].fileName, Folder() + "/pics/site.bmp");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("broken.bmp cannot be read"), std::string::npos) << messages[0];

    ASSERT_EQ(SaveSlopeDrawingFile(data), 1);
    ExpectSameBytes(Fixture("every_section_saved.br2"), ReadWholeFile(Folder() + "/dam.br2"));
}

// Soil and project labels come back as label objects and are written as the old programs wrote them: a
// mask with its high bits, deviations shown in a probabilistic problem, a label that never got its soil.
TEST_F(SlopeDrawingFileTest, SoilAndProjectLabelsReadIntoObjectsAndWriteBackByteForByte) {
    static SlopeProblem problem;
    problem = test::NewProblem();
    problem.settings.probabilistic = 1;
    auto program = std::make_shared<SoilLabelProgram>();
    program->problem = []() -> const SlopeProblem& { return problem; };
    WritePictureFile(Folder() + "/pics/site.bmp", OneBitBitmapFile(8, 2, 0));
    const std::string data = DataFileWithDrawing("dam.brv", Fixture("soil_labels.br2"));

    ASSERT_EQ(LoadSlopeDrawingFile(data, program), 1) << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(g_textLabels.Count(), 4);
    const auto soilLabel = [](int slot) {
        return dynamic_cast<SoilPropertyLabel*>(g_textLabels.Slot(slot).labelObject.get());
    };
    ASSERT_NE(soilLabel(1), nullptr);
    EXPECT_EQ(soilLabel(1)->soil(), 1);
    EXPECT_EQ(soilLabel(1)->includeMask(), ~std::uint64_t{0x120});
    EXPECT_TRUE(soilLabel(1)->ShowsDeviations());
    ASSERT_NE(soilLabel(2), nullptr);
    EXPECT_EQ(soilLabel(2)->includeMask(), 0x7FFFFFFFFFFFFFFFu);
    ASSERT_NE(soilLabel(4), nullptr);
    EXPECT_EQ(soilLabel(4)->soil(), 0);
    auto* project = dynamic_cast<ProjectLabel*>(g_textLabels.Slot(3).labelObject.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->includeMask(), -5);
    std::string separator;
    EXPECT_EQ(g_customLabelStrings.GetLabel(3617, separator), 1);
    EXPECT_EQ(separator, " - ");

    ASSERT_EQ(SaveSlopeDrawingFile(data), 1);
    ExpectSameBytes(Fixture("soil_labels.br2"), ReadWholeFile(Folder() + "/dam.br2"));
}

// Version 2: no FILEINFO, ten view flags, a text of one line sized in page units, a grid spacing of 0.
TEST_F(SlopeDrawingFileTest, AnOlderFileShowsTheLaterObjectsAndConvertsItsTexts) {
    for (int f = 1; f <= kSlopeViewFlagCount; ++f) flags_[f] = 0;
    const std::string data = DataFileWithDrawing("levee.brv", ReadWholeFile(FixturePath("older_v200.br2")));
    ASSERT_EQ(LoadSlopeDrawingFile(data, nullptr), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(g_textLabels.Count(), 1);
    EXPECT_FLOAT_EQ(g_textLabels.Slot(1).size, 36);
    EXPECT_EQ(g_textLabels.Slot(1).text, "Crest");
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 1);
    EXPECT_EQ(g_textFont.faceName, "Helv");
}

// A line that cannot be used leaves the drawing as it was, and names the line: one of letters, and label
// sizes that are no numbers, which a save would write back as +nan or +inf.
TEST_F(SlopeDrawingFileTest, ABadLineLeavesTheDrawingAsItWas) {
    struct Case {
        const char* drawing;
        const char* line;
    } cases[] = {
        {"ZOOM\r\n3\r\nGRID\r\n1 1 x\r\n", "1 1 x"},
        {"FILEINFO\r\nBRAVIK 4.23\r\nZOOM\r\n3\r\nFONTVIEW\r\nArial\r\n  400   0   0   0\r\nnan "
         "+1.0000e+001\r\n",
         "nan +1.0000e+001"},
        {"FILEINFO\r\nBRAVIK 4.23\r\nZOOM\r\n3\r\nFONTVIEW\r\nArial\r\n  400   0   0   0\r\n+8.0000e+000 "
         "inf\r\n",
         "+8.0000e+000 inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        messages.clear();
        g_zoom = 2;
        const std::string data = DataFileWithDrawing("bad.brv", c.drawing);
        EXPECT_EQ(LoadSlopeDrawingFile(data, nullptr), 0);
        EXPECT_FLOAT_EQ(g_zoom, 2);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  std::string("Cannot read file.  Line:\n") + c.line + "\n\n" + Folder() + "/bad.br2");
    }
}

// A text numbered outside its section no longer refuses the whole drawing: it alone is left out.
TEST_F(SlopeDrawingFileTest, ARecordOutsideItsSectionIsLeftOutAlone) {
    const std::string data = DataFileWithDrawing("texts.brv",
                                                 "FILEINFO\r\nBRAVIK 4.23\r\nTEXT          2\r\n"
                                                 "    7 +1.0000e+000 +1.0000e+000 -1.2000e+001     0   400   "
                                                 "  1     0\r\nArial\r\n  0   0   0\r\nStray\r\n"
                                                 "    2 +1.0000e+000 +1.0000e+000 -1.2000e+001     0   400   "
                                                 "  1     0\r\nArial\r\n  0   0   0\r\nKept\r\n");
    ASSERT_EQ(LoadSlopeDrawingFile(data, nullptr), 1);
    ASSERT_EQ(g_textLabels.Count(), 2);
    EXPECT_EQ(g_textLabels.Slot(2).text, "Kept");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("outside their section"), std::string::npos);
}

// The drawing file is the data file's name with its last character made '2': a data file named so
// would be its own drawing file, and one save would overwrite the other.
TEST_F(SlopeDrawingFileTest, ADataFileNamedLikeItsDrawingFileIsRefused) {
    for (const char* name : {"x.br2", "case2"}) {
        const std::string data = Folder() + "/" + name;
        WriteWholeFile(data, " FILEINFO\r\n BRAVIK 4.23\r\n");
        messages.clear();
        EXPECT_EQ(SaveSlopeDrawingFile(data), 0) << name;
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_NE(messages[0].find("cannot be saved under this name"), std::string::npos);
        EXPECT_EQ(ReadWholeFile(data), " FILEINFO\r\n BRAVIK 4.23\r\n") << name;
        EXPECT_EQ(LoadSlopeDrawingFile(data, nullptr), -1) << name;
    }
}

// A picture entry may name anything: a FIFO in its place is not opened (the open would wait for ever),
// the picture is left out and the drawing kept.
TEST_F(SlopeDrawingFileTest, APictureThatIsNoRegularFileIsLeftOut) {
    ASSERT_EQ(::mkfifo((Folder() + "/pipe.bmp").c_str(), 0600), 0);
    const std::string data = DataFileWithDrawing(
        "pipe.brv", "ZOOM\r\n+2.0000e+000\r\nIMAGE         1\r\n" + Folder() +
                        "/pipe.bmp\r\npipe.bmp\r\n+0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n");
    ASSERT_EQ(LoadSlopeDrawingFile(data, nullptr), 1);
    EXPECT_FLOAT_EQ(g_zoom, 2);
    ASSERT_EQ(g_pictures.size(), 1u);
    EXPECT_TRUE(g_pictures[0].IsMarker());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("not a regular file"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace vh::slope
