// Bravik CONTOUR's drawing file: without one, the DEFINE drawing file is read whole but for its view
// flags; File / Save writes the program's own, which reads back to the same settings, contour levels and
// labelled segments and is written again to the same bytes; beside it only the DEFINE file's page and
// scale are taken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "contourcore/problem/result_settings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shell/probability_label.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/shell/viewed_method.h"
#include "slope/files/soil_property_label.h"
#include "tests/programs/bravik3/bravik3_session.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;
using namespace vh::slope;
namespace fs = std::filesystem;

namespace {

class Bravik3DrawingFile : public Bravik3Solved {
  protected:
    void SetUp() override {
        Bravik3Solved::SetUp();
        if (IsSkipped()) return;
        fs::copy_file(VH_FIXTURES "/slope_contour/define_drawing.br2", work_ + "/homogeneous.br2");
    }
    // Opens the problem in a fresh program run; the script's remaining steps are left to the test.
    void Open(const std::string& more = "") {
        if (running_) {
            FinishProgram();
            running_ = false;
        }
        Start("command 102\nfile " + Data("homogeneous") + "\n" + more);
        RunAll();
    }
    std::string Own() const { return work_ + "/homogeneous.br3"; }
};

TEST_F(Bravik3DrawingFile, TheDefineDrawingFileAloneGivesEverythingButItsViewFlags) {
    Open();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    EXPECT_EQ(g_pageUnits, 3);         // MM
    EXPECT_EQ(g_engineeringUnits, 4);  // FT
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);
    EXPECT_FLOAT_EQ(g_zoom, 1.5f);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 2.5f);
    EXPECT_EQ(HighestNumberInUse(g_textLabels), 4);
    // The slope DEFINE program's VIEW line is not this program's: the defaults stand.
    EXPECT_EQ(g_resultSettings.viewFlags[kResultLines], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultPoints], 0);
}

TEST_F(Bravik3DrawingFile, ASavedDrawingReadsBackAndIsWrittenAgainToTheSameBytes) {
    Open();
    SlopeResultProblem& p = Traits().Problem();
    p.levels = ContourLevels{6, 1.2f, 0.05f};
    RebuildFactorContours(p, kFactorContourTolerance);
    ASSERT_FALSE(p.contours.empty());
    std::size_t level = 0;
    while (level < p.contours.size() && p.contours[level].size() < 2) ++level;
    ASSERT_LT(level, p.contours.size());
    p.contours[level][1].labelled = 1;
    g_resultSettings.viewFlags[kResultMesh] = 1;
    g_resultSettings.viewFlags[kResultSoilColours] = 0;
    g_resultSettings.viewFlags[kResultCrackLine] = 0;
    g_resultSettings.viewFlags[kResultCrackShading] = 0;
    UseScript("command 104\n");
    RunAll();
    ASSERT_TRUE(fs::exists(Own())) << log_.str();
    const std::string first = vh::test::ReadWholeFile(Own());
    EXPECT_NE(first.find("CONTOUR\r\n    6 +1.2000e+000 +5.0000e-002\r\nCONVALUES     1\r\n"),
              std::string::npos)
        << first;
    // One digit a flag: the soil colours and tension crack hidden, Bishop's place in the method list, the
    // mesh shown.
    EXPECT_NE(first.find("VIEW\r\n1 1 1 0 1 1 2 1 1 0 1 1 0 0 1 1 0 0 1 1\r\n"), std::string::npos) << first;

    Open("command 104\n");
    EXPECT_TRUE(Messages().empty()) << log_.str();
    EXPECT_EQ(p.levels.count, 6);
    ASSERT_GT(p.contours.size(), level);
    ASSERT_GT(p.contours[level].size(), 1u);
    EXPECT_EQ(p.contours[level][1].labelled, 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultMesh], 1);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultSoilColours], 0);
    EXPECT_EQ(HighestNumberInUse(g_textLabels), 4);
    EXPECT_EQ(vh::test::ReadWholeFile(Own()), first);
}

// Labels of the three kinds, as the program's own drawing file holds them, read into their objects and are
// written back to the same bytes; the soil label that never got its soil stays without one.
TEST_F(Bravik3DrawingFile, LabelsOfEveryKindReadIntoTheirObjectsAndWriteBackToTheSameBytes) {
    Open("command 104\n");
    ASSERT_TRUE(fs::exists(Own())) << log_.str();
    std::string bytes = vh::test::ReadWholeFile(Own());
    const std::size_t text = bytes.find("TEXT ");
    const std::size_t end = bytes.find("LINE ", text);
    ASSERT_NE(text, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    bytes.replace(
        text, end - text,
        "TEXT          4\r\n"
        "    1 +4.0000e+001 +6.0000e+001 -1.0000e+001     0   700     1     1\r\nArial\r\n  1   0   0\r\n"
        "    1  -289     0\r\n"
        "    2 +5.0000e+000 +5.0000e+000 -8.0000e+000  -900   400     1     2\r\nCourier New\r\n"
        "  0   0  49\r\n   -5\r\n"
        "    3 +9.0000e+001 +9.0000e+001 -1.0000e+001     0   400     1     3\r\nArial\r\n  0   0   0\r\n"
        "   59\r\n"
        "    4 +1.2000e+002 +6.0000e+001 -1.0000e+001     0   400     1     1\r\nArial\r\n  0   0   0\r\n"
        "    0    -1     0\r\n");
    vh::test::WriteWholeFile(Own(), bytes);
    Open();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    ASSERT_EQ(HighestNumberInUse(g_textLabels), 4);
    auto* soil = dynamic_cast<SoilPropertyLabel*>(g_textLabels.Slot(1).labelObject.get());
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->soil(), 1);
    EXPECT_EQ(soil->includeMask(), ~std::uint64_t{0x120});
    // Phi (key 6) is left out of the Mohr-Coulomb soil's rows; the separator is the one the DEFINE drawing
    // file renamed at its position.
    EXPECT_EQ(soil->GetText(),
              "Soil = 1\r\nDescription = Silty sand\r\nSoil Model = Mohr-Coulomb\r\nUnit Weight = 20\r\n"
              "Cohesion = 3\r\nPore-Air Pressure = 0");
    auto* project = dynamic_cast<ProjectLabel*>(g_textLabels.Slot(2).labelObject.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->includeMask(), -5);
    auto* probability = dynamic_cast<ProbabilityLabel*>(g_textLabels.Slot(3).labelObject.get());
    ASSERT_NE(probability, nullptr);
    EXPECT_EQ(probability->includeMask(), 59);
    auto* none = dynamic_cast<SoilPropertyLabel*>(g_textLabels.Slot(4).labelObject.get());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->soil(), 0);
    EXPECT_EQ(none->GetText(), "");

    UseScript("command 104\n");
    RunAll();
    EXPECT_EQ(vh::test::ReadWholeFile(Own()), bytes);
}

// Beside the program's own drawing file the DEFINE file gives the page and scale only.
TEST_F(Bravik3DrawingFile, BesideItsOwnFileOnlyTheDefinePageAndScaleAreTaken) {
    Open();
    g_textLabels.Clear();
    UseScript("command 104\n");
    RunAll();
    Open();
    EXPECT_TRUE(Messages().empty()) << log_.str();
    EXPECT_EQ(HighestNumberInUse(g_textLabels), 0);
    EXPECT_EQ(g_engineeringUnits, 4);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);
}

}  // namespace

namespace {

struct DamagedOwnFile {
    const char* name;
    const char* sections;  // after FILEINFO
    const char* said;      // a part of the one message the open shows
};

class Bravik3DamagedDrawingFile : public Bravik3DrawingFile,
                                  public ::testing::WithParamInterface<DamagedOwnFile> {};

// Records outside their section and counts no drawing reaches are left out with their line; the problem
// opens with the rest of the file.
TEST_P(Bravik3DamagedDrawingFile, LeavesOutWhatItCannotTakeAndSaysSo) {
    const DamagedOwnFile& c = GetParam();
    vh::test::WriteWholeFile(
        Own(), std::string("FILEINFO\r\nBRAVIK 4.23\r\n") + c.sections + "ZOOM\r\n+2.0000e+000\r\n");
    Open();
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << log_.str();
    EXPECT_NE(messages[0].find(c.said), std::string::npos) << log_.str();
    EXPECT_FALSE(Traits().Problem().surfaces.centres.empty());
    EXPECT_FLOAT_EQ(g_zoom, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Bravik3DamagedDrawingFile,
    ::testing::Values(
        DamagedOwnFile{"LineNumberedPastItsSection",
                       "LINE          1\r\n    5 +0.0000e+000 +0.0000e+000 +1.0000e+000 +1.0000e+000\r\n",
                       "    5 +0.0000e+000"},
        DamagedOwnFile{"ContourLabelCountNoDrawingReaches",
                       "CONTOUR\r\n    3 +1.0000e+000 +1.0000e-001\r\nCONVALUES 999999999\r\n    0     0\r\n",
                       "CONVALUES 999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A VIEW line of an older file, with twelve flags, shows the pressure lines, the tension crack and the
// anchor loads, and leaves the points, numbers and mesh hidden.
TEST_F(Bravik3DrawingFile, AShortViewLineShowsWhatOlderFilesLacked) {
    vh::test::WriteWholeFile(Own(), "FILEINFO\r\nBRAVIK 4.23\r\nVIEW\r\n1 1 1 0 1 1 2 1 1 1 1 1\r\n");
    Open();
    const std::int32_t* flags = g_resultSettings.viewFlags;
    for (int flag : {kResultPoints, kResultNumbers, kResultMesh}) EXPECT_EQ(flags[flag], 0) << flag;
    for (int flag : {kResultPressureLines, kResultPressureShading, kResultCrackLine, kResultCrackShading,
                     kResultAnchorLoads})
        EXPECT_EQ(flags[flag], 1) << flag;
}

// A picture the file names that is no regular file (a FIFO a writer never opens) is not waited on: the
// problem opens and the picture is left out.
TEST_F(Bravik3DrawingFile, APictureThatIsNoRegularFileIsNotWaitedOn) {
    const std::string fifo = work_ + "/site.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    vh::test::WriteWholeFile(Own(),
                             "FILEINFO\r\nBRAVIK 4.23\r\nIMAGE         2\r\nOBJECT\r\n" + fifo +
                                 "\r\nsite.bmp\r\n+0.0000e+000 +0.0000e+000 +4.0000e+001 +2.0000e+001\r\n");
    Open();
    EXPECT_FALSE(Traits().Problem().surfaces.centres.empty()) << log_.str();
    EXPECT_EQ(g_pictures.size(), 1u) << log_.str();  // the drawing's own entry
}

}  // namespace
