/*
 * Checks the information pages of nodes, elements and sides, first as text and then in the dialog
 * that shows them. SeepageInformationPage turns a kind and a zero-based index into a title and
 * rows, which the first tests compare as one string. The later tests open the modeless dialog for
 * a mode, pick objects by world coordinates and look at the title, the highlight, the clipboard
 * and the window size. All of them use the small mesh built in SetUp, so node coordinates, side
 * order and material numbers there are tied to the expected texts below.
 */
#include "definecore/information/information_tools.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "dialog_session.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/information/information_dialog.h"
#include "platform/ui/clipboard.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/seepage_information_page.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// Two elements: a quadrilateral 1-2-3-4 with mid-side nodes 5 (side 1-2) and 6 (side 2-3), and a
// triangle 2-7-3 beside it sharing the side 2-3.
class Information : public SeepageDialogSession {
  protected:
    // The base session is set up first, as the mesh and the page mapping build on it. The
    // clipboard and the information state are globals that outlive a test and are cleared, so that
    // neither an old copy nor an old dialog state is taken for a result.
    void SetUp() override {
        SeepageDialogSession::SetUp();
        vh::ClearKeptClipboard();
        g_information = InformationState{};
        SetInformationPageBuilder(SeepageInformationPage);
        vh::framework::ResetPageState();  // the picks below measure on the default page
        vh::framework::UpdatePageMapping();
        // Row i gives node i + 1. Node 5 at (5, 10) lies halfway between nodes 1 and 2, and node 6
        // at (0, 5) halfway between nodes 2 and 3, as mid-side nodes should.
        const float xy[][2] = {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {5, 10}, {0, 5}, {-10, 5}};
        for (const auto& p : xy) {
            NodeRecord& n = AddTestNode(p[0], p[1]);
            // Page coordinates are stored with the node, so the mapping has to be updated before
            // this loop; with an old mapping the clicks in the tests would miss their nodes.
            const vh::Point page = vh::framework::WorldToPage(n.x, n.y, 1);
            n.pageX = page.x;
            n.pageY = page.y;
        }
        ElementRecord quad;
        quad.number = 1;
        // Four corners, then the mid-side nodes in the order of the sides: entry 4 belongs to side
        // 1-2, entry 5 to side 2-3. A 0 means that the side has no such node.
        const int quadNodes[8] = {1, 2, 3, 4, 5, 6, 0, 0};
        std::copy(std::begin(quadNodes), std::end(quadNodes), quad.nodes);
        quad.material = 1;
        quad.integrationOrder = 4;
        quad.thickness = 1;
        // The sign gives the direction: -1 is shown as Negative, the 0 left in the y direction as
        // (none).
        quad.xInfinity = -1;
        g_elements.Slots().push_back(quad);
        ElementRecord triangle;
        triangle.number = 2;
        // A triangle leaves the fourth corner 0. Its nodes 2 and 3 are those of the
        // quadrilateral's side 2-3, which makes that side common to both.
        const int triangleNodes[8] = {2, 7, 3, 0, 0, 0, 0, 0};
        std::copy(std::begin(triangleNodes), std::end(triangleNodes), triangle.nodes);
        triangle.material = 9;  // names no material
        triangle.integrationOrder = 3;
        g_elements.Slots().push_back(triangle);
        MaterialRecord material;
        material.number = 1;
        material.conductivityFunction = 2;
        material.waterContentFunction = 3;
        material.conductivityRatio = 0.5f;
        SeepageMaterials().Slots().push_back(material);
        // The tests address sides by their position in this list: 2 is the shared side 2-3, with
        // both elements, and 4 is the side 3-4. An element2 of 0 marks a side with only one
        // neighbour.
        g_edges = {Edge(1, 2, 1, 0), Edge(1, 4, 1, 0), Edge(2, 3, 1, 2),
                   Edge(2, 7, 2, 0), Edge(3, 4, 1, 0), Edge(3, 7, 2, 0)};
    }
    // The dialog is closed while the session and the mesh still exist, because closing also takes
    // the highlight off the object shown.
    void TearDown() override {
        CloseInformationDialog();
        g_currentMode = kModeNone;
        SeepageDialogSession::TearDown();
    }
    static EdgeRecord Edge(int n1, int n2, int e1, int e2) {
        EdgeRecord e;
        e.node1 = n1;
        e.node2 = n2;
        e.element1 = e1;
        e.element2 = e2;
        return e;
    }
    // Joins title and rows with newlines, so that one comparison covers the text, the order and
    // the number of rows. Within a row a tab separates label and value.
    static std::string Text(const InformationPage& page) {
        std::string text = page.title + "\n";
        for (const std::string& row : page.rows) text += row + "\n";
        return text;
    }
    // The mode is set before the dialog opens, as the program does when a tool is chosen; closing
    // the dialog sets it back to kModeNone.
    vh::Dialog* Open(int mode) {
        g_currentMode = mode;
        return OpenInformationDialog(nullptr, mode);
    }
};

// Which values a node shows depends on the view and the analysis. A unit flux acts on nodes only
// in plan view, so elsewhere action and functions are dashes. A function replaces the fixed
// action. The concentration row exists only in a density-dependent analysis, and its value is
// shown for the head but not for the flux.
TEST_F(Information, NodeRowsFollowTheBoundaryAndTheAnalysis) {
    struct Case {
        const char* name;
        int view, kind, type, function;
        const char* action;
        const char* concentration;  // nullptr: no row
        // The function and the modifier as shown, separated by a bar: "0|4" expects function 0 and
        // modifier 4.
        const char* functions;
    } cases[] = {
        {"q in 2-D", kViewTwoDimensional, kAnalysisSteadyState, kBoundaryUnitFlux, 0, "---", nullptr,
         "---|---"},
        {"q in plan view", kViewPlan, kAnalysisSteadyState, kBoundaryUnitFlux, 0, "2.5000e+000", nullptr,
         "0|4"},
        {"head with a function", kViewTwoDimensional, kAnalysisTransient, kBoundaryHead, 1, "---", nullptr,
         "1|4"},
        {"head, density-dependent", kViewTwoDimensional, kAnalysisDensityDependent, kBoundaryHead, 0,
         "2.5000e+000", "7.0000e-001", "0|4"},
        {"flux, density-dependent", kViewTwoDimensional, kAnalysisDensityDependent, kBoundaryNodalFlux, 0,
         "2.5000e+000", "---", "0|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_analysisView = c.view;
        g_analysisKind = c.kind;
        // Node 3 lies at the origin, so both plane coordinates read zero and only z, set to -1,
        // differs.
        NodeRecord& node = g_nodes.Slot(3);
        node.z = -1;
        auto& fields = ScalarFields(node);
        fields.boundaryType = static_cast<std::uint8_t>(c.type);
        fields.boundaryValue = 2.5f;
        fields.boundaryFunction = static_cast<std::uint8_t>(c.function);
        fields.modifierFunction = 4;
        fields.concentration = 0.7f;
        fields.review = kReviewElevation;
        const std::string functions(c.functions);
        const std::string fn = functions.substr(0, functions.find('|'));
        const std::string mod = functions.substr(functions.find('|') + 1);
        // The names of the boundary types are consecutive strings from 320, so the type is added
        // to reach its name. Numbers are expected with three exponent digits, as in 2.5000e+000
        // for 2.5.
        std::string expected =
            "Node 3\nX-Coordinate\t0.0000e+000\nY-Coordinate\t0.0000e+000\nZ-Coordinate\t"
            "-1.0000e+000\nBoundary Type\t" +
            vh::LoadResString(320 + c.type) + "\nBoundary Action\t" + c.action + "\n";
        if (c.concentration) expected += std::string("Concentration\t") + c.concentration + "\n";
        expected +=
            "Boundary Fn. #\t" + fn + "\nBoundary Mod. Fn. #\t" + mod + "\nBoundary Review by\televation\n";
        // The page takes a zero-based index, so 2 is node 3.
        EXPECT_EQ(Text(SeepageInformationPage(kNodeInformation, 2)), expected);
    }
}

TEST_F(Information, ElementRowsOfAQuadrilateralAndOfATriangleWithoutMaterial) {
    EXPECT_EQ(Text(SeepageInformationPage(kElementInformation, 0)),
              "Element 1\nPrimary Nodes\t1, 2, 3, 4\nSecondary Nodes\t5, 6, 0, 0\nMaterial #\t1\n"
              "Conductivity Fn. #\t2\nVol. Water Content Fn. #\t3\nConductivity Ratio\t5.0000e-001\n"
              "Conductivity Direction\t0.0000e+000\nIntegration Order\t4\nThickness\t1.0000e+000\n"
              "X-Infinity Direction\tNegative\nY-Infinity Direction\t(none)\n");
    // Material 9 is not in the table, which holds only number 1. The number is still shown, and
    // the rows that come from the material keep their labels with an empty value, so that the list
    // has the same rows for each element.
    EXPECT_EQ(
        Text(SeepageInformationPage(kElementInformation, 1)),
        "Element 2\nPrimary Nodes\t2, 7, 3, 0\nSecondary Nodes\t0, 0, 0, 0\nMaterial #\t9\n"
        "Conductivity Fn. #\t\nVol. Water Content Fn. #\t\nConductivity Ratio\t\nConductivity Direction\t\n"
        "Integration Order\t3\nThickness\t0.0000e+000\nX-Infinity Direction\t(none)\n"
        "Y-Infinity Direction\t(none)\n");
}

TEST_F(Information, EdgeRowsNameTheMidsideNodeTheElementsAndTheBoundary) {
    FunctionRecord function;
    function.number = 1;
    function.boundaryType = kBoundaryUnitFluxElevation;
    // Function tables are indexed from 0 and kinds from 1, hence the minus one. Pushed into an
    // empty table, the record lands in slot 1, which matches its number.
    g_functionTables[kBoundaryFunction - 1].Slots().push_back(function);
    // Side 0 has a fixed value and no function, so its type reads q. Side 2 names function 1 and
    // takes its type, q(H=el), from there.
    ScalarFields(g_edges[0]).hasBoundary = 1;
    ScalarFields(g_edges[0]).value = -0.25f;
    auto& fields = ScalarFields(g_edges[2]);
    fields.hasBoundary = 1;
    fields.boundaryFunction = 1;
    fields.modifierFunction = 2;
    struct Case {
        int edge;
        const char* rows;
    } cases[] = {
        {0,
         "Component\nEdge Nodes\t1, 5 and 2\nAdjacent Elements\t1\nBoundary Type\tq\n"
         "Boundary Action\t-2.5000e-001\nBoundary Fn. #\t0\nModifier Fn. #\t0\n"},
        {2,
         "Component\nEdge Nodes\t2, 6 and 3\nAdjacent Elements\t1 and 2\nBoundary Type\tq(H=el)\n"
         "Boundary Action\t0.0000e+000\nBoundary Fn. #\t1\nModifier Fn. #\t2\n"},
        {4,
         "Component\nEdge Nodes\t3 and 4\nAdjacent Elements\t1\nBoundary Type\t(none)\n"
         "Boundary Action\t0.0000e+000\nBoundary Fn. #\t0\nModifier Fn. #\t0\n"},
        {5,
         "Component\nEdge Nodes\t3 and 7\nAdjacent Elements\t2\nBoundary Type\t(none)\n"
         "Boundary Action\t0.0000e+000\nBoundary Fn. #\t0\nModifier Fn. #\t0\n"},
    };
    // Sides 0 and 2 show the mid-side nodes 5 and 6, found through the quadrilateral. Side 4
    // belongs to it as well, but has 0 in its mid-side place and lists just its two ends.
    for (const Case& c : cases)
        EXPECT_EQ(Text(SeepageInformationPage(kEdgeInformation, c.edge)), c.rows) << c.edge;
}

TEST_F(Information, AClickShowsAndHighlightsTheNodeAndCopyTakesTheRows) {
    vh::Dialog* dialog = Open(kModeNodeInformation);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text(), "Node Information");
    // The click at (0.1, 9.9) is a little off node 2 at (0, 10), so it has to be caught by the
    // pick tolerance.
    EXPECT_EQ(ShowNodeInformationAt(1, 0.1, 9.9), 1);
    EXPECT_EQ(vh::GetDlgItemText(dialog, IDC_INFO_TITLE), "Node 2");
    EXPECT_EQ(g_nodes.Slot(2).selected, 1);

    // a click away from every node changes nothing
    ShowNodeInformationAt(1, 500, 500);
    EXPECT_EQ(vh::GetDlgItemText(dialog, IDC_INFO_TITLE), "Node 2");

    // Node 4 lies at (10, 0). The highlight moves with the display: node 2 must lose it before the
    // dialog can stand for node 4 alone.
    ShowNodeInformationAt(1, 10, 0);
    EXPECT_EQ(g_nodes.Slot(2).selected, 0);
    EXPECT_EQ(g_nodes.Slot(4).selected, 1);
    // Copying puts the title and all rows on the clipboard, tabs kept and each line ended by a
    // carriage return and line feed.
    Play("click 241\n");
    EXPECT_EQ(
        vh::KeptClipboard().text,
        "Node 4\r\nX-Coordinate\t1.0000e+001\r\nY-Coordinate\t0.0000e+000\r\nZ-Coordinate\t0.0000e+000\r\n"
        "Boundary Type\t(none)\r\nBoundary Action\t0.0000e+000\r\nBoundary Fn. #\t0\r\n"
        "Boundary Mod. Fn. #\t0\r\nBoundary Review by\t(none)\r\n");

    // Closing has to undo everything the tool set: the highlight, the mode and the global pointer
    // to the open dialog.
    Play("click 2\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(g_nodes.Slot(4).selected, 0);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

TEST_F(Information, ElementAndEdgeToolsHighlightWhatTheyShow) {
    vh::Dialog* dialog = Open(kModeElementInformation);
    // The point (-2, 5) lies inside the triangle left of the shared side, and (5, 5) in the middle
    // of the quadrilateral.
    ShowElementInformation(1, -2, 5);
    EXPECT_EQ(vh::GetDlgItemText(dialog, IDC_INFO_TITLE), "Element 2");
    EXPECT_EQ(g_elements.Slot(2).selected, 1);
    ShowElementInformation(1, 5, 5);
    EXPECT_EQ(g_elements.Slot(2).selected, 0);
    EXPECT_EQ(g_elements.Slot(1).selected, 1);
    CloseInformationDialog();
    EXPECT_EQ(g_elements.Slot(1).selected, 0);

    dialog = Open(kModeEdgeInformation);
    EXPECT_EQ(dialog->Text(), "Edge Information");
    // The point is 0.05 above the side from node 3 at (0, 0) to node 4 at (10, 0), which is entry
    // 4 of the list.
    ShowEdgeInformation(1, 5, 0.05);
    EXPECT_EQ(vh::GetDlgItem(dialog, IDC_INFO_LIST)->RowText(0), "Edge Nodes\t3 and 4");
    EXPECT_EQ(g_edges[4].highlighted, 1);
    CloseInformationDialog();
    EXPECT_EQ(g_edges[4].highlighted, 0);
}

TEST_F(Information, TheDialogReopensWithTheSizeItLastHadForTheKind) {
    vh::Dialog* dialog = Open(kModeNodeInformation);
    const vh::Rect first = dialog->WindowRect();
    const vh::Rect firstList = dialog->Item(IDC_INFO_LIST)->WindowRect();
    const vh::Rect firstDone = dialog->Item(IDC_INFO_DONE)->WindowRect();
    EXPECT_TRUE(dialog->IsResizable());
    EXPECT_LE(dialog->MinimumSize().cx, first.Width());
    EXPECT_LE(dialog->MinimumSize().cy, first.Height());

    // The upper left corner stays, and the window grows by 100 in width and 60 in height. The list
    // has to take up both, while the buttons keep their size and move with the lower right corner.
    dialog->Move(vh::Rect{first.left, first.top, first.right + 100, first.bottom + 60});
    const vh::Rect list = dialog->Item(IDC_INFO_LIST)->WindowRect();
    EXPECT_EQ(list.left, firstList.left);
    EXPECT_EQ(list.Width(), firstList.Width() + 100);
    EXPECT_EQ(list.Height(), firstList.Height() + 60);
    EXPECT_EQ(dialog->Item(IDC_INFO_DONE)->WindowRect().left, firstDone.left + 100);
    // Compared with the first top of the Done button, as both buttons stand in one row.
    EXPECT_EQ(dialog->Item(IDC_INFO_COPY)->WindowRect().top, firstDone.top + 60);
    CloseInformationDialog();

    // The enlarged size belongs to the node dialog, so the element dialog still opens at the first
    // width. Opening it in between also shows that it does not overwrite the size kept for nodes.
    dialog = Open(kModeElementInformation);
    EXPECT_EQ(dialog->WindowRect().Width(), first.Width());
    CloseInformationDialog();
    dialog = Open(kModeNodeInformation);
    EXPECT_EQ(dialog->WindowRect().Width(), first.Width() + 100);
    EXPECT_EQ(dialog->WindowRect().Height(), first.Height() + 60);
    // The list has to be laid out for the restored size too; a window restored without moving its
    // controls would fail here.
    EXPECT_EQ(dialog->Item(IDC_INFO_LIST)->WindowRect().Width(), firstList.Width() + 100);
}

}  // namespace
