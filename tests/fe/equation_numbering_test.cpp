/*
 * Checks the path from field masks to equation numbers, then to the equations of each element, and
 * on to the structures a solver needs: skyline addresses, a sparse column pattern and equation
 * codes. NumberEquations turns one mask per node into equations, and ElementEquationTable maps
 * element slots and chosen fields onto them, with -1 for whatever is missing. The later steps take
 * only the table and a count. Small meshes are compared with numbers worked out by hand, while
 * patterns of mixed meshes are compared with a brute-force list of coupled pairs.
 */
#include "fe/equation_numbering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fe/element_equations.h"
#include "linalg/skyline.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace {

constexpr uint8_t kXY = FieldBit(kFieldX) | FieldBit(kFieldY);
const int kDisplacements[] = {kFieldX, kFieldY};

// Two 4-node elements sharing an edge, nodes 1-2-5-4 and 2-3-6-5.
//   4---5---6
//   |   |   |
//   1---2---3
const std::vector<ElementNodeSlots> kTwoQuads = {{1, 2, 5, 4, 0, 0, 0, 0}, {2, 3, 6, 5, 0, 0, 0, 0}};

// Uses the default slot count, so the order is eight times the number of fields, even for elements
// with fewer nodes. The list must not be empty, since its first element is read for the address.
ElementEquationTable TableOf(const std::vector<ElementNodeSlots>& elements,
                             const EquationNumbering& numbering, std::span<const int> fields) {
    ElementEquationTable table;
    EXPECT_TRUE(table.Build(elements.data()->data(), sizeof(ElementNodeSlots),
                            static_cast<int>(elements.size()), numbering, fields));
    return table;
}

TEST(EquationNumbering, NumbersNodeByNodeAndFieldByField) {
    struct Case {
        std::string name;
        std::vector<uint8_t> masks;
        int32_t dofsPerNode;
        int count;
        // Expected equations of nodes 1, 3 and 4 (x, y, rotation, pore pressure).
        int32_t node1[4], node3[4], node4[4];
    };
    // Entry i of a mask vector is node i + 1. Only the beam case differs between nodes, and its
    // extra unknown shifts each later equation by one: node 4 starts at 7 instead of 6.
    std::vector<uint8_t> plain(10, kXY), beam = plain, consolidation(10, kXY | FieldBit(kFieldPorePressure));
    beam[2] |= FieldBit(kFieldRotation);
    const Case cases[] = {
        {"load/deformation", plain, 2, 20, {0, 1, -1, -1}, {4, 5, -1, -1}, {6, 7, -1, -1}},
        {"rotation at node 3", beam, 2, 21, {0, 1, -1, -1}, {4, 5, 6, -1}, {7, 8, -1, -1}},
        {"consolidation", consolidation, 3, 30, {0, 1, -1, 2}, {6, 7, -1, 8}, {9, 10, -1, 11}},
        {"one unknown per node",
         std::vector<uint8_t>(10, FieldBit(kFieldX)),
         1,
         10,
         {0, -1, -1, -1},
         {2, -1, -1, -1},
         {3, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquationNumbering numbering = NumberEquations(c.masks, c.dofsPerNode);
        EXPECT_EQ(numbering.equationCount, c.count);
        ASSERT_EQ(numbering.nodes.size(), 10u);
        // A field the node does not carry stays at -1 and uses up no number, so in the
        // consolidation case the pore pressure follows y directly, as 2 after 1.
        for (int f = 0; f < kNodeFields; ++f) {
            EXPECT_EQ(numbering.nodes[0].equation[f], c.node1[f]) << f;
            EXPECT_EQ(numbering.nodes[2].equation[f], c.node3[f]) << f;
            EXPECT_EQ(numbering.nodes[3].equation[f], c.node4[f]) << f;
        }
        EXPECT_EQ(numbering.nodes[9].dofsPerNode, c.dofsPerNode);
    }
    // A mesh without nodes is valid and has no equations.
    EXPECT_EQ(NumberEquations({}, 2).equationCount, 0);
}

TEST(ElementEquationTable, ListsEachSlotsFieldsAndMarksWhatIsMissing) {
    // Node 3 carries a rotation; the second element has an empty slot and a node beyond the mesh.
    std::vector<uint8_t> masks(6, kXY);
    masks[2] |= FieldBit(kFieldRotation);
    // Nodes 1 to 6 start at equations 0, 2, 4, 7, 9 and 11; the rotation of node 3 takes number 6
    // although the displacement table does not ask for it.
    const EquationNumbering numbering = NumberEquations(masks, 2);
    const std::vector<ElementNodeSlots> elements = {{1, 2, 5, 4, 0, 0, 0, 0}, {2, 3, 0, 99, 0, 0, 0, 0}};

    const ElementEquationTable displacements = TableOf(elements, numbering, kDisplacements);
    ASSERT_EQ(displacements.Order(), 16);
    ASSERT_EQ(displacements.ElementCount(), 2);
    const std::vector<int32_t> first(displacements.Of(0).begin(), displacements.Of(0).end());
    // The equations follow the slots, not the node numbers: node 5 in the third slot gives 9, 10
    // before node 4 gives 7, 8.
    EXPECT_EQ(first, (std::vector<int32_t>{0, 1, 2, 3, 9, 10, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1}));
    const std::vector<int32_t> second(displacements.Of(1).begin(), displacements.Of(1).end());
    EXPECT_EQ(second, (std::vector<int32_t>{2, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));

    const int withRotation[] = {kFieldX, kFieldY, kFieldRotation};
    const ElementEquationTable all = TableOf(elements, numbering, withRotation);
    EXPECT_EQ(all.Order(), 24);
    EXPECT_EQ(all.Of(1)[3 + 2], 6);  // node 3's rotation
    EXPECT_EQ(all.Of(1)[2], -1);     // node 2 has none

    ElementEquationTable refused;
    // A field named twice and a number that is no field are both refused, and the table stays
    // empty.
    const int twice[] = {kFieldX, kFieldX};
    const int unknown[] = {kFieldX, 7};
    EXPECT_FALSE(refused.Build(elements.data()->data(), sizeof(ElementNodeSlots), 2, numbering, twice));
    EXPECT_FALSE(refused.Build(elements.data()->data(), sizeof(ElementNodeSlots), 2, numbering, unknown));
    EXPECT_EQ(refused.ElementCount(), 0);
}

TEST(ElementEquationTable, SkylineReachesEachElementsSmallestEquation) {
    const EquationNumbering numbering = NumberEquations(std::vector<uint8_t>(6, kXY), 2);
    const ElementEquationTable table = TableOf(kTwoQuads, numbering, kDisplacements);
    std::vector<int32_t> diagonal(12);
    // Column j runs from the smallest equation it shares an element with down to its diagonal, and
    // the address of that diagonal is stored. Equation 4 (x of node 3) lies only in the second
    // element, whose smallest equation is 2, so it takes 3 terms and its address is 9 + 3 = 12.
    // The last address is 69, hence 70 terms.
    EXPECT_EQ(ComputeEquationSkylineAddresses(table, 12, diagonal.data()), 70);
    EXPECT_EQ(diagonal, (std::vector<int32_t>{0, 2, 5, 9, 12, 16, 23, 31, 40, 50, 59, 69}));

    // One unknown per node gives the profile the node-numbered skyline gives.
    const EquationNumbering scalar = NumberEquations(std::vector<uint8_t>(7, FieldBit(kFieldX)), 1);
    const int justX[] = {kFieldX};
    std::vector<int32_t> byEquation(7), byNode(7);
    const int64_t size =
        ComputeEquationSkylineAddresses(TableOf(kTwoQuads, scalar, justX), 7, byEquation.data());
    EXPECT_EQ(size, ComputeSkylineAddresses(kTwoQuads.data(), 2, 7, byNode.data()));
    EXPECT_EQ(byEquation, byNode);
    // An equation outside the elements takes no room, not even a diagonal term, so the address
    // does not advance.
    EXPECT_EQ(byEquation[6], byEquation[5]);  // node 7 lies in no element
}

// Every column of the pattern against the pairs the elements of all the tables couple.
void ExpectPatternOfPairs(std::span<const ElementEquationTable* const> tables, int n) {
    std::vector<int32_t> start, rows;
    ASSERT_TRUE(BuildEquationPattern(tables, n, start, rows));
    ASSERT_EQ(static_cast<int>(start.size()), n + 1);
    std::vector<std::vector<bool>> expected(n, std::vector<bool>(n, false));
    for (const ElementEquationTable* table : tables) {
        for (int e = 0; e < table->ElementCount(); ++e) {
            for (const int32_t a : table->Of(e)) {
                for (const int32_t b : table->Of(e)) {
                    if (a >= 0 && b >= 0) expected[a][b] = true;
                }
            }
        }
    }
    for (int j = 0; j < n; ++j) {
        std::vector<int32_t> column(rows.begin() + start[j], rows.begin() + start[j + 1]), want;
        // Only rows up to the diagonal are stored, in ascending order and once each, however many
        // elements couple the pair.
        for (int i = 0; i <= j; ++i) {
            if (expected[i][j]) want.push_back(i);
        }
        EXPECT_EQ(column, want) << "column " << j;
    }
    // The entry after the last column closes the list, so no rows may be left over behind it.
    EXPECT_EQ(start[n], static_cast<int32_t>(rows.size()));
}

TEST(ElementEquationTable, PatternHoldsExactlyThePairsAnElementCouples) {
    // Node 3 carries a rotation the elements do not couple; node 7 lies in no element.
    std::vector<uint8_t> masks(7, kXY);
    masks[2] |= FieldBit(kFieldRotation);
    const EquationNumbering numbering = NumberEquations(masks, 2);
    const ElementEquationTable table = TableOf(kTwoQuads, numbering, kDisplacements);
    // Six nodes with two unknowns and node 3 with three make 15 equations, 0 to 14; node 7 has the
    // last two.
    const int n = numbering.equationCount;
    const ElementEquationTable* const tables[] = {&table};
    ExpectPatternOfPairs(tables, n);
    std::vector<int32_t> start, rows;
    // The form taking a single table has to give the same kind of result as the one taking a list.
    ASSERT_TRUE(BuildEquationPattern(table, n, start, rows));
    EXPECT_EQ(start[7], start[6]);      // the rotation of node 3 (equation 6) has no term
    EXPECT_EQ(start[n], start[n - 2]);  // nor have node 7's equations
}

TEST(ElementEquationTable, PatternOfMeshesWhoseUnknownsShareTheirElementsUnevenly) {
    // 7---8---9
    // |   | \ |
    // 4---5---6
    // |   |   |
    // 1---2---3   quads 1-2-5-4 and 2-3-6-5, triangles 5-6-8 and 6-9-8, and a repeated node.
    const std::vector<ElementNodeSlots> mixed = {{1, 2, 5, 4, 0, 0, 0, 0},
                                                 {2, 3, 6, 5, 0, 0, 0, 0},
                                                 {5, 6, 8, 0, 0, 0, 0, 0},
                                                 {6, 9, 8, 8, 0, 0, 0, 0}};
    // A member from node 3 to node 9 through node 6, with rotations at its three nodes.
    const std::vector<ElementNodeSlots> member = {{3, 9, 6, 0, 0, 0, 0, 0}};
    // Nodes 3, 6 and 9 get a third unknown, which makes 21 equations. The solids do not couple
    // these rotations, so columns of the same node can have different rows.
    std::vector<uint8_t> rotations(9, kXY);
    for (const int node : {3, 6, 9}) rotations[node - 1] |= FieldBit(kFieldRotation);
    const int memberFields[] = {kFieldX, kFieldY, kFieldRotation};
    const int coupledFields[] = {kFieldX, kFieldY, kFieldPorePressure};
    const int justX[] = {kFieldX};
    const EquationNumbering withRotations = NumberEquations(rotations, 2);
    const EquationNumbering coupled =
        NumberEquations(std::vector<uint8_t>(9, kXY | FieldBit(kFieldPorePressure)), 3);
    const EquationNumbering scalar = NumberEquations(std::vector<uint8_t>(9, FieldBit(kFieldX)), 1);

    ElementEquationTable members;
    ASSERT_TRUE(
        members.Build(member.data()->data(), sizeof(ElementNodeSlots), 1, withRotations, memberFields, 3));
    // Built on the same numbering as the member, since tables merged into one pattern must agree
    // on what each equation number means.
    const ElementEquationTable solids = TableOf(mixed, withRotations, kDisplacements);
    const ElementEquationTable coupledSolids = TableOf(mixed, coupled, coupledFields);
    // One quad alone: nodes 1 and 2 share every element, so do 4 and 5.
    const ElementEquationTable lone = TableOf({kTwoQuads[0]}, withRotations, kDisplacements);
    const ElementEquationTable scalarSolids = TableOf(mixed, scalar, justX);
    struct Case {
        const char* name;
        std::vector<const ElementEquationTable*> tables;
        int n;
    };
    // The cases differ in how far the unknowns of a node share their rows: the rotations come only
    // from the member, in the coupled case the three unknowns of a node go together, and in the
    // last case each node has a single column.
    const Case cases[] = {
        {"solids and a member", {&solids, &members}, withRotations.equationCount},
        {"the member alone", {&members}, withRotations.equationCount},
        {"displacements and pore pressure", {&coupledSolids}, coupled.equationCount},
        {"one element", {&lone}, withRotations.equationCount},
        {"one unknown per node", {&scalarSolids}, scalar.equationCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPatternOfPairs(c.tables, c.n);
    }
}

TEST(ElementEquationTable, CodesFollowTheElementsInUse) {
    // The second element is not in use: node 3 and node 6 belong only to it.
    const EquationNumbering numbering = NumberEquations(std::vector<uint8_t>(7, FieldBit(kFieldX)), 1);
    const int justX[] = {kFieldX};
    const ElementEquationTable table = TableOf(kTwoQuads, numbering, justX);
    // One flag per element. With one unknown per node, equation i belongs to node i + 1, so the
    // codes below can be read by node.
    const uint8_t inUse[] = {1, 0};
    // Nodes 1 and 3 are prescribed; node 3 stays out of the system all the same.
    const uint8_t prescribed[] = {1, 0, 1, 0, 0, 0, 0};
    // Filled with 5 beforehand, so that an entry the call fails to write would keep that value and
    // show up in the comparison.
    std::vector<int32_t> codes(7, 5);
    // Use by an element comes first and the prescribed flag second: node 1 is in use and becomes
    // prescribed, while node 3 is flagged but stays unused. Node 7 is in no element at all.
    SetEquationCodes(table, inUse, prescribed, codes);
    EXPECT_EQ(codes, (std::vector<int32_t>{NODE_PRESCRIBED, NODE_FREE, NODE_UNUSED, NODE_FREE, NODE_FREE,
                                           NODE_UNUSED, NODE_UNUSED}));
    // An empty list means that nothing is prescribed, so node 1 turns free. The codes of the first
    // call are still in the vector and must be overwritten.
    SetEquationCodes(table, inUse, {}, codes);
    EXPECT_EQ(codes[0], NODE_FREE);
}

}  // namespace
