// File/Import of a mesh: the nodes and elements of a seepage, stress or thermal data file come over with
// their numbers, coordinates, materials, integration orders and thicknesses, nothing else; the sides are
// rebuilt and the phase change follows the units.
#include <gtest/gtest.h>

#include <sstream>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/define/datafile/thermal_data_file.h"
#include "thermal/define/problem/thermal_node_fields.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

using ThermalMeshImportTest = ThermalFileTest;

// The units argument of the import. With it the tests expect a latent heat of 8975 and a phase
// change at 32; with 1 they expect a latent heat of 334000.
constexpr int kFeet = 4;

struct ExpectedNode {
    int number;
    float x, y;
};
// Members stand in the order of an element row's columns; a 0 in nodes means no node at that
// place.
struct ExpectedElement {
    int number;
    int nodes[8];
    int material, order;
    float thickness;
};

// The mesh of a data file read by plain stream extraction, apart from the code under test.
void ReadMeshApart(const std::string& path, std::vector<ExpectedNode>& nodes,
                   std::vector<ExpectedElement>& elements) {
    std::istringstream in(ReadWholeFile(path));
    std::string keyword;
    // Goes through the file word by word, so sections other than NODE and ELEMENT are passed over
    // without knowing their layout.
    while (in >> keyword) {
        int count = 0;
        if (keyword == "NODE") {
            in >> count;
            for (int i = 0; i < count; ++i) {
                ExpectedNode n{};
                std::string rest;
                in >> n.number >> n.x >> n.y;
                // Drops what follows the coordinates, such as the boundary columns, so that the
                // next extraction starts at the next row's number.
                std::getline(in, rest);
                nodes.push_back(n);
            }
        } else if (keyword == "ELEMENT") {
            in >> count;
            for (int i = 0; i < count; ++i) {
                ExpectedElement e{};
                std::string rest;
                in >> e.number;
                // A row starting 1 1 2 5 4 7 0 0 0 1 9 +1.0000e+000 gives element 1, nodes 1 2 5 4
                // 7 0 0 0, material 1, order 9 and thickness 1; columns after that are dropped.
                for (int& node : e.nodes) in >> node;
                in >> e.material >> e.order >> e.thickness;
                std::getline(in, rest);
                elements.push_back(e);
            }
        }
    }
}

// Reads the file a second time with the plain reader and checks the imported tables against it.
// The checks for empty lists come first because back() on an empty vector is undefined.
void ExpectMeshOf(const std::string& path, ProblemState& p) {
    std::vector<ExpectedNode> nodes;
    std::vector<ExpectedElement> elements;
    ReadMeshApart(path, nodes, elements);
    ASSERT_FALSE(nodes.empty());
    ASSERT_FALSE(elements.empty());
    // Count takes in free slots up to the highest number, so it is compared with the last row's
    // number, not with the number of rows. This needs a file whose last row has the highest
    // number.
    ASSERT_EQ(MeshOf(p.tables).nodes.Count(), nodes.back().number);
    for (const ExpectedNode& n : nodes) {
        const NodeRecord* got = MeshOf(p.tables).nodes.Find(n.number);
        ASSERT_NE(got, nullptr) << "node " << n.number;
        EXPECT_EQ(got->x, n.x) << "node " << n.number;
        EXPECT_EQ(got->y, n.y) << "node " << n.number;
        // Conditions must be zero even where the file's own node rows carry some.
        EXPECT_EQ(ScalarFields(*got).boundaryType, 0) << "node " << n.number;
        EXPECT_EQ(InitialConditionType(*got), 0) << "node " << n.number;
    }
    ASSERT_EQ(MeshOf(p.tables).elements.Count(), elements.back().number);
    for (const ExpectedElement& e : elements) {
        const ElementRecord* got = MeshOf(p.tables).elements.Find(e.number);
        ASSERT_NE(got, nullptr) << "element " << e.number;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(got->nodes[k], e.nodes[k]) << "element " << e.number << " node " << k;
        EXPECT_EQ(got->material, e.material) << "element " << e.number;
        EXPECT_EQ(got->integrationOrder, e.order) << "element " << e.number;
        EXPECT_EQ(got->thickness, e.thickness) << "element " << e.number;
        EXPECT_EQ(got->xInfinity, 0) << "element " << e.number;
        // An element may name a material that the import has to make, so each one named must be in
        // the table.
        ASSERT_NE(Thermal(p).materials.Find(e.material), nullptr) << "material " << e.material;
    }
    EXPECT_FALSE(MeshOf(p.tables).edges.empty());
    for (const EdgeRecord& side : MeshOf(p.tables).edges) EXPECT_EQ(ScalarFields(side).hasBoundary, 0);
}

TEST_F(ThermalMeshImportTest, SeepageDamKeepsNodesElementsAndIntegrationOrders) {
    const std::string dam = VH_FIXTURES "/../../examples/seepage/dam.wnd";
    ASSERT_EQ(ImportThermalMesh(dam, problem, kFeet), 1) << ::testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty());
    ExpectMeshOf(dam, problem);
    // A 10 x 10 grid has 11 x 11 = 121 nodes.
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 121);
    EXPECT_EQ(MeshOf(problem.tables).elements.Count(), 100);
    // 100 quadrilaterals of a 10 x 10 grid: 2 x 10 x 11 sides.
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), 220u);
    EXPECT_EQ(Thermal(problem).settings.latentHeatOfWater, 8975.0f);
    EXPECT_EQ(Thermal(problem).settings.phaseChangeTemperature, 32.0f);
}

TEST_F(ThermalMeshImportTest, StressFileKeepsItsMeshAndMakesTheMaterialsItsElementsName) {
    const std::string stv = FixturePath("define/embankment.stv");
    ASSERT_EQ(ImportThermalMesh(stv, problem, 1), 1) << ::testing::PrintToString(messages);
    ExpectMeshOf(stv, problem);
    // The fifth place is the first after the four corners; the file's row for element 1 has 7
    // there.
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(1).nodes[4], 7);  // a mid-side node
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(1).integrationOrder, 9);
    EXPECT_EQ(Thermal(problem).settings.infiniteElementCount, 0);
    // Material 11, made by the import, takes the colour of material 1; the slots between stay free.
    ASSERT_EQ(Thermal(problem).materials.Count(), 11);
    EXPECT_EQ(Thermal(problem).materials.Slot(11).colour, DefaultMaterialColour(1));
    EXPECT_EQ(Thermal(problem).materials.Slot(5).number, 0);
    EXPECT_EQ(Thermal(problem).settings.latentHeatOfWater, 334000.0f);
}

TEST_F(ThermalMeshImportTest, ThermalFileGivesItsMeshWithoutItsConditions) {
    const std::string kld = FixturePath("define/every_section.kld");
    ASSERT_EQ(ImportThermalMesh(kld, problem, 1), 1);
    ExpectMeshOf(kld, problem);
    // The mesh checks do not cover functions and flux sections, so these are checked apart.
    EXPECT_EQ(problem.tables.functions[0].Count(), 0);
    EXPECT_TRUE(MeshOf(problem.tables).fluxSections.Slots().empty());
}

// Each case spoils one line of a good file. The import must return 0, give one message naming the
// line it stopped at, and leave the open problem's saved bytes unchanged.
TEST_F(ThermalMeshImportTest, RefusedMeshesLeaveTheProblemAsItWas) {
    struct Case {
        const char* what;
        // An empty refusedAt means that the replaced line itself is the one refused.
        std::string from, to, refusedAt;
    };
    const std::string row1 =
        "     1     1     2     5     4     7     0     0     0     1     9 +1.0000e+000   0   0     2";
    // In the second case the fourth corner changes from 4 to 40. In the last, the lost ELEMENT
    // heading is noticed only at a later section, so the message names the MATLCOLOR line.
    const std::vector<Case> cases = {
        {"an element row short of its thickness", row1,
         "     1     1     2     5     4     7     0     0     0     1     9", ""},
        {"an element naming a node the table does not hold", row1,
         "     1     1     2     5    40     7     0     0     0     1     9 +1.0000e+000", ""},
        {"a node row short of its y", "     4 +0.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 0000000",
         "     4 +0.0000e+000", ""},
        {"a file without its elements", " ELEMENT        2", " (elements lost)", " MATLCOLOR      0"},
    };
    const std::string whole = ReadWholeFile(FixturePath("define/embankment.stv"));
    // Taken once before the loop: all cases import into the same problem, so a change made by one
    // would also show in those after it.
    const std::string before = SavedBytes(problem, WorkFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = whole;
        // The line end in the search keeps a match from stopping partway along a longer row. It is
        // not part of the replaced length, so the changed line keeps its ending.
        const std::size_t at = bytes.find(c.from + "\r\n");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.from.size(), c.to);
        messages.clear();
        EXPECT_EQ(ImportThermalMesh(WorkFile("mesh.stv", bytes), problem, 1), 0);
        EXPECT_EQ(messages,
                  std::vector<std::string>{kCannotRead + (c.refusedAt.empty() ? c.to : c.refusedAt)});
        EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
    }
}

}  // namespace
