// A DEFINE product without a mesh on the shared DEFINE code: the geometry-shaped fixture keeps points and
// polylines in tables of its own and links none of the mesh layer, and the shared start-up, KeyIn
// Project ID, mouse modes, save and open sequences and drawing file carry it whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/app/define_view_flags.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/projectid/project_id_dialog.h"
#include "framework/core/data_file_path.h"
#include "framework/core/text_file.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "tests/definecore/app/view_test_support.h"
#include "tests/definecore/product/geometryshaped/geometry_product.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"
#include "tests/definecore/product/geometryshaped/geometry_tools.h"
#include "tests/definecore/product/geometryshaped/geometry_verify.h"
#include "testsupport/message_box_texts.h"
#include "testsupport/script_backend.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::definecore;
using namespace vh::geometryfixture;

namespace {

// The fixture's names, the shared code's texts and the keys of the drawing file it reads and writes.
const vh::StringEntry kStrings[] = {
    {1001, "4.23"},  // a version of the drawing file that holds the font sizes its writer writes
    {1014, "GeometryShapedSettings"},
    {1032, "Geometry-Shaped Files (*.geo)|*.geo|"},
    {1033, ".ge2"},
    {1045, "Geometry-Shaped DEFINE - "},
    {1049, "(untitled)"},
    {1085, "Cannot access memory handle."},
    {1104, "Open"},
    {1393, "Move the problem towards the origin: its coordinates lose their precision."},
    {1570, "GEOMETRY"},
    {1601, "Click where a point goes"},
    {1602, "Click the polyline's points; right-click ends it"},
    {1629, "Cannot read secondary file.  Page and scale\ninformation will be generated."},
    {1695, "Geometry-Shaped Objects"},
    {1800, "File Name"},
    {1801, "Last Saved Date"},
    {1802, "Last Saved Time"},
    {1803, "Analysis Type"},
    {1804, "Analysis View"},
    {1844, "Section"},
    {1846, "Geometry"},
    {1866, "Cannot read file."},
    {1869, "Not enough memory available."},
    {2000, "Page Units"},
    {2001, "Page Size"},
    {2002, "Page Origin"},
    {2003, "Engineering Units"},
    {2004, "Engineering Scale"},
    {2005, "View"},
    {2006, "Font Name"},
    {2007, "Font Style"},
    {2008, "Font Size"},
    {2009, "Axis Flags"},
    {2010, "Axis Title X"},
    {2011, "Axis Title Y"},
    {2012, "Axis Scales"},
    {2013, "Grid Flags"},
    {2014, "Custom Colors"},
};
// SetUp hands out this table's address, so table and entries have static storage and outlive each
// test; TearDown clears the pointer.
const vh::StringTable kTable{"geometry-shaped fixture", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

// Gives the tests a reference without a null check at each use. When the running problem holds no
// geometry tables, the expectation records the failure and the test goes on with an empty static
// table instead of dereferencing null.
GeometryTables& Tables() {
    GeometryTables* tables = ActiveGeometryTables();
    EXPECT_NE(tables, nullptr);
    static GeometryTables none;
    return tables ? *tables : none;
}

// The points of the polylines by place, to the tenth (a click lands on the world point of its pixel), so
// that a test reads what was drawn, not how it was numbered.
std::vector<std::vector<std::pair<float, float>>> PolylinePlaces() {
    std::vector<std::vector<std::pair<float, float>>> places;
    // Rounds away the part of a unit a pixel cannot resolve: a click that lands on 14.97 becomes
    // round(149.7) / 10 = 15, which compares equal to the 15 a test expects.
    const auto tenth = [](float v) { return std::round(v * 10) / 10; };
    for (const GeometryPolyline& line : Tables().polylines.Slots()) {
        // A slot with number 0 is free and holds no polyline.
        if (line.number == 0) continue;
        places.emplace_back();
        // The points are looked up by number without asking whether they are in use, so this is
        // for drawings whose polylines name existing points, not for the spoilt tables of the
        // Verify cases.
        for (std::int32_t p : line.points)
            places.back().emplace_back(tenth(Tables().points.Slot(p).x), tenth(Tables().points.Slot(p).y));
    }
    return places;
}

// Runs the fixture product inside the shared view tests: each test gets a folder of its own, a
// fresh empty problem and a list of the message box texts. Draw and BuildLevee make their input
// through the mouse and the dialog, so a test passes through the registered mode tools and does
// not fill the tables directly.
class GeometryShapedProductTest : public ViewTest {
  protected:
    // The order matters: the texts are in place before anything else starts, and the product is
    // installed before NewProblem, because the new problem's tables come from the installed
    // product. An assertion that fails here ends the set-up, and the test body is then not run.
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        ViewTest::SetUp();
        folder_ = vh::test::MakeTestFolder("geometry_shaped_");
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/shared/define", error))
            << error;
        InstallDefineResetSteps();
        ASSERT_TRUE(InstallDefineProduct(product_));
        ASSERT_EQ(NewProblem(1, 0), 1);
        vh::framework::UpdatePageMapping();
        // Wide enough that the click at (0, 0.005) in BuildLevee takes the point at (0, 0), and
        // far narrower than the distance between the levee's points.
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.01f;
        vh::test::KeepMessageBoxTexts(messages_);
    }
    // Undoes the global state in roughly the reverse order. The message handler goes while
    // messages_ still exists, and the product traits are taken out before product_ is destroyed
    // with the fixture.
    void TearDown() override {
        vh::SetMessageBoxHandler(nullptr);
        ViewTest::TearDown();
        vh::framework::SetProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
    }

    // Clicks the places one after another in the given mode and ends it with a right click. The
    // mode must be back at 0 afterwards; for the polyline tool that end is also what removes a
    // line left too short.
    void Draw(int mode, const std::vector<std::pair<float, float>>& clicks) {
        g_currentMode = mode;
        for (const auto& [x, y] : clicks) ClickAt(x, y);
        RightClick();
        EXPECT_EQ(g_currentMode, 0);
    }

    // A levee's section: its crest keyed in, its ground and its crest drawn with the mouse.
    void BuildLevee() {
        // The title and the comments go in through the dialog's own controls, so the later checks
        // of the project's title and comments cover the shared KeyIn Project ID as well.
        vh::Dialog* dialog = OpenProjectIdDialog(nullptr, {0, 0});
        ASSERT_NE(dialog, nullptr);
        std::ostringstream log;
        // The script only queues its steps. The loop below runs them one at a time and lets the
        // user interface settle after each, until none is left and the dialog has been confirmed.
        vh::HeadlessBackend* backend =
            vh::test::InstallScript("set 350 Levee, north reach\nset 351 Ground and crest\nclick 1\n", log);
        ASSERT_NE(backend, nullptr);
        while (backend->RunNextStep()) backend->Settle();
        // Sets the recorder again after the script has run, so that messages from drawing, saving
        // and opening are gathered in messages_.
        vh::test::KeepMessageBoxTexts(messages_);

        // Numbers follow the order of the clicks: these two become points 1 and 2. The first
        // polyline then takes 1, makes 3 and 4 for the crest and ends at 2, so it runs 1 3 4 2.
        // The line clicked twice on point 1 holds a single point and is deleted at the mode's end,
        // which frees number 2 for the last polyline. That one drops its repeated click and runs 3
        // 4.
        Draw(kModeDrawPoints, {{0, 0}, {40, 0}});
        Draw(kModeDrawPolyline, {{0, 0}, {15, 6}, {25, 6}, {40, 0}});
        Draw(kModeDrawPolyline, {{0, 0}, {0, 0.005f}});  // one point twice: no polyline
        Draw(kModeDrawPolyline, {{15, 6}, {15, 6}, {25, 6}});
    }

    std::string folder_;
    std::vector<std::string> messages_;
    // The shared code works on the traits inside this object by address, so it has to live until
    // TearDown has detached them.
    GeometryProduct product_;
};

// Checks what the installation alone must bring about, before anything is drawn: no mesh layer,
// the product's own traits and tables in use, and both mouse modes registered with a prompt that
// follows the current mode.
TEST_F(GeometryShapedProductTest, StartsOnTheSharedCoreWithoutAMesh) {
    EXPECT_EQ(product_.MeshLayer(), nullptr);
    EXPECT_EQ(&ActiveDefineTraits(), &product_.Traits());
    EXPECT_NE(ActiveGeometryTables(), nullptr) << "a new problem holds the product's own tables";
    EXPECT_NE(vh::framework::FindModeTool(kModeDrawPoints), nullptr);
    EXPECT_NE(vh::framework::FindModeTool(kModeDrawPolyline), nullptr);
    g_currentMode = kModeDrawPolyline;
    EXPECT_EQ(vh::framework::GetModePromptId(), kPromptDrawPolyline);
    // The mode is a global, so it is put back for whatever runs next.
    g_currentMode = 0;
}

// Follows one problem through its whole life: keyed in and drawn, verified, saved, cleared by a
// new problem and opened again. The tables are compared slot by slot with copies taken before the
// save, so numbers, order and coordinates must all survive the file.
TEST_F(GeometryShapedProductTest, AProblemKeyedInAndDrawnIsVerifiedSavedAndReopenedWhole) {
    BuildLevee();
    EXPECT_EQ(g_problem.project.title, "Levee, north reach");
    using Line = std::vector<std::pair<float, float>>;
    EXPECT_EQ(PolylinePlaces(), (std::vector<Line>{{{0, 0}, {15, 6}, {25, 6}, {40, 0}}, {{15, 6}, {25, 6}}}));
    // Eleven clicks make four points, because the other seven fall on points already there.
    EXPECT_EQ(Tables().points.Count(), 4) << "a click on a point takes it";
    EXPECT_EQ(g_problem.tables.layer.get(), nullptr) << "a product without a mesh makes no mesh tables";
    EXPECT_EQ(g_modified, 1);

    const GeometryVerifyLog verified = VerifyGeometryProblem();
    EXPECT_EQ(verified.lines, std::vector<std::string>{"0 errors, 0 warnings"});

    // A flag switched off is kept by the drawing file.
    ToggleViewFlag(kViewPointNumbers);
    ASSERT_FALSE(ViewFlagShown(kViewPointNumbers));
    // Copied by value, since NewProblem below replaces the tables these come from.
    const std::vector<GeometryPoint> points = Tables().points.Slots();
    const std::vector<GeometryPolyline> polylines = Tables().polylines.Slots();
    const std::string path = folder_ + "/levee.geo";
    vh::framework::SetDataFilePath(path);
    ASSERT_EQ(SaveProblem(nullptr, 0), 1) << (messages_.empty() ? "" : messages_.front());
    EXPECT_EQ(g_modified, 0);
    // A search backwards from position 0 can only match at the very start, so this tests that the
    // file begins with its kind, its version and the title.
    EXPECT_EQ(vh::test::ReadWholeFile(path).rfind("GEOMETRY-SHAPED 1\r\nLevee, north reach\r\n", 0), 0u);
    EXPECT_NE(vh::test::ReadWholeFile(folder_ + "/levee.ge2").find("VIEW"), std::string::npos);

    NewProblem(1, 0);
    ASSERT_EQ(Tables().points.Count(), 0);
    // The new problem must show the point numbers again; otherwise the check after reopening would
    // pass on the leftover flag without the drawing file having been read.
    ASSERT_TRUE(ViewFlagShown(kViewPointNumbers));
    ASSERT_EQ(OpenDataFile(path), 1) << (messages_.empty() ? "" : messages_.front());
    // The streamed text is evaluated only when the expectation fails, and then the list has a
    // first message.
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    EXPECT_EQ(Tables().points.Slots(), points);
    EXPECT_EQ(Tables().polylines.Slots(), polylines);
    EXPECT_EQ(g_problem.project.title, "Levee, north reach");
    EXPECT_EQ(g_problem.project.comments, "Ground and crest");
    EXPECT_FALSE(ViewFlagShown(kViewPointNumbers));
    EXPECT_TRUE(ViewFlagShown(kViewPoints));
}

// Each case damages a fresh copy of the levee and gives the exact log expected. Verify is then run
// a second time on what it left: errors must be gone because it repaired them, while warnings may
// stay because it only reports those.
TEST_F(GeometryShapedProductTest, VerifyRepairsPolylinesAndWarnsOfLonePoints) {
    struct Case {
        const char* fault;
        std::function<void(GeometryTables&)> spoil;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing", [](GeometryTables&) {}, {"0 errors, 0 warnings"}},
        {"a lone point",
         [](GeometryTables& t) {
             // Append numbers the record itself: after the levee's four points the new one is
             // point 5, whatever number it is given here.
             t.points.Append(GeometryPoint{0, 90, 90, 0});
         },
         {"Point 5 lies on no polyline.", "0 errors, 1 warnings"}},
        {"a polyline through a deleted point",
         [](GeometryTables& t) { t.points.Delete(2); },
         {"Polyline 1 names point 2, which does not exist.", "1 errors, 0 warnings"}},
        {"the last polyline left with one point",
         [](GeometryTables& t) {
             // Without point 3 the first polyline keeps 1 4 2, but the second keeps only 4 and is
             // deleted: two missing names and one deletion make three errors. Point 4 brings no
             // warning, since the first polyline still uses it. The new point is appended at the
             // end as 5; put in the free slot 3 it would stand in for the deleted point and hide
             // the fault.
             t.points.Delete(3);
             t.points.Append(GeometryPoint{0, 1, 1, 0});
         },
         {"Polyline 1 names point 3, which does not exist.",
          "Polyline 2 names point 3, which does not exist.",
          "Polyline 2 has fewer than two points and is deleted.", "Point 5 lies on no polyline.",
          "3 errors, 1 warnings"}},
        // The shared range check over the product's own points, without a mesh.
        {"the levee far east of the origin",
         [](GeometryTables& t) {
             // Moves the levee without changing its shape: it stays 40 wide but runs from 500000
             // to 500040, so its coordinates are large against its extent.
             for (GeometryPoint& p : t.points.Slots()) p.x += 500000;
         },
         {"Move the problem towards the origin: its coordinates lose their precision.",
          "0 errors, 1 warnings"}},
    };
    BuildLevee();
    // Has to be a copy with product tables of its own, which Clone provides: the cases spoil the
    // running tables, and each starts again from this one.
    const ProblemTables built = g_problem.tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        g_problem.tables = built;
        c.spoil(Tables());
        EXPECT_EQ(VerifyGeometryProblem().lines, c.lines);
        // What Verify left verifies clean but for the warnings.
        EXPECT_EQ(VerifyGeometryProblem().lines.back().rfind("0 errors", 0), 0u);
    }
}

// A data file that does not hold: each fault gives the reader's failure with the line that holds it,
// and the problem read before stays as it was.
TEST_F(GeometryShapedProductTest, ABadLineOfTheDataFileIsNamedAndTheProblemStaysAsItWas) {
    // Each case changes one line of a good file and reads the result twice. Read straight through
    // the traits, it must fail, name the line and leave the running problem alone. Opened as a
    // file, it must show one message with that line and leave an empty problem.
    BuildLevee();
    const std::string path = folder_ + "/levee.geo";
    vh::framework::SetDataFilePath(path);
    ASSERT_EQ(SaveProblem(nullptr, 0), 1);
    const std::string good = vh::test::ReadWholeFile(path);
    const std::string drawing = vh::test::ReadWholeFile(folder_ + "/levee.ge2");
    std::vector<std::string> lines;
    // Splits the file at its line ends and drops them. It relies on the last line being ended too,
    // so that start comes to the file's size and the loop stops.
    for (std::size_t start = 0; start < good.size();) {
        const std::size_t end = good.find("\r\n", start);
        lines.push_back(good.substr(start, end - start));
        start = end + 2;
    }
    // The cases address lines by index, and these checks pin the layout they count on: 0 to 2 hold
    // the kind, title and comments, 3 the point count, 4 to 7 the points, 8 the polyline count, 9
    // and 10 the polylines and 11 the end.
    ASSERT_EQ(lines[3], "POINT 4");
    ASSERT_EQ(lines[8], "POLYLINE 2");
    ASSERT_EQ(lines[9], "1 4 1 3 4 2");

    struct Case {
        const char* fault;
        std::size_t line;
        std::string text;  // the offending line put in its place; none: the file ends before it
    };
    const Case cases[] = {
        {"another kind of file", 0, "STRESS-SHAPED 1"},
        {"a later version", 0, "GEOMETRY-SHAPED 2"},
        {"points out of order", 5, "1 4.00000000E+01 0.00000000E+00"},
        {"an infinite coordinate", 6, "3 inf 6.00000000E+00"},
        {"a coordinate that is no number", 6, "3 nan 6.00000000E+00"},
        {"a word for a number", 4, "1 zero 0.00000000E+00"},
        {"a field too many", 4, "1 0.00000000E+00 0.00000000E+00 0"},
        {"a count beyond the table", 3, "POINT 99999999999"},
        {"a polyline of one point", 10, "2 1 3"},
        {"a polyline naming a point that is not there", 9, "1 4 1 3 4 5"},
        {"a polyline naming point 0", 9, "1 4 1 0 4 2"},
        {"a polyline counting more points than it names", 9, "1 5 1 3 4 2"},
        {"a polyline counting beyond any drawing", 9, "1 2000000000 1 2"},
        {"no end", 11, "FINISH"},
        {"a file cut off in the polylines", 10, ""},
    };
    // The state each case is compared with and, once OpenDataFile has cleared the problem,
    // restored from.
    const ProblemTables before = g_problem.tables;
    const std::vector<GeometryPoint> points = Tables().points.Slots();
    const std::vector<GeometryPolyline> polylines = Tables().polylines.Slots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> spoilt = lines;
        if (c.text.empty())
            spoilt.resize(c.line);
        else
            spoilt[c.line] = c.text;
        const std::string offending = c.text.empty() ? spoilt.back() : c.text;
        std::string text;
        for (const std::string& line : spoilt) text += line + "\r\n";
        const std::string bad = folder_ + "/bad.geo";
        vh::test::WriteWholeFile(bad, text);
        // The drawing file beside it is a good one, so the data file alone accounts for the
        // failure.
        vh::test::WriteWholeFile(folder_ + "/bad.ge2", drawing);

        std::string line;
        {
            const int fd = vh::OpenForReading(bad);
            ASSERT_GE(fd, 0);
            vh::framework::FileReader reader(fd);
            EXPECT_EQ(product_.Traits().ReadDataFile(reader, line), 0);
            // Closed before OpenDataFile opens the same file below.
            vh::CloseFile(fd);
        }
        EXPECT_EQ(line, offending);
        // A reader that filled the running tables as it went would show here, above all in the
        // cases whose fault comes after the points.
        EXPECT_EQ(Tables().points.Slots(),
                  before.product.get() ? dynamic_cast<GeometryTables*>(before.product.get())->points.Slots()
                                       : std::vector<GeometryPoint>{});
        EXPECT_EQ(g_problem.project.title, "Levee, north reach");

        messages_.clear();
        EXPECT_EQ(OpenDataFile(bad), 0);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find(offending), std::string::npos) << messages_[0];
        EXPECT_EQ(Tables().points.Count(), 0);
        // The failed opening left an empty problem. The tables do not hold the title, so it is set
        // separately, or the next case's title check would fail.
        g_problem.tables = before;
        SetProjectTitle("Levee, north reach");
    }
}

}  // namespace
