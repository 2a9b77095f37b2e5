// The CONTOUR problem reset, the project-label fields and the element and integration-point geometry
// the display reads from the result tables.
#include "contourcore/problem/result_problem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"

// Declared outside the unnamed namespace on purpose: inside it the name would have internal
// linkage and would not refer to the table defined elsewhere.
extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

// Puts the shared problem, settings and page state back to a known start for each test. The tests
// work on globals, so without this reset one test's nodes or labels would still be there in the
// next.
class ResultProblemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        folder_ = vh::test::MakeTestFolder("contour_reset_");
        // Set before the profile application is named and before the first reset, so that settings
        // written by a test go under its own folder and not among the user's. The last argument,
        // 1, replaces a value already in the environment.
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Contour Reset Test");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a
        // half-reset problem; TearDown still runs.
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
    }

    // A problem as a load leaves it: named, with tables, a step, contours, a text and a picture.
    static void FillProblem() {
        // The values are chosen to differ from what a reset leaves, such as 5 contour levels
        // against 0, a page width of 30 against 10 and a zoom of 2 against 1. A reset that skipped
        // one of them would then show up in the checks.
        ResultProblem& p = g_resultProblem;
        p.nodes.resize(3);
        FieldOf(p).nodeValues.resize(3);
        p.elements.resize(1);
        p.materials.resize(1);
        p.steps.push_back({"/x/dam.h01", 10, 1});
        FieldOf(p).fluxSections.resize(2);
        FieldOf(p).flowPaths.resize(1);
        p.vectorsAvailable = p.fluxesAvailable = 1;
        FieldOf(p).loadedStep = 0;
        p.document.modified = 1;
        SetDataFilePath("/x/dam.wnd");
        g_contours.settings.levelCount = 5;
        g_resultSettings.viewFlags[kResultViewNodeNumbers] = 1;
        // The two infinite-element flags outlive a reset: set here, whatever a test before left.
        g_resultSettings.viewFlags[kResultViewInfiniteSymbols] = 0;
        g_resultSettings.viewFlags[kResultViewInfiniteContours] = 1;
        g_pageSize[0] = 30;
        g_zoom = 2;
        g_zoomHistory.index = 3;
        g_pictures.push_back(PictureObject{});
        g_textLabels.Append(TextLabel{});
    }

    std::string folder_;
};

TEST_F(ResultProblemTest, ANewProblemHasEmptyTablesAndTheBuiltInSettings) {
    FillProblem();
    // The field tables are emptied where they are: what the program bound to them stays bound.
    const ResultFieldTables* field = &FieldOf(g_resultProblem);
    // The second argument, 0, keeps the user's saved defaults out, so the values checked below are
    // the built-in ones.
    ASSERT_EQ(ResetResultProblem(1, 0), 1);
    const ResultProblem& p = g_resultProblem;
    EXPECT_EQ(&FieldOf(p), field);
    EXPECT_TRUE(p.nodes.empty() && FieldOf(p).nodeValues.empty() && p.elements.empty() &&
                p.materials.empty());
    EXPECT_TRUE(p.steps.empty() && FieldOf(p).fluxSections.empty() && FieldOf(p).flowPaths.empty());
    EXPECT_EQ(FieldOf(p).loadedStep, -1);
    // The flags are added up so that one check covers all four; FillProblem set the first three to
    // 1.
    EXPECT_EQ(p.vectorsAvailable + p.fluxesAvailable + p.document.modified + p.watchResults, 0);
    EXPECT_FALSE(HasResultDataFile());
    EXPECT_EQ(g_textLabels.Count(), 0);
    ASSERT_EQ(g_pictures.size(), 1u);  // only the entry that stands for the drawing
    EXPECT_TRUE(g_pictures[0].IsMarker());
    EXPECT_EQ(g_pictures[0].fileName, "Wendal Objects");
    EXPECT_EQ(g_contours.settings.levelCount, 0);

    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 10);
    EXPECT_DOUBLE_EQ(g_pageSize[1], 8);
    EXPECT_EQ(g_engineeringUnits, kUnitsInches);
    EXPECT_FLOAT_EQ(g_horizontalScale, 1);
    EXPECT_FLOAT_EQ(g_zoom, 1);
    EXPECT_EQ(g_zoomHistory.index, 0);
    EXPECT_EQ(g_axisSettings.leftAxis + g_axisSettings.bottomAxis, 0);
    EXPECT_EQ(g_axisSettings.axisNumbers, 1);

    // View flags are numbered from 1, hence the i - 1 when reading this table. It needs one value
    // for every flag up to kResultViewFlagCount: raising that count without adding a value here
    // would make the loop read past the end.
    const int shown[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, /* kept */ 1, 1, 1, 1};
    for (int i = 1; i <= kResultViewFlagCount; ++i)
        EXPECT_EQ(g_resultSettings.viewFlags[i], shown[i - 1]) << i;
    // Label sizes, unlike the view flags, are numbered from 0, so the index is used as it is.
    const float sizes[] = {6, 6, 10, 10, 10};
    for (int i = 0; i < kResultLabelSizeCount; ++i)
        EXPECT_FLOAT_EQ(ResultLabelSizeAt(static_cast<ResultLabelSize>(i)), sizes[i]);
    EXPECT_EQ(g_currentText.size, -12);
    EXPECT_EQ(g_resultSettings.vectors.lengthUnit, kVectorLengthMillimetres);
    EXPECT_FLOAT_EQ(g_resultSettings.vectors.maxArrowLength, 10);
    EXPECT_EQ(g_resultSettings.graph.lineFlags, 27);
    EXPECT_EQ(g_resultSettings.graph.fontFace, "Arial");

    EXPECT_EQ(p.document.dataFileExtensionFilter, "*.wnd");
    EXPECT_EQ(p.document.drawingFileExtension, ".wn2");
    EXPECT_EQ(p.fileNames.contourDrawingExtension, ".wn3");
    // A stem is only the beginning of a result file's extension. The step follows it, so ".h" and
    // step 7 give ".h07".
    EXPECT_EQ(p.fileNames.resultStems[0], ".h");
    EXPECT_EQ(p.fileNames.resultStems[3], ".m");
}

TEST_F(ResultProblemTest, OnlyAResetThatAsksForThemAppliesTheUsersDefaults) {
    // Both settings are stored before the first reset, so that reset proves they are ignored when
    // its second argument is 0, and the next one proves they are read when it is 1. In the grid
    // text the first number, 1, turns the grid on.
    ASSERT_TRUE(vh::WriteProfileString("QVRSettings", "Contour Method", "3"));
    ASSERT_TRUE(vh::WriteProfileString("QVRSettings", "Grid Flags", "1 0 2 2"));
    ASSERT_EQ(ResetResultProblem(1, 0), 1);
    EXPECT_EQ(g_contours.settings.colourMethod, kWideRainbow);
    EXPECT_EQ(g_gridShown, 0);
    ASSERT_EQ(ResetResultProblem(1, 1), 1);
    EXPECT_EQ(g_contours.settings.colourMethod, kFullRainbow);
    EXPECT_EQ(g_gridShown, 1);
    EXPECT_FLOAT_EQ(g_gridSpacing[0], 2);
}

TEST_F(ResultProblemTest, TheFirstResetOfTheRunAloneRunsTheShellsFirstStep) {
    static int runs = 0;
    // The initialiser of a static runs once per process, so this assignment is what restarts the
    // count when the test is repeated. The variable is static so that the lambda can use it
    // without a capture.
    runs = 0;
    SetFirstResetStep([] { ++runs; });
    // The fixture has already reset once, before the step was set, yet the step still runs here.
    // The 0 as first argument fits a first reset and the 1 below a later one, so two calls give a
    // count of 1.
    ResetResultProblem(0, 0);
    ResetResultProblem(1, 1);
    // The step must be removed again, because the fixture of every later test also resets with 0
    // and would run it.
    SetFirstResetStep(nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(ResultProblemTest, ProjectFieldsNameTheAnalysisAndTheViewAfterTheFiveOfEveryProgram) {
    std::string caption, value;
    int id = 0;
    // Fields count from 1. Field 3 has label id 1800 and field 6 has 1803, the id given a custom
    // label further down.
    ASSERT_EQ(GetResultProjectField(3, caption, value, id), 1);
    EXPECT_EQ(id, 1800);
    EXPECT_EQ(value, "(untitled)");
    struct Case {
        int field;
        std::int32_t code;
        const char* value;
    };
    const Case cases[] = {{6, kAnalysisSteadyState, "Steady-State"},
                          {6, kAnalysisTransient, "Transient"},
                          {6, 712, "Consolidation"},
                          {7, kViewTwoDimensional, "2-D"},
                          {7, kViewAxisymmetric, "Axisymmetric"},
                          {7, 715, "Plan"}};
    // The conditional yields the member itself, not a copy, so the assignment changes the analysis
    // code for field 6 and the view for field 7.
    for (const Case& c : cases) {
        (c.field == 6 ? g_resultProblem.analysisCode : g_resultProblem.analysisView) = c.code;
        ASSERT_EQ(GetResultProjectField(c.field, caption, value, id), 1);
        EXPECT_EQ(value, c.value) << c.code;
    }
    // Still the caption from the loop's last case, field 7, so this check has to stay ahead of the
    // next call.
    EXPECT_EQ(caption, "Analysis View");
    // A custom label replaces the caption of the field with that id.
    g_customLabelStrings.SetLabel(1803, "Run");
    ASSERT_EQ(GetResultProjectField(6, caption, value, id), 1);
    EXPECT_EQ(caption, "Run");
    EXPECT_EQ(GetResultProjectField(8, caption, value, id), 0);
    EXPECT_EQ(GetResultProjectField(0, caption, value, id), 0);
}

TEST_F(ResultProblemTest, AnElementsCentroidIsTheMeanOfTheCornersItHas) {
    ResultProblem& p = g_resultProblem;
    const float xy[][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
    // A corner number of 0 means no corner there and is left out of both sum and divisor. Element
    // 2 has three corners, giving x = (0 + 4 + 4) / 3 = 8/3 and y = (0 + 0 + 2) / 3 = 2/3.
    p.elements = {ResultElement{1, {1, 2, 3, 4}}, ResultElement{2, {1, 2, 3, 0}},
                  ResultElement{3, {1, 2, 0, 0}}, ResultElement{4, {1, 2, 9, 0}}};
    struct Case {
        int element;
        bool found;
        float x, y;
    };
    // Elements are numbered from 1, so 0 and 5 both fall outside the table of four.
    const Case cases[] = {{1, true, 2, 1},  {2, true, 8.0f / 3, 2.0f / 3},
                          {3, true, 2, 0},  {4, false, 0, 0},  // a node number past the table
                          {5, false, 0, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        float x = -1, y = -1;
        EXPECT_EQ(GetResultElementCentroid(c.element, x, y), c.found) << c.element;
        // The coordinates are compared only on success; what they hold after a failure is not laid
        // down here.
        if (c.found) {
            EXPECT_FLOAT_EQ(x, c.x) << c.element;
            EXPECT_FLOAT_EQ(y, c.y) << c.element;
        }
    }
}

TEST_F(ResultProblemTest, IntegrationPointsOfTheFourAndNinePointRules) {
    struct Case {
        int point, rule;
        float s, t;
    };
    // These are the Gauss-Legendre abscissae, 1/√3 for two points a side and √0.6 for three.
    const float a = 0.57735027f, b = 0.77459667f;
    // The four-point rule also accepts points 5 and 7, which lie halfway along a side of the
    // square its points form: (-a, 0) and (a, 0). The last four cases, a point out of range or a
    // rule of 3, expect the outputs to be left alone.
    const Case cases[] = {{0, 4, a, a}, {2, 4, -a, -a}, {5, 4, -a, 0}, {7, 4, a, 0},  {3, 9, b, -b},
                          {8, 9, 0, 0}, {8, 4, 9, 9},   {9, 9, 9, 9},  {-1, 4, 9, 9}, {0, 3, 9, 9}};
    for (const Case& c : cases) {
        // Local coordinates lie between -1 and 1, so a 9 that survives the call shows that nothing
        // was written.
        float s = 9, t = 9;
        GetGaussPointLocal(c.point, s, t, c.rule);
        EXPECT_FLOAT_EQ(s, c.s) << c.point << " of " << c.rule;
        EXPECT_FLOAT_EQ(t, c.t) << c.point << " of " << c.rule;
    }
}

}  // namespace
