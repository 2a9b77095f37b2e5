// The mesh tools of Wendal DEFINE on a mesh opened from a file, their dialogs played by headless scripts:
// single elements with the shared-side rollback, KeyIn Nodes and Elements, and the region mesher with its
// preview, confirmation and Cancel.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "definecore/app/define_app.h"
#include "definecore/mesh/region_mesh.h"
#include "definecore/mesh/single_element.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/region_corner_pick.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "seepage/define/seepage_define_shell.h"
#include "tests/definecore/app/view_test_support.h"
#include "testsupport/script_backend.h"

using namespace vh::definecore;
using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;

namespace {

constexpr const char* kConfirmTenThousand = "10000 elements will be generated.  Do you wish to continue?";

// The tests all start from the same opened mesh of 11 nodes and 4 elements, and the counts they
// expect are built on those two numbers.
class MeshToolsTest : public ViewTest {
  protected:
    // The string table, the dialog resources, the reset steps and the product are installed before
    // a problem is created and the file opened, so both run with the complete product in place.
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        ViewTest::SetUp();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal1", error)) << error;
        InstallDefineResetSteps();
        ASSERT_TRUE(vh::definecore::InstallDefineProduct(product_));
        NewProblem(1, 0);
        vh::framework::g_dataFilePath = VH_FIXTURES "/seepage/boundary_tool.wnd";
        Script("");
        ASSERT_EQ(vh::definecore::OpenProblemFile(vh::definecore::kOpenOwnDataFile), 1);
        // Clicks are given in problem coordinates, so the mapping has to follow the page of the
        // file just opened.
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(g_nodes.Count(), 11);
        ASSERT_EQ(g_elements.Count(), 4);
        // Drops what opening the file logged, because tests search the log for messages, and one
        // of them for their absence.
        log_.str("");
    }
    void TearDown() override {
        // A test may finish with a tool still active, as the single element test does in mode 101,
        // so the mode ends while the view is still there.
        EndModeAndReleaseCapture();
        ViewTest::TearDown();
        // The product and its traits are members of the fixture and die with it, so the global
        // pointer has to be cleared here.
        vh::framework::SetProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
    }

    // The steps the user takes in the dialogs opened from here on.
    void Script(const std::string& text) { vh::test::InstallScript(text, log_); }
    std::string Log() const { return log_.str(); }

    // No two used nodes at one place, and every element side in the edge list once with its elements.
    static void ExpectSoundMesh() {
        std::set<std::pair<float, float>> places;
        for (const NodeRecord& n : g_nodes.Slots()) {
            // Number 0 marks an unused slot, such as a deleted node leaves in the middle of the
            // table. Its coordinates don't count.
            if (n.number == 0) continue;
            EXPECT_TRUE(places.insert({n.x, n.y}).second) << "two nodes at " << n.x << ", " << n.y;
        }
        // Counts the elements on each side. The lower node comes first in the key, so neighbours
        // that run along a side in opposite directions, 4 to 8 and 8 to 4, meet under (4, 8).
        std::map<std::pair<int, int>, int> sides;
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number == 0) continue;
            // A zero fourth corner makes the element a triangle. The remainder below then closes
            // the ring after three corners, pairing the last with the first.
            const int corners = e.nodes[3] != 0 ? 4 : 3;
            for (int k = 0; k < corners; ++k) {
                const int a = e.nodes[k], b = e.nodes[(k + 1) % corners];
                ASSERT_TRUE(g_nodes.InUse(a));
                ++sides[{std::min(a, b), std::max(a, b)}];
            }
        }
        // Has to come before the loop below, whose lookups add an entry for an edge that no
        // element has and so would change the size.
        ASSERT_EQ(g_edges.size(), sides.size());
        for (const EdgeRecord& edge : g_edges) {
            // An edge that belongs to no element, or has its higher node first, yields 0 here and
            // so matches neither 1 nor 2.
            const int count = sides[std::make_pair(edge.node1, edge.node2)];
            EXPECT_EQ(edge.element2 != 0 ? 2 : 1, count);
        }
    }

    // Must stay ahead of product_: members are initialised in the order of their declaration, and
    // product_ is built from it.
    SeepageDefineShellTraits traits_;
    SeepageDefineProduct product_{traits_};
};

TEST_F(MeshToolsTest, ASingleElementThatWouldBeTheThirdOnASideIsUndoneWithItsPrompt) {
    // Installed before the command, because the command opens the dialog that plays it. The tool's
    // mode is active only once that dialog has closed.
    Script("click 311\ncheck 227 1\nclick 1\n");
    RouteFrameCommand(173);
    ASSERT_EQ(g_currentMode, 101);
    EXPECT_EQ(GetModePromptId(), 1181);

    // A triangle beside element 3: its side 3 (corner 3 back to corner 1) gets a mid-side node.
    ClickAt(12, 0);
    ClickAt(16, 2);
    ClickAt(12, 0);  // the same corner again is ignored
    ClickAt(12, 4);
    ASSERT_EQ(g_elements.Count(), 5);
    const ElementRecord& made = g_elements.Slot(5);
    EXPECT_EQ(made.nodes[0], 4);
    EXPECT_EQ(made.nodes[2], 8);
    EXPECT_EQ(made.nodes[3], 0);
    EXPECT_EQ(made.integrationOrder, 3);
    // Entries 4 to 7 hold the mid-side nodes of sides 1 to 4, so side 3 is entry 6. Its node lies
    // halfway between (12, 0) and (12, 4), at (12, 2).
    ASSERT_NE(made.nodes[6], 0);
    EXPECT_EQ(g_nodes.Slot(made.nodes[6]).x, 12.0f);
    EXPECT_EQ(g_nodes.Slot(made.nodes[6]).y, 2.0f);

    // Side 5-6 already lies between elements 1 and 4.
    const std::vector<EdgeRecord> edges = g_edges;
    const int nodes = g_nodes.Count();
    ClickAt(4, 4);
    ClickAt(0, 4);
    ClickAt(2, 6);
    EXPECT_EQ(g_elements.Count(), 5);
    EXPECT_EQ(g_edges, edges);
    EXPECT_EQ(g_nodes.Count(), nodes + 2) << "the corner and the mid-side node it made stay";
    EXPECT_EQ(GetModePromptId(), 1863);
    ClickAt(20, 20);
    EXPECT_EQ(GetModePromptId(), 1181) << "the next press clears the error";
}

TEST_F(MeshToolsTest, KeyInNodesAddsEditsAndDeletesRowsAndDropsTheElementsThatLostACorner) {
    // Node 5 gets a boundary before the dialog deletes it and keys it in again, to show that the
    // boundary survives both steps.
    ScalarFields(g_nodes.Slot(5)).boundaryType = 1;
    ScalarFields(g_nodes.Slot(5)).boundaryValue = 12.5f;
    // Rows count from 0, so row 4 is node 5. It has to be back in the list before rows 9 and 10
    // are selected, or those rows would no longer be nodes 10 and 11.
    Script(
        "set 273 20000000\nclick 241\n"  // a number that would grow the table past ten million slots
        "select 240 4\nclick 242\n"      // node 5 goes ...
        "set 273 5\nset 254 0.5\nset 255 4\nset 480 0\nclick 241\n"  // ... and comes back, moved
        "select 240 9\nselect 240 10\nclick 242\n"                   // nodes 10 and 11
        "set 273 12\nset 254 30\nset 255 2D1\nset 480 1\nclick 241\n"
        "click 1\n");
    RouteFrameCommand(157);
    EXPECT_NE(Log().find("Data value must be an integer > 0."), std::string::npos) << Log();
    ASSERT_EQ(g_nodes.Count(), 12);
    EXPECT_EQ(g_nodes.Slot(5).x, 0.5f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(5)).boundaryType, 1) << "a node keyed in again keeps its boundary";
    EXPECT_EQ(ScalarFields(g_nodes.Slot(5)).boundaryValue, 12.5f);
    EXPECT_EQ(g_nodes.Slot(10).number, 0);
    // Keyed in as 2D1, the Fortran way of writing an exponent: 2 times ten to the power 1.
    EXPECT_EQ(g_nodes.Slot(12).y, 20.0f);
    // Node 5 was gone for a while too, yet element 1, which has a side on it, stays. What counts
    // is the set of nodes at the end, not each deletion.
    EXPECT_EQ(g_elements.Count(), 3) << "element 4 lost its corner 10";
    EXPECT_EQ(g_modified, 1);
    ExpectSoundMesh();
}

TEST_F(MeshToolsTest, KeyInElementsChecksItsNodesAndRebuildsTheSides) {
    // The fields keep their values between steps. Node 1 stays 4 from the first line on, so the
    // third attempt reads 4, 8, 7, 4 and is refused, and clearing the last field leaves the
    // triangle 4, 8, 7.
    Script(
        "set 220 20000000\nset 221 4\nclick 241\n"      // beyond ten million slots
        "set 220 5\nset 222 99\nclick 241\n"            // no node 99
        "set 222 8\nset 223 7\nset 224 4\nclick 241\n"  // node 4 named twice
        "set 224 0\nclick 241\n"
        "select 240 0\n"  // element 1 shown in the fields
        "click 1\n");
    RouteFrameCommand(158);
    EXPECT_NE(Log().find("Data value must be an integer > 0."), std::string::npos) << Log();
    EXPECT_NE(Log().find("Cannot find node."), std::string::npos) << Log();
    EXPECT_NE(Log().find("Element cannot contain the same node twice."), std::string::npos);
    ASSERT_EQ(g_elements.Count(), 5);
    const ElementRecord& made = g_elements.Slot(5);
    EXPECT_EQ(std::vector<int>(made.nodes, made.nodes + 4), (std::vector<int>{4, 8, 7, 0}));
    EXPECT_EQ(made.integrationOrder, 3) << "a triangle takes the triangle orders";
    EXPECT_EQ(made.material, 1);
    ExpectSoundMesh();
}

TEST_F(MeshToolsTest, ClearingNode4MakesATriangleOfTheFields) {
    vh::Dialog* seen = nullptr;
    bool node8Enabled = true;
    std::string orders;
    Script("set 224 0\nclick 2\n");
    // The dialog is opened directly with a wrapping procedure, which reads the controls on Cancel
    // before the real procedure gets the message and closes it.
    vh::DialogBoxParam(3062, g_viewWindow,
                       [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) -> vh::LRESULT {
                           if (m == WM_COMMAND && vh::LOWORD(w) == IDCANCEL) {
                               seen = &d;
                               node8Enabled = vh::IsWindowEnabled(vh::GetDlgItem(&d, 228));
                               vh::Control* list = vh::GetDlgItem(&d, 230);
                               for (int r = 0; r < list->Count(); ++r) orders += list->RowText(r);
                           }
                           return vh::definecore::KeyInElementsDlgProc(d, m, w, l);
                       });
    // The pointer only tells that the hook ran. The dialog has ended by now, so it must not be
    // followed.
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(node8Enabled);
    // Two rows of three characters run together: the orders 1 and 3 that a triangle may have.
    EXPECT_EQ(orders, "  1  3");
}

class RegionToolTest : public MeshToolsTest {
  protected:
    // Chooses the tool and clicks the corners; the dialog opens with the last click.
    void MeshRegion(const std::vector<std::pair<float, float>>& corners, const std::string& script) {
        // The script is installed before the clicks because the last click opens the dialog. The
        // mode must be back to none afterwards, which lets a test call this again for its next
        // case.
        RouteFrameCommand(174);
        ASSERT_EQ(g_currentMode, 102);
        Script(script);
        for (auto [x, y] : corners) ClickAt(x, y);
        EXPECT_EQ(g_currentMode, kModeNone);
    }
};

TEST_F(RegionToolTest, ARegionBesideTheMeshJoinsItAlongTheCommonSide) {
    MeshRegion({{12, 0}, {20, 0}, {20, 4}, {12, 4}}, "set 1010 2\nset 1018 2\nclick 400\nclick 1\n");
    // 3 x 3 nodes of which the 3 on x = 12 were there (the middle one is new to the old mesh, which had
    // no node between 4 and 8).
    EXPECT_EQ(g_nodes.Count(), 11 + 9 - 2);
    EXPECT_EQ(g_elements.Count(), 4 + 4);
    ExpectSoundMesh();
    EXPECT_EQ(g_modified, 1);
}

TEST_F(RegionToolTest, ApplyThenCancelLeavesTheProblemAsItWas) {
    const std::vector<NodeRecord> nodes = g_nodes.Slots();
    const std::vector<EdgeRecord> edges = g_edges;
    // A known value that differs from the 3 typed into field 1021, so the last check shows whether
    // Cancel also takes back the settings.
    vh::definecore::g_regionMeshSettings.side2Ratio = 1.0f;
    MeshRegion({{12, 0}, {20, 0}, {20, 4}, {12, 4}}, "set 1018 4\nset 1021 3\nclick 400\nclick 2\n");
    EXPECT_EQ(g_nodes.Count(), 11);
    EXPECT_EQ(g_elements.Count(), 4);
    EXPECT_EQ(g_edges, edges);
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(g_nodes.Slot(n).x, nodes[n - 1].x);
    EXPECT_EQ(vh::definecore::g_regionMeshSettings.side2Ratio, 1.0f);
}

TEST_F(RegionToolTest, LargeMeshesAreConfirmedFromTenThousandElementsWhateverTheirSize) {
    struct Case {
        const char* u;
        const char* v;
        const char* asked;  // nullptr: no question
    };
    // 100 x 100 is exactly 10000 and asks, while 99 x 101 = 9999 does not. The product of the last
    // case, cut to 32 bits, would read 1410065408, so the figure in the question shows the full
    // count.
    const Case cases[] = {
        {"100", "100", kConfirmTenThousand},
        {"99", "101", nullptr},
        // Counted in 32 bits these would wrap past the question.
        {"100000", "100000", "10000000000 elements will be generated.  Do you wish to continue?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.u) + " x " + c.v);
        log_.str("");
        // The answer step is added only where a question comes. After a no the dialog is still
        // open, and click 2 cancels it; without a question the same click has to undo the 9999
        // elements just applied.
        const std::string answer = c.asked ? "answer no\n" : "";
        MeshRegion({{12, 0}, {20, 0}, {20, 4}, {12, 4}}, std::string("set 1010 ") + c.u + "\nset 1018 " +
                                                             c.v + "\nclick 400\n" + answer + "click 2\n");
        if (c.asked) {
            EXPECT_NE(Log().find(std::string("message: Warning: ") + c.asked), std::string::npos) << Log();
        } else {
            EXPECT_EQ(Log().find("message:"), std::string::npos) << Log();
        }
        EXPECT_EQ(g_elements.Count(), 4);
        EXPECT_EQ(g_nodes.Count(), 11);
    }
}

TEST_F(RegionToolTest, ATriangleTakesAWholeMultipleOfRows) {
    // Clicking the first corner again closes the region with three corners.
    MeshRegion({{12, 0}, {20, 0}, {16, 6}, {12, 0}}, "set 1010 2\nset 1018 3\nclick 1\n");
    // Side 2 was given 3 divisions, which is no multiple of the 2 on side 1, so it goes up to 4.
    EXPECT_EQ(vh::definecore::g_regionMeshSettings.side2Count, 4);
    // Rows of 3, 3, 2 nodes and the apex, two of them on the old mesh's corner 4... only node 4 is shared.
    EXPECT_EQ(g_elements.Count(), 4 + 2 * 3);
    ExpectSoundMesh();
}

}  // namespace

namespace {

// Texts and enabled states are copied out because the dialog is gone by the time the test compares
// them.
struct FieldsSeen {
    std::string side2Count, side2Ratio, picture;
    bool side2CountOn = true, side2RatioOn = true, side1RatioOn = true, quadOrderOn = true, triOrderOn = true;
};

// The region dialog's fields as they stand after each step that names a field; the dialog is cancelled.
std::vector<FieldsSeen> WatchRegionDialog() {
    std::vector<FieldsSeen> seen;
    auto record = [&seen](vh::Dialog& d) {
        FieldsSeen f;
        f.side2Count = vh::GetDlgItemText(&d, 1018);
        f.side2Ratio = vh::GetDlgItemText(&d, 1021);
        f.picture = vh::GetDlgItemText(&d, 1055);
        f.side2CountOn = vh::IsWindowEnabled(vh::GetDlgItem(&d, 1018));
        f.side2RatioOn = vh::IsWindowEnabled(vh::GetDlgItem(&d, 1021));
        f.side1RatioOn = vh::IsWindowEnabled(vh::GetDlgItem(&d, 1012));
        f.quadOrderOn = vh::IsWindowEnabled(vh::GetDlgItem(&d, 1040));
        f.triOrderOn = vh::IsWindowEnabled(vh::GetDlgItem(&d, 232));
        seen.push_back(f);
    };
    vh::DialogBoxParam(
        101, g_viewWindow, [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) -> vh::LRESULT {
            // The real procedure runs first here, so that the snapshot shows the fields as the
            // step has left them.
            const vh::LRESULT result = vh::definecore::RegionMeshDlgProc(d, m, w, l);
            const unsigned id = vh::LOWORD(w), code = vh::HIWORD(w);
            // A new pattern, the secondary nodes box and field 1010 losing the focus each give one
            // snapshot. Merely typing into 1010 gives none.
            const bool changed = (id == 1036 && code == CBN_SELCHANGE) ||
                                 (id == 1037 && code == BN_CLICKED) || (id == 1010 && code == EN_KILLFOCUS);
            if (m == WM_COMMAND && changed) record(d);
            return result;
        });
    return seen;
}

TEST_F(RegionToolTest, ThePatternDecidesWhichCountsAndRatiosTheDialogTakes) {
    vh::definecore::g_regionMeshSettings.side1Count = 3;
    vh::definecore::g_regionMeshSettings.side2Count = 6;
    vh::definecore::g_regionMeshSettings.side2Ratio = 2.5f;
    // The corners as the clicks leave them.
    ASSERT_TRUE(BeginRegionPick());
    const float corners[4][2] = {{12, 0}, {20, 0}, {20, 4}, {12, 4}};
    for (int c = 0; c < 4; ++c) {
        // The corners take the slots right behind the mesh: with 11 nodes these are 12 to 15, the
        // ones Cancel has to free.
        const int number = g_regionPick.baseNodeCount + c + 1;
        SetNode(number, number, corners[c][0], corners[c][1]);
        g_regionPick.cornerNodes[c] = number;
    }
    g_regionPick.cornerCount = g_regionPick.regionCorners = 4;
    // The click on 1018 is there to take the focus from 1010, which is when the count of 1 takes
    // effect.
    Script(
        "select 1036 1\n"  // Transitional
        "check 1037 1\n"   // secondary nodes
        "select 1036 0\n"  // Quadrilateral again
        "set 1010 1\nclick 1018\n"
        "click 2\n");
    const std::vector<FieldsSeen> seen = WatchRegionDialog();
    ASSERT_EQ(seen.size(), 4u);
    // Transitional: one division up the sides, so neither Side 2 field is taken; orders of triangles only.
    EXPECT_EQ(seen[0].side2Count, "1");
    EXPECT_FALSE(seen[0].side2CountOn);
    EXPECT_EQ(seen[0].side2Ratio, "1");
    EXPECT_FALSE(seen[0].side2RatioOn);
    EXPECT_FALSE(seen[0].quadOrderOn);
    EXPECT_TRUE(seen[0].triOrderOn);
    EXPECT_EQ(seen[0].picture, "TRI3");
    EXPECT_EQ(seen[1].picture, "TRI6");
    // Back to Quadrilateral: the values return.
    EXPECT_EQ(seen[2].side2Count, "6");
    EXPECT_EQ(seen[2].side2Ratio, "2.5");
    EXPECT_TRUE(seen[2].side2RatioOn);
    EXPECT_FALSE(seen[2].triOrderOn);
    // The secondary nodes box is still checked from the second step, hence the picture with
    // mid-side nodes.
    EXPECT_EQ(seen[2].picture, "QUAD8");
    // One element along side 1 has no spacing to grade.
    EXPECT_FALSE(seen[3].side1RatioOn);
    EXPECT_EQ(g_nodes.Count(), 11) << "Cancel gives the corner slots back";
}

}  // namespace
