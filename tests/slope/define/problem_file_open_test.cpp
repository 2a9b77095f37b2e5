// Opening a slope problem's files headless: the drawing file first, then the data file or an import, with
// page and scale generated whenever no drawing could be read, and a new untitled problem after a failure.
#include "slope/define/problem_file_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/problem/new_problem.h"
#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/define/imports/slope_mesh_import.h"
#include "slope/define/problem_reset.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

using namespace vh::framework;

struct Shown {
    std::string text;
    std::string caption;
    unsigned style;
};

// A drawing of 297 x 210 mm in feet at 1:500 / 1:250, scrolled.
const char kDrawing[] =
    "FILEINFO\r\nBRAVIK 4.23\r\nPAGE\r\nMM\r\n+2.9700e+002 +2.1000e+002\r\n"
    "+2.0000e+001 +1.5000e+001 +0.0000e+000 +0.0000e+000\r\nENGINEERING\r\nFT\r\n+5.0000e+002 "
    "+2.5000e+002\r\n"
    "WINDOW\r\n  120 -1830\r\n";

const char kBadDrawing[] = "FILEINFO\r\nBRAVIK 4.23\r\nGRID\r\n1 1 x\r\n";

constexpr unsigned kIconBits = 0xF0;

const char kPageAndScaleGenerated[] =
    "Cannot read secondary file.  Page and scale\ninformation will be generated.";

class OpenSlopeProblemFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
                shown.push_back({text, caption, style});
                return vh::DefaultMessageBoxAnswer(style);
            });
        for (int f = 1; f <= kSlopeViewFlagCount; ++f) flags_[f] = 1;
        SetViewFlagsOfDrawingFile(SlopeDrawingFileViewFlags(flags_));
        vh::definecore::InstallDefineResetSteps();
        folder_ = vh::test::MakeTestFolder("slopeopen_");
        ASSERT_EQ(ResetSlopeProblem(problem, 0), 1);
    }

    void TearDown() override {
        vh::definecore::SetProblemResetSteps({});
        SetViewFlagsOfDrawingFile({});
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // The example's data file copied into the test's folder as `name`, the problem's path set to it.
    std::string CopyOfExample(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        std::filesystem::copy_file(std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv", path);
        problem.dataFilePath = path;
        return path;
    }

    void WriteBeside(const std::string& dataPath, const std::string& bytes) {
        vh::test::WriteWholeFile(dataPath.substr(0, dataPath.size() - 1) + "2", bytes);
    }

    SlopeProblem problem;
    std::vector<Shown> shown;
    std::string folder_;

  private:
    std::int32_t flags_[kSlopeViewFlagCount + 1] = {};
    vh::MessageBoxHandler previous_;
};

// The drawing file gives page, scale and scroll position; nothing is generated, nothing is shown.
TEST_F(OpenSlopeProblemFileTest, ADataFileWithItsDrawingOpensWithTheDrawingsPageAndScale) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kDrawing);
    ASSERT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 1);
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_EQ(problem.dataFilePath, path);
    EXPECT_EQ(problem.points.Count(), 7);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);
    EXPECT_FLOAT_EQ(g_verticalScale, 250);
    EXPECT_EQ(g_scrollPosition[0], 120);
    EXPECT_EQ(g_scrollPosition[1], -1830);
    EXPECT_FALSE(problem.modified);
}

// Without a drawing file, or with one that cannot be read, the user is told and page and scale are fitted
// to the points in the units the unit weight of water says (9.81: metres); the data file is read all the
// same, under its own path.
TEST_F(OpenSlopeProblemFileTest, WithoutAReadableDrawingPageAndScaleAreGenerated) {
    const std::string readerMessage = "Cannot read file.  Line:\n1 1 x\n\n" + folder_ + "/bad.br2";
    struct Case {
        const char* name;
        const char* drawing;  // null: none
        std::vector<std::string> messages;
        unsigned icon;        // of the last message
        const char* caption;  // of the last message, null: not looked at
    };
    const Case cases[] = {
        {"missing", nullptr, {kPageAndScaleGenerated}, MB_ICONASTERISK, "Open"},
        {"bad line", kBadDrawing, {readerMessage, kPageAndScaleGenerated}, MB_ICONEXCLAMATION, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        ASSERT_EQ(ResetSlopeProblem(problem, 0), 1);
        g_horizontalScale = 3;  // what a stale drawing left
        const std::string path = CopyOfExample(c.drawing ? "bad.brv" : "none.brv");
        if (c.drawing) WriteBeside(path, c.drawing);

        ASSERT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 1);
        std::vector<std::string> texts;
        for (const Shown& s : shown) texts.push_back(s.text);
        EXPECT_EQ(texts, c.messages);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().style & kIconBits, c.icon);
        if (c.caption) {
            EXPECT_EQ(shown.back().caption, c.caption);
        }
        EXPECT_EQ(problem.dataFilePath, path);
        EXPECT_EQ(problem.points.Count(), 7);
        EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
        // Fitted: neither the stale drawing's scale nor the reset's.
        EXPECT_NE(g_horizontalScale, 3);
        EXPECT_NE(g_horizontalScale, 200);
    }
}

// A data file that cannot be opened or read leaves a new, untitled problem, never half a file that a
// later Save would write back.
TEST_F(OpenSlopeProblemFileTest, AFailedReadLeavesANewUntitledProblem) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kDrawing);
    std::string bytes = vh::test::ReadWholeFile(path);
    // The points are read by then.
    bytes.replace(bytes.find(" LINE           1"), 17, " LINE           1\r\n  oops");
    vh::test::WriteWholeFile(path, bytes);
    EXPECT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Cannot read file.  Line:\n  oops");
    EXPECT_TRUE(problem.dataFilePath.empty());
    EXPECT_EQ(problem.points.Count(), 0);
    EXPECT_EQ(problem.soils.Count(), 0);
    // The drawing read before the data file went with it.
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);

    shown.clear();
    problem.dataFilePath = folder_ + "/absent.brv";
    EXPECT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Cannot open file.\n" + folder_ + "/absent.brv");
    EXPECT_TRUE(problem.dataFilePath.empty());
}

// A reset that fails stops the open where it stands: the data file is not read into a problem whose
// drawing was not reset.
TEST_F(OpenSlopeProblemFileTest, AResetThatFailsStopsTheOpen) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kBadDrawing);
    vh::definecore::ProblemResetSteps steps;
    steps.resetViewSettings = [](int) { return 0; };
    vh::definecore::SetProblemResetSteps(steps);
    EXPECT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 0);
    EXPECT_EQ(problem.points.Count(), 0);

    // After a data file read half-way, the tables are emptied all the same.
    problem.dataFilePath = path;
    WriteBeside(path, kDrawing);
    std::string bytes = vh::test::ReadWholeFile(path);
    bytes.replace(bytes.find(" LINE           1"), 17, " LINE           1\r\n  oops");
    vh::test::WriteWholeFile(path, bytes);
    EXPECT_EQ(OpenSlopeProblemFile(problem, kOpenSlopeDataFile), 0);
    EXPECT_EQ(problem.points.Count(), 0);
    EXPECT_TRUE(problem.dataFilePath.empty());
}

int g_meshReads = 0;

// Stands in for the mesh import: takes the file's first line as the problem's description.
int ReadFakeMesh(FileReader& file, SlopeProblem& problem, std::string& line) {
    ++g_meshReads;
    if (ReadFileLine(file, line, 0) != 1 || line == "bad") return 0;
    problem.settings.description = line;
    return 1;
}

// The imports go through the readers the program installs: the other product's drawing gives page and
// scale only, a settings file has none and always generates them, and a type without its reader is not
// opened at all.
TEST_F(OpenSlopeProblemFileTest, ImportsReadThroughTheInstalledReaders) {
    const SlopeImportReaders readers{ReadFakeMesh, ReadFakeMesh};
    const std::string mesh = folder_ + "/dam.wnd";
    vh::test::WriteWholeFile(mesh, "dam\r\n");
    WriteBeside(mesh, kDrawing);
    problem.dataFilePath = mesh;
    g_meshReads = 0;
    ASSERT_EQ(OpenSlopeProblemFile(problem, kImportSeepageMesh, readers), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(problem.settings.description, "dam");
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);

    const std::string settings = folder_ + "/old.set";
    vh::test::WriteWholeFile(settings, "old\r\n");
    WriteBeside(settings, kDrawing);  // a settings file has no drawing: never read
    ASSERT_EQ(ResetSlopeProblem(problem, 0), 1);
    problem.dataFilePath = settings;
    ASSERT_EQ(OpenSlopeProblemFile(problem, kImportSettingsFile, readers), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(problem.settings.description, "old");
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    EXPECT_EQ(g_meshReads, 2);

    ASSERT_EQ(ResetSlopeProblem(problem, 0), 1);
    problem.dataFilePath = mesh;
    EXPECT_EQ(OpenSlopeProblemFile(problem, kImportStressMesh), 0);
    EXPECT_EQ(OpenSlopeProblemFile(problem, 5, readers), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(problem.dataFilePath, mesh);
    EXPECT_EQ(g_meshReads, 2);

    vh::test::WriteWholeFile(mesh, "bad\r\n");
    EXPECT_EQ(OpenSlopeProblemFile(problem, kImportStressMesh, readers), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Cannot read file.  Line:\nbad");
    EXPECT_TRUE(problem.dataFilePath.empty());
}

// The seepage file's drawing file cannot be read: page and scale are generated over the reset problem,
// and the mesh read after it comes with its flag and the pore pressures of the seepage heads.
TEST_F(OpenSlopeProblemFileTest, AMeshImportedBesideABadDrawingKeepsItsFlag) {
    const std::string path = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_SEEPAGE_EXAMPLES) + "/dam.wnd", path);
    WriteBeside(path, "FILEINFO\r\nWENDAL 4.23\r\nPAGE\r\nMM\r\nwide high\r\n");
    problem.dataFilePath = path;
    ASSERT_EQ(OpenSlopeProblemFile(problem, kImportSeepageMesh, SlopeImportReaders{ImportSlopeMesh, nullptr}),
              1);
    EXPECT_EQ(problem.meshNodes.Count(), 121);
    EXPECT_TRUE(problem.meshPresent);
    EXPECT_EQ(problem.settings.poreOption, PorePressureOption::SeepageHeads);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, kPageAndScaleGenerated);
}

}  // namespace
}  // namespace vh::slope
