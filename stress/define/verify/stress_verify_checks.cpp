/*
 * Checks the stress side of a problem and posts what it finds to the log, where errors and
 * warnings are counted. Most checks start from the problem's stress part and return quietly when
 * there is none; the fill step check needs just the mesh tables. Findings do not end a check, so
 * one run lists them together. The water-table check alone returns a value, because the shared
 * routine it calls can be stopped. VerifyStructuralElements also writes to the problem, setting
 * marks on the nodes.
 */
#include "stress/define/verify/stress_verify_checks.h"

#include <cstdlib>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/verify/verify_checks.h"
#include "stress/define/problem/stress_element_activity.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"

using vh::definecore::EdgeRecord;
using vh::definecore::ElementRecord;
using vh::definecore::ProblemState;
using vh::definecore::VerifyLog;

namespace vh::stress {

namespace {

constexpr int kInsituOneStep = 1425;
constexpr int kNoTimeStep = 1440;
constexpr int kElementError = 1422;  // "   ERROR:  Element "
constexpr int kInfiniteNotLinearElastic = 1423;
constexpr int kInfiniteFilled = 1424;
constexpr int kFilledAt = 1426;
constexpr int kExcavatedAt = 1427;
constexpr int kOnly = 1428;
constexpr int kStepsExist = 1429;
constexpr int kEModulus = 1430;
constexpr int kConsolidationSlopes = 1431;
constexpr int kSlipStiffness = 1432;
constexpr int kMustBeAboveZero = 1433;
constexpr int kAtStep = 1385;
constexpr int kAllInactive = 1386;
constexpr int kFixedRotationNode = 1436;
constexpr int kNotOnStructure = 1437;
constexpr int kStructuralInsitu = 1438;
constexpr int kStructuralAxisymmetric = 1439;

// The result can be null, so callers test it before they reach for settings or materials.
const StressTables* PartOf(const ProblemState& problem) {
    return FindStressPart(problem);
}

// A side carries a structural element when its type is not 0. Two checks depend on this: one is
// skipped when such a side exists, the other when none does.
bool HasStructuralEdges(const ProblemState& problem) {
    for (const EdgeRecord& side : MeshOf(problem.tables).edges)
        if (Stress(side).structuralType != 0) return true;
    return false;
}

// The message of a material that lacks its stiffness, 0 when it has it.
int MissingStiffness(const StressMaterial& m) {
    const float* p = m.parameters;
    // The tests ask for a value above 0 rather than reject one at or below it, so a NaN counts as
    // missing too.
    switch (m.model) {
        case kNonlinearElastic:
            // One of the two is enough: p[0] = 0 with p[2] = 150 passes, and both at 0 give the
            // message.
            return p[0] > 0 || p[2] > 0 ? 0 : kEModulus;
        case kCamClay:
        case kModifiedCamClay:
            // Here both slopes are needed: 0.2 and 0 give the message.
            return p[2] > 0 && p[3] > 0 ? 0 : kConsolidationSlopes;
        case kSlipSurface:
            return p[0] > 0 && p[1] > 0 ? 0 : kSlipStiffness;
        default:
            return p[0] > 0 ? 0 : kEModulus;
    }
}

}  // namespace

// False also when the problem has no stress part or the element's material is not in the table.
bool IsStressSlipSurfaceElement(const ProblemState& problem, const ElementRecord& element) {
    const StressTables* part = PartOf(problem);
    const StressMaterial* m = part ? part->materials.Find(element.material) : nullptr;
    return m && m->model == kSlipSurface;
}

void VerifyStressMaterials(const ProblemState& problem, VerifyLog& log) {
    const StressTables* part = PartOf(problem);
    if (!part) return;
    const std::size_t steps = MeshOf(problem.tables).timeSteps.size();
    // No load step or a single one is accepted for an in-situ analysis.
    if (part->settings.analysis.type == kInsituAnalysis && steps > 1) {
        log.LogMessage(kInsituOneStep, 0);
        log.CountError();
    }
    // A load/deformation or consolidation analysis solves step by step: without one there is nothing to
    // solve.
    if (part->settings.analysis.type != kInsituAnalysis && steps == 0) {
        log.LogMessage(kNoTimeStep, 0);
        log.CountError();
    }
    for (const StressMaterial& m : part->materials.Slots()) {
        // Number 0 marks a free slot, and a material without a model has no parameters to hold to
        // a rule.
        if (m.number == 0 || m.model == kNoModel) continue;
        if (const int message = MissingStiffness(m)) {
            log.LogMessage(message, m.number, kMustBeAboveZero);
            log.CountError();
        }
    }
}

void VerifyStressInfiniteElements(const ProblemState& problem, VerifyLog& log) {
    const StressTables* part = PartOf(problem);
    if (!part) return;
    const auto& slots = MeshOf(problem.tables).elements.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ElementRecord& e = slots[i];
        // A triangle loses its directions in the shared check; only quadrilaterals stay infinite.
        if (e.number == 0 || (e.xInfinity == 0 && e.yInfinity == 0) || e.nodes[3] == 0) continue;
        // Elements are reported by their place in the table, counted from 1 with free slots
        // included: slot index 6 is reported as 7.
        const int position = static_cast<int>(i) + 1;
        const StressMaterial* m = part->materials.Find(e.material);
        // A material number that is not in the table is reported in the same way as a wrong model.
        // The fill test below is independent, so one element can add two errors.
        if (!m || m->model != kLinearElastic) {
            log.LogMessage(kElementError, position, kInfiniteNotLinearElastic);
            log.CountError();
        }
        if (Stress(e).fillStep != 0) {
            log.LogMessage(kElementError, position, kInfiniteFilled);
            log.CountError();
        }
    }
}

void VerifyFillExcavationSteps(const ProblemState& problem, VerifyLog& log) {
    const int steps = static_cast<int>(MeshOf(problem.tables).timeSteps.size());
    const auto& slots = MeshOf(problem.tables).elements.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].number == 0) continue;
        const int v = Stress(slots[i]).fillStep;
        // The sign tells fill from excavation and the size is the step. With 4 load steps, 4 and
        // -4 pass, 5 is logged as filled at 5, and -6 as excavated at 6.
        if (std::abs(v) <= steps) continue;
        log.LogMessage(kElementError, static_cast<int>(i) + 1, v > 0 ? kFilledAt : kExcavatedAt, std::abs(v),
                       kOnly, steps, kStepsExist);
        log.CountError();
    }
}

void VerifyActiveElementsPerStep(const ProblemState& problem, VerifyLog& log) {
    const StressTables* part = PartOf(problem);
    // Structural elements can carry a step in which no soil element takes part, so one such side
    // lifts the check for all steps.
    if (!part || HasStructuralEdges(problem)) return;
    const int steps = static_cast<int>(MeshOf(problem.tables).timeSteps.size());
    // Load steps count from 1; the initial state is not looked at. The first active element
    // settles a step, so the whole table is walked only for a step that fails or whose active
    // element comes last.
    for (int s = 1; s <= steps; ++s) {
        bool active = false;
        for (const ElementRecord& e : MeshOf(problem.tables).elements.Slots()) {
            if (e.number != 0 && !IsStressElementInactiveAtStep(*part, e, s)) {
                active = true;
                break;
            }
        }
        if (active) continue;
        log.LogMessage(kAtStep, s, kAllInactive);
        log.CountError();
    }
}

void VerifyStructuralElements(ProblemState& problem, VerifyLog& log) {
    const StressTables* part = PartOf(problem);
    if (!part || !HasStructuralEdges(problem)) return;
    if (part->settings.analysis.view == kStressViewAxisymmetric) {
        log.LogMessage(kStructuralAxisymmetric, 0);
        log.CountError();
    }
    if (part->settings.analysis.type == kInsituAnalysis) {
        log.LogMessage(kStructuralInsitu, 0);
        // Counted as a warning, unlike the axisymmetric case above, and the node check below still
        // runs.
        log.CountWarning();
    }
    auto& nodes = MeshOf(problem.tables).nodes;
    // All marks are cleared before any is set; otherwise a node would keep the mark of a
    // structural element that has since been removed.
    for (vh::definecore::NodeRecord& n : nodes.Slots()) Stress(n).onStructuralElement = 0;
    for (const EdgeRecord& side : MeshOf(problem.tables).edges) {
        if (Stress(side).structuralType == 0) continue;
        // An end whose node is not in the table is passed over.
        for (const int end : {side.node1, side.node2})
            if (vh::definecore::NodeRecord* n = nodes.Find(end)) Stress(*n).onStructuralElement = 1;
    }
    for (const vh::definecore::NodeRecord& n : nodes.Slots()) {
        // Relies on the marks set just above, so this loop has to stay after them.
        if (n.number == 0 || Stress(n).fixedRotation == 0 || Stress(n).onStructuralElement != 0) continue;
        log.LogMessage(kFixedRotationNode, n.number, kNotOnStructure);
        log.CountError();
    }
}

int VerifyStressWaterTable(const ProblemState& problem, VerifyLog& log) {
    const StressTables* part = PartOf(problem);
    // Without a stress part nothing has stopped the run, so the answer is 1, not 0.
    if (!part) return 1;
    for (const WaterTableLineRecord& line : part->waterTableLines.Slots()) {
        // A 0 here means that the run was stopped; segments that turn back are errors in the log
        // and do not end the loop.
        if (line.number != 0 && !vh::definecore::VerifyWaterTableSegments(log, line.segments)) return 0;
    }
    return 1;
}

}  // namespace vh::stress
