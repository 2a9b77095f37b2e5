// Opening a slope problem's files headless through the DEFINE programs' one open sequence: the drawing
// file first, then the data file or an import, with page and scale fitted to the slope whenever no drawing
// could be read, and a new untitled problem after a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_path.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/define/imports/slope_mesh_import.h"
#include "slope/define/shell/slope_define_product.h"
#include "slope/files/slope_problem.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

using namespace vh::framework;
using vh::definecore::ImportDataFile;
using vh::definecore::OpenDataFile;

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

int g_meshReads = 0;

// Stands in for the mesh import: takes the file's first line as the problem's description and brings in
// one node.
int ReadFakeMesh(FileReader& file, SlopeProblem& problem, std::string& line) {
    ++g_meshReads;
    if (ReadFileLine(file, line, 0) != 1 || line == "bad") return 0;
    problem.settings.description = line;
    problem.meshNodes.Slots().resize(1);
    problem.meshNodes.Slots()[0].number = 1;
    return 1;
}

// Bravik1's product installed headless with the readers a test gives it.
class SlopeOpenTest : public ::testing::Test {
  protected:
    void Install(SlopeImportReaders readers) {
        // A second install replaces the product the framework still points at: let go of it first.
        SetProductTraits(nullptr);
        product_ = std::make_unique<SlopeDefineProduct>(readers);
        vh::definecore::InstallDefineResetSteps();
        ASSERT_TRUE(vh::definecore::InstallDefineProduct(*product_));
        ASSERT_EQ(vh::definecore::NewProblem(1, 0), 1);
    }

    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
                shown.push_back({text, caption, style});
                return vh::DefaultMessageBoxAnswer(style);
            });
        folder_ = vh::test::MakeTestFolder("slopeopen_");
        Install(SlopeImportReaders{ImportSlopeMesh, ReadFakeMesh});
    }

    void TearDown() override {
        vh::definecore::SetProblemResetSteps({});
        SetProductTraits(nullptr);
        SetViewFlagsOfDrawingFile({});
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    SlopeProblem& problem() { return product_->Problem(); }

    // The example's data file copied into the test's folder as `name`.
    std::string CopyOfExample(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        std::filesystem::copy_file(std::string(VH_SLOPE_EXAMPLES) + "/homogeneous.brv", path);
        return path;
    }

    void WriteBeside(const std::string& dataPath, const std::string& bytes) {
        vh::test::WriteWholeFile(dataPath.substr(0, dataPath.size() - 1) + "2", bytes);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown) texts.push_back(s.text);
        return texts;
    }

    std::vector<Shown> shown;
    std::string folder_;

  private:
    std::unique_ptr<SlopeDefineProduct> product_;
    vh::MessageBoxHandler previous_;
};

// The drawing file gives page, scale and scroll position; nothing is generated, nothing is shown.
TEST_F(SlopeOpenTest, ADataFileWithItsDrawingOpensWithTheDrawingsPageAndScale) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kDrawing);
    ASSERT_EQ(OpenDataFile(path), 1);
    EXPECT_TRUE(shown.empty()) << shown.front().text;
    EXPECT_EQ(g_dataFilePath, path);
    EXPECT_EQ(problem().points.Count(), 7);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);
    EXPECT_FLOAT_EQ(g_verticalScale, 250);
    EXPECT_EQ(g_scrollPosition[0], 120);
    EXPECT_EQ(g_scrollPosition[1], -1830);
    EXPECT_FALSE(problem().modified);
    EXPECT_EQ(vh::definecore::g_modified, 0);
}

// Without a drawing file, or with one that cannot be read, the user is told once the data file has been
// read, and page and scale are fitted to the points in the units the unit weight of water says (9.81:
// metres); the data file is read all the same, under its own path.
TEST_F(SlopeOpenTest, WithoutAReadableDrawingPageAndScaleAreFittedToTheSlope) {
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
        g_horizontalScale = 3;  // what a stale drawing left
        const std::string path = CopyOfExample(c.drawing ? "bad.brv" : "none.brv");
        if (c.drawing) WriteBeside(path, c.drawing);

        ASSERT_EQ(OpenDataFile(path), 1);
        EXPECT_EQ(Texts(), c.messages);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().style & kIconBits, c.icon);
        if (c.caption) {
            EXPECT_EQ(shown.back().caption, c.caption);
        }
        EXPECT_EQ(g_dataFilePath, path);
        EXPECT_EQ(problem().points.Count(), 7);
        EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
        // Fitted to the slope: neither the stale drawing's scale nor the reset's.
        EXPECT_NE(g_horizontalScale, 3);
        EXPECT_NE(g_horizontalScale, 200);
    }
}

// A data file that cannot be opened or read leaves a new, untitled problem, never half a file that a
// later Save would write back; that page and scale would have been generated is then no news, and is not
// said.
TEST_F(SlopeOpenTest, AFailedReadLeavesANewUntitledProblem) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kDrawing);
    std::string bytes = vh::test::ReadWholeFile(path);
    // The points are read by then.
    bytes.replace(bytes.find(" LINE           1"), 17, " LINE           1\r\n  oops");
    vh::test::WriteWholeFile(path, bytes);
    EXPECT_EQ(OpenDataFile(path), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot read file.  Line:\n  oops\nslope.brv"});
    EXPECT_TRUE(g_dataFilePath.empty());
    EXPECT_EQ(problem().points.Count(), 0);
    EXPECT_EQ(problem().soils.Count(), 0);
    // The drawing read before the data file went with it.
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);

    // Without its drawing file as well: the one message is the data file's.
    shown.clear();
    std::filesystem::remove(folder_ + "/slope.br2");
    EXPECT_EQ(OpenDataFile(path), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot read file.  Line:\n  oops\nslope.brv"});

    shown.clear();
    EXPECT_EQ(OpenDataFile(folder_ + "/absent.brv"), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot open file.\n" + folder_ + "/absent.brv"});
    EXPECT_TRUE(g_dataFilePath.empty());
}

// A reset that fails stops the open where it stands: the data file is not read into a problem whose
// drawing was not reset, and a problem read half-way is emptied all the same.
TEST_F(SlopeOpenTest, AResetThatFailsStopsTheOpen) {
    const std::string path = CopyOfExample("slope.brv");
    WriteBeside(path, kDrawing);
    ASSERT_EQ(OpenDataFile(path), 1);
    ASSERT_EQ(problem().points.Count(), 7);
    vh::definecore::ProblemResetSteps steps;
    steps.resetViewSettings = [](int) { return 0; };
    vh::definecore::SetProblemResetSteps(steps);
    EXPECT_EQ(OpenDataFile(path), 0);
    EXPECT_EQ(problem().points.Count(), 0);
    EXPECT_TRUE(g_dataFilePath.empty());
}

// The imports go through the readers the program installs: the other product's drawing gives page and
// scale only, a settings file has none and always generates them; the problem is untitled afterwards.
TEST_F(SlopeOpenTest, ImportsReadThroughTheInstalledReaders) {
    Install(SlopeImportReaders{ReadFakeMesh, ReadFakeMesh});
    const std::string mesh = folder_ + "/dam.wnd";
    vh::test::WriteWholeFile(mesh, "dam\r\n");
    WriteBeside(mesh, kDrawing);
    g_meshReads = 0;
    ASSERT_EQ(ImportDataFile(mesh, vh::definecore::kImportStressMesh), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(problem().settings.description, "dam");
    EXPECT_TRUE(problem().meshPresent);
    EXPECT_EQ(problem().settings.poreOption, PorePressureOption::StressPressures);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_horizontalScale, 500);
    EXPECT_TRUE(g_dataFilePath.empty());

    const std::string settings = folder_ + "/old.set";
    vh::test::WriteWholeFile(settings, "old\r\n");
    WriteBeside(settings, kDrawing);  // a settings file has no drawing: never read
    g_meshReads = 0;
    ASSERT_EQ(ImportDataFile(settings, vh::definecore::kImportOlderFile), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(problem().settings.description, "old");
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    EXPECT_EQ(g_meshReads, 1);
    EXPECT_TRUE(g_dataFilePath.empty());

    vh::test::WriteWholeFile(mesh, "bad\r\n");
    ASSERT_EQ(ImportDataFile(mesh, vh::definecore::kImportSeepageMesh), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot read file.  Line:\nbad\ndam.wnd"});
    EXPECT_TRUE(g_dataFilePath.empty());
    EXPECT_EQ(problem().settings.description, "");
}

// The seepage file's drawing file cannot be read: page and scale are generated over the reset problem,
// and the mesh read after it comes with its flag and the pore pressures of the seepage heads.
TEST_F(SlopeOpenTest, AMeshImportedBesideABadDrawingKeepsItsFlag) {
    const std::string path = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_SEEPAGE_EXAMPLES) + "/dam.wnd", path);
    WriteBeside(path, "FILEINFO\r\nWENDAL 4.23\r\nPAGE\r\nMM\r\nwide high\r\n");
    ASSERT_EQ(ImportDataFile(path, vh::definecore::kImportSeepageMesh), 1);
    EXPECT_EQ(problem().meshNodes.Count(), 121);
    EXPECT_TRUE(problem().meshPresent);
    EXPECT_EQ(problem().settings.poreOption, PorePressureOption::SeepageHeads);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, kPageAndScaleGenerated);
}

// A file taken as a mesh that holds none (no NODE section) is refused with a message naming it, and the
// problem open stays as it was; a file with nodes and no ELEMENT section still brings its nodes in.
TEST_F(SlopeOpenTest, AFileWithoutAMeshIsRefusedAndTheProblemStays) {
    const std::string open = CopyOfExample("slope.brv");
    WriteBeside(open, kDrawing);
    ASSERT_EQ(OpenDataFile(open), 1);
    const std::string noMesh = folder_ + "/notes.wnd";
    vh::test::WriteWholeFile(noMesh, " FILEINFO\r\n WENDAL 4.23\r\n ANALYSIS\r\n 1 1 9.807\r\n");
    EXPECT_EQ(ImportDataFile(noMesh, vh::definecore::kImportSeepageMesh), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"No finite element mesh contained in " + noMesh});
    EXPECT_EQ(g_dataFilePath, open);
    EXPECT_EQ(problem().points.Count(), 7);
    EXPECT_FALSE(problem().meshPresent);
    EXPECT_NE(problem().settings.poreOption, PorePressureOption::SeepageHeads);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);

    shown.clear();
    const std::string nodesOnly = folder_ + "/nodes.wnd";
    vh::test::WriteWholeFile(nodesOnly, " NODE 2\r\n 1 0.0 0.0\r\n 2 10.0 5.0\r\n");
    ASSERT_EQ(ImportDataFile(nodesOnly, vh::definecore::kImportSeepageMesh), 1);
    EXPECT_EQ(problem().meshNodes.Count(), 2);
    EXPECT_EQ(problem().meshElements.Count(), 0);
    EXPECT_TRUE(problem().meshPresent);
}

}  // namespace
}  // namespace vh::slope
