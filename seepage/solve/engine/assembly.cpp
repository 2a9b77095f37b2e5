#include "seepage/solve/engine/assembly.h"

#include <algorithm>
#include <new>

#include "fe/matrix_ops.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

constexpr int kEquationsCannotBeSolved = 1170;

// Adds the element matrix into the upper triangle: row node(a) of column node(b) for node(a) <= node(b).
void ScatterElementMatrix(const SolverElement& element, const double* matrix) {
    vh::fe::SparseSymmetricSystem& system = g_seepageRun.system;
    double* values = system.Values();
    for (int a = 0; a < 8; ++a) {
        const int row = element.nodes[a];
        if (row <= 0) continue;
        for (int b = 0; b < 8; ++b) {
            const int column = element.nodes[b];
            if (column <= 0 || row > column) continue;
            values[system.Position(row - 1, column - 1)] += matrix[8 * a + b];
        }
    }
}

bool IsActive(const SolverElement& element) {
    return g_solverProblem.materials[element.material - 1].conductivityFunction != 0;
}

}  // namespace

// Off the diagonal each pair of terms is averaged; each diagonal term is minus the sum of its row's other
// terms. The rounding of the single-precision terms otherwise breaks both properties, and the solution
// amplifies that by the conditioning of the whole system: on 10^5 nodes heads of about 100 were off by 2e-3.
void ConductivityInDouble(const float* k, double* out) {
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) out[8 * a + b] = (double{k[8 * a + b]} + double{k[8 * b + a]}) / 2;
    }
    for (int a = 0; a < 8; ++a) {
        double offDiagonal = 0;
        for (int b = 0; b < 8; ++b) {
            if (b != a) offDiagonal += out[8 * a + b];
        }
        out[8 * a + a] = -offDiagonal;
    }
}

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
        // The profile itself is never stored: the matrix holds only the terms the elements couple.
        if (!run.system.LayOut(&p.elements[0].nodes[0], sizeof(SolverElement), p.ElementCount(), n))
            throw std::bad_alloc();
        run.solution.assign(n, 0.0);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(1138);
        return 0;
    }
    return 1;
}

int AssembleSteadySeepageSystem() {
    const SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    run.system.Zero();
    for (int i = 0; i < p.NodeCount(); ++i) {
        run.rightHandSide[i] = run.nodeCodes[i] == NODE_UNUSED ? 0.0f : p.nodes[i].boundaryValue;
    }
    float k[64], m[64];
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!IsSeepageRunActive()) return 0;
        const SolverElement& element = p.elements[e];
        if (!IsActive(element)) continue;
        if (!ComputeSeepageElementMatrices(e, k, m, 0)) return 0;
        double matrix[64];
        ConductivityInDouble(k, matrix);
        ScatterElementMatrix(element, matrix);
    }
    return 1;
}

int AssembleTransientSeepageSystem() {
    const SolverProblem& p = g_solverProblem;
    SeepageRunState& run = g_seepageRun;
    const float dt = CurrentTimeIncrement();
    run.system.Zero();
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
        double matrix[64];
        ConductivityInDouble(k, matrix);
        for (int t = 0; t < 64; ++t) matrix[t] = dt * matrix[t] + m[t];
        ScatterElementMatrix(element, matrix);
    }
    return 1;
}

int SolveSeepageSystem() {
    SeepageRunState& run = g_seepageRun;
    const int n = g_solverProblem.NodeCount();
    run.solution.assign(run.rightHandSide.begin(), run.rightHandSide.begin() + n);
    if (!run.system.Solve(run.solution.data(), run.nodeCodes.data(),
                          vh::fe::SparseSymmetricSystem::Prescribed::kImposed)) {
        return 0;
    }
    for (int i = 0; i < n; ++i) run.rightHandSide[i] = static_cast<float>(run.solution[i]);
    return 1;
}

}  // namespace vh::seepage
