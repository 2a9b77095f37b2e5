/*
 * Builds small meshes in memory and takes them through the solver's own routines, so a test needs
 * no data file. The builders append nodes and elements to a StressProblem, and the elements refer
 * to nodes and materials by numbers that start at 1; the caller supplies the materials.
 * MeshRun::SetUp must then succeed before MeshRun::LinearStep, because it lays out the equation
 * system and sizes the vectors that each step works on.
 */
#include "tests/stress/solve/stress_mesh_fixture.h"

#include <algorithm>
#include <cstddef>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

namespace vh::stress::test {

// The number is the count after the append, so the first node is 1 and 0 stays free to mean "no
// node" in an element's node list.
int AddNode(StressProblem& problem, float x, float y) {
    StressSolverNode node;
    node.x = x;
    node.y = y;
    problem.nodes.push_back(node);
    return problem.NodeCount();
}

StressSolverMaterial ElasticMaterial(float e, float nu, float gamma) {
    StressSolverMaterial m;
    m.model = kLinearElastic;
    m.parameterType = kEffectiveParameters;
    m.p[0] = e;
    m.q[0] = nu;
    m.verticalUnitLoad = gamma;
    return m;
}

// The angles are stored as given, without conversion, so the caller passes phi and psi in the
// solver's unit (see kDegree).
StressSolverMaterial ElasticPlasticMaterial(float e, float c, float phi, float psi) {
    StressSolverMaterial m = ElasticMaterial(e, 0.3f, 0);
    m.model = kElasticPlastic;
    m.p[1] = c;
    m.q[1] = phi;
    m.q[2] = psi;
    return m;
}

void BuildColumn(StressProblem& problem, int rows, bool quadratic, int pointCount) {
    const float width = 1.0f;
    problem.analysisType = 1;
    problem.view = 1;
    problem.unitWeightWater = 9.81f;
    // Steps that the caller has already set are kept; the single default step only fills an empty
    // list.
    if (problem.timeSteps.empty()) problem.timeSteps = {{1, 1, 1}};
    // Corners and bottom mid-sides of each level, the side mid-nodes of each row.
    std::vector<int> left, right, middle, leftMid, rightMid;
    // Nodes are numbered level by level, left to right, with the side mid-nodes of a row after its
    // lower level. One row of 4-node elements gives 1 and 2 at the base, 3 and 4 at the top, and
    // tests index nodes by this order.
    for (int j = 0; j <= rows; ++j) {
        left.push_back(AddNode(problem, 0, static_cast<float>(j)));
        if (quadratic) middle.push_back(AddNode(problem, width / 2, static_cast<float>(j)));
        right.push_back(AddNode(problem, width, static_cast<float>(j)));
        if (quadratic && j < rows) {
            leftMid.push_back(AddNode(problem, 0, j + 0.5f));
            rightMid.push_back(AddNode(problem, width, j + 0.5f));
        }
    }
    for (int j = 0; j < rows; ++j) {
        StressSolverElement e;
        // Corners run counter-clockwise from the bottom left, then the mid-sides bottom, right,
        // top, left. A 4-node element has 0 for its mid-sides, and the conditions also keep the
        // empty mid-node vectors from being indexed.
        const int nodes[8] = {left[j],
                              right[j],
                              right[j + 1],
                              left[j + 1],
                              quadratic ? middle[j] : 0,
                              quadratic ? rightMid[j] : 0,
                              quadratic ? middle[j + 1] : 0,
                              quadratic ? leftMid[j] : 0};
        std::copy(nodes, nodes + 8, e.nodes);
        e.thickness = 1;
        e.material = 1;
        e.integrationOrder = pointCount;
        problem.elements.push_back(e);
    }
    for (StressSolverNode& node : problem.nodes) {
        // Exact comparison works because the coordinates were set from these same values.
        if (node.x == 0 || node.x == width) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
    }
}

std::vector<int> BuildStripFootingMesh(StressProblem& problem, int points, int steps, float settlement) {
    std::vector<int> under;
    const std::vector<double> xs = {0,    0.125, 0.25, 0.3125, 0.375, 0.4375, 0.5, 0.5625, 0.625, 0.6875,
                                    0.75, 0.875, 1,    1.25,   1.5,   2,      2.5, 3,      4,     5};
    const std::vector<double> depths = {0, 0.0625, 0.125, 0.1875, 0.25, 0.375, 0.5, 0.75,
                                        1, 1.25,   1.5,   2,      2.5,  3,     4,   5};
    // Corner and mid-side nodes on the doubled grid; element centres unused.
    std::vector<double> x2, d2;
    // Even indices hold the given grid lines and odd ones the midpoints between them, so 20 lines
    // become 39 and 16 depths become 31.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        x2.push_back(xs[i]);
        if (i + 1 < xs.size()) x2.push_back((xs[i] + xs[i + 1]) / 2);
    }
    for (std::size_t j = 0; j < depths.size(); ++j) {
        d2.push_back(depths[j]);
        if (j + 1 < depths.size()) d2.push_back((depths[j] + depths[j + 1]) / 2);
    }
    const int nx = static_cast<int>(x2.size()), ny = static_cast<int>(d2.size());
    std::vector<int> grid(static_cast<std::size_t>(nx * ny), 0);
    // Returns a reference, so the same lambda stores node numbers in the first pass and reads them
    // when the elements are built.
    const auto at = [&](int i, int j) -> int& { return grid[static_cast<std::size_t>(j * nx + i)]; };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Both indices odd is the centre of an element, which an 8-node element does not have;
            // its grid entry stays 0.
            if (i % 2 == 1 && j % 2 == 1) continue;
            at(i, j) = AddNode(problem, static_cast<float>(x2[static_cast<std::size_t>(i)]),
                               static_cast<float>(5 - d2[static_cast<std::size_t>(j)]));
        }
    }
    // Each element spans two grid intervals each way. Since j grows with depth, row j + 2 is the
    // lower side, which keeps the counter-clockwise order from the bottom left used in
    // BuildColumn.
    for (int j = 0; j + 2 < ny; j += 2) {
        for (int i = 0; i + 2 < nx; i += 2) {
            StressSolverElement e;
            const int nodes[8] = {at(i, j + 2),     at(i + 2, j + 2), at(i + 2, j), at(i, j),
                                  at(i + 1, j + 2), at(i + 2, j + 1), at(i + 1, j), at(i, j + 1)};
            std::copy(nodes, nodes + 8, e.nodes);
            e.material = 1;
            e.integrationOrder = points;
            e.thickness = 1;
            problem.elements.push_back(e);
        }
    }
    for (int n = 1; n <= problem.NodeCount(); ++n) {
        StressSolverNode& node = problem.nodes[static_cast<std::size_t>(n - 1)];
        // The coordinates are sums of binary fractions that a float holds exactly, so the tests
        // against 0, 5 and 0.5 miss no node.
        if (node.x == 0 || node.x == 5) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
        // The strip's edge at 0.5 is included. Only y is prescribed here, so nodes off the axis
        // can slide in x under the smooth strip. A settlement of 0.01 over 10 steps gives -0.001
        // for each step.
        if (node.y == 5 && node.x <= 0.5f) {
            node.yType = kDisplacementCondition;
            node.yValue = -settlement / static_cast<float>(steps);
            under.push_back(n);
        }
    }
    return under;
}

// Stops at the first call that fails, leaving the later parts unprepared. The vectors are sized
// last, from run.equationCount, so a test can fill them only after this returns true.
bool MeshRun::SetUp() {
    if (NumberStressEquations(job) <= 0) return false;
    UpdateElementActivity(job, 0);
    if (!CountElementsByModel(job)) return false;
    IndexGaussPoints(problem, layout);
    if (!BuildStressEquationLayout(job, layout) || !PrepareStressProblem(job, layout)) return false;
    InitializeModelState(job, layout);
    if (!system.LayOut(job, layout)) return false;
    vectors.Allocate(run.equationCount, problem.NodeCount());
    return true;
}

bool MeshRun::LinearStep(int step) {
    run.currentStep = step;
    UpdateElementActivity(job, step);
    if (!BuildStepLoadVector(job, layout, vectors)) return false;
    // Called before UpdateElementStresses, while the stresses are still those the step began with.
    SaveStepStartStresses(job);
    // The solve replaces the right-hand side with displacements, so it works on a copy and the
    // step's loads remain for the unbalanced loads.
    vectors.rightHandSide = vectors.stepLoadVector;
    if (!AssembleGlobalStiffness(job, system, vectors, 1, nullptr)) return false;
    if (!system.Solve(job, vectors.rightHandSide)) return false;
    SaveIterationStresses(job);
    if (!UpdateElementStresses(job, layout, vectors, nullptr)) return false;
    // The solved displacements have to be added up before ComputeUnbalancedLoads, which writes its
    // result into the same rightHandSide.
    for (std::size_t q = 0; q < vectors.rightHandSide.size(); ++q) {
        vectors.stepDisplacement[q] += vectors.rightHandSide[q];
        run.totalDisplacement[q] += static_cast<float>(vectors.rightHandSide[q]);
    }
    return ComputeUnbalancedLoads(job, layout, vectors, {}) != 0;
}

}  // namespace vh::stress::test
