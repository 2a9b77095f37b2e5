// A transport function still named by a material, a node or a side is not deleted; one named only by a
// material of the other kind, a freed material slot or a side without a boundary may go.
#include <gtest/gtest.h>

#include <functional>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/define/problem/transport_function_users.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

// A single test runs through a table of cases: it builds a fresh problem, changes it where the
// case asks, and compares the message id TransportFunctionInUse returns, 0 meaning the function
// may go. QmSide finds the side between nodes 3 and 6, the one EverySectionProblem gives a
// boundary, so that a case can alter it. If that side is gone, it records a failure and hands back
// the first edge, since a reference has to refer to something.
EdgeRecord& QmSide(ProblemState& p) {
    for (EdgeRecord& e : MeshOf(p.tables).edges) {
        if (e.node1 == 3 && e.node2 == 6) return e;
    }
    ADD_FAILURE() << "the fixture's qm side is missing";
    return MeshOf(p.tables).edges.front();
}

TEST(TransportFunctionUsersTest, AFunctionInUseIsNotDeleted) {
    struct Case {
        const char* what;
        // Empty where the problem is tested as built: material 1 names diffusion and adsorption
        // function 1, node 1 names boundary function 1 and node 5 boundary function 3.
        std::function<void(ProblemState&)> change;
        int kind;
        int number;
        // The id tells who names the function: 1254 a material, 1255 a node, 1260 a side.
        int message;
    };
    const Case cases[] = {
        {"diffusion named by material 1", nullptr, kTransportDiffusionFunction, 1, 1254},
        {"adsorption named by material 1", nullptr, kTransportAdsorptionFunction, 1, 1254},
        {"diffusion 2 named only as adsorption",
         [](ProblemState& p) { Transport(p).materials.Slot(2).adsorptionFunction = 2; },
         kTransportDiffusionFunction, 2, 0},
        {"a freed material slot names nothing",
         [](ProblemState& p) { Transport(p).materials.Slot(1).number = 0; }, kTransportDiffusionFunction, 1,
         0},
        {"boundary named by node 1", nullptr, kTransportBoundaryFunction, 1, 1255},
        {"boundary named by node 5", nullptr, kTransportBoundaryFunction, 3, 1255},
        {"boundary named by the qm side",
         [](ProblemState& p) { ScalarFields(QmSide(p)).boundaryFunction = 2; }, kTransportBoundaryFunction, 2,
         1260},
        {"a side without a boundary names nothing",
         [](ProblemState& p) {
             ScalarFields(QmSide(p)).boundaryFunction = 2;
             // The function number stays at 2, so this case shows that the flag decides and not
             // the number.
             ScalarFields(QmSide(p)).hasBoundary = 0;
         },
         kTransportBoundaryFunction, 2, 0},
        {"boundary function nobody names", nullptr, kTransportBoundaryFunction, 2, 0},
        {"number 0 is never in use", nullptr, kTransportBoundaryFunction, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProblemState problem = EverySectionProblem();
        // Calling an empty std::function throws, so cases without a change are skipped here.
        if (c.change) c.change(problem);
        EXPECT_EQ(TransportFunctionInUse(problem, c.kind, c.number), c.message);
    }
}

}  // namespace
