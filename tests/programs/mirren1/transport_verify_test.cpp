// The transport Verify chain: the lines it logs for particles outside the mesh, Exit Review nodes that
// do not pair, materials without dispersivity and flux sections through nodes, and its summary.
#include "transport/define/shell/transport_verify.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/verifycore/verify_log.h"
#include "tests/programs/mirren1/transport_mesh_fixture.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

// Matches a part of a line, so an expected text may be followed by more, and neither the order nor
// the number of matching lines is checked.
bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class TransportVerify : public TransportMeshTest {
  protected:
    // Runs the chain on whatever the globals hold at that moment, so a case must set them before
    // calling it.
    std::vector<std::string> Run() {
        std::vector<std::string> lines;
        VerifyLog log([&lines](const std::string& line) { lines.push_back(line); });
        // The chain returns 1 in the cases with errors too; the faults show only in the logged
        // lines.
        EXPECT_EQ(VerifyTransportProblem(log), 1);
        return lines;
    }
    // Static, so that the captureless lambdas of the case table can call it. Calls add up: two
    // calls give two nodes different reviews within one case.
    static void Review(std::initializer_list<int> nodes, int review) {
        for (int n : nodes) {
            Node(n).boundaryType = kTransportNodalMassFlux;
            Node(n).review = static_cast<std::uint8_t>(review);
        }
    }
    // Replaces the whole table with one section of a single segment, numbered 1 as the expected
    // warnings name it.
    static void Section(float x1, float y1, float x2, float y2) {
        FluxSectionRecord f;
        f.number = 1;
        f.segments = {{x1, y1, x2, y2}};
        g_fluxSections.Slots() = {f};
    }
};

TEST_F(TransportVerify, EachFaultIsLoggedWithItsLineAndCounted) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // Lines that must appear. Others are allowed, so an empty list leaves the case to the
        // error count alone.
        std::vector<std::string> logged;
        // Errors only: the flux section cases log a warning and still expect 0.
        int errors;
    };
    const Case cases[] = {
        {"a sound problem", [] {}, {"Verifying that particles are inside the mesh..."}, 0},
        {"a particle outside the mesh",
         [] {
             // The particle at (1,1) must pass; only the one at x = 9 counts, hence one error and
             // not two.
             TransportPart(g_problem).particles.Slots() = {{1, 1, 1.0f, 1.0f, 0}, {2, 0, 9.0f, 1.0f, 0}};
         },
         {"   ERROR:  Particle at position (9,1) is outside the mesh."},
         1},
        {"a pair of Exit Review nodes on the outer edge",
         [] {
             Review({3, 6}, kTransportExitDispersion);
         },
         {},
         0},
        {"a pair on the edge between two active elements",
         [] {
             Review({2, 5}, kTransportExitDispersion);
         },
         {"   ERROR:  Nodal pair (2, 5) is not on an external edge."},
         1},
        {"a pair of two reviews",
         [] {
             Review({3}, kTransportExitDispersion);
             Review({6}, kTransportExitNoDispersion);
         },
         {"   ERROR:  Nodal pair (3, 6): Exit Review nodes must be of the same type."},
         1},
        {"a single Exit Review node",
         [] { Review({3}, kTransportExitDispersion); },
         {"   ERROR:  Node 3 is not paired with any other Exit Review node."},
         1},
        {"two pairs in one element",
         [] {
             // Node 2 joins the pair 3 and 6, which is sound by itself, and the element is
             // reported once.
             Review({2, 3, 6}, kTransportExitNoDispersion);
         },
         {"   ERROR:  Element 2 contains more than one pair of Exit Review nodes."},
         1},
        {"a material without transverse dispersivity",
         [] { TransportPart(g_problem).materials.Slot(1).transverseDispersivity = 0.0f; },
         {"   ERROR:  Material 1 has zero dispersivity."},
         1},
        {"no dispersivity in a particle-tracking problem",
         [] {
             // The same zero that is an error in the case above; only the transport kind differs.
             TransportPart(g_problem).materials.Slot(1).transverseDispersivity = 0.0f;
             TransportPart(g_problem).settings.transportKind = kTransportParticleTracking;
         },
         {},
         0},
        // A steep section through node 2 at the middle of a segment of slope 10^4, and one through node 5
        // from its first end: both found.
        {"a steep flux section through a node",
         [] { Section(2.0f - 1e-4f, -1.0f, 2.0f + 1e-4f, 1.0f); },
         {"   WARNING:  Flux Section 1 intersects with Node 2"},
         0},
        {"a flux section starting at a node",
         [] { Section(2.0f, 2.0f, 3.0f, 3.0f); },
         {"   WARNING:  Flux Section 1 intersects with Node 5"},
         0},
    };
    for (const Case& c : cases) {
        // The fixture is set up again for each case, since the cases change global tables and a
        // zeroed dispersivity or a review would otherwise carry over into the next.
        SetUp();
        c.setUp();
        const std::vector<std::string> lines = Run();
        for (const std::string& text : c.logged) EXPECT_TRUE(Holds(lines, text)) << c.name << ": " << text;
        // Catches errors that a case does not list. The dashes before the number keep an expected
        // 1 from matching 11.
        EXPECT_TRUE(
            Holds(lines, "Verification completed -- " + std::to_string(c.errors) + " error(s) found."))
            << c.name;
    }
}

}  // namespace
