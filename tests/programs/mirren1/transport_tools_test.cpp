// The transport tools on a small mesh: a node condition keeps the node's initial condition and takes its
// exit review, a qm side's nodes show it without a review, and particles are added and located again.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/unit_flux_reconcile.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "tests/programs/mirren1/transport_mesh_fixture.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/shell/transport_condition_tools.h"
#include "transport/define/shell/transport_function_editor.h"
#include "transport/define/shell/transport_further_tables.h"
#include "transport/define/shell/transport_material_dialog.h"
#include "transport/define/shell/transport_modes.h"
#include "transport/define/shell/transport_node_boundary_list.h"
#include "transport/define/shell/transport_particles_dialog.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

using TransportTools = TransportMeshTest;

// A node holds its boundary condition and its initial condition in the same record, so the
// boundary tool must write type and review without touching initialType or concentration.
TEST_F(TransportTools, ANodeConditionTakesTheReviewAndKeepsTheInitialCondition) {
    Node(3).initialType = kTransportInitialConcentration;
    Node(3).concentration = 0.25f;
    g_lastBoundarySettings.type = kTransportNodalMassFlux;
    g_lastBoundarySettings.value = 2.0f;
    g_lastBoundarySettings.review = kTransportExitNoDispersion;
    // Differs from the node's own 0.25, so a tool that copied the concentration along with the
    // review would be caught below.
    g_lastBoundarySettings.concentration = 9.0f;
    Mark({3});
    EXPECT_EQ(ApplyTransportNodeBoundaryCondition(), 1);
    EXPECT_EQ(Node(3).boundaryType, kTransportNodalMassFlux);
    EXPECT_EQ(Node(3).review, kTransportExitNoDispersion);
    EXPECT_EQ(Node(3).initialType, kTransportInitialConcentration);
    EXPECT_FLOAT_EQ(Node(3).concentration, 0.25f);
}

// The reverse of the test above: the initial condition tool writes the type and concentration and
// must leave the review set beforehand.
TEST_F(TransportTools, DrawInitialConditionsLeavesTheExitReview) {
    Node(3).review = kTransportExitDispersion;
    g_lastInitialCondition = {0.5f, 1};
    Mark({3});
    EXPECT_EQ(ApplyInitialCondition(), 1);
    EXPECT_EQ(Node(3).initialType, 1);
    EXPECT_FLOAT_EQ(Node(3).concentration, 0.5f);
    EXPECT_EQ(Node(3).review, kTransportExitDispersion);
}

// Nodes 3 and 6 are the ends of the right-hand side of element 2. The tool puts the flag and value
// on that side, and the reconcile step then gives both nodes the qm type. Node 3 starts with a
// review so that its clearing can be seen.
TEST_F(TransportTools, TheNodesOfAQmSideShowItWithoutAReview) {
    Node(3).review = kTransportExitDispersion;
    g_lastBoundarySettings.type = kTransportUnitMassFlux;
    g_lastBoundarySettings.value = -1.5f;
    Mark({3, 6});
    ApplyTransportEdgeBoundaryCondition();
    ASSERT_NE(Side(3, 6), nullptr);
    EXPECT_EQ(Side(3, 6)->hasBoundary, 1);
    EXPECT_FLOAT_EQ(Side(3, 6)->value, -1.5f);
    // Has to follow the edge tool, because the nodes take their type from the sides collected
    // here.
    ReconcileUnitFluxNodes(TransportUnitFluxSides(g_problem));
    for (int n : {3, 6}) {
        EXPECT_EQ(Node(n).boundaryType, kTransportUnitMassFlux) << n;
        EXPECT_EQ(Node(n).review, 0) << n;
    }
}

// The mesh covers x from 0 to 4 and y from 0 to 2, so x = 9 is refused with -1. An accepted
// particle gives back its position in the list, counted from 0, while elements are numbered from
// 1.
TEST_F(TransportTools, ParticlesAreAddedInsideTheMeshAndLocatedAgain) {
    EXPECT_EQ(AddParticle(g_problem, 9.0f, 1.0f), -1) << "outside the mesh";
    EXPECT_EQ(AddParticle(g_problem, 1.0f, 1.0f), 0);
    EXPECT_EQ(AddParticle(g_problem, 3.0f, 1.0f), 1);
    auto& particles = TransportPart(g_problem).particles.Slots();
    EXPECT_EQ(particles[0].element, 1);
    EXPECT_EQ(particles[1].element, 2);
    // The second element gone, its particle is lost; the first stays where it is.
    g_elements.Slots().pop_back();
    // The particle at x = 3 lay in the removed element 2 and is taken out of the list, not kept
    // with element 0.
    EXPECT_EQ(RelocateParticles(g_problem), 1);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].element, 1);
    // The lowest free slot is used again.
    particles.push_back({});
    // The default record just added sits at position 1 and counts as free, so the answer is 1;
    // appending would have given 2.
    EXPECT_EQ(AddParticle(g_problem, 0.5f, 0.5f), 1);
}

}  // namespace

namespace {

// A row that passes gives message 0 and field 0; otherwise the fault carries the number of the
// message and of the field it concerns.
TEST(TransportMaterialRows, EachValueIsANumberOfZeroOrMoreAndTheLongitudinalNotBelowTheTransverse) {
    struct Case {
        const char* what;
        float longitudinal, transverse, halfLife, dryDensity;
        int seepageFunction;
        int message;
        int field;
    };
    // Equal dispersivities pass, so only a longitudinal value strictly below the transverse is
    // refused. The sign is judged first: -1 against 0 is also below the transverse, yet it gives
    // 1053 and not 1279.
    const Case cases[] = {
        {"a sound row", 1.0f, 0.1f, 100.0f, 1600.0f, 1, 0, 0},
        {"equal dispersivities", 0.5f, 0.5f, 0.0f, 0.0f, 1, 0, 0},
        {"a negative longitudinal dispersivity", -1.0f, 0.0f, 0.0f, 0.0f, 1, 1053, 3120},
        {"a negative transverse dispersivity", 1.0f, -0.1f, 0.0f, 0.0f, 1, 1053, 1079},
        {"a negative half-life", 1.0f, 0.1f, -5.0f, 0.0f, 1, 1053, 3121},
        {"a negative dry density", 1.0f, 0.1f, 0.0f, -1.0f, 1, 1053, 1078},
        {"a longitudinal below the transverse", 0.1f, 1.0f, 0.0f, 0.0f, 1, 1279, 3120},
        {"a null material", 1.0f, 0.1f, 0.0f, 0.0f, 0, 1872, 273},
    };
    for (const Case& c : cases) {
        TransportMaterialRecord m = NewTransportMaterial(1);
        m.longitudinalDispersivity = c.longitudinal;
        m.transverseDispersivity = c.transverse;
        m.halfLife = c.halfLife;
        m.dryDensity = c.dryDensity;
        m.seepageFunction = static_cast<std::uint8_t>(c.seepageFunction);
        const MaterialRowFault fault = CheckTransportMaterialRow(m);
        EXPECT_EQ(fault.message, c.message) << c.what;
        EXPECT_EQ(fault.field, c.field) << c.what;
    }
}

}  // namespace

namespace {

// Drives the mode's button handler directly, without a window, after finding it in the registered
// modes.
TEST_F(TransportTools, DrawParticlesAddsAParticleWhereAClickInsideTheMeshFalls) {
    RegisterTransportModes();
    const vh::framework::ModeTool* tool = vh::framework::FindModeTool(kModeDrawParticles);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->buttonDown);
    struct Click {
        double x, y;
        std::size_t particles;
    };
    // Both clicks act on the same problem, so the counts are running totals: the click at x = 9
    // adds nothing, and the one at x = 3 brings the total to 1.
    for (const Click& c : {Click{9.0, 1.0, 0}, Click{3.0, 1.5, 1}}) {
        // The handler reads the click from this global position, so it must be set before the
        // call.
        vh::framework::g_pointerWorldRaw[0] = c.x;
        vh::framework::g_pointerWorldRaw[1] = c.y;
        tool->buttonDown(0);
        EXPECT_EQ(TransportPart(g_problem).particles.Slots().size(), c.particles) << c.x;
    }
    EXPECT_EQ(TransportPart(g_problem).particles.Slots()[0].element, 2);
}

}  // namespace

namespace {

// Only rows 0 and 1 have a second kind chosen by the option: row 0 gives kind 1 without it and 7
// with it. Going back, kind 7 must yield both row 0 and the option set, so the two inverse
// functions are checked together.
TEST(TransportBoundaryFunctionKinds, EachTypeRowAndOptionGivesItsKindAndBack) {
    struct Case {
        int row;
        bool option;
        int kind;
    };
    const Case cases[] = {{0, false, 1}, {0, true, 7},  {1, false, 8}, {1, true, 9},
                          {2, false, 2}, {3, false, 3}, {4, false, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BoundaryKindOfTypeRow(c.row, c.option), c.kind) << c.row << c.option;
        EXPECT_EQ(TypeRowOfBoundaryKind(c.kind), c.row) << c.kind;
        EXPECT_EQ(NoFlowOptionOfBoundaryKind(c.kind), c.option) << c.kind;
    }
}

// A boundary function that changes between qm, on sides, and a node kind takes its users with it.
TEST_F(TransportTools, AChangedBoundaryFunctionKindReachesItsNodesAndSides) {
    struct Case {
        const char* what;
        int oldKind, newKind;
        bool plan;
        int nodeType;      // node 3's type after
        int sideBoundary;  // side 3-6's flag after
        bool removed;
    };
    // Outside plan view qm belongs on sides and the other kinds on nodes, so users on the wrong
    // side of a change lose the condition. The result is true only where sides are cleared: in the
    // third case node 3 falls to type 0 and the result is still false.
    const Case cases[] = {
        {"C by time to C by mass", 1, 8, false, 8, 1, false},
        {"qm to C outside plan view: the sides go", 3, 1, false, 1, 0, true},
        {"C to qm outside plan view: the nodes go", 1, 3, false, 0, 1, false},
        {"C to qm in plan view: the nodes take it", 1, 3, true, 3, 1, false},
    };
    for (const Case& c : cases) {
        // Rebuilds the mesh, so that a side cleared by one case is there again for the next.
        SetUp();
        Node(3).boundaryType = static_cast<std::uint8_t>(c.oldKind);
        // Node 3 and side 3-6 are users of function 5 through this number alone; the test adds no
        // such function to the tables.
        Node(3).boundaryFunction = 5;
        Node(3).boundaryValue = 1.0f;
        Side(3, 6)->hasBoundary = 1;
        Side(3, 6)->boundaryFunction = 5;
        EXPECT_EQ(ApplyBoundaryKindToUsers(5, c.oldKind, c.newKind, c.plan), c.removed) << c.what;
        EXPECT_EQ(Node(3).boundaryType, c.nodeType) << c.what;
        EXPECT_EQ(Side(3, 6)->hasBoundary, c.sideBoundary) << c.what;
    }
}

}  // namespace

namespace {

// Modify Objects moves the selected particles through the further tables: each is located again where it
// lands, and one moved out of the mesh keeps no element.
TEST_F(TransportTools, AMovedParticleIsLocatedAgainWhereItLands) {
    // The values are number, element, x, y and the selection flag, so only the first particle is
    // selected.
    TransportPart(g_problem).particles.Slots() = {{1, 1, 1.0f, 1.0f, 1}, {2, 1, 1.5f, 1.0f, 0}};
    const FurtherObjectTables tables = TransportFurtherTables();
    struct Move {
        float dx;
        int element;
    };
    // The moves add up: particle 1 goes from x = 1 to 3, inside element 2, and then to 13, outside
    // the mesh, where its element becomes 0.
    for (const Move& m : {Move{2.0f, 2}, Move{10.0f, 0}}) {
        tables.mapSelectedPoints([&](float& x, float&) { x += m.dx; });
        EXPECT_EQ(TransportPart(g_problem).particles.Slot(1).element, m.element) << m.dx;
        EXPECT_EQ(TransportPart(g_problem).particles.Slot(2).element, 1) << "not selected";
    }
    // Deleting leaves slot 1 in place with number 0, instead of moving particle 2 down into it.
    EXPECT_TRUE(tables.deleteSelected());
    EXPECT_EQ(TransportPart(g_problem).particles.Slot(1).number, 0);
}

}  // namespace

namespace {

// The cells are node number, type, value, function, review, initial type and concentration.
TEST_F(TransportTools, TheNodeBoundaryListShowsEachNodesConditionReviewAndInitialState) {
    struct Case {
        const char* what;
        int type, function, review, initial;
        bool plan;
        std::vector<std::string> cells;
    };
    // A cell that does not apply shows dashes. With qm on the sides the node has no value or
    // function of its own to show, but in plan view it shows both. A function number takes the
    // place of the value, and the C kinds show no review.
    const Case cases[] = {
        {"C with its action and an initial concentration",
         1,
         0,
         0,
         1,
         false,
         {"    3", "C", "2.0000e+000", "0", "---", "C", "5.0000e-001"}},
        {"Qm with its review",
         2,
         0,
         1,
         0,
         false,
         {"    3", "Qm", "2.0000e+000", "0", "Qd>0", "(none)", "---"}},
        {"qm on the sides", 3, 0, 2, 0, false, {"    3", "qm", "---", "---", "Qd=0", "(none)", "---"}},
        {"qm on the node in plan view",
         3,
         0,
         0,
         0,
         true,
         {"    3", "qm", "2.0000e+000", "0", "(none)", "(none)", "---"}},
        {"a function's C", 7, 4, 0, 0, false, {"    3", "C,t(Qm=0)", "---", "4", "---", "(none)", "---"}},
    };
    for (const Case& c : cases) {
        NodeRecord& n = g_nodes.Slot(3);
        ScalarNodeFields& f = ScalarFields(n);
        f.boundaryType = static_cast<std::uint8_t>(c.type);
        f.boundaryFunction = static_cast<std::uint8_t>(c.function);
        // Value and concentration are the same in every case, so dashes in their cells come from
        // the type, function or initial state, not from an empty field.
        f.boundaryValue = 2.0f;
        f.review = static_cast<std::uint8_t>(c.review);
        f.initialType = static_cast<std::uint8_t>(c.initial);
        f.concentration = 0.5f;
        EXPECT_EQ(TransportNodeBoundaryCells(n, c.plan), c.cells) << c.what;
    }
}

}  // namespace

namespace {

// KeyIn Particles keeps its rows in the order of their numbers; OK numbers them from 1 in that order.
TEST(TransportParticleRows, ARowReplacesItsNumbersOrJoinsInOrderAndOkNumbersThemOn) {
    std::vector<TransportParticleRecord> rows;
    // Number 3 is put in after 7 but sorts before it, and the second 7 replaces the first, which
    // leaves two rows.
    PutParticleRow(rows, {7, 1, 1.0f, 1.0f, 0});
    PutParticleRow(rows, {3, 2, 3.0f, 1.0f, 0});
    PutParticleRow(rows, {7, 2, 3.5f, 0.5f, 0});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, 3);
    EXPECT_FLOAT_EQ(rows[1].x, 3.5f);
    EXPECT_EQ(ParticleRowText(rows[1]), "    7\t    2\t3.5\t0.5");
    // Rows 3 and 7 become particles 1 and 2; the numbers change, but the element of each row is
    // carried over.
    const std::vector<TransportParticleRecord> table = ParticlesOfRows(rows);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].number, 1);
    EXPECT_EQ(table[1].number, 2);
    EXPECT_EQ(table[1].element, 2);
}

}  // namespace
