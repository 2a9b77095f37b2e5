#include "transport/define/shell/transport_verify.h"

#include <map>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/unit_flux_reconcile.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/verify_log.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kQBoundaryNodes = 1308;
constexpr int kFluxSections = 1309;
constexpr int kError = 1315;             // "   ERROR:  "
constexpr int kParticleOutside = 1316;   // "%sParticle at position (%s,%s) is outside the mesh."
constexpr int kParticlesCaption = 1317;  // "Verifying that particles are inside the mesh..."
constexpr int kExitReviewCaption = 1318;
constexpr int kPairHigherOrder =
    1319;  // "%sNodal pair (%d, %d) belongs to a higher-order element (element %d)."
constexpr int kPairInternal = 1320;  // "%sNodal pair (%d, %d) is not on an external edge."
constexpr int kPairMixed = 1321;     // "%sNodal pair (%d, %d): Exit Review nodes must be of the same type."
constexpr int kUnpaired = 1322;      // "%sNode %d is not paired with any other Exit Review node."
constexpr int kElementPairs = 1323;  // "%sElement %d contains more than one pair of Exit Review nodes."
constexpr int kMaterialsCaption = 1324;
constexpr int kZeroDispersivity = 1325;  // "%sMaterial %d has zero dispersivity."
constexpr int kSummary[2] = {1341, 1342};

// An error line of the format string `id`, whose first %s is the error mark.
template <class... Args>
int Error(VerifyLog& log, int id, Args... args) {
    log.CountError();
    log.Line(vh::Format(vh::LoadResString(id).c_str(), vh::LoadResString(kError).c_str(), args...));
    return log.Pump();
}

bool ActiveElement(int number) {
    const ElementRecord* e = g_elements.Find(number);
    return e != nullptr && MaterialIsActive(e->material);
}

bool HasMidsideNode(int number) {
    const ElementRecord* e = g_elements.Find(number);
    return e != nullptr && (e->nodes[4] || e->nodes[5] || e->nodes[6] || e->nodes[7]);
}

int RunChecks(VerifyLog& log) {
    if (!TransportUnitFluxesOnNodes(TransportPart(g_problem).settings)) {
        if (!log.StepCaption(kQBoundaryNodes)) return 0;
        ReconcileUnitFluxNodes(TransportUnitFluxSides(g_problem));
    }
    if (!log.StepCaption(kFluxSections) || !VerifyFluxSections(log)) return 0;
    if (!log.StepCaption(kParticlesCaption) || !CheckParticlesInsideMesh(log)) return 0;
    if (!log.StepCaption(kExitReviewCaption) || !CheckExitReviewPairs(log)) return 0;
    if (TransportPart(g_problem).settings.transportKind != kTransportParticleTracking &&
        (!log.StepCaption(kMaterialsCaption) || !CheckMaterialDispersivities(log)))
        return 0;
    return 1;
}

}  // namespace

int CheckParticlesInsideMesh(VerifyLog& log) {
    for (const TransportParticleRecord& p : TransportPart(g_problem).particles.Slots()) {
        if (p.number == 0 || ElementHolding(g_problem, p.x, p.y) != 0) continue;
        if (!Error(log, kParticleOutside, vh::Format("%g", static_cast<double>(p.x)).c_str(),
                   vh::Format("%g", static_cast<double>(p.y)).c_str()))
            return 0;
    }
    return 1;
}

int CheckExitReviewPairs(VerifyLog& log) {
    std::map<int, bool> paired;  // the Exit Review nodes, by number
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number != 0 && ExitReview(n) != kTransportNoExitReview) paired[n.number] = false;
    }
    std::map<int, int> pairsOfElement;
    for (const EdgeRecord& edge : g_edges) {
        const NodeRecord* a = g_nodes.Find(edge.node1);
        const NodeRecord* b = g_nodes.Find(edge.node2);
        if (!a || !b || ExitReview(*a) == kTransportNoExitReview || ExitReview(*b) == kTransportNoExitReview)
            continue;
        const bool first = ActiveElement(edge.element1);
        const bool second = ActiveElement(edge.element2);
        if (!first && !second) continue;
        if (first && second && !Error(log, kPairInternal, edge.node1, edge.node2)) return 0;
        if (ExitReview(*a) != ExitReview(*b) && !Error(log, kPairMixed, edge.node1, edge.node2)) return 0;
        const int element = second ? edge.element2 : edge.element1;
        if (HasMidsideNode(element) && !Error(log, kPairHigherOrder, edge.node1, edge.node2, element))
            return 0;
        ++pairsOfElement[element];
        paired[edge.node1] = true;
        paired[edge.node2] = true;
    }
    for (const auto& [node, isPaired] : paired) {
        if (!isPaired && !Error(log, kUnpaired, node)) return 0;
    }
    for (const auto& [element, pairs] : pairsOfElement) {
        if (pairs > 1 && !Error(log, kElementPairs, element)) return 0;
    }
    return 1;
}

int CheckMaterialDispersivities(VerifyLog& log) {
    for (const TransportMaterialRecord& m : TransportPart(g_problem).materials.Slots()) {
        if (m.number == 0 || m.seepageFunction == 0) continue;
        if (m.longitudinalDispersivity != 0.0f && m.transverseDispersivity != 0.0f) continue;
        if (!Error(log, kZeroDispersivity, static_cast<int>(m.number))) return 0;
    }
    return 1;
}

int VerifyTransportProblem(VerifyLog& log) {
    log.ResetCounts();
    const int result = RunChecks(log);
    // The summary is handed on whatever stopped the run.
    log.Line(vh::LoadResString(kSummary[0]) + vh::Format("%d", log.ErrorCount()) +
             vh::LoadResString(kSummary[1]));
    return result;
}

}  // namespace vh::transport
