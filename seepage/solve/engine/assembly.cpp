#include "seepage/solve/engine/assembly.h"

#include <algorithm>
#include <new>

#include "fe/matrix_ops.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace {

constexpr int kEquationsCannotBeSolved = 1170;

void ZeroSkyline() {
    SeepageRunState& run = g_seepageRun;
    if (g_solverProblem.doublePrecision) {
        std::fill(run.skylineDouble.begin(), run.skylineDouble.end(), 0.0);
    } else {
        std::fill(run.skyline.begin(), run.skyline.end(), 0.0f);
    }
}

// Adds the element matrix into the upper triangle: row node(a) of column node(b) for node(a) <= node(b).
void ScatterElementMatrix(const SolverElement& element, const float* matrix) {
    SeepageRunState& run = g_seepageRun;
    const bool useDouble = g_solverProblem.doublePrecision != 0;
    for (int a = 0; a < 8; ++a) {
        const int row = element.nodes[a];
        if (row <= 0) continue;
        for (int b = 0; b < 8; ++b) {
            const int column = element.nodes[b];
            if (column <= 0 || row > column) continue;
            const int address = run.diagonalAddresses[column - 1] - (column - row);
            if (useDouble) {
                run.skylineDouble[address] += matrix[8 * a + b];
            } else {
                run.skyline[address] += matrix[8 * a + b];
            }
        }
    }
}

bool IsActive(const SolverElement& element) {
    return g_solverProblem.materials[element.material - 1].conductivityFunction != 0;
}

}  // namespace

int AllocateSkylineStorage() {
    const SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    const int n = p.NodeCount();
    try {
        run.diagonalAddresses.assign(n, 0);
        run.rightHandSide.assign(n, 0.0f);
        const int64_t size = p.elements.empty()
                                 ? 0
                                 : ComputeSkylineAddresses(&p.elements[0].nodes[0], sizeof(SolverElement),
                                                           p.ElementCount(), n, run.diagonalAddresses.data());
        if (size < 0) throw std::bad_alloc();
        if (size == 0 || n == 0) {
            // No element gives the equations any terms: there is no system to solve.
            ReportSeepageMessage(kEquationsCannotBeSolved);
            return 0;
        }
        run.skyline.clear();
        run.skylineDouble.clear();
        if (p.doublePrecision) {
            run.skylineDouble.assign(static_cast<std::size_t>(size), 0.0);
        } else {
            run.skyline.assign(static_cast<std::size_t>(size), 0.0f);
        }
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(1138);
        return 0;
    }
    return 1;
}

int AssembleSteadySeepageSystem() {
    const SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    ZeroSkyline();
    for (int i = 0; i < p.NodeCount(); ++i) {
        run.rightHandSide[i] = run.nodeCodes[i] == NODE_UNUSED ? 0.0f : p.nodes[i].boundaryValue;
    }
    float k[64], m[64];
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!IsSeepageRunActive()) return 0;
        const SolverElement& element = p.elements[e];
        if (!IsActive(element)) continue;
        if (!ComputeSeepageElementMatrices(e, k, m, 0)) return 0;
        ScatterElementMatrix(element, k);
    }
    return 1;
}

int AssembleTransientSeepageSystem() {
    const SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    const float dt = CurrentTimeIncrement();
    ZeroSkyline();
    for (int i = 0; i < p.NodeCount(); ++i) {
        const int code = run.nodeCodes[i];
        const float value = p.nodes[i].boundaryValue;
        run.rightHandSide[i] = code == NODE_UNUSED ? 0.0f : code == NODE_PRESCRIBED ? value : dt * value;
    }
    float k[64], m[64];
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!IsSeepageRunActive()) return 0;
        const SolverElement& element = p.elements[e];
        if (!IsActive(element)) continue;
        if (!ComputeSeepageElementMatrices(e, k, m, 0)) return 0;
        float previous[8] = {}, storageLoad[8];
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] > 0) previous[slot] = p.nodeHeads[element.nodes[slot] - 1].previousHead;
        }
        MultiplyMatrixVector(storageLoad, m, previous, 8, 8);
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            if (node > 0 && run.nodeCodes[node - 1] == NODE_FREE)
                run.rightHandSide[node - 1] += storageLoad[slot];
        }
        ScaleMatrix(k, dt, 8, 8);
        AddMatrix(k, m, 8, 8);
        ScatterElementMatrix(element, k);
    }
    return 1;
}
