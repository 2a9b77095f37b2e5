// A second mesh product on the shared DEFINE code: the stress-shaped fixture keeps its own node, element
// and side fields, materials and functions, and the shared tools -- KeyIn Nodes, the region mesher, the
// Draw Boundary Conditions pick, Verify/Sort, the mesh edits, the save and open sequences -- carry them
// without knowing them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/duplicate_nodes.h"
#include "definecore/mesh/region_mesh.h"
#include "definecore/meshedit/mesh_delete.h"
#include "definecore/meshedit/mesh_transform.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/keyin_nodes_dialog.h"
#include "definecore/opensave/function_import.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/sort_problem.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verify/verify_run.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/core/data_file_path.h"
#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/product/product_traits.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "tests/definecore/app/view_test_support.h"
#include "tests/definecore/product/stressshaped/stress_product.h"
#include "tests/definecore/product/stressshaped/stress_tables.h"
#include "testsupport/message_box_texts.h"
#include "testsupport/script_backend.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::definecore;
using namespace vh::stressfixture;

namespace {

// The fixture's names, the shared code's texts and the keys of the drawing file it reads and writes.
const vh::StringEntry kStrings[] = {
    {1001, "4.23"},  // a version of the drawing file that holds the font sizes its writer writes
    {1014, "StressShapedSettings"},
    {1032, "Stress-Shaped Files (*.shp)|*.shp|"},
    {1033, ".sh2"},
    {1045, "Stress-Shaped DEFINE - "},
    {1085, "Cannot access memory handle."},
    {1104, "Open"},
    {1300, "Verifying Data:"},
    {1301, "Deleting any elements containing non-existent nodes..."},
    {1302, "Compacting list of nodes..."},
    {1303, "Compacting list of elements..."},
    {1304, "Deleting any duplicate nodes..."},
    {1315, "Merging any duplicate edges..."},
    {1400, "Sorting Data Horizontally:"},
    {1401, "Sorting Data Vertically:"},
    {1402, "Sorting nodes..."},
    {1403, "Sorting elements..."},
    {1404, "Sorting completed."},
    {1570, "SHAPED"},
    {1629, "Cannot read secondary file.  Page and scale\ninformation will be generated."},
    {1695, "Stress-Shaped Objects"},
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
const vh::StringTable kTable{"stress-shaped fixture", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

// Where a node or a side is, so that a record can be found again after the shared code renumbered it.
using Place = std::tuple<float, float, float, float>;

Place PlaceOf(const NodeRecord& node) {
    return {node.x, node.y, 0.0f, 0.0f};
}

Place PlaceOf(const EdgeRecord& side) {
    const NodeRecord& a = g_nodes.Slot(side.node1);
    const NodeRecord& b = g_nodes.Slot(side.node2);
    return std::min(Place{a.x, a.y, b.x, b.y}, Place{b.x, b.y, a.x, a.y});
}

std::string Describe(const StressNodeFields& f) {
    std::ostringstream out;
    out << "X " << int{f.xType} << " " << f.xAction << " fn " << int{f.xFunction} << ", Y " << int{f.yType}
        << " " << f.yAction << " fn " << int{f.yFunction} << ", rotation " << int{f.fixedRotation};
    return out.str();
}

std::string Describe(const StressEdgeFields& f) {
    std::ostringstream out;
    out << "pressure " << int{f.pressureType} << " " << f.action1 << " fn " << int{f.function1} << ", "
        << f.action2 << " fn " << int{f.function2} << ", structural " << int{f.structuralType} << " "
        << f.modulus << " " << f.inertia << " " << f.area;
    return out.str();
}

// Every node and side that carries a condition, by place.
std::map<Place, std::string> Conditions() {
    std::map<Place, std::string> found;
    for (const NodeRecord& node : g_nodes.Slots()) {
        const StressNodeFields& f = Stress(node);
        if (node.number != 0 && (f.xType != 0 || f.yType != 0)) found[PlaceOf(node)] = "node " + Describe(f);
    }
    for (const EdgeRecord& side : g_edges) {
        const StressEdgeFields& f = Stress(side);
        if (f.pressureType != 0 || f.structuralType != 0) found[PlaceOf(side)] = "side " + Describe(f);
    }
    return found;
}

// The fill steps of the elements, by the centre of their corners.
std::map<std::pair<float, float>, int> FillSteps() {
    std::map<std::pair<float, float>, int> found;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        const int corners = e.nodes[3] != 0 ? 4 : 3;
        float x = 0, y = 0;
        for (int k = 0; k < corners; ++k) {
            x += g_nodes.Slot(e.nodes[k]).x / static_cast<float>(corners);
            y += g_nodes.Slot(e.nodes[k]).y / static_cast<float>(corners);
        }
        found[{x, y}] = Stress(e).fillStep;
    }
    return found;
}

StressTables& Tables() {
    StressTables* tables = ActiveStressTables();
    EXPECT_NE(tables, nullptr);
    return *tables;
}

class StressShapedProductTest : public ViewTest {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        ViewTest::SetUp();
        folder_ = vh::test::MakeTestFolder("stress_shaped_");
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/shared/define", error))
            << error;
        InstallDefineResetSteps();
        ASSERT_TRUE(InstallDefineProduct(product_));
        ASSERT_EQ(NewProblem(1, 0), 1);
        vh::framework::UpdatePageMapping();
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.01f;
        g_pendingCondition = PendingCondition{};
        vh::test::KeepMessageBoxTexts(messages_);
    }
    void TearDown() override {
        vh::SetMessageBoxHandler(nullptr);
        ViewTest::TearDown();
        vh::framework::SetProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
    }

    void DragOver(float x1, float y1, float x2, float y2) {
        const vh::Point a = DeviceAt(x1, y1), b = DeviceAt(x2, y2);
        Drag(a.x, a.y, b.x, b.y);
    }

    // The four corners keyed in through KeyIn Nodes.
    void KeyInCorners(const std::vector<std::pair<float, float>>& corners) {
        std::string script;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            script += "set 273 " + std::to_string(g_nodes.Count() + 1 + static_cast<int>(i)) + "\n";
            script += "set 254 " + std::to_string(corners[i].first) + "\nset 255 " +
                      std::to_string(corners[i].second) + "\nset 480 0\nclick 241\n";
        }
        std::ostringstream log;
        vh::test::InstallScript(script + "click 1\n", log);
        RunKeyInNodes(kViewNodes);
        vh::test::KeepMessageBoxTexts(messages_);
    }

    // A region of u by v quadrilaterals over the four corner nodes, with mid-side nodes, merged into the
    // mesh.
    void MeshRegion(int c1, int c2, int c3, int c4, int u, int v) {
        vh::definecore::MeshRegion region;
        region.cornerCount = 4;
        region.cornerNodes[0] = c1;
        region.cornerNodes[1] = c2;
        region.cornerNodes[2] = c3;
        region.cornerNodes[3] = c4;
        RegionMeshSettings settings;
        settings.side1Count = u;
        settings.side2Count = v;
        settings.secondaryNodes = true;
        ASSERT_EQ(GenerateRegionMesh(region, settings), 1);
        ASSERT_EQ(CommitRegionMesh(0), 1);
    }

    // An 8 by 4 frame of 4 by 2 elements on a fixed base: a force on the top left corner, an x-y stress
    // along the top, a structural element up the left side, and the fill steps of a staged embankment.
    void BuildFrame() {
        KeyInCorners({{0, 0}, {8, 0}, {8, 4}, {0, 4}});
        ASSERT_EQ(g_nodes.Count(), 4);
        MeshRegion(1, 2, 3, 4, 4, 2);
        ASSERT_EQ(g_elements.Count(), 8);

        FunctionRecord load;
        load.number = 1;
        SetFunctionDescription(load, "Staged surcharge");
        load.points = {{0, 0, 0}, {1, -50, 0}, {3, -100, 0}};
        load.boundaryType = 8;  // y-stress
        load.exponent = 1.5f;
        g_functionTables[kBoundaryFunctions - 1].Append(load);
        FunctionRecord modulus;
        modulus.number = 1;
        SetFunctionDescription(modulus, "Bulk modulus with depth");
        modulus.points = {{0, 100, 0.5f}, {10, 350, 0.25f}};
        modulus.fitWeight = 0.25f;
        modulus.exponent = 1.5f;
        g_functionTables[kBCoefficientFunctions - 1].Append(modulus);
        g_timeSteps = {{1, 1, 1}, {1, 2, 0}, {1, 3, 1}};

        StressMaterial clay;
        clay.model = 4;  // elastic-plastic
        clay.parameterType = kTotalParameters;
        clay.bFunction = 1;
        clay.verticalUnitLoad = -18.5f;
        clay.ko = 0.6f;
        clay.horizontalUnitLoad = 0.125f;
        for (int p = 0; p < kMaterialParameters; ++p)
            clay.parameters[p] = 1000.0f / static_cast<float>(p + 3);
        clay.colour = 0x02336699;
        Tables().materials.Append(clay);
        StressMaterial none;  // its elements take no part in the analysis
        none.colour = 0x02000000;
        Tables().materials.Append(none);

        for (ElementRecord& e : g_elements.Slots()) {
            float x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += g_nodes.Slot(e.nodes[k]).x / 4;
                y += g_nodes.Slot(e.nodes[k]).y / 4;
            }
            if (y > 2) {
                e.material = x > 6 ? 3 : 2;
                Stress(e).fillStep = x > 2 ? 2 : -3;
            }
        }

        g_currentMode = kModeBoundaryNodes;
        g_pendingCondition.node = StressNodeFields{};
        g_pendingCondition.node.xType = g_pendingCondition.node.yType = kDisplacement;
        DragOver(-2, -2, 10, 0.5f);
        g_pendingCondition.node = StressNodeFields{};
        g_pendingCondition.node.xType = kForce;
        g_pendingCondition.node.xAction = 12.5f;
        g_pendingCondition.node.yType = kSpring;
        g_pendingCondition.node.yAction = 2e4f;
        g_pendingCondition.node.yFunction = 1;
        g_pendingCondition.node.fixedRotation = 1;
        ClickAt(0, 4);

        g_currentMode = kModeBoundaryEdges;
        g_pendingCondition.side = StressEdgeFields{};
        g_pendingCondition.side.pressureType = kXYStress;
        g_pendingCondition.side.action2 = -100;
        g_pendingCondition.side.function2 = 1;
        ClickAt(0, 4);
        ClickAt(8, 4);
        g_pendingCondition.side = StressEdgeFields{};
        g_pendingCondition.side.structuralType = kStructuralElement;
        g_pendingCondition.side.modulus = 2e8f;
        g_pendingCondition.side.inertia = 8.33e-6f;
        g_pendingCondition.side.area = 0.01f;
        DragOver(-2, -2, 0.5f, 6);
        g_currentMode = 0;
    }

    std::string folder_;
    std::vector<std::string> messages_;
    StressProduct product_;
};

TEST_F(StressShapedProductTest, AProblemKeyedInMeshedAndGivenConditionsIsVerifiedSavedAndReopenedWhole) {
    BuildFrame();
    ASSERT_EQ(g_nodes.Count(), 15 + 22);
    EXPECT_EQ(g_modified, 1);
    const std::map<Place, std::string> given = Conditions();
    // The fixed base: five corners and four mid-side nodes; the force with its spring on one corner.
    EXPECT_EQ(given.count(Place{4, 0, 0, 0}), 1u);
    EXPECT_EQ(given.at(Place{3, 0, 0, 0}), "node X 1 0 fn 0, Y 1 0 fn 0, rotation 0");
    EXPECT_EQ(given.at(Place{0, 4, 0, 0}), "node X 2 12.5 fn 0, Y 3 20000 fn 1, rotation 1");
    // The stress along the top, except on the element of no model; the structural element up the left side.
    EXPECT_EQ(given.at(Place{0, 4, 2, 4}), "side pressure 2 0 fn 0, -100 fn 1, structural 0 0 0 0");
    EXPECT_EQ(given.count(Place{4, 4, 6, 4}), 1u);
    EXPECT_EQ(given.count(Place{6, 4, 8, 4}), 0u);
    EXPECT_EQ(given.at(Place{0, 0, 0, 2}),
              "side pressure 0 0 fn 0, 0 fn 0, structural 1 2e+08 8.33e-06 0.01");
    EXPECT_EQ(given.count(Place{0, 2, 0, 4}), 1u);
    EXPECT_EQ(given.size(), 9u + 1u + 3u + 2u);

    // Verify/Sort as its dialog runs it: the sort renumbers the mesh, the checks find nothing wrong.
    std::vector<std::string> lines;
    {
        VerifyRun run(*g_frameWindow, false, VerifyStressProblem);
        run.Join();
        EXPECT_TRUE(run.Verified());
        lines = run.TakeLines();
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "0 errors, 0 warnings");
    EXPECT_EQ(Conditions(), given);
    const std::map<std::pair<float, float>, int> fills = FillSteps();
    EXPECT_EQ(fills.at({1, 3}), -3);
    EXPECT_EQ(fills.at({7, 3}), 2);
    EXPECT_EQ(fills.at({7, 1}), 0);

    const std::vector<NodeRecord> nodes = g_nodes.Slots();
    const std::vector<ElementRecord> elements = g_elements.Slots();
    const std::vector<EdgeRecord> sides = g_edges;
    const std::vector<StressMaterial> materials = Tables().materials.Slots();
    const std::vector<TimeStepRecord> steps = g_timeSteps;

    const std::string path = folder_ + "/frame.shp";
    vh::framework::SetDataFilePath(path);
    ASSERT_EQ(SaveProblem(nullptr, 0), 1) << (messages_.empty() ? "" : messages_.front());
    EXPECT_EQ(g_modified, 0);
    NewProblem(1, 0);
    ASSERT_EQ(g_nodes.Count(), 0);
    ASSERT_EQ(OpenDataFile(path), 1) << (messages_.empty() ? "" : messages_.front());
    EXPECT_TRUE(messages_.empty()) << messages_.front();

    ASSERT_EQ(g_nodes.Count(), static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node slot " + std::to_string(i + 1));
        const NodeRecord& read = g_nodes.Slots()[i];
        EXPECT_EQ(read.number, nodes[i].number);
        EXPECT_EQ(read.x, nodes[i].x);
        EXPECT_EQ(read.y, nodes[i].y);
        EXPECT_TRUE(read.fields == nodes[i].fields)
            << Describe(Stress(read)) << " read, " << Describe(Stress(nodes[i])) << " saved";
    }
    ASSERT_EQ(g_elements.Count(), static_cast<int>(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE("element slot " + std::to_string(i + 1));
        const ElementRecord& read = g_elements.Slots()[i];
        EXPECT_EQ(std::memcmp(read.nodes, elements[i].nodes, sizeof read.nodes), 0);
        EXPECT_EQ(read.material, elements[i].material);
        EXPECT_EQ(read.integrationOrder, elements[i].integrationOrder);
        EXPECT_EQ(read.thickness, elements[i].thickness);
        EXPECT_TRUE(read.fields == elements[i].fields);
    }
    EXPECT_EQ(g_edges, sides);
    EXPECT_EQ(Tables().materials.Slots(), materials);
    ASSERT_EQ(g_timeSteps.size(), steps.size());
    EXPECT_EQ(g_timeSteps[1].elapsedTime, 2.0f);
    EXPECT_EQ(g_timeSteps[1].save, 0);
    const FunctionRecord& load = g_functionTables[kBoundaryFunctions - 1].Slot(1);
    EXPECT_EQ(load.description, "Staged surcharge");
    EXPECT_EQ(load.boundaryType, 8);
    ASSERT_EQ(load.PointCount(), 3);
    EXPECT_EQ(load.points[2].y, -100.0f);
    const FunctionRecord& modulus = g_functionTables[kBCoefficientFunctions - 1].Slot(1);
    EXPECT_EQ(modulus.fitWeight, 0.25f);
    EXPECT_EQ(modulus.points[1].slope, 0.25f);
    EXPECT_FALSE(modulus.productFields) << "the product keeps nothing of its own with a function";
    EXPECT_EQ(g_functionTables[kHModulusFunctions - 1].Count(), 0);

    // The function import of another problem finds the sections by the product's keywords.
    ProblemTable<FunctionRecord> imported{kMaxByteCountedSlots};
    ASSERT_EQ(ReadFunctionsFromDataFile(nullptr, path, kBoundaryFunctions, imported), 1);
    ASSERT_EQ(imported.Count(), 1);
    EXPECT_EQ(imported.Slot(1).description, "Staged surcharge");
}

// A product with a mesh gives no page fit of its own: its mesh layer fits the page to the nodes.
TEST_F(StressShapedProductTest, AProblemOpenedWithoutItsDrawingIsFittedToTheMesh) {
    BuildFrame();
    const std::string path = folder_ + "/frame.shp";
    vh::framework::SetDataFilePath(path);
    ASSERT_EQ(SaveProblem(nullptr, 0), 1) << (messages_.empty() ? "" : messages_.front());
    ASSERT_TRUE(std::filesystem::remove(vh::framework::DrawingFileName(path)));
    NewProblem(1, 0);
    messages_.clear();

    ASSERT_EQ(OpenDataFile(path), 1);
    EXPECT_EQ(messages_.size(), 1u) << "page and scale generated";
    const float fitted = g_horizontalScale;
    g_horizontalScale = g_verticalScale = 1;
    ASSERT_EQ(GenerateDrawingSettings(), 1);
    EXPECT_EQ(g_horizontalScale, fitted);
    EXPECT_GT(fitted, 1.0f);
}

// The point of keeping a product's fields in the records: the shared mesh edits move, merge, renumber
// and rebuild records and never lose what a product keeps with them.
TEST_F(StressShapedProductTest, TheSharedMeshEditsCarryTheProductsConditionsWithTheirRecords) {
    BuildFrame();
    const std::map<Place, std::string> frame = Conditions();

    // A second region beside the frame, apart from it: a spring on the middle of its left side and a
    // structural element up that side.
    const int first = g_nodes.Count() + 1;
    KeyInCorners({{9, 0}, {13, 0}, {13, 4}, {9, 4}});
    MeshRegion(first, first + 1, first + 2, first + 3, 2, 2);
    ASSERT_EQ(g_elements.Count(), 12);
    ASSERT_EQ(g_nodes.Count(), 37 + 9 + 12);
    g_currentMode = kModeBoundaryNodes;
    g_pendingCondition.node = StressNodeFields{};
    g_pendingCondition.node.xType = kSpring;
    g_pendingCondition.node.xAction = 750;
    ClickAt(9, 2);
    g_currentMode = kModeBoundaryEdges;
    g_pendingCondition.side = StressEdgeFields{};
    g_pendingCondition.side.structuralType = kStructuralElement;
    g_pendingCondition.side.modulus = 3e7f;
    ClickAt(9, 0);
    ClickAt(9, 4);
    g_currentMode = 0;
    std::map<Place, std::string> expected;
    for (const auto& [place, text] : Conditions()) {
        auto [x1, y1, x2, y2] = place;
        // Where the second region's conditions will be once it is moved against the frame.
        if (x1 >= 9)
            expected[Place{x1 - 1, y1, x2 == 0 && y2 == 0 ? 0 : x2 - 1, y2}] = text;
        else
            expected[place] = text;
    }
    ASSERT_EQ(expected.size(), frame.size() + 1 + 2);

    // Moved against the frame by Modify Objects, then Verify/Sort's chain merges the coincident nodes
    // and the sides they make alike: the frame's records of x = 8 are kept, and take the spring and the
    // structural element of the records merged into them (one of those sides is the frame's element of
    // no model, which the pick would not have given one).
    for (ElementRecord& e : g_elements.Slots()) e.selected = g_nodes.Slot(e.nodes[0]).x >= 9;
    MoveSelectedMesh(-1, 0);
    for (ElementRecord& e : g_elements.Slots()) e.selected = 0;
    vh::definecore::VerifyLog log;
    ASSERT_EQ(SortProblem(log, true), 1);
    EXPECT_EQ(g_nodes.Count(), 37 + 9 + 12 - 3 - 2) << "the nodes along x = 8 were merged";
    EXPECT_EQ(Conditions(), expected);
    int between = 0;
    for (const EdgeRecord& side : g_edges) between += Stress(side).modulus == 3e7f && side.element2 != 0;
    EXPECT_EQ(between, 2) << "both sides lie between the regions";

    // A node keyed in again on the spring's place, without a condition, merges into it; one with a
    // condition of its own brings that condition to a node that has none.
    NodeRecord twin;
    twin.x = 8;
    twin.y = 2;
    g_nodes.Append(twin);
    NodeRecord loaded;
    loaded.x = 10;
    loaded.y = 2;
    Stress(loaded).yType = kForce;
    Stress(loaded).yAction = -40;
    g_nodes.Append(loaded);
    ASSERT_EQ(DeleteDuplicateNodes(nullptr), 1);
    expected[Place{10, 2, 0, 0}] = "node X 0 0 fn 0, Y 2 -40 fn 0, rotation 0";
    EXPECT_EQ(Conditions(), expected);

    // Sorted along the rows, compacted and renumbered, then the side list rebuilt from the elements.
    ASSERT_EQ(SortProblem(log, false), 1);
    EXPECT_EQ(Conditions(), expected);
    ASSERT_GE(RebuildEdgeListKeepingBoundaries(), 0);
    EXPECT_EQ(Conditions(), expected);

    // The element at the top right corner goes with its corner node; the conditions elsewhere stay.
    for (NodeRecord& node : g_nodes.Slots()) node.selected = node.x == 12 && node.y == 4;
    ASSERT_EQ(DeleteSelectedMesh(), 1);
    EXPECT_EQ(g_elements.Count(), 11);
    EXPECT_EQ(Conditions(), expected);
}

// The product's rule for mid-side nodes, followed where the shared code makes them: the completion of
// an infinite element.
TEST_F(StressShapedProductTest, AMidSideNodeTakesTheConditionOfCornersOfOneKind) {
    KeyInCorners({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ElementRecord e;
    e.nodes[0] = 1;
    e.nodes[1] = 2;
    e.nodes[2] = 3;
    e.nodes[3] = 4;
    e.material = 1;
    e.integrationOrder = 4;
    e.thickness = 1;
    e.xInfinity = 1;
    g_elements.Append(e);
    ASSERT_GE(BuildEdgeList(true, false, nullptr, 0), 0);
    Stress(g_nodes.Slot(1)) = {0, 4, kDisplacement, kForce, 0, 1, 0, 0, {}};
    Stress(g_nodes.Slot(2)) = {0, 8, kDisplacement, kForce, 0, 1, 1, 0, {}};
    Stress(g_nodes.Slot(3)) = {0, 0, kDisplacement, kNoAction, 0, 0, 0, 0, {}};

    vh::definecore::VerifyLog log;
    ASSERT_EQ(VerifyInfiniteElements(log), 1);
    ASSERT_EQ(g_nodes.Count(), 8);
    const std::map<Place, std::string> found = Conditions();
    EXPECT_EQ(found.at(Place{1, 0, 0, 0}), "node X 1 0 fn 0, Y 2 6 fn 1, rotation 0");
    EXPECT_EQ(found.count(Place{2, 1, 0, 0}), 0u) << "a force beside no force gives no value between them";
    EXPECT_EQ(found.count(Place{1, 2, 0, 0}), 0u);
}

// A data file that does not hold: each fault gives the reader's failure with the line that holds it,
// and the problem read before stays as it was.
TEST_F(StressShapedProductTest, ABadLineOfTheDataFileIsNamedAndTheProblemStaysAsItWas) {
    BuildFrame();
    const std::string path = folder_ + "/frame.shp";
    vh::framework::SetDataFilePath(path);
    ASSERT_EQ(SaveProblem(nullptr, 0), 1);
    const std::string good = vh::test::ReadWholeFile(path);
    const std::string drawing = vh::test::ReadWholeFile(folder_ + "/frame.sh2");

    std::vector<std::string> lines;
    for (std::size_t start = 0; start < good.size();) {
        const std::size_t end = good.find("\r\n", start);
        lines.push_back(good.substr(start, end - start));
        start = end + 2;
    }
    const auto lineAfter = [&](const std::string& keyword, int records) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(keyword + " ", 0) == 0) return i + 1 + static_cast<std::size_t>(records);
        ADD_FAILURE() << keyword;
        return std::size_t{0};
    };
    // Replaces field `field` (from 0) of the line.
    const auto withField = [](std::string line, int field, const std::string& value) {
        std::size_t start = 0;
        for (int f = 0; f < field; ++f) start = line.find(' ', start) + 1;
        return line.replace(start, line.find(' ', start) - start, value);
    };

    struct Case {
        const char* fault;
        std::function<std::string(std::vector<std::string>&)> spoil;  // the offending line
    };
    const Case cases[] = {
        {"a node type beyond springs",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("NODE", 2)] = withField(l[lineAfter("NODE", 2)], 3, "4");
         }},
        {"a node naming a boundary function that is not there",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("NODE", 0)] = withField(l[lineAfter("NODE", 0)], 6, "7");
         }},
        {"nodes out of order",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("NODE", 1)] = withField(l[lineAfter("NODE", 1)], 0, "1");
         }},
        {"an element naming a node that is not there",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("ELEMENT", 3)] = withField(l[lineAfter("ELEMENT", 3)], 2, "9999");
         }},
        {"a fill step beyond the load steps",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("ELEMENT", 0)] = withField(l[lineAfter("ELEMENT", 0)], 13, "4");
         }},
        {"a material of an unknown model",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("MATERIAL", 1)] = withField(l[lineAfter("MATERIAL", 1)], 1, "9");
         }},
        {"a side that is no side of the mesh",
         [&](std::vector<std::string>& l) {
             std::string& side = l[lineAfter("SIDE", 0)];
             return side = withField(withField(side, 0, "1"), 1, "37");
         }},
        {"a side naming a boundary function that is not there",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("SIDE", 0)] = withField(l[lineAfter("SIDE", 0)], 4, "9");
         }},
        {"a field too many",
         [&](std::vector<std::string>& l) { return l[lineAfter("LOADSTEP", 0)] += " 0"; }},
        {"a word for a number",
         [&](std::vector<std::string>& l) {
             return l[lineAfter("BOUNDFUNC", 2)] = withField(l[lineAfter("BOUNDFUNC", 2)], 1, "ten");
         }},
        {"a file cut off in the sides",
         [&](std::vector<std::string>& l) {
             l.resize(lineAfter("SIDE", 1));
             return l.back();
         }},
    };
    const ProblemTables before = g_problem.tables;
    const std::map<Place, std::string> conditions = Conditions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> spoilt = lines;
        const std::string offending = c.spoil(spoilt);
        std::string text;
        for (const std::string& line : spoilt) text += line + "\r\n";
        const std::string bad = folder_ + "/bad.shp";
        vh::test::WriteWholeFile(bad, text);
        vh::test::WriteWholeFile(folder_ + "/bad.sh2", drawing);

        // Read into the problem as it stands: it is left as it was.
        std::string line;
        {
            const int fd = vh::OpenForReading(bad);
            ASSERT_GE(fd, 0);
            vh::framework::FileReader reader(fd);
            EXPECT_EQ(product_.Traits().ReadDataFile(reader, line), 0);
            vh::CloseFile(fd);
        }
        EXPECT_EQ(line, offending);
        EXPECT_EQ(g_nodes.Count(), MeshOf(before).nodes.Count());
        EXPECT_EQ(g_edges, MeshOf(before).edges);
        EXPECT_EQ(Conditions(), conditions);

        // Opened as a file: the message names the line and a new problem stands.
        messages_.clear();
        EXPECT_EQ(OpenDataFile(bad), 0);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_NE(messages_[0].find(offending), std::string::npos) << messages_[0];
        EXPECT_EQ(g_nodes.Count(), 0);
        g_problem.tables = before;
    }
}

}  // namespace
