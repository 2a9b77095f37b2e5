/*
 * Models an interface as springs between the facing corners of a four-node element, stiff across
 * it by one modulus and along it by another. FormSlipElementStiffness builds the matrix from the
 * geometry, the material and the stresses at the element's Gauss points, and SlipElementForces
 * multiplies it by a displacement. AddSlipElementForces puts the results into a vector over the
 * equations, while AccumulateSlipElementForces keeps running totals per element in the run state.
 * Since the matrix follows the stresses held at the time of the call, the same displacement can
 * give other forces once those change.
 */
#include "stress/solve/stress_slip_element.h"

#include <algorithm>
#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"

namespace vh::stress {

namespace {
// Stands in for dy / dx of a vertical interface, whose arctangent then comes out as a right angle
// without a division by zero.
constexpr double kSteepGradient = 1e200;
constexpr double kTensionFactor = 0.001;
}  // namespace

// `k` has room for 256 values, 16 to a row. The four corners fill only the first 8 rows and
// columns, x before y for each corner; the rest stays 0.
void FormSlipElementStiffness(const StressProblem& p, const StressPointArrays& points, int firstPoint, int e,
                              double* k) {
    std::fill_n(k, 256, 0.0);
    const StressSolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const StressSolverMaterial& m = p.materials[static_cast<std::size_t>(element.material - 1)];
    double kn = m.p[0], kt = m.q[0];
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        const int node = element.nodes[i];
        x[i] = node > 0 ? p.nodes[static_cast<std::size_t>(node - 1)].x : 0;
        y[i] = node > 0 ? p.nodes[static_cast<std::size_t>(node - 1)].y : 0;
    }
    // Outside view 1 the element is weighted by its mean x as a radius: corners at x 2, 4, 4 and 2
    // give 3.
    const double radius = p.view == 1 ? 1.0 : (x[0] + x[1] + x[2] + x[3]) / 4;
    const double l12 = std::hypot(x[1] - x[0], y[1] - y[0]), l14 = std::hypot(x[3] - x[0], y[3] - y[0]);
    // The long side, and the pairs of nodes facing each other across the interface.
    const bool alongFour = l12 <= l14;
    // Corners (0,0), (10,0), (10,0.1), (0,0.1) give l12 = 10 and l14 = 0.1: the interface runs
    // along the first side, 10 long, and the facing pairs below are corners 1-4 and 2-3.
    const double length = alongFour ? l14 : l12;
    const double dx = alongFour ? x[3] - x[0] : x[1] - x[0], dy = alongFour ? y[3] - y[0] : y[1] - y[0];
    const double angle = std::atan(std::fabs(dx) < 1e-19 ? kSteepGradient : dy / dx);
    const double c = std::cos(angle), s = std::sin(angle);
    double sx = 0, sy = 0, sxy = 0;
    // Keeps the averages defined for an integration order of 0: the stresses are then 0, which
    // does not count as pulled apart.
    const int count = std::max(element.integrationOrder, 1);
    for (int g = 0; g < element.integrationOrder; ++g) {
        const float* stress = &points.stress[4 * static_cast<std::size_t>(firstPoint + g)];
        sx += stress[0];
        sy += stress[1];
        sxy += stress[3];
    }
    sx /= count;
    sy /= count;
    sxy /= count;
    // An interface pulled apart holds almost nothing.
    if (sx * s * s + sy * c * c - 2 * sxy * s * c < 0) {
        // The tested value is the stress normal to the interface, negative in tension. A
        // horizontal interface has c = 1 and s = 0, which leaves sy: at -5, a kn of 10000 drops to
        // 10.
        kn *= kTensionFactor;
        kt *= kTensionFactor;
    }
    double local[8][8] = {};
    for (int n = 0; n < 4; ++n) {
        local[2 * n][2 * n] = kt;
        local[2 * n + 1][2 * n + 1] = kn;
    }
    const int pairs[2][2] = {{0, alongFour ? 1 : 3}, {alongFour ? 2 : 1, alongFour ? 3 : 2}};
    for (const auto& pair : pairs) {
        for (const auto& [i, j] : {std::pair{pair[0], pair[1]}, std::pair{pair[1], pair[0]}}) {
            // The opposite sign at the facing corner makes the force depend on relative movement
            // only; both faces moving together give none.
            local[2 * i][2 * j] = -kt;
            local[2 * i + 1][2 * j + 1] = -kn;
        }
    }
    // Each of the two pairs carries half the length: 10 long with thickness and radius 1 gives 5
    // per pair.
    const double scale = length * element.thickness * radius * 0.5;
    // K = T^T K_local T with T = [[c, s], [-s, c]] per node.
    const double t[2][2] = {{c, s}, {-s, c}};
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            for (int i = 0; i < 2; ++i) {
                for (int j = 0; j < 2; ++j) {
                    double sum = 0;
                    for (int r = 0; r < 2; ++r) {
                        for (int q = 0; q < 2; ++q) sum += t[r][i] * local[2 * a + r][2 * b + q] * t[q][j];
                    }
                    k[16 * (2 * a + i) + 2 * b + j] = sum * scale;
                }
            }
        }
    }
}

namespace {

// Element e's spring forces of the displacement `u` (per equation) at its corners, and the equations they
// act on (-1 for none).
void SlipElementForces(const StressJob& job, const StressEquationLayout& layout, int e,
                       const std::vector<double>& u, double (&f)[8], int32_t (&q)[8]) {
    // Equations per node, of which x and y come first. With 3 per node, i = 5 is the third
    // corner's y, at 3 * 2 + 1 = 7.
    const int fields = layout.elementEquations.Order() / 8;
    double k[256], corners[8] = {};
    FormSlipElementStiffness(job.problem, job.run.points, layout.firstGaussPoint[static_cast<std::size_t>(e)],
                             e, k);
    const std::span<const int32_t> equations = layout.elementEquations.Of(e);
    for (int i = 0; i < 8; ++i) {
        q[i] = equations[static_cast<std::size_t>(fields * (i / 2) + i % 2)];
        // A corner without an equation, or with one beyond the end of `u`, counts as not moving,
        // so an empty `u` gives zero forces.
        if (q[i] >= 0 && static_cast<std::size_t>(q[i]) < u.size())
            corners[i] = u[static_cast<std::size_t>(q[i])];
    }
    for (int i = 0; i < 8; ++i) {
        f[i] = 0;
        for (int j = 0; j < 8; ++j) f[i] += k[16 * i + j] * corners[j];
    }
}

bool IsActiveSlipElement(const StressProblem& p, const StressSolverElement& element) {
    return element.state > kInactiveElement &&
           p.materials[static_cast<std::size_t>(element.material - 1)].model == kSlipSurface;
}

}  // namespace

void AddSlipElementForces(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& stepDisplacement, std::vector<double>& forces) {
    const StressProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        if (!IsActiveSlipElement(p, p.elements[static_cast<std::size_t>(e)])) continue;
        // The vector is sized only when an active slip element turns up; without one, an empty
        // vector stays empty.
        if (forces.empty()) forces.assign(static_cast<std::size_t>(job.run.equationCount), 0.0);
        double f[8];
        int32_t q[8];
        SlipElementForces(job, layout, e, stepDisplacement, f, q);
        for (int i = 0; i < 8; ++i) {
            if (q[i] >= 0) forces[static_cast<std::size_t>(q[i])] += f[i];
        }
    }
}

// Each call adds the step's forces to the totals, so it belongs once to a step.
void AccumulateSlipElementForces(const StressJob& job, const StressEquationLayout& layout,
                                 const std::vector<double>& stepDisplacement) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    const std::size_t size = 8 * static_cast<std::size_t>(p.ElementCount());
    const bool first = run.slipSpringForces.size() != size;
    if (first) run.slipSpringForces.assign(size, 0.0);
    // A run that starts from saved results knows its interfaces only by the displacements they reached.
    std::vector<double> reached;
    // The step's own displacement is added separately below, so the total must not include it yet,
    // or it would count twice.
    if (first) reached.assign(run.totalDisplacement.begin(), run.totalDisplacement.end());
    for (int e = 0; e < p.ElementCount(); ++e) {
        double* total = &run.slipSpringForces[8 * static_cast<std::size_t>(e)];
        if (!IsActiveSlipElement(p, p.elements[static_cast<std::size_t>(e)])) {
            // An element that becomes active again later starts from zero force.
            std::fill_n(total, 8, 0.0);
            continue;
        }
        double f[8];
        int32_t q[8];
        if (first) {
            SlipElementForces(job, layout, e, reached, f, q);
            std::copy_n(f, 8, total);
        }
        SlipElementForces(job, layout, e, stepDisplacement, f, q);
        for (int i = 0; i < 8; ++i) total[i] += f[i];
    }
}

}  // namespace vh::stress
