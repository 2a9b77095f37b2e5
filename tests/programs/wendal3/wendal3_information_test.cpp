// View / Node Information and View / Element Information of Wendal CONTOUR on the headless interface, over
// a small solved step: two square elements of one material with four integration points each, heads of
// 10 n at node n, a uniform flow and a pore pressure of 10 e + p at point p of element e.
#include <cmath>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/information/result_information.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/regions/integration_outlines.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/program_start.h"
#include "framework/core/data_file_path.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/files/result_file_layouts.h"
#include "tests/programs/wendal3/wendal3_session.h"
#include "testsupport/result_text_sink.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;
using namespace vh::contourcore;

namespace {

// Plays scripted menu commands and mouse clicks against the two information views and checks what
// they list, mark and leave behind. StartWithProblem fills the global g_resultProblem by hand,
// WriteStep puts the step's three result files on disk, and the loader reads them back, so
// expected rows can be traced to the numbers written there. Step() then plays the script a line at
// a time, and the tests read the open dialog through g_modelessDialog. Changing the fixture's
// geometry or values therefore moves expected rows in several tests; the last test builds its own
// mesh.
constexpr float kUnitWeight = 9.81f;

// Adds a known problem to the session, and readers for what a pick leaves: the dialog's texts, the
// node marks and the highlighted regions. The readers start from the globals at every call, so
// they follow the dialog when one view replaces the other.
class Wendal3Information : public Wendal3Session {
  protected:
    // Starts the program with the script, then puts in the problem: nodes 1-3 along y = 0 and 4-6 along
    // y = 2, two apart; element 1 on the left, element 2 on the right. The step's files are loaded.
    void StartWithProblem(const std::string& script) {
        Start(script);
        SetDataFilePath(folder_ + "/dam.wnd");
        ResultProblem& p = g_resultProblem;
        const float xy[6][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}};
        p.nodes.clear();
        for (int i = 0; i < 6; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
        // Both squares name their corners counterclockwise from the lower left, element 1 as
        // (0,0), (2,0), (2,2), (0,2). The clicks in the tests expect the integration points in the
        // same order: 2 lower right, 3 upper right, 4 upper left.
        p.elements = {ResultElement{1, {1, 2, 5, 4}, 0, 0, 1, 4}, ResultElement{2, {2, 3, 6, 5}, 0, 0, 1, 4}};
        p.materials.assign(1, ResultMaterial{});
        p.materials[0].number = 1;
        p.materials[0].model = 1;
        p.materials[0].reals[0] = 0.5f;  // Ky = Kx / 2
        p.unitWeightOfWater = kUnitWeight;
        // The step's number is 3 but its index in the list is 0: titles show the number,
        // loadedStep holds the index. The path must be that of the head file WriteStep writes.
        p.steps = {{folder_ + "/dam.h03", 0.0f, 3}};
        // The files have to be on disk before LoadSeepageStep reads them below.
        WriteStep();
        // ASSERT macros return without a value when they fail, so this helper has to stay void.
        ASSERT_EQ(BuildIntegrationRegionOutlines(p.elements, p.nodes, FieldOf(p).regionOutlines,
                                                 FieldOf(p).regionHighlights),
                  1);
        vh::seepage::StepLoadOutcome outcome;
        ASSERT_EQ(vh::seepage::LoadSeepageStep(p, 0, 0xFFFF, outcome), 1) << outcome.failedLine;
        FieldOf(p).loadedStep = 0;
    }

    // Builds the texts in memory and writes each file whole. Heads go by node, six rows; velocity
    // and material go by element and point, 2 x 4 = 8 rows each.
    void WriteStep() {
        vh::FixedRow row;
        vh::seepage::SeepageResultHeader header;
        header.title = "Fixture";
        header.step = 3;
        vh::test::ResultTextSink head, velocity, material;
        vh::seepage::WriteSeepageResultHead(head, header, vh::seepage::SeepageResultKind::Head);
        // Node 5 alone gets a nonzero flux, 0.25, so its Boundary Flux row cannot come from a
        // neighbour.
        for (int n = 1; n <= 6; ++n)
            head.Line(vh::seepage::SeepageHeadRow(row, n, 10.0 * n, n == 5 ? 0.25 : 0.0, 0.0));
        vh::seepage::WriteSeepageResultHead(velocity, header, vh::seepage::SeepageResultKind::Velocity);
        vh::seepage::WriteSeepageResultHead(material, header, vh::seepage::SeepageResultKind::Material);
        for (int e = 1; e <= 2; ++e) {
            for (int g = 1; g <= 4; ++g) {
                // The components give the listed resultants: sqrt(0.001² + 0.002²) = 2.2361e-3 for
                // the velocity and sqrt(0.5² + 0.25²) = 5.5902e-1 for the gradient.
                velocity.Line(vh::seepage::SeepageGaussPointRow(row, e, g, 1e-3, -2e-3, 0.5, -0.25));
                // The pressure differs at every point, so it tells which one was listed: 14 is
                // element 1, point 4, and 23 is element 2, point 3. The file has the slope, 1e-3,
                // before the water content, 0.3; the views list them the other way round.
                material.Line(vh::seepage::SeepageGaussPointRow(row, e, g, 10.0 * e + g, 1e-4, 1e-3, 0.3));
            }
        }
        vh::test::WriteWholeFile(folder_ + "/dam.h03", head.text_);
        vh::test::WriteWholeFile(folder_ + "/dam.v03", velocity.text_);
        vh::test::WriteWholeFile(folder_ + "/dam.m03", material.text_);
    }

    // Null while no view is open, since the cast keeps a null pointer null.
    vh::Dialog* InformationDialog() const { return static_cast<vh::Dialog*>(g_modelessDialog); }
    std::string Title() const { return vh::GetDlgItemText(g_modelessDialog, IDC_RESULT_INFO_TITLE); }
    // Each row is a label and a value with a tab between them. Without a list control the result
    // is empty.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        if (vh::Control* list = vh::GetDlgItem(g_modelessDialog, IDC_RESULT_INFO_LIST)) {
            for (int r = 0; r < list->Count(); ++r) rows.push_back(list->RowText(r));
        }
        return rows;
    }
    // Sums the marks instead of looking for one, so a mark left on an earlier node shows as 2.
    int Marked() const {
        int marked = 0;
        for (const ResultNode& node : g_resultProblem.nodes) marked += node.graphMark;
        return marked;
    }
    // The highlighted regions of the element as a string of 0 and 1, region 1 first.
    std::string Regions(int element) const {
        std::string flags;
        for (std::uint8_t f : FieldOf(g_resultProblem).regionHighlights[element].regionHighlighted)
            flags += f ? '1' : '0';
        // Keeps the four regions of a four-point element, however many flags the array holds.
        return flags.substr(0, 4);
    }
};

TEST_F(Wendal3Information, AClickedNodeIsMarkedAndListedWithItsCoordinatesAndTheStepsResults) {
    // Each Step() below plays one of these lines, so a click takes two: press, then release. A
    // line added here needs its Step() at the same place.
    StartWithProblem(
        "command 138\n"
        "mouse press 2.05 1.95\nmouse release 2.05 1.95\n"  // node 5
        "mouse press 9 9\nmouse release 9 9\n"              // near no node
        "mouse press 0 0.05\nmouse release 0 0.05\n"        // node 1
        "click 805\n"
        "click 2\n");
    // Switched off first, so that the 1 expected below can only come from the command.
    g_resultSettings.viewFlags[kResultViewNodes] = 0;
    ASSERT_TRUE(Step());
    ASSERT_NE(InformationDialog(), nullptr);
    EXPECT_EQ(g_currentMode, kModeNodeInformation);
    EXPECT_EQ(g_resultSettings.viewFlags[kResultViewNodes], 1);  // the view shows what it picks
    EXPECT_EQ(InformationDialog()->Text(), "Node Information");
    EXPECT_EQ(Title(), "Node ");
    EXPECT_EQ(GetModePromptId(), 1410);

    Step();
    Step();
    EXPECT_EQ(Title(), "Node 5, Step 3");
    // Pressure head 50 - 2 and its pressure; the flow is the same at every point, so at every node.
    const std::vector<std::string> node5 = {
        "X-Coordinate\t2.0000e+000",       "Y-Coordinate\t2.0000e+000",
        "Total Head\t5.0000e+001",         "Pressure\t4.7088e+002",
        "Pressure Head\t4.8000e+001",      "Boundary Flux\t2.5000e-001",
        "X-Velocity\t1.0000e-003",         "Y-Velocity\t2.0000e-003",
        "XY-Velocity\t2.2361e-003",        "X-Gradient\t5.0000e-001",
        "Y-Gradient\t2.5000e-001",         "XY-Gradient\t5.5902e-001",
        "X-Conductivity\t1.0000e-004",     "Y-Conductivity\t5.0000e-005",
        "Vol. Water Content\t3.0000e-001", "Vol. W.C. Fn. Slope\t1.0000e-003",
    };
    // The y velocity and y gradient are expected without the minus sign they have in the file; the
    // element view's rows keep it.
    EXPECT_EQ(Rows(), node5);
    EXPECT_EQ(g_resultProblem.nodes[4].graphMark, 1);
    EXPECT_EQ(Marked(), 1);

    // The click near no node leaves the earlier pick, its title and its mark in place.
    Step();
    Step();
    EXPECT_EQ(Title(), "Node 5, Step 3");
    EXPECT_EQ(g_resultProblem.nodes[4].graphMark, 1);

    Step();
    Step();
    EXPECT_EQ(Title(), "Node 1, Step 3");
    EXPECT_EQ(Rows()[2], "Total Head\t1.0000e+001");
    EXPECT_EQ(Rows()[3], "Pressure\t9.8100e+001");
    EXPECT_EQ(g_resultProblem.nodes[0].graphMark, 1);
    // A total of 1 with node 1 marked means that node 5 has lost its mark.
    EXPECT_EQ(Marked(), 1);

    // Emptied first, so the text read below must come from this copy.
    vh::ClearKeptClipboard();
    Step();
    const std::string copied = vh::KeptClipboard().text;
    // The title is the first line of the copy, and every line checked here ends in CR LF, the last
    // row included.
    EXPECT_EQ(copied.substr(0, 44), "Node 1, Step 3\r\nX-Coordinate\t0.0000e+000\r\nY-");
    EXPECT_EQ(copied.substr(copied.size() - 33), "Vol. W.C. Fn. Slope\t1.0000e-003\r\n");

    Step();  // Done
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(Wendal3Information, AClickInAnElementHighlightsItsRegionAndListsThatIntegrationPoint) {
    StartWithProblem(
        "command 139\n"
        "mouse press 0.5 1.5\nmouse release 0.5 1.5\n"  // element 1, upper left: point 4
        "mouse press 9 9\nmouse release 9 9\n"          // outside every element
        "mouse press 1.5 0.5\nmouse release 1.5 0.5\n"  // element 1, lower right: point 2
        "mouse press 3.5 1.5\nmouse release 3.5 1.5\n"  // element 2, upper right: point 3
        "command 139\n");
    ASSERT_TRUE(Step());
    ASSERT_NE(InformationDialog(), nullptr);
    EXPECT_EQ(InformationDialog()->Text(), "Element Information");
    EXPECT_EQ(Title(), "Element ");
    EXPECT_EQ(GetModePromptId(), 1411);

    Step();
    Step();
    EXPECT_EQ(Title(), "Element 1, Gauss Pt. 4, Step 3");
    const std::vector<std::string> point4 = {
        "Pressure\t1.4000e+001",           "X-Velocity\t1.0000e-003",          "Y-Velocity\t-2.0000e-003",
        "XY-Velocity\t2.2361e-003",        "X-Gradient\t5.0000e-001",          "Y-Gradient\t-2.5000e-001",
        "XY-Gradient\t5.5902e-001",        "X-Conductivity\t1.0000e-004",      "Y-Conductivity\t5.0000e-005",
        "Vol. Water Content\t3.0000e-001", "Vol. W.C. Fn. Slope\t1.0000e-003",
    };
    EXPECT_EQ(Rows(), point4);
    // Regions are not numbered like points: they run left to right, lower row first. Point 4,
    // upper left, is therefore region 3, and point 3, upper right, is region 4.
    EXPECT_EQ(Regions(0), "0010");
    // The element is an index from 0, with -1 for no pick, while the point counts from 1.
    EXPECT_EQ(CurrentInformationPick().element, 0);
    EXPECT_EQ(CurrentInformationPick().point, 4);

    Step();
    Step();
    EXPECT_EQ(Title(), "Element 1, Gauss Pt. 4, Step 3");
    EXPECT_EQ(Regions(0), "0010");

    Step();
    Step();
    EXPECT_EQ(Title(), "Element 1, Gauss Pt. 2, Step 3");
    EXPECT_EQ(Rows()[0], "Pressure\t1.2000e+001");
    EXPECT_EQ(Regions(0), "0100");

    Step();
    Step();
    EXPECT_EQ(Title(), "Element 2, Gauss Pt. 3, Step 3");
    EXPECT_EQ(Rows()[0], "Pressure\t2.3000e+001");
    // The highlight moves between elements: element 1 must lose its region when element 2 is
    // picked.
    EXPECT_EQ(Regions(0), "0000");
    EXPECT_EQ(Regions(1), "0001");

    Step();  // the command again ends the view
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(Regions(1), "0000");
    EXPECT_EQ(CurrentInformationPick().element, -1);
}

TEST_F(Wendal3Information, ASecondClickKeepsTheListScrolledAndEachViewReopensWithItsSize) {
    StartWithProblem("command 138\nmouse press 0 0\nmouse release 0 0\nmouse press 4 2\nmouse release 4 2\n");
    Step();
    Step();
    Step();
    vh::Control* list = vh::GetDlgItem(g_modelessDialog, IDC_RESULT_INFO_LIST);
    ASSERT_NE(list, nullptr);
    // The same control is asked again after the second click, so the pick has to refill the open
    // list, not build a new dialog.
    list->SetTopIndex(5);
    Step();
    Step();
    EXPECT_EQ(Title(), "Node 6, Step 3");
    EXPECT_EQ(list->TopIndex(), 5);

    const vh::Rect first = InformationDialog()->WindowRect();
    // Only the right and bottom edges move, which makes the window 80 wider and 40 higher.
    InformationDialog()->Move(vh::Rect{first.left, first.top, first.right + 80, first.bottom + 40});
    RouteFrameCommand(kCmdElementInformation);  // node view ends, element view opens at its own size
    ASSERT_NE(InformationDialog(), nullptr);
    EXPECT_EQ(InformationDialog()->WindowRect().Width(), first.Width());
    RouteFrameCommand(kCmdNodeInformation);
    EXPECT_EQ(InformationDialog()->WindowRect().Width(), first.Width() + 80);
    EXPECT_EQ(InformationDialog()->WindowRect().Height(), first.Height() + 40);
}

TEST_F(Wendal3Information, WithNothingLoadedTheViewsAreOffAndAPickChangesNothing) {
    Start("");
    EXPECT_FALSE(State(kCmdNodeInformation).enabled);
    EXPECT_FALSE(State(kCmdElementInformation).enabled);
    // The result is 1 even with nothing to pick, so it does not tell whether an item was found;
    // the picks checked below do.
    EXPECT_EQ(ShowResultNodeInformationAt(1, 0, 0), 1);
    EXPECT_EQ(SelectInformationItem(1, 0, 0), 1);
    EXPECT_EQ(CurrentInformationPick().node, -1);
    EXPECT_EQ(CurrentInformationPick().element, -1);
    EXPECT_EQ(g_modelessDialog, nullptr);
    // The first run has to end before StartWithProblem starts the program a second time in this
    // test.
    FinishProgram();
    running_ = false;

    // Several steps are compared by their lines only: no view lists one step's values.
    StartWithProblem("");
    RunIdleUpdates();
    EXPECT_TRUE(State(kCmdNodeInformation).enabled);
    // The same step twice is enough: the number of steps switches the views off, not a difference
    // between them.
    g_resultProblem.steps.push_back(g_resultProblem.steps.front());
    RunIdleUpdates();
    EXPECT_FALSE(State(kCmdNodeInformation).enabled);
    EXPECT_FALSE(State(kCmdElementInformation).enabled);
}

TEST_F(Wendal3Information, AnElementWhoseStepFilesCannotBeReadIsNotListed) {
    StartWithProblem("command 139\nmouse press 0.5 0.5\nmouse release 0.5 0.5\n");
    // Overwritten after StartWithProblem has loaded the step, so the failure arises only when the
    // view goes back to the file.
    vh::test::WriteWholeFile(folder_ + "/dam.m03", "Fixture\r\n");  // no rule line: unreadable
    Step();
    Step();
    Step();
    EXPECT_NE(log_.str().find("message:"), std::string::npos) << log_.str();
    // A failed read leaves nothing half done: no number in the title, no highlighted region and no
    // pick.
    EXPECT_EQ(Title(), "Element ");
    EXPECT_EQ(Regions(0), "0000");
    EXPECT_EQ(CurrentInformationPick().element, -1);
}

// The element is named to the dialog by its own index, not packed with the point into sixteen bits each:
// a mesh of more than 65535 elements lists the element picked.
TEST_F(Wendal3Information, AnElementBeyondSixteenBitsIsListedUnderItsOwnNumber) {
    Start("");
    SetResultProductTraits(nullptr);  // the neutral product lists no rows: the title is looked at
    ResultProblem& p = g_resultProblem;
    SetDataFilePath(folder_ + "/big.wnd");
    const float xy[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) p.nodes.push_back(ResultNode{i + 1, xy[i][0], xy[i][1]});
    // The last index, 70000, does not fit sixteen bits: cut to them it would be 70000 - 65536 =
    // 4464, one of the default elements, and the title would not show 70001.
    p.elements.assign(70001, ResultElement{});
    p.elements[70000] = ResultElement{70001, {1, 2, 3, 4}, 0, 0, 1, 4};
    // No file is written under this path; the title needs only the step's number.
    p.steps = {{folder_ + "/big.h01", 0.0f, 1}};
    ASSERT_EQ(BuildIntegrationRegionOutlines(p.elements, p.nodes, FieldOf(p).regionOutlines,
                                             FieldOf(p).regionHighlights),
              1);
    ChooseInformationView(kModeElementInformation);
    ASSERT_NE(InformationDialog(), nullptr);
    // The point lies in the upper right quarter of the 2 by 2 square, hence point 3 and region 4.
    EXPECT_EQ(SelectInformationItem(1, 1.5, 1.5), 1);
    EXPECT_EQ(Title(), "Element 70001, Gauss Pt. 3, Step 1");
    EXPECT_EQ(Regions(70000), "0001");
}

}  // namespace
