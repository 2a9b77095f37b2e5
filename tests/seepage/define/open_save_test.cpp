// Opening and saving a seepage problem as its two files: both come back byte for byte, a failed save
// loses nothing, and a problem without its drawing file gets a page fitted to its mesh.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "definecore/app/define_app.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/companion_start.h"
#include "definecore/opensave/default_settings.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_fit.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/define/seepage_labels.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/seepage/define/new_problem_test.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;

extern const vh::StringTable g_wendal1StringTable;

using namespace vh::definecore;

using namespace vh::seepage;

namespace {

using vh::test::ReadWholeFile;
using vh::test::WriteWholeFile;

class OpenSaveTest : public seepage_define_test::NewProblemTest {
  protected:
    void InstallSteps() override { vh::seepage::InstallSeepageLabels(); }
};

TEST_F(OpenSaveTest, AProblemOpenedAndSavedUnderAnotherNameKeepsBothFilesByteForByte) {
    const std::string data = CopyDam(true);
    ASSERT_EQ(OpenDataFile(data), 1) << (messages.empty() ? "" : messages.front());
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(g_nodes.Count(), 8);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);  // from the drawing file, not fitted
    EXPECT_EQ(g_scrollPosition[1], -1830);      // the scroll position read survives the new mapping

    g_modified = 1;
    SetDataFilePath(folder_ + "/copy.wnd");
    ASSERT_EQ(SaveProblemFiles(), 1);
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(ReadWholeFile(folder_ + "/copy.wnd"), ReadWholeFile(data));
    EXPECT_EQ(ReadWholeFile(folder_ + "/copy.wn2"), ReadWholeFile(folder_ + "/dam.wn2"));
}

// Every bundled example and every data-file fixture: saved under another name and opened again, both
// files come back byte for byte; a file of the current version is written exactly as it was read.
TEST_F(OpenSaveTest, EveryExampleAndFixtureSavedAndReopenedKeepsBothFilesByteForByte) {
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {VH_FIXTURES "/../../examples/seepage", VH_FIXTURES "/seepage"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".wnd") sources.push_back(entry.path());
    }
    ASSERT_GE(sources.size(), 6u);
    for (const std::filesystem::path& source : sources) {
        SCOPED_TRACE(source.string());
        const std::string data = folder_ + "/" + source.filename().string();
        std::filesystem::copy_file(source, data, std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(OpenDataFile(data), 1);
        SetDataFilePath(folder_ + "/first.wnd");
        ASSERT_EQ(SaveProblemFiles(), 1);
        ASSERT_EQ(OpenDataFile(folder_ + "/first.wnd"), 1);
        SetDataFilePath(folder_ + "/second.wnd");
        ASSERT_EQ(SaveProblemFiles(), 1);
        EXPECT_EQ(ReadWholeFile(folder_ + "/second.wnd"), ReadWholeFile(folder_ + "/first.wnd"));
        EXPECT_EQ(ReadWholeFile(folder_ + "/second.wn2"), ReadWholeFile(folder_ + "/first.wn2"));
        if (ReadWholeFile(data).find(" WENDAL 4.23\r\n") != std::string::npos) {
            EXPECT_EQ(ReadWholeFile(folder_ + "/first.wnd"), ReadWholeFile(data));
        }
    }
}

// Draw Multiple Elements keeps four free node slots for the corners it is given while it runs: a save in
// the middle of it must still give a file that opens.
TEST_F(OpenSaveTest, FreeNodeSlotsAtTheEndOfTheTableDoNotReachTheFile) {
    const std::string data = CopyDam(false);
    ASSERT_EQ(OpenDataFile(data), 1);
    g_nodes.Slots().resize(g_nodes.Slots().size() + 4);
    SetDataFilePath(folder_ + "/copy.wnd");
    ASSERT_EQ(SaveProblemFiles(), 1);
    EXPECT_EQ(ReadWholeFile(folder_ + "/copy.wnd"), ReadWholeFile(data));
    messages.clear();
    EXPECT_EQ(OpenDataFile(folder_ + "/copy.wnd"), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(g_nodes.Count(), 8);
}

TEST_F(OpenSaveTest, AFailedSaveLeavesBothOldFilesAndTheModifiedFlag) {
    const std::string data = CopyDam(true);
    ASSERT_EQ(OpenDataFile(data), 1);
    const std::string oldData = ReadWholeFile(data);
    const std::string oldDrawing = ReadWholeFile(folder_ + "/dam.wn2");
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder_), {});
    // A function number the data file cannot hold: the data file's writer refuses the problem after the
    // drawing file was written in full.
    ScalarFields(g_nodes.Slot(1)).boundaryFunction = 150;
    g_modified = 1;
    messages.clear();

    EXPECT_EQ(SaveProblemFiles(), 0);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(ReadWholeFile(data), oldData);
    EXPECT_EQ(ReadWholeFile(folder_ + "/dam.wn2"), oldDrawing);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), filesBefore);
}

// A disk that fills in the middle of a save: the message names the file that could not be written, the
// drawing file when the disk has no room for it, else the data file.
TEST_F(OpenSaveTest, AFullDiskNamesTheFileItCouldNotWrite) {
    const std::string data = CopyDam(true);
    ASSERT_EQ(OpenDataFile(data), 1);
    const std::uintmax_t drawingSize = std::filesystem::file_size(folder_ + "/dam.wn2");
    ASSERT_GT(std::filesystem::file_size(data), drawingSize + 512);
    struct Case {
        std::uintmax_t limit;
        std::string named;
    } const cases[] = {{drawingSize + 256, data}, {drawingSize / 2, folder_ + "/dam.wn2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        g_modified = 1;
        messages.clear();
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int saved = SaveProblemFiles();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(saved, 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Cannot write to disk.\n" + c.named);
        EXPECT_EQ(g_modified, 1);
    }
}

// Code page 437 holds "ü" and "Ω" but neither the dash, "ω" nor Cyrillic letters: a save that had to
// write "?" for any of them says so once, however many there were, and the problem in memory keeps them.
TEST_F(OpenSaveTest, TextsTheFileCannotHoldAreSavedWithQuestionMarksAndTheUserIsToldOnce) {
    constexpr const char* kTold =
        "Some characters in the title or texts of this problem cannot be stored in its files and were saved "
        "as \"?\".";
    struct Case {
        const char* title;
        const char* comments;
        const char* titleInFile;
        bool told;
    } cases[] = {
        {"Dam at Zürich", "", "Dam at Z\x81rich", false},
        {"Dam \u2014 Днепр", "", "Dam ? ?????", true},
        {"Dam \u2014 Днепр", "Ωmega ω", "Dam ? ?????", true},
        {"Dam", "ω", "Dam", true},
    };
    const std::string data = CopyDam(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(OpenDataFile(data), 1);
        SetProjectTitle(c.title);
        SetProjectComments(c.comments);
        SetDataFilePath(folder_ + "/named.wnd");
        messages.clear();
        ASSERT_EQ(SaveProblemFiles(), 1);
        EXPECT_EQ(messages, c.told ? std::vector<std::string>{kTold} : std::vector<std::string>{});
        EXPECT_EQ(g_problem.project.title, c.title);
        EXPECT_NE(ReadWholeFile(folder_ + "/named.wnd").find(std::string("TITLE\r\n ") + c.titleInFile + " "),
                  std::string::npos);
    }
}

TEST_F(OpenSaveTest, WithoutItsDrawingFileThePageIsFittedToTheMesh) {
    const std::string data = CopyDam(false);
    ASSERT_EQ(OpenDataFile(data), 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "Cannot read secondary file.  Page and scale\ninformation will be generated.");
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    EXPECT_GE(g_horizontalScale, 1.0f);

    // The nearest of the four unit weights decides the units.
    g_unitWeightOfWater = 10.0f;
    ASSERT_EQ(GenerateDrawingSettings(), 1);
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    g_unitWeightOfWater = 62.4f;
    ASSERT_EQ(GenerateDrawingSettings(), 1);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
}

TEST_F(OpenSaveTest, AMeshIsFittedOnThePageWithinItsMargins) {
    // 100 m by 40 m on a 10.5 x 8 inch page: 463.18 and 262.47, truncated; the larger is the scale.
    g_pageUnits = kPageUnitsInches;
    g_pageSize[0] = 10.5;
    g_pageSize[1] = 8;
    ASSERT_EQ(FitPageToMesh(kUnitsMetres, 10, 5, 110, 45), 1);
    EXPECT_FLOAT_EQ(g_horizontalScale, 463.0f);
    EXPECT_FLOAT_EQ(g_verticalScale, 463.0f);
    EXPECT_DOUBLE_EQ(g_pageOrigin[0], 1 - 10 * 39.37007874015748 / 463);
    EXPECT_DOUBLE_EQ(g_pageOrigin[1], 1 - 5 * 39.37007874015748 / 463);
    // A mesh within a fraction of a unit is drawn at full size rather than at no scale.
    ASSERT_EQ(FitPageToMesh(kUnitsMetres, 0, 0, 0.001, 0.001), 1);
    EXPECT_FLOAT_EQ(g_horizontalScale, 1.0f);
}

TEST_F(OpenSaveTest, AnUnreadableDataFileLeavesANewUntitledProblem) {
    WriteWholeFile(folder_ + "/bad.wnd", " NODE      999999999\r\n");
    EXPECT_EQ(OpenDataFile(folder_ + "/bad.wnd"), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Cannot read file.  Line:\n NODE      999999999\nbad.wnd");
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_EQ(g_nodes.Count(), 0);
}

TEST_F(OpenSaveTest, UserDefaultsAreWrittenInTheirFormatsAndStartANewProblem) {
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    vh::SetProfileApplication("Defaults Test");
    SetUserDefaultsReader(ReadDefaultSettings);
    g_pageUnits = kPageUnitsMillimetres;
    g_pageSize[0] = 297;
    g_engineeringUnits = kUnitsFeet;
    g_viewFlags[kViewPictures] = 0;
    g_textFont.faceName = "Courier New";
    g_textFont.weight = 700;
    g_fontSizes[2] = 12;
    SetAxisTitles("Distance", "Elevation");
    g_axisSettings.xIncrements = 8;
    g_axisSettings.xMax = 80;
    g_gridSpacing[1] = 2.5f;
    g_customColours[0] = 0x020000FF;
    ASSERT_EQ(WriteDefaultSettings(), 1);
    const std::string ini = ReadWholeFile(vh::ApplicationSettings("Defaults Test").path());
    for (const char* line :
         {"Page Units=MM", "Page Size=+2.9700e+002 +8.0000e+000", "Engineering Units=FT",
          "View=1 1 1 1 1 1 1 1 1 1 1 1 1 0", "Font Style=  700   0   0   0",
          "Font Size=+6.0000e+000 +6.0000e+000 +1.2000e+001", "Axis Flags=  1   0   0   1   1",
          "Axis Scales=    8     0 +0.0000e+000 +8.0000e+001 +0.0000e+000 +0.0000e+000",
          "Grid Flags=  0   0 +1.0000e+000 +2.5000e+000",
          "Custom Colors=FF0000,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,"
          "3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F,3F3F3F"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    ASSERT_EQ(NewProblem(1, 0), 1);
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    ASSERT_EQ(NewProblem(1, 1), 1);
    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_EQ(g_viewFlags[kViewPictures], 0);
    EXPECT_EQ(g_textFont.faceName, "Courier New");
    EXPECT_EQ(g_currentText.font.weight, 700);
    EXPECT_EQ(g_axisSettings.xIncrements, 8);
    EXPECT_FLOAT_EQ(g_gridSpacing[1], 2.5f);
    EXPECT_EQ(g_customColours[0], 0x020000FFu);

    // Lower-case units are not valid and keep the built-in inches; ten colours set ten.
    vh::WriteProfileString("QVRSettings", "Page Units", "mm");
    vh::WriteProfileString("QVRSettings", "Custom Colors",
                           "010203,010203,010203,010203,010203,010203,010203,"
                           "010203,010203,0A0B0C");
    ASSERT_EQ(NewProblem(1, 0), 1);
    EXPECT_EQ(ReadDefaultSettings(), 0);
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_EQ(g_customColours[9], 0x020C0B0Au);
    EXPECT_EQ(g_customColours[10], kDefaultCustomColour);
    SetUserDefaultsReader(nullptr);
    unsetenv("XDG_CONFIG_HOME");
}

// Each stored value as another program run or an engineer's hand may have left it: valid words set their
// setting, anything else leaves the built-in value and makes the reading 0.
TEST_F(OpenSaveTest, EachDefaultValueIsReadInItsOwnFormat) {
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    vh::SetProfileApplication("Defaults Read Test");
    struct Case {
        const char* name;
        const char* value;
        int valid;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"Engineering Units", "MM", 1, [] { return g_engineeringUnits == kUnitsMillimetres; }},
        {"Engineering Units", "M", 1, [] { return g_engineeringUnits == kUnitsMetres; }},
        {"Engineering Units", "CM", 1, [] { return g_engineeringUnits == kUnitsCentimetres; }},
        {"Engineering Units", "Inches", 1, [] { return g_engineeringUnits == kUnitsInches; }},
        {"Engineering Units", "yd", 0, [] { return g_engineeringUnits == kUnitsMetres; }},
        {"Page Units", "IN", 1, [] { return g_pageUnits == kPageUnitsInches; }},
        {"Page Units", "MM", 1, [] { return g_pageUnits == kPageUnitsMillimetres; }},
        {"Page Units", "mm", 0, [] { return g_pageUnits == kPageUnitsInches; }},
        {"Page Size", "+2.9700e+002", 1, [] { return g_pageSize[0] == 297 && g_pageSize[1] == 8; }},
        {"Page Origin", "+1.0000e+000 +2.5000e+000", 1, [] { return g_pageOrigin[1] == 2.5; }},
        {"Engineering Scale", "+5.0000e+002 +2.5000e+002", 1, [] { return g_verticalScale == 250.0f; }},
        {"Engineering Scale", "+5.0000e+002", 0, [] { return g_horizontalScale == 500.0f; }},
        {"View", "0 1 0", 1,
         [] { return g_viewFlags[1] == 0 && g_viewFlags[3] == 0 && g_viewFlags[4] == 1; }},
        {"Font Style", "  700   1   0  18", 1,
         [] {
             return g_textFont.weight == 700 && g_textFont.italic == 1 && g_textFont.pitchAndFamily == 18;
         }},
        {"Font Style", "  700   1", 0, [] { return g_textFont.weight == 400; }},
        {"Font Size", "+8.0000e+000 +7.0000e+000 +1.2000e+001", 1, [] { return g_fontSizes[2] == 12.0f; }},
        {"Axis Scales", "    8     5 +0.0000e+000 +8.0000e+001 +5.0000e+001 +0.0000e+000", 1,
         [] { return g_axisSettings.yIncrements == 5 && g_axisSettings.yMax == 50; }},
        {"Axis Scales", "    8     5 +0.0000e+000", 1,
         [] { return g_axisSettings.xIncrements == 8 && g_axisSettings.xMax == 0; }},
        {"Grid Flags", "  1   1 +2.5000e+000 +5.0000e+000", 1,
         [] { return g_gridShown == 1 && g_gridSpacing[1] == 5.0f; }},
        {"Custom Colors", "0A0B0C", 1, [] { return g_customColours[0] == 0x020C0B0Au; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        std::filesystem::remove_all(folder_ + "/Varnholt");
        vh::WriteProfileString("QVRSettings", c.name, c.value);
        ASSERT_EQ(NewProblem(1, 0), 1);
        EXPECT_EQ(ReadDefaultSettings(), c.valid);
        EXPECT_TRUE(c.holds());
    }
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(OpenSaveTest, AMissingCompanionProgramIsNamedWithWhereItWasLookedFor) {
    // No solver lies beside the test program, nor in a folder of PATH.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", folder_.c_str(), 1);
    EXPECT_EQ(StartCompanionProgram(kSolverNameString, folder_ + "/my dam.wnd"), 0);
    setenv("PATH", path.c_str(), 1);
    const std::string own = vh::ExecutableFolder();
    const std::string parent = std::filesystem::path(own).parent_path().parent_path().string() + "/";
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot find wendal2\n\nIt was looked for in\n" + own +
                                                  "\n" + parent + "wendal2/\nand in the folders of PATH."}));
}

}  // namespace
